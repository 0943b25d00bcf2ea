// Saving on a disk that dies: a save that did not reach the disk is never reported as one, and
// no cut leaves an entry without its text or two entries with one text.
#include <functional>
#include <memory>
#include <random>

#include "JournalFixture.h"
#include "platform/values/Date.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/FullDiskFileSystem.h"
#include "support/PowerCutFileSystem.h"

namespace {

using platform::Date;
using testing_support::FaultInjectingFileSystem;
using testing_support::PowerCutFileSystem;

constexpr char kOld[] = "{\\rtf1 old text}";
constexpr char kNew[] = "{\\rtf1 a new and much longer text than before}";

class SaveFaultTest : public JournalFixture {
protected:
    // A journal with one entry of kOld on day 1.
    void WriteJournal() {
        const auto controller = Create();
        const auto entry = controller->getBookByID(1)->createNewEntry();
        entry->dateOfEntry(Date(86400));
        entry->contents(controller->createNewStyledText());
        entry->setRTFData(kOld);
        ASSERT_TRUE(controller->saveToFile());
    }

    std::string TextOfDay1() { return TextOfDay(1); }

    std::string TextOfDay(int day) {
        const auto controller = Open();
        const auto entry = controller->getBookByID(1)->findEntryByDate(Date(day * 86400.0));
        return entry ? entry->getText() : "(none)";
    }

    static std::shared_ptr<journal::QLEntry> AddEntry(journal::QLDocumentController& controller,
                                                      int64_t book, int day,
                                                      const std::string& rtf) {
        const auto entry = controller.getBookByID(book)->createNewEntry();
        entry->dateOfEntry(Date(day * 86400.0));
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(rtf);
        return entry;
    }
};

TEST_F(SaveFaultTest, ASaveIsReportedOnlyWhenItReachedTheDisk) {
    WriteJournal();
    const std::string journal = FileBytes();
    const int64_t needed = testing_support::BytesWrittenBy([&] {
        const auto controller = Open();
        const auto entry = controller->getBookByID(1)->getEntryList().at(0);
        entry->setRTFData(kNew);
        entry->dateOfEntry(Date(86400 + 60));
        ASSERT_TRUE(controller->saveToFile());
    });
    ASSERT_GT(needed, 0);
    int savedBeforeTheFrees = 0;
    for (int64_t budget = 0; budget <= needed; ++budget) {
        SCOPED_TRACE(budget);
        WriteFile(journal);
        bool saved = false;
        {
            const auto controller = Open();
            const auto entry = controller->getBookByID(1)->getEntryList().at(0);
            entry->setRTFData(kNew);
            entry->dateOfEntry(Date(86400 + 60));
            const FaultInjectingFileSystem disk(budget);
            saved = controller->saveToFile();
            // A disk that dies once the new copies are live costs the save only its frees.
            EXPECT_TRUE(saved || disk.Dead());
            savedBeforeTheFrees += saved && disk.Dead() ? 1 : 0;
        }
        const std::string text = TextOfDay1();
        if (saved) {
            EXPECT_EQ(text, "a new and much longer text than before");
        } else {
            EXPECT_TRUE(text == "old text" || text == "a new and much longer text than before")
                << text;
        }
    }
    EXPECT_GT(savedBeforeTheFrees, 0) << "a save whose old copies were not freed yet is done";
}

TEST_F(SaveFaultTest, ChangesThatDidNotReachTheDiskAreWrittenByTheNextSave) {
    WriteJournal();
    const auto controller = Open();
    controller->getBookByID(1)->getEntryList().at(0)->setRTFData(kNew);
    controller->password("pw");
    {
        const FaultInjectingFileSystem disk(0);
        EXPECT_FALSE(controller->saveToFile());
    }
    EXPECT_TRUE(controller->saveToFile());
    const std::string bytes = FileBytes();
    EXPECT_NE(bytes.find("pw"), std::string::npos);
}

TEST_F(SaveFaultTest, ADeletionTheDiskRefusedFailsTheNextSaveUntilItIsWritten) {
    WriteJournal();
    const auto controller = Open();
    const auto book = controller->getBookByID(1);
    {
        const FaultInjectingFileSystem disk(0);
        book->deleteEntry(book->getEntryList().at(0));
        EXPECT_FALSE(controller->saveToFile());
    }
    EXPECT_EQ(RecordOf(FileBytes(), kEntry, 1).Type, kEntry) << "not freed on the disk yet";
    EXPECT_TRUE(controller->saveToFile());
    for (const FileRecord& record : Records(FileBytes())) {
        EXPECT_NE(record.Type, kEntry) << record.Position;
    }
    EXPECT_TRUE(controller->saveToFile());
    controller->createNewBook();
    EXPECT_TRUE(controller->saveToFile());
}

// A save that moves a text appends its new record, then frees the old one. Cut short in between
// (the program killed, the machine off), the file holds both; the later one is the text.
TEST_F(SaveFaultTest, AMoveCutShortBeforeTheOldRecordWasFreedKeepsTheNewText) {
    const std::string journal = Document(102, {{1, 86400, 1, StyledData102(kOld)}});
    const size_t older = journal.size() - Record(kStyled, 1, StyledData102(kOld)).size();
    WriteFile(journal + Record(kStyled, 1, StyledData102(kNew)));
    {
        const auto controller = Open();
        const auto entry = controller->getBookByID(1)->getEntryList().at(0);
        EXPECT_EQ(entry->getText(), "a new and much longer text than before");
        // Same size: written in place, where the older copy must not come first any more.
        entry->setRTFData("{\\rtf1 a new and much longer text than after!}");
        ASSERT_TRUE(controller->saveToFile());
    }
    EXPECT_EQ(FileBytes().substr(older + 4, 8), Int32BE(0) + Int32BE(-1)) << "the older copy freed";
    EXPECT_EQ(TextOfDay1(), "a new and much longer text than after!");
    EXPECT_TRUE(Messages().empty());
}

// Cut short while appending, the new record ends past the end of the file: the old one is the
// text, also once a later append has made the cut record whole.
TEST_F(SaveFaultTest, AMoveCutShortWhileAppendingKeepsTheOldText) {
    const std::string moved = Record(kStyled, 1, StyledData102(kNew));
    WriteFile(Document(102, {{1, 86400, 1, StyledData102(kOld)}}) +
              moved.substr(0, moved.size() - 10));
    {
        const auto controller = Open();
        const auto book = controller->getBookByID(1);
        const auto entry = book->getEntryList().at(0);
        EXPECT_EQ(entry->getText(), "old text");
        entry->setRTFData("{\\rtf1 odd text}");
        const auto other = book->createNewEntry();
        other->dateOfEntry(Date(2 * 86400));
        other->contents(controller->createNewStyledText());
        other->setRTFData("{\\rtf1 the second day}");
        ASSERT_TRUE(controller->saveToFile());
    }
    EXPECT_EQ(TextOfDay1(), "odd text");
}

TEST_F(SaveFaultTest, ANewFileThatCannotBeWrittenIsNotReportedAsCreated) {
    {
        const FaultInjectingFileSystem disk(60);
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.newFile(mFile));
    }
    EXPECT_LE(FileBytes().size(), 60u);
}

// A kill while a new entry was saved left its record whole, but neither its text nor the counter
// that gave the text its id: the day shows an empty entry. The id it names stays taken, so that
// no later entry shares its text, whichever of the two is deleted then.
TEST_F(SaveFaultTest, ATextIDThatAnEntryNamesIsNeverGivenAgain) {
    const std::string cut = Document(102, {{1, 86400, 1, StyledData102(kOld)}}) +
                            Record(kEntry, 2, EntryData(1, 2 * 86400.0, 2));
    for (const int deleted : {2, 3}) {
        SCOPED_TRACE("the entry of day " + std::to_string(deleted) + " deleted");
        WriteFile(cut);
        {
            const auto controller = Open();
            const auto entry = AddEntry(*controller, 1, 3, kNew);
            EXPECT_NE(entry->styledTextID(), 2);
            ASSERT_TRUE(controller->saveToFile());
        }
        EXPECT_NE(TextOfDay(2), "a new and much longer text than before");
        EXPECT_EQ(TextOfDay(3), "a new and much longer text than before");
        {
            const auto controller = Open();
            ExpectEveryEntryWhole(*controller, {2 * 86400.0});
            const auto book = controller->getBookByID(1);
            if (const auto doomed = book->findEntryByDate(Date(deleted * 86400.0))) {
                book->deleteEntry(doomed);
            }
            ASSERT_TRUE(controller->saveToFile());
        }
        EXPECT_EQ(TextOfDay(1), "old text");
        EXPECT_EQ(TextOfDay(3), deleted == 3 ? "(none)" : "a new and much longer text than before");
    }
}

// The disk fills up while a new entry is saved: the entry is on the disk with its text, or not
// at all, however little room there was.
TEST_F(SaveFaultTest, ANewEntryOnAFullDiskNeverStandsWithoutItsText) {
    WriteJournal();
    const std::string journal = FileBytes();
    {
        const auto controller = Open();
        AddEntry(*controller, 1, 2, kNew);
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto needed = static_cast<int64_t>(FileBytes().size() - journal.size()) + 64;
    int saved = 0;
    for (int64_t room = 0; room <= needed; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        WriteFile(journal);
        {
            const auto controller = Open();
            AddEntry(*controller, 1, 2, kNew);
            const testing_support::FullDiskFileSystem disk(room);
            saved += controller->saveToFile() ? 1 : 0;
        }
        const auto controller = Open();
        ExpectEveryEntryWhole(*controller);
        const auto entry = controller->getBookByID(1)->findEntryByDate(Date(2 * 86400));
        if (entry) {
            EXPECT_EQ(entry->getText(), "a new and much longer text than before");
        }
        EXPECT_EQ(controller->getBookByID(1)->findEntryByDate(Date(86400))->getText(), "old text");
    }
    EXPECT_GT(saved, 0);
}

// The disk refused deletions, which wait for it then. Whatever writes them later frees each
// entry before its text and the entries before their book, each on the disk before the next:
// wherever the power goes, no entry is left without its text or its book. And they wait no
// longer than the next write that frees a record.
TEST_F(SaveFaultTest, DeletionsTheDiskRefusedReachItInTheOrderTheyWereMade) {
    // The texts lie before the entries and the book, so that their places give no order.
    const std::string journal =
        Record(kInfo, 102, InfoData(2, 2, 2)) + Record(kStyled, 1, StyledData102(kOld)) +
        Record(kStyled, 2, StyledData102(kNew)) + Record(kBook, 1, BookData("Personal", 0)) +
        Record(kBook, 2, BookData("Work", 2)) + Record(kEntry, 1, EntryData(2, 86400, 1)) +
        Record(kEntry, 2, EntryData(2, 2 * 86400.0, 2));
    using Action = std::function<void(journal::QLDocumentController&)>;
    const auto deleteDay = [](int day) {
        return [day](journal::QLDocumentController& controller) {
            const auto book = controller.getBookByID(2);
            book->deleteEntry(book->findEntryByDate(Date(day * 86400.0)));
        };
    };
    const auto save = [](journal::QLDocumentController& controller) {
        EXPECT_TRUE(controller.saveToFile());
    };
    struct Case {
        const char* Name;
        Action Refused;
        Action Then;
        int64_t EntriesLeft;
    };
    const std::vector<Case> cases = {
        {"an entry, then the next save", deleteDay(1), save, 1},
        {"a book, then the next save",
         [](journal::QLDocumentController& controller) {
             controller.deleteBook(controller.getBookByID(2));
         },
         save, 0},
        {"an entry, then the other entry", deleteDay(1), deleteDay(2), 0},
        {"an entry, then a new entry saved", deleteDay(1),
         [](journal::QLDocumentController& controller) {
             AddEntry(controller, 2, 3, "{\\rtf1 the third day}");
             EXPECT_TRUE(controller.saveToFile());
         },
         2},
    };
    std::mt19937 random(20261213);
    const platform::FolderItem cutFile = mFolder.Child("Cut");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(journal);
        std::unique_ptr<PowerCutFileSystem> disk;
        {
            const auto controller = Open();
            {
                const FaultInjectingFileSystem dead(0);
                c.Refused(*controller);
            }
            disk = std::make_unique<PowerCutFileSystem>(mFile);
            c.Then(*controller);
        }
        {
            const auto controller = Open();
            EXPECT_EQ(controller->getEntriesCount(), c.EntriesLeft) << "not freed on the disk";
            ExpectEveryEntryWhole(*controller);
        }
        for (size_t at = 0; at < disk->Log().size(); ++at) {
            for (const auto cut :
                 {PowerCutFileSystem::Cut::DropUnsynced, PowerCutFileSystem::Cut::KeepSome,
                  PowerCutFileSystem::Cut::KeepAllBefore}) {
                SCOPED_TRACE("operation " + std::to_string(at) + ", cut " +
                             std::to_string(static_cast<int>(cut)));
                testing_support::TemporaryFolder::WriteBytes(cutFile,
                                                             disk->Surviving(at, cut, random));
                journal::QLDocumentController reopened;
                ASSERT_TRUE(reopened.openFile(cutFile));
                ExpectEveryEntryWhole(reopened);
            }
        }
    }
}

}  // namespace
