// What opening makes of what a save cut short left and of damage. A cut leaves a text that no
// entry names (a new entry's text goes out before it, a deleted entry leaves before its text) and
// copies of a moved block; damage leaves everything else. A cut's leftovers are settled without a
// word, unless they hold words; damage is told once, with a copy of the file kept, and costs only
// what it hit: every entry and book it did not hit is in the journal, also after the save, and
// a text that no entry names is shown, never freed.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "JournalFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"

namespace {

using journal::QLDocumentController;
using platform::Date;

constexpr const char* kRecovered = "Recovered entries";

Date Day(int day) {
    return Date::FromFields(2026, 3, day, 21, 0, 0);
}

// What a person sees of a journal: the books by id, and each entry's text by book label and day.
struct Journal {
    std::map<int64_t, std::string> Labels;
    std::map<std::pair<std::string, double>, std::string> Entries;
    std::string Password;

    static Journal Of(QLDocumentController& controller) {
        Journal journal;
        journal.Password = controller.password();
        for (const auto& book : controller.getBookList()) {
            journal.Labels[book->id()] = book->label();
            for (const auto& entry : book->getEntryList()) {
                const auto text = entry->hasContents() ? entry->contents_old()->getRTFData() : "";
                journal.Entries[{book->label(), entry->dateOfEntry().TotalSeconds()}] = text;
            }
        }
        return journal;
    }

    // The texts of the recovered entries by day.
    std::map<double, std::string> Recovered() const {
        std::map<double, std::string> recovered;
        for (const auto& [key, rtf] : Entries) {
            if (key.first == kRecovered) {
                recovered[key.second] = rtf;
            }
        }
        return recovered;
    }

    bool operator==(const Journal&) const = default;
};

class DocumentRecoveryTest : public JournalFixture {
protected:
    DocumentRecoveryTest() { platform::Clock::Install(mClock); }
    ~DocumentRecoveryTest() override { platform::Clock::Install(nullptr); }

    struct Entry {
        int64_t Book;
        int Day;
        std::string Text;
    };

    platform::FolderItem Copy() const { return mFolder.Child("Quillory Database (damaged copy)"); }
    // What opening tells: told, then where the copy of the document as it was is kept.
    std::vector<std::string> ToldWithCopy(const std::string& told) const {
        return {told + "A copy of the document as it was is kept as \"" + Copy().NativePath() +
                "\". The help topic \"When a journal does not open\" tells what to do."};
    }

    // Opens the file; the messages shown and whether a copy was kept, the copy deleted again.
    struct Opened {
        std::unique_ptr<QLDocumentController> Controller;
        std::vector<std::string> Told;
        bool Copied = false;
    };
    Opened OpenFile() {
        Copy().Delete();
        mPresenter.Clear();
        Opened opened;
        opened.Controller = std::make_unique<QLDocumentController>();
        if (!opened.Controller->openFile(mFile)) {
            opened.Controller.reset();
        } else {
            std::vector<Date> days = {mClock->Now()};
            for (int day = 1; day <= 31; ++day) {
                days.push_back(Day(day));
            }
            ExpectLookUpsAgreeWithLists(*opened.Controller, days);
        }
        opened.Told = Messages();
        opened.Copied = Copy().Exists();
        return opened;
    }

    std::shared_ptr<platform::ManualClock> mClock =
        std::make_shared<platform::ManualClock>(Date::FromFields(2026, 3, 2, 12, 0, 0));
};

// A small journal: two books, four entries, a password, and the free records that a text that
// grew, a deleted entry and a relabelled book leave.
class EveryHeaderByte : public DocumentRecoveryTest {
protected:
    void MakeJournal() {
        auto controller = Create();
        controller->createNewBook()->label("Work");
        controller->password("pw");
        std::shared_ptr<journal::QLEntry> deleted;
        for (const Entry& entry : mEntries) {
            const auto added = controller->getBookByID(entry.Book)->createNewEntry();
            added->dateOfEntry(Day(entry.Day));
            added->contents(controller->createNewStyledText());
            // The second one's text grows at the next save.
            added->setRTFData(entry.Day == 2 && entry.Book == 1 ? "{\\rtf1 Snow.}" : entry.Text);
        }
        const auto gone = controller->getBookByID(2)->createNewEntry();
        gone->dateOfEntry(Day(9));
        gone->contents(controller->createNewStyledText());
        gone->setRTFData("{\\rtf1 Deleted.}");
        ASSERT_TRUE(controller->saveToFile());
        controller->getBookByID(1)->findEntryByDate(Day(2))->setRTFData(mEntries[1].Text);
        controller->getBookByID(2)->deleteEntry(gone);
        controller->getBookByID(1)->label("Private");
        ASSERT_TRUE(controller->saveToFile());
        controller.reset();
        mOriginal = FileBytes();
        mRecords = Records(mOriginal);
        WriteFile(mOriginal);
        auto opened = OpenFile();
        ASSERT_NE(opened.Controller, nullptr);
        mJournal = Journal::Of(*opened.Controller);
        ASSERT_TRUE(opened.Told.empty());
        ASSERT_EQ(mJournal.Entries.size(), mEntries.size());
    }

    // The record whose header holds the byte at; none for one that no header holds.
    const FileRecord* HeaderAt(size_t at) const {
        for (const FileRecord& record : mRecords) {
            if (at >= static_cast<size_t>(record.Position) &&
                at < static_cast<size_t>(record.Position) + 12) {
                return &record;
            }
        }
        return nullptr;
    }

    // Whether the record is of the entry, or of its text.
    bool OfEntry(const FileRecord& record, const Entry& entry) const {
        const auto text = [&](const FileRecord& r) { return ReadInt32LE(r.Data, 12); };
        for (const FileRecord& r : mRecords) {
            if (r.Type == kEntry && ReadInt32LE(r.Data, 0) == entry.Book &&
                r.Data.substr(4, 8) == DoubleLE(Day(entry.Day).TotalSeconds())) {
                return record.Position == r.Position ||
                       (record.Type == kStyled && record.ID == text(r));
            }
        }
        return false;
    }

    // Every entry and book the hit record did not hold is in the journal as it was: an entry
    // whose book was hit in the book "Recovered entries".
    void ExpectUnhit(const Journal& journal, const FileRecord& hit, const std::string& when,
                     std::vector<std::string>& failures) const {
        const std::map<int64_t, std::string> labels = {{1, "Private"}, {2, "Work"}};
        for (const auto& [id, label] : labels) {
            const bool bookHit = hit.Type == kBook && hit.ID == id;
            const auto found = journal.Labels.find(id);
            if (!bookHit && (found == journal.Labels.end() || found->second != label)) {
                failures.push_back(when + ": the book " + label + " is not as it was");
            }
        }
        for (const Entry& entry : mEntries) {
            if (OfEntry(hit, entry)) {
                continue;
            }
            // Where its book was hit, the book may be read all the same (its label is), or not.
            const bool bookHit = hit.Type == kBook && hit.ID == entry.Book;
            const auto in = [&](const std::string& label) {
                const auto found = journal.Entries.find({label, Day(entry.Day).TotalSeconds()});
                return found != journal.Entries.end() && found->second == entry.Text;
            };
            if (!in(labels.at(entry.Book)) && !(bookHit && in(kRecovered))) {
                failures.push_back(when + ": the entry of day " + std::to_string(entry.Day) +
                                   " is not in " + labels.at(entry.Book) +
                                   (bookHit ? " nor in the book made for it" : "") + " as it was");
            }
        }
    }

    // The unhit records of the journal, each still in the file with its type, id and data; an
    // entry whose book was hit may name another book.
    void ExpectInFile(const std::string& bytes, const FileRecord& hit, const std::string& when,
                      std::vector<std::string>& failures) const {
        const auto records = Records(bytes);
        for (const FileRecord& record : mRecords) {
            if (record.Position == hit.Position || record.Type == kInfo ||
                (record.Type == 0 && record.ID == -1)) {
                continue;
            }
            // An entry whose book was hit names the book made for it; one whose text was hit, an
            // empty text of its own.
            const bool moved =
                record.Type == kEntry && hit.Type == kBook && ReadInt32LE(record.Data, 0) == hit.ID;
            const bool textless = record.Type == kEntry && hit.Type == kStyled &&
                                  ReadInt32LE(record.Data, 12) == hit.ID;
            const bool there = std::any_of(records.begin(), records.end(), [&](const auto& r) {
                return r.Type == record.Type && r.ID == record.ID &&
                       (moved      ? r.Data.substr(4) == record.Data.substr(4)
                        : textless ? r.Data.substr(0, 12) == record.Data.substr(0, 12)
                                   : r.Data == record.Data);
            });
            if (!there) {
                failures.push_back(when + ": the record at " + std::to_string(record.Position) +
                                   " is not in the file");
            }
        }
    }

    // Opens damaged, saves, opens again, then puts the byte back and opens once more; what went
    // wrong is added to failures.
    void Check(size_t at, char byte, const std::string& name, std::vector<std::string>& failures) {
        const FileRecord* const hit = HeaderAt(at);
        std::string damaged = mOriginal;
        damaged[at] = byte;
        WriteFile(damaged);
        Journal first;
        {
            auto opened = OpenFile();
            if (!opened.Controller) {
                if (hit->Type != kInfo || opened.Told.size() != 1 || FileBytes() != damaged) {
                    failures.push_back(name +
                                       ": refused unsaid, or written, with no information "
                                       "block hit");
                }
                return;
            }
            first = Journal::Of(*opened.Controller);
            ExpectUnhit(first, *hit, name, failures);
            if (opened.Told.empty()) {
                if (opened.Copied || !(first == mJournal)) {
                    failures.push_back(name + ": something changed without a word");
                }
            } else if (opened.Told.size() != 1 || !opened.Copied ||
                       opened.Told[0].find(Copy().NativePath()) == std::string::npos ||
                       testing_support::TemporaryFolder::ReadBytes(Copy()) != damaged) {
                failures.push_back(name + ": told without the copy kept and named");
            }
            if (!opened.Controller->saveToFile()) {
                failures.push_back(name + ": the save failed");
                return;
            }
        }
        const std::string saved = FileBytes();
        ExpectInFile(saved, *hit, name + ", saved", failures);
        {
            auto reopened = OpenFile();
            if (!reopened.Controller) {
                failures.push_back(name + ": reopened, it does not open");
            } else if (!reopened.Told.empty()) {
                failures.push_back(name + ": reopened, it is told again: " + reopened.Told[0]);
            } else if (const Journal journal = Journal::Of(*reopened.Controller);
                       !(journal == first)) {
                failures.push_back(name + ": reopened, it is not as it was opened: " +
                                   testing::PrintToString(journal.Entries) + " against " +
                                   testing::PrintToString(first.Entries));
            }
        }
        // Where the save cut the file off before it, there is nothing to put back.
        std::string putBack = saved;
        if (at < putBack.size()) {
            putBack[at] = mOriginal[at];
        }
        WriteFile(putBack);
        auto again = OpenFile();
        if (!again.Controller) {
            failures.push_back(name + ": with the byte put back, it does not open");
            return;
        }
        ExpectUnhit(Journal::Of(*again.Controller), *hit, name + ", the byte put back", failures);
    }

    std::vector<Entry> mEntries = {
        {1, 1, "{\\rtf1 The first of March.}"},
        {1, 2, "{\\rtf1 Snow, then rain, then snow again, and the text grew.}"},
        {2, 1, "{\\rtf1 The budget meeting.}"},
        {2, 3, "{\\rtf1 Notes for the talk.}"},
    };
    std::string mOriginal;
    std::vector<FileRecord> mRecords;
    Journal mJournal;
};

TEST_F(EveryHeaderByte, CostsOnlyTheRecordItHitAndIsToldWhenItCostsAnything) {
    MakeJournal();
    ASSERT_FALSE(HasFailure());
    std::map<int64_t, int> kinds;
    for (const FileRecord& record : mRecords) {
        ++kinds[record.Type];
    }
    ASSERT_EQ(kinds.count(0), 1u) << "no free records";
    std::vector<std::string> failures;
    int cases = 0;
    for (const FileRecord& record : mRecords) {
        for (size_t offset = 0; offset < 12; ++offset) {
            const size_t at = static_cast<size_t>(record.Position) + offset;
            std::vector<std::pair<std::string, char>> changes = {
                {"^ 0xFF", static_cast<char>(mOriginal[at] ^ 0xFF)}, {"= 0", '\0'}};
            if (offset < 4) {
                for (int bit = 0; bit < 8; ++bit) {
                    changes.emplace_back("^ bit " + std::to_string(bit),
                                         static_cast<char>(mOriginal[at] ^ (1 << bit)));
                }
            }
            for (const auto& [how, byte] : changes) {
                if (byte == mOriginal[at]) {
                    continue;
                }
                const std::string name = "byte " + std::to_string(offset) + " " + how +
                                         " of the record at " + std::to_string(record.Position) +
                                         " (" + std::to_string(record.Type) + " " +
                                         std::to_string(record.ID) + ")";
                Check(at, byte, name, failures);
                ++cases;
            }
        }
    }
    for (size_t k = 0; k < std::min<size_t>(failures.size(), 40); ++k) {
        ADD_FAILURE() << failures[k];
    }
    EXPECT_EQ(failures.size(), 0u);
    std::printf("%d header bytes changed in a file of %zu records\n", cases, mRecords.size());
}

// One byte of an entry's or a text's header, on a journal of two entries: the entry that was not
// hit is as it was, the words of the one that was are kept, and what it cost is told once.
TEST_F(DocumentRecoveryTest, AnEntryOrATextWhoseHeaderWasHitLosesNoWordsInSilence) {
    const std::string one = StyledData102("{\\rtf1 one}");
    const std::string two = StyledData102("{\\rtf1 two}");
    const std::string head =
        Record(kInfo, 102, InfoData(1, 1, 2)) + Record(kBook, 1, BookData("Personal", 2)) +
        Record(kEntry, 1, EntryData(1, Day(10).TotalSeconds(), 1)) + Record(kStyled, 1, one);
    const std::string entry = Record(kEntry, 2, EntryData(1, Day(11).TotalSeconds(), 2));
    const std::string text = Record(kStyled, 2, two);
    const auto hit = [](std::string record, size_t at, int mask) {
        record[at] = static_cast<char>(record[at] ^ mask);
        return record;
    };
    const std::string today = "Monday, March 2, 2026";
    const std::string recovered = "A text that no entry named is kept as the entry of " + today +
                                  " in the book \"Recovered entries\". ";
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Told;
        // The second entry's text in its book, and what the book made for it holds by day.
        std::string Second;
        std::map<double, std::string> Recovered;
    };
    const std::vector<Case> cases = {
        {"the entry's type hit",
         head + hit(entry, 4, 0x80) + text,
         "Part of the document could not be read and was passed over. " + recovered,
         "(none)",
         {{mClock->Now().TotalSeconds(), "{\\rtf1 two}"}}},
        {"the text's type hit",
         head + entry + hit(text, 4, 0x80),
         "The record of a text was damaged; the text was read all the same. ",
         "{\\rtf1 two}",
         {}},
        {"the text's id hit",
         head + entry + hit(text, 11, 0x01),
         "The text of the entry of " + Day(11).LongDate() +
             " could not be read; the entry is kept, empty. " + recovered,
         "",
         {{mClock->Now().TotalSeconds(), "{\\rtf1 two}"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        for (const bool again : {false, true}) {
            auto opened = OpenFile();
            ASSERT_NE(opened.Controller, nullptr);
            if (!again) {
                EXPECT_EQ(opened.Told, ToldWithCopy(c.Told));
                EXPECT_TRUE(opened.Copied);
            } else {
                EXPECT_TRUE(opened.Told.empty()) << "told once";
            }
            const Journal journal = Journal::Of(*opened.Controller);
            EXPECT_EQ(journal.Entries.at({"Personal", Day(10).TotalSeconds()}), "{\\rtf1 one}");
            const auto second = journal.Entries.find({"Personal", Day(11).TotalSeconds()});
            EXPECT_EQ(second == journal.Entries.end() ? "(none)" : second->second, c.Second);
            EXPECT_EQ(journal.Recovered(), c.Recovered);
            ASSERT_TRUE(opened.Controller->saveToFile());
        }
    }
}

// What a save cut short leaves is settled without a word where it holds no words: the later of
// two copies of a text counts, and an empty text no entry names goes. A text no entry names that
// holds words is shown, and where nothing tells that a cut left it, it is damage; so is an entry
// whose text is gone, and a second copy of a text in a file that holds damage.
TEST_F(DocumentRecoveryTest, ACutSaveIsSettledSilentlyOnlyWhereNoWordsAreAtStake) {
    const double day = Day(10).TotalSeconds();
    const std::string old = StyledData102("{\\rtf1 old}");
    const std::string edited = StyledData102("{\\rtf1 edited}");
    const std::string head = Record(kInfo, 102, InfoData(1, 1, 3)) +
                             Record(kBook, 1, BookData("Personal", 2)) +
                             Record(kEntry, 1, EntryData(1, day, 1));
    const std::string today = "Monday, March 2, 2026";
    const double now = mClock->Now().TotalSeconds();
    struct Case {
        const char* Name;
        std::string Rest;
        std::string Told;  // "" for nothing told
        std::string Kept;  // the entry's text
        std::map<double, std::string> Recovered;
    };
    const std::vector<Case> cases = {
        {"an edit cut short",
         Record(kStyled, 1, old) + Record(kStyled, 1, edited),
         "",
         "{\\rtf1 edited}",
         {}},
        {"an edit cut short, its later copy not whole",
         Record(kStyled, 1, edited) + Record(kStyled, 1, "\x01\x02 not Base64"),
         "",
         "{\\rtf1 edited}",
         {}},
        {"a new entry with no words cut short",
         Record(kStyled, 1, old) + Record(kStyled, 2, ""),
         "",
         "{\\rtf1 old}",
         {}},
        {"a text no entry names, and nothing in the file tells of a cut",
         Record(kStyled, 1, old) + Record(kStyled, 2, edited),
         "A text that no entry named is kept as the entry of " + today +
             " in the book \"Recovered entries\". ",
         "{\\rtf1 old}",
         {{now, "{\\rtf1 edited}"}}},
        {"an entry whose text is gone",
         FreeRecord(old.size()),
         "The text of the entry of " + Day(10).LongDate() +
             " could not be read; the entry is kept, empty. ",
         "",
         {}},
        {"two copies of a text, and damage",
         Record(kStyled, 1, old) + Record(kStyled, 1, edited) + Int32BE(0x30) + "JUNK",
         "Part of the document could not be read and was passed over. A text that no entry "
         "named is kept as the entry of " +
             today + " in the book \"Recovered entries\". ",
         "{\\rtf1 edited}",
         {{now, "{\\rtf1 old}"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(head + c.Rest);
        for (const bool again : {false, true}) {
            auto opened = OpenFile();
            ASSERT_NE(opened.Controller, nullptr);
            if (!again && !c.Told.empty()) {
                EXPECT_EQ(opened.Told, ToldWithCopy(c.Told));
                EXPECT_TRUE(opened.Copied);
            } else {
                EXPECT_TRUE(opened.Told.empty()) << testing::PrintToString(opened.Told);
                EXPECT_FALSE(opened.Copied);
            }
            const Journal journal = Journal::Of(*opened.Controller);
            EXPECT_EQ(journal.Entries.at({"Personal", day}), c.Kept);
            EXPECT_EQ(journal.Recovered(), c.Recovered);
            ASSERT_TRUE(opened.Controller->saveToFile());
        }
        // The leftovers are freed: one text, and no other record of one.
        const auto records = Records(FileBytes());
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                [](const FileRecord& r) { return r.Type == kStyled; }),
                  1 + static_cast<int64_t>(c.Recovered.size()));
    }
}

// Two copies of a book: a relabelling cut short, settled without a word, or, in a file that
// holds damage, maybe another book whose id was hit: then both are kept.
TEST_F(DocumentRecoveryTest, TwoCopiesOfABookAreBothKeptWhereTheFileHoldsDamage) {
    const std::string head = Record(kInfo, 102, InfoData(1, 1, 1)) +
                             Record(kBook, 1, BookData("Personal", 1)) +
                             Record(kBook, 1, BookData("Work", 1)) +
                             Record(kEntry, 1, EntryData(1, Day(10).TotalSeconds(), 1)) +
                             Record(kStyled, 1, StyledData102("{\\rtf1 one}"));
    for (const bool damage : {false, true}) {
        SCOPED_TRACE(damage ? "with damage" : "alone");
        WriteFile(head + (damage ? Int32BE(0x30) + "JUNK" : ""));
        for (const bool again : {false, true}) {
            auto opened = OpenFile();
            ASSERT_NE(opened.Controller, nullptr);
            if (damage && !again) {
                ASSERT_EQ(opened.Told.size(), 1u);
                EXPECT_NE(opened.Told[0].find("The book \"Personal\" is kept as a book of its "
                                              "own, without entries: its record was damaged, or "
                                              "is an older copy of another book."),
                          std::string::npos)
                    << opened.Told[0];
                EXPECT_TRUE(opened.Copied);
            } else {
                EXPECT_TRUE(opened.Told.empty()) << testing::PrintToString(opened.Told);
            }
            const Journal journal = Journal::Of(*opened.Controller);
            std::multiset<std::string> labels;
            for (const auto& [id, label] : journal.Labels) {
                labels.insert(label);
            }
            EXPECT_EQ(journal.Labels.at(1), "Work");
            const std::multiset<std::string> expected =
                damage ? std::multiset<std::string>{"Personal", "Work"}
                       : std::multiset<std::string>{"Work"};
            EXPECT_EQ(labels, expected);
            EXPECT_EQ(journal.Entries.at({"Work", Day(10).TotalSeconds()}), "{\\rtf1 one}");
            ASSERT_TRUE(opened.Controller->saveToFile());
        }
    }
}

// A version this program cannot read is refused with the version read, and nothing is written:
// one bit of the version's byte can make 102 read as 103, 110 or 118.
TEST_F(DocumentRecoveryTest, AVersionItCannotReadIsRefusedNamingTheVersionRead) {
    for (const int mask : {0x01, 0x08, 0x10}) {
        const int64_t version = 102 ^ mask;
        const std::string bytes =
            Record(kInfo, version, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("Personal", 0));
        WriteFile(bytes);
        auto opened = OpenFile();
        EXPECT_EQ(opened.Controller, nullptr);
        EXPECT_EQ(opened.Told,
                  std::vector<std::string>{
                      "This version of Quillory cannot open the document. The document says it "
                      "is of version " +
                      std::to_string(version) +
                      ", and this version reads versions 100 to 102: it may have been made by a "
                      "newer version of Quillory, or it may be damaged. Nothing in it was "
                      "changed. The help topic \"When a journal does not open\" tells what you "
                      "can do."});
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_FALSE(opened.Copied);
    }
}

}  // namespace
