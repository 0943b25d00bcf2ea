// Saving on a disk that dies: a save that did not reach the disk is never reported as one.
#include <memory>

#include "JournalFixture.h"
#include "platform/values/Date.h"
#include "support/FaultInjectingFileSystem.h"

namespace {

using platform::Date;
using testing_support::FaultInjectingFileSystem;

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

    std::string TextOfDay1() {
        const auto controller = Open();
        const auto entry = controller->getBookByID(1)->findEntryByDate(Date(86400));
        return entry ? entry->getText() : "(none)";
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
            EXPECT_EQ(saved, !disk.Dead());
        }
        const std::string text = TextOfDay1();
        if (saved) {
            EXPECT_EQ(text, "a new and much longer text than before");
        } else {
            EXPECT_TRUE(text == "old text" || text == "a new and much longer text than before")
                << text;
        }
    }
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
    EXPECT_EQ(FileBytes().substr(109 + 4, 4), "NTRY") << "not freed on the disk yet";
    EXPECT_TRUE(controller->saveToFile());
    EXPECT_EQ(FileBytes().substr(109 + 4, 8), Int32BE(0) + Int32BE(-1));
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

}  // namespace
