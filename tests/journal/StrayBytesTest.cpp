// Stray bytes in a journal's file, before its first record, between two records or after its last,
// cost only themselves: every record whole in its own bytes is read as it was, with every entry's
// book, day and words. The first opening tells of them once and keeps a copy of the file as it
// found it; every later opening tells nothing and writes nothing.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "JournalFixture.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/values/Date.h"

namespace {

using journal::QLDocumentController;
using platform::Date;

class StrayBytesTest : public JournalFixture {
protected:
    // What the person sees of a journal, one line each, in order: the password, each book's
    // name, and each entry's book, day and words.
    static std::string Seen(QLDocumentController& controller) {
        std::multiset<std::string> lines = {"password " + controller.password()};
        for (const auto& book : controller.getBookList()) {
            lines.insert("book " + book->label());
            for (const auto& entry : book->getEntryList()) {
                const auto text = entry->contents_old();
                lines.insert("entry " + book->label() + ", " + entry->dateOfEntry().SQLDate() +
                             ": " + (text ? text->getRTFData() : "no text"));
            }
        }
        std::string seen;
        for (const std::string& line : lines) {
            seen += line + "\n";
        }
        return seen;
    }

    platform::FolderItem Copy() const { return mFolder.Child("Quillory Database (damaged copy)"); }

    // Every file of the folder and its bytes.
    std::map<std::string, std::string> FolderBytes() const {
        std::map<std::string, std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(mFolder.Folder().Path())) {
            files[item.path().filename().string()] =
                testing_support::TemporaryFolder::ReadBytes(platform::FolderItem(item.path()));
        }
        return files;
    }

    // What the journal whole shows.
    std::string SeenWhole(const std::string& whole) {
        WriteFile(whole);
        mPresenter.Clear();
        const auto controller = Open();
        EXPECT_TRUE(Messages().empty()) << "the journal whole tells something";
        return Seen(*controller);
    }

    // Opens damaged three times: each opening shows what the journal whole showed; the first
    // tells of the damage once, saying that nothing else is missing and naming the copy it kept of
    // the file as it was, or, where told is false, tells nothing; the next two tell nothing and
    // leave the folder as they found it.
    void ExpectCostOnlyThemselves(const std::string& damaged, const std::string& whole, bool told) {
        WriteFile(damaged);
        Copy().Delete();
        mPresenter.Clear();
        {
            const auto controller = Open();
            EXPECT_EQ(Seen(*controller), whole);
            if (told) {
                ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
                EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos)
                    << Messages()[0];
                EXPECT_NE(Messages()[0].find("everything else is there"), std::string::npos)
                    << Messages()[0];
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), damaged);
            } else {
                EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
                EXPECT_FALSE(Copy().Exists());
            }
        }
        const auto mended = FolderBytes();
        for (int again = 0; again < 2; ++again) {
            mPresenter.Clear();
            const auto controller = Open();
            EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
            EXPECT_EQ(Seen(*controller), whole);
        }
        EXPECT_EQ(FolderBytes(), mended) << "opened again, the journal wrote or copied something";
    }
};

// Journals the program made, each with stray bytes 0xA5 where it had none: one byte after an
// entry (offset 388), one after a text (offset 965), and six after the last record, a text.
TEST_F(StrayBytesTest, AJournalWithStrayBytesKeepsEveryEntryWithItsBookDayAndWords) {
    struct Case {
        const char* Name;
        const char* Seed;
        size_t At;
        size_t Count;
    };
    const std::vector<Case> cases = {
        {"one byte after an entry", "1d4c889bea2fefa4110d420296ab86fbcef46e80", 388, 1},
        {"one byte after a text", "8497ef3d566c57120dd82813bc86a8c7ef2dbf61", 965, 1},
        {"six bytes after the last record, a text", "900bc274cafefef252a8fe13acb3d1fbacea7526",
         2485, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string damaged = OpeningSeed(c.Seed);
        ASSERT_EQ(damaged.substr(c.At, c.Count), std::string(c.Count, '\xA5'));
        const std::string whole = SeenWhole(std::string(damaged).erase(c.At, c.Count));
        ExpectCostOnlyThemselves(damaged, whole, true);
    }
}

// An older journal's texts hold counted fields, zeros among them, and are judged by their counts:
// a stray byte behind one costs only itself there too, and the journal, converted, keeps every
// entry's words.
TEST_F(StrayBytesTest, AStrayByteBehindATextOfAnOlderJournalCostsOnlyItself) {
    for (const int64_t version : {100, 101}) {
        const auto text = [version](const std::string& words) {
            return version == 100 ? StyledData100(words, "") : StyledData101(words, "");
        };
        const std::string older = Document(version, {{1, 86400, 1, text("Dear diary")},
                                                     {1, 2 * 86400, 2, text("The second day")}});
        for (const FileRecord& record : Records(older)) {
            if (record.Type != kStyled) {
                continue;
            }
            const size_t behind = static_cast<size_t>(record.Position) + 12 + record.Data.size();
            if (behind == older.size()) {
                // A byte behind the last record is what an append cut short may leave.
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << "version " << version << ", behind the text at " << record.Position);
            std::string damaged = older;
            damaged.insert(behind, 1, '\xA5');
            WriteFile(damaged);
            for (const auto& item : std::filesystem::directory_iterator(mFolder.Folder().Path())) {
                if (item.path().filename() != "Quillory Database") {
                    std::filesystem::remove(item.path());
                }
            }
            mPresenter.Clear();
            mPresenter.Answer(platform::MessageDialog::Choice::Action);
            std::multiset<std::string> words;
            {
                const auto controller = Open();
                for (const auto& entry : controller->getBookByID(1)->getEntryList()) {
                    words.insert(entry->getText());
                }
                ASSERT_EQ(Messages().size(), 2u) << testing::PrintToString(Messages());
                EXPECT_NE(Messages()[1].find("everything else is there"), std::string::npos)
                    << Messages()[1];
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), damaged);
            }
            EXPECT_EQ(words, (std::multiset<std::string>{"Dear diary", "The second day"}));
            const auto mended = FolderBytes();
            mPresenter.Clear();
            Open();
            EXPECT_TRUE(mPresenter.Log().empty());
            EXPECT_EQ(FolderBytes(), mended);
        }
    }
}

// One to sixteen stray bytes before the first record, between any two records of a journal the
// program wrote (its settings, books, entries, texts and the free records its saves left), after
// its last record, or on both sides of one record: zeros, 0xA5, which no journal record holds, and
// 'A', which could go on a text's words. Every record is read as it was and the bytes are told
// once; only what a save itself may leave is settled without a word: zeros four by four, which
// read as records too short for a type and an id, and behind the last record zeros, or four bytes
// at most, the length of a free record a save cut short appended.
TEST_F(StrayBytesTest, StrayBytesAnywhereCostOnlyThemselves) {
    {
        const auto controller = Create();
        controller->createNewBook()->label("Work");
        const std::vector<std::tuple<int64_t, int, std::string>> written = {
            {1, 1, "{\\rtf1 The first of March.}"},
            {2, 1, "{\\rtf1 The budget meeting.}"},
            {1, 2, "{\\rtf1 Snow, then rain.}"},
        };
        for (const auto& [book, day, text] : written) {
            const auto entry = controller->getBookByID(book)->createNewEntry();
            entry->dateOfEntry(Date::FromFields(2026, 3, day, 21, 0, 0));
            entry->contents(controller->createNewStyledText());
            entry->setRTFData(text + " A first draft, longer than the text that stays.");
        }
        ASSERT_TRUE(controller->saveToFile());
        // The texts written again shorter leave free records behind; the password is in the
        // settings.
        for (const auto& [book, day, text] : written) {
            controller->getBookByID(book)
                ->findEntryByDate(Date::FromFields(2026, 3, day, 21, 0, 0))
                ->setRTFData(text);
        }
        controller->password("secret");
        ASSERT_TRUE(controller->saveToFile());
        // A text too long for any free record goes to the end of the file. Read nine bytes on
        // from its start, its id (4) and its first character ('e') make a length that ends six
        // bytes after it: six stray bytes behind it line up a record of odd type and id with the
        // end of the file.
        const auto last = controller->getBookByID(1)->createNewEntry();
        last->dateOfEntry(Date::FromFields(2026, 3, 3, 21, 0, 0));
        last->contents(controller->createNewStyledText());
        last->setRTFData("{\\rtf1 " + std::string(832, 'w') + "}");
        ASSERT_TRUE(controller->saveToFile());
    }
    const std::string journal = FileBytes();
    const std::string whole = SeenWhole(journal);
    std::set<int64_t> kinds;
    std::vector<size_t> places;
    for (const FileRecord& record : Records(journal)) {
        kinds.insert(record.Type);
        places.push_back(static_cast<size_t>(record.Position));
    }
    places.push_back(journal.size());
    ASSERT_EQ(kinds, (std::set<int64_t>{0, kInfo, kBook, kEntry, kStyled}));

    const FileRecord lastRecord = Records(journal).back();
    ASSERT_EQ(lastRecord.Type, kStyled);
    ASSERT_EQ(lastRecord.Data.size(), 1120u);

    // Each row puts the stray bytes at one place, or at the two places around one record.
    for (size_t i = 0; i < places.size(); ++i) {
        for (const bool around : {false, true}) {
            if (around && i + 1 == places.size()) {
                continue;
            }
            for (const char stray : {'\0', '\xA5', 'A'}) {
                for (size_t count = 1; count <= 16; ++count) {
                    SCOPED_TRACE(testing::Message()
                                 << count << " bytes of " << int(stray) << " at " << places[i]
                                 << (around ? " and behind the record there" : "") << " of "
                                 << journal.size());
                    const auto silentAt = [&](size_t at) {
                        const bool atTheEnd = at == journal.size();
                        return (stray == '\0' && (count % 4 == 0 || atTheEnd)) ||
                               (atTheEnd && count <= 4);
                    };
                    std::string damaged = journal;
                    if (around) {
                        damaged.insert(places[i + 1], count, stray);
                    }
                    damaged.insert(places[i], count, stray);
                    ExpectCostOnlyThemselves(
                        damaged, whole,
                        !silentAt(places[i]) || (around && !silentAt(places[i + 1])));
                }
            }
        }
    }
}

}  // namespace
