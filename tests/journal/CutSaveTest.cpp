// Saves cut short by a kill or by the power going, at every write, and what opening makes of the
// files they leave. A new entry's first save and a delete leave a text no entry names between
// their syncs: that is told as a save cut short, with its words kept (the new entry on its day in
// its book where the file tells them, else in the one book "Recovered entries"), and no copy of
// the file is kept. A save that sets the password and renames a book leaves two copies of the
// settings and of the book; one byte hit in any header of such a file never loses the newer
// password or name without the message and a copy of the file kept.
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "JournalFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"
#include "support/PowerCutFileSystem.h"

namespace {

using journal::QLDocumentController;
using platform::Date;
using testing_support::PowerCutFileSystem;

constexpr unsigned kSeed = 20260611;
constexpr int kSubsets = 8;
constexpr const char* kRecovered = "Recovered entries";

Date Day(int day) {
    return Date::FromFields(2026, 1, day, 20, 0, 0);
}

int DayNumber(double seconds) {
    return static_cast<int>((seconds - Day(0).TotalSeconds()) / 86400 + 0.5);
}

class CutSaveTest : public JournalFixture {
protected:
    CutSaveTest() { platform::Clock::Install(mClock); }
    ~CutSaveTest() override { platform::Clock::Install(nullptr); }

    // Two books with an entry each; and a book of entries recovered before, where asked.
    void Prepare(bool recoveredBook) {
        mDisk.reset();
        mFile.Delete();
        const auto controller = Create();
        controller->createNewBook()->label("Work");
        Add(*controller, 1, 1, "{\\rtf1 First day.}");
        Add(*controller, 2, 2, "{\\rtf1 A meeting.}");
        if (recoveredBook) {
            const auto book = controller->createNewBook();
            book->label(kRecovered);
            Add(*controller, book->id(), 20, "{\\rtf1 Found before.}");
        }
        ASSERT_TRUE(controller->saveToFile());
    }

    static void Add(QLDocumentController& controller, int64_t book, int day,
                    const std::string& rtf) {
        const auto entry = controller.getBookByID(book)->createNewEntry();
        entry->dateOfEntry(Day(day));
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(rtf);
    }

    // Makes change and saves, on a disk that logs every write.
    void Watch(const std::function<void(QLDocumentController&)>& change) {
        mDisk = std::make_unique<PowerCutFileSystem>(mFile);
        const auto controller = Open();
        change(*controller);
        ASSERT_TRUE(controller->saveToFile());
    }

    // Every file a cut leaves: at each write (and after the last), by a kill (what was written
    // is kept, the write under way lost) and by the power going (each way the disk may lose
    // what was not synced).
    template <typename Check>
    void EachCut(Check check) {
        std::mt19937 random(kSeed);
        const std::vector<std::pair<const char*, PowerCutFileSystem::Cut>> cuts = {
            {"a kill", PowerCutFileSystem::Cut::KeepAllBefore},
            {"the power, nothing unsynced kept", PowerCutFileSystem::Cut::DropUnsynced},
            {"the power, some kept", PowerCutFileSystem::Cut::KeepSome},
            {"the power, pages torn", PowerCutFileSystem::Cut::TearPages}};
        for (size_t at = 0; at <= mDisk->Log().size() && !HasFailure(); ++at) {
            if (at < mDisk->Log().size() &&
                mDisk->Log()[at].What == PowerCutFileSystem::Op::Kind::Sync) {
                continue;
            }
            for (const auto& [name, cut] : cuts) {
                SCOPED_TRACE(std::string(name) + " at operation " + std::to_string(at));
                check(mDisk->Surviving(at, cut, random));
            }
            for (int subset = 0; subset < kSubsets; ++subset) {
                SCOPED_TRACE("the power, subset " + std::to_string(subset) + " at operation " +
                             std::to_string(at));
                check(mDisk->Surviving(at, PowerCutFileSystem::Cut::AnySubset, random));
            }
        }
    }

    // What opening a file shows a person.
    struct Seen {
        bool Opened = false;
        std::vector<std::string> Told;
        bool Copied = false;
        std::string Password;
        // The password opening asked for, where it asked.
        std::optional<std::string> Asked;
        std::multiset<std::string> Labels;
        // By book label and day.
        std::map<std::pair<std::string, int>, std::string> Entries;
    };
    Seen OpenCut(const std::string& bytes) {
        testing_support::TemporaryFolder::WriteBytes(mCutFile, bytes);
        CopyOfCut().Delete();
        mPresenter.Clear();
        Seen seen;
        QLDocumentController controller;
        seen.Opened = controller.openFile(mCutFile, [&](const std::string& kept) {
            EXPECT_FALSE(seen.Asked) << "asked twice";
            seen.Asked = kept;
            ExpectNothingDoneYet(bytes);
            return true;
        });
        seen.Told = Messages();
        seen.Copied = CopyOfCut().Exists();
        if (!seen.Opened) {
            EXPECT_FALSE(seen.Asked) << "a refusal asks for no password";
            return seen;
        }
        // What the journal was opened with is what was asked for: the settings that count, judged
        // before anything was settled.
        EXPECT_EQ(seen.Asked.value_or(""), controller.password());
        std::vector<Date> days = {mClock->Now()};
        for (int day = 0; day <= 31; ++day) {
            days.push_back(Day(day));
        }
        ExpectLookUpsAgreeWithLists(controller, days);
        seen.Password = controller.password();
        for (const auto& book : controller.getBookList()) {
            seen.Labels.insert(book->label());
            for (const auto& entry : book->getEntryList()) {
                const auto text = entry->contents_old();
                seen.Entries[{book->label(), DayNumber(entry->dateOfEntry().TotalSeconds())}] =
                    text ? text->getRTFData() : "";
            }
        }
        return seen;
    }
    // Before a password is given, nothing of the file is told or written, and no copy is kept.
    void ExpectNothingDoneYet(const std::string& bytes) const {
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(mCutFile), bytes);
        EXPECT_FALSE(CopyOfCut().Exists());
    }
    // Opens a file a cut left, the password not given where one is asked for: the file stays as
    // it was, and nothing is told. Whether a password was asked for.
    bool ExpectLockedUnchanged(const std::string& bytes) {
        testing_support::TemporaryFolder::WriteBytes(mCutFile, bytes);
        CopyOfCut().Delete();
        mPresenter.Clear();
        bool asked = false;
        {
            QLDocumentController controller;
            EXPECT_FALSE(controller.openFile(mCutFile, [&](const std::string&) {
                asked = true;
                ExpectNothingDoneYet(bytes);
                return false;
            }));
        }
        if (asked) {
            ExpectNothingDoneYet(bytes);
        }
        return asked;
    }
    platform::FolderItem CopyOfCut() const {
        return mCuts.Child("Quillory Database (damaged copy)");
    }

    std::shared_ptr<platform::ManualClock> mClock =
        std::make_shared<platform::ManualClock>(Date::FromFields(2026, 3, 2, 12, 0, 0));
    std::unique_ptr<PowerCutFileSystem> mDisk;
    testing_support::TemporaryFolder mCuts;
    platform::FolderItem mCutFile = mCuts.Child("Quillory Database");
};

TEST_F(CutSaveTest, ANewEntryOrADeleteCutShortIsToldAsACutAndKeepsItsWords) {
    struct Case {
        const char* Name;
        bool RecoveredBook;
        std::function<void(QLDocumentController&)> Change;
        // The words the change is about, and where they stand when it is whole or absent.
        std::string Words;
        std::pair<std::string, int> Home;
        // Where a cut between its two writes that matter leaves the words: given back to their
        // day ("home, told"), or kept as a recovered entry.
        const char* CutBetween;
        // A new entry's book id: where the cut file holds the book and a record that names it
        // with the entry's day, the words are given back there, never kept as a recovered
        // entry.
        std::optional<int64_t> HomeWhereNamed;
    };
    const auto newEntry = [](QLDocumentController& controller) {
        Add(controller, 2, 5, "{\\rtf1 Rain all day.}");
    };
    // A new book goes live with the text, before the entry and the settings that issued both; a
    // cut may keep either without the other.
    const auto newBook = [](QLDocumentController& controller) {
        const auto book = controller.createNewBook();
        book->label("Trips");
        Add(controller, book->id(), 6, "{\\rtf1 The coast.}");
    };
    const auto deletion = [](QLDocumentController& controller) {
        const auto book = controller.getBookByID(1);
        book->deleteEntry(book->findEntryByDate(Day(1)));
    };
    const std::vector<Case> cases = {
        {"a new entry's first save",
         false,
         newEntry,
         "{\\rtf1 Rain all day.}",
         {"Work", 5},
         "home, told",
         2},
        {"a new entry's first save, with recovered entries",
         true,
         newEntry,
         "{\\rtf1 Rain all day.}",
         {"Work", 5},
         "home, told",
         2},
        {"a new entry in a new book",
         false,
         newBook,
         "{\\rtf1 The coast.}",
         {"Trips", 6},
         "home, told",
         3},
        {"a delete", false, deletion, "{\\rtf1 First day.}", {"Personal", 1}, "recovered", {}},
        {"a delete, with recovered entries",
         true,
         deletion,
         "{\\rtf1 First day.}",
         {"Personal", 1},
         "recovered",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Prepare(c.RecoveredBook);
        Watch(c.Change);
        std::map<std::string, int> where;
        EachCut([&](const std::string& bytes) {
            const Seen seen = OpenCut(bytes);
            ASSERT_TRUE(seen.Opened) << testing::PrintToString(seen.Told);
            EXPECT_FALSE(seen.Copied) << "a cut is no damage";
            EXPECT_TRUE(seen.Told.empty() ||
                        (seen.Told.size() == 1 &&
                         seen.Told[0].rfind("The last save was cut short.", 0) == 0 &&
                         seen.Told[0].find("damaged") == std::string::npos))
                << testing::PrintToString(seen.Told);
            EXPECT_LE(seen.Labels.count(kRecovered), 1u) << "one book of recovered entries";
            if (c.RecoveredBook) {
                EXPECT_EQ(seen.Labels.count(kRecovered), 1u);
            }
            EXPECT_EQ(seen.Entries.at({"Work", 2}), "{\\rtf1 A meeting.}");
            if (c.RecoveredBook) {
                EXPECT_EQ(seen.Entries.at({kRecovered, 20}), "{\\rtf1 Found before.}");
            }
            // The words stand once: where they belong, or in the book of recovered entries on
            // the day the message names; or, the text never having reached the disk, nowhere.
            std::vector<std::pair<std::string, int>> found;
            for (const auto& [key, rtf] : seen.Entries) {
                if (rtf == c.Words) {
                    found.push_back(key);
                }
            }
            ASSERT_LE(found.size(), 1u);
            if (found.empty()) {
                ++where["nowhere"];
                EXPECT_TRUE(seen.Told.empty());
            } else if (found[0] == c.Home) {
                ++where[seen.Told.empty() ? "home" : "home, told"];
            } else {
                ++where["recovered"];
                EXPECT_EQ(found[0].first, kRecovered);
                EXPECT_FALSE(c.HomeWhereNamed && seen.Labels.count(c.Home.first) > 0 &&
                             bytes.find(Int32LE(*c.HomeWhereNamed) +
                                        DoubleLE(Day(c.Home.second).TotalSeconds())) !=
                                 std::string::npos)
                    << "the file holds the new entry's book and names it with the day";
                ASSERT_EQ(seen.Told.size(), 1u);
                EXPECT_NE(seen.Told[0].find(Day(found[0].second).LongDate() +
                                            " in the book \"Recovered entries\""),
                          std::string::npos)
                    << seen.Told[0];
            }
            // Told once: the opening wrote what it placed.
            const Seen again = OpenCut(testing_support::TemporaryFolder::ReadBytes(mCutFile));
            EXPECT_TRUE(again.Told.empty()) << testing::PrintToString(again.Told);
            EXPECT_EQ(again.Entries, seen.Entries);
        });
        std::printf("%s: %s\n", c.Name, testing::PrintToString(where).c_str());
        EXPECT_GT(where[c.CutBetween], 0);
    }
}

TEST_F(CutSaveTest, OneHitByteInAFileACutSaveLeftNeverLosesTheNewerPasswordOrNameInSilence) {
    // No free record: the save's new copies go after their old ones.
    WriteFile(Record(kInfo, 102, InfoData(1, 2, 2)) + Record(kBook, 1, BookData("Personal", 1)) +
              Record(kBook, 2, BookData("Work", 1)) +
              Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 First day.}")) +
              Record(kEntry, 1, EntryData(2, Day(2).TotalSeconds(), 2)) +
              Record(kStyled, 2, StyledData102("{\\rtf1 A meeting.}")));
    Watch([](QLDocumentController& controller) {
        controller.password("secret");
        controller.getBookByID(2)->label("Trips");
    });
    // A cut that leaves two copies of the settings and of the book, the newer ones counting.
    std::string cut;
    EachCut([&](const std::string& bytes) {
        int settings = 0;
        int books = 0;
        for (const FileRecord& record : Records(bytes)) {
            settings += record.Type == kInfo ? 1 : 0;
            books += record.Type == kBook && record.ID == 2 ? 1 : 0;
        }
        if (cut.empty() && settings == 2 && books == 2) {
            const Seen seen = OpenCut(bytes);
            if (seen.Told.empty() && seen.Password == "secret" && seen.Labels.count("Trips") == 1) {
                cut = bytes;
            }
        }
    });
    ASSERT_FALSE(cut.empty()) << "no cut leaves both copies of both";
    int cases = 0;
    int told = 0;
    for (const FileRecord& record : Records(cut)) {
        for (size_t offset = 0; offset < 12; ++offset) {
            const size_t at = static_cast<size_t>(record.Position) + offset;
            std::vector<char> bytes = {static_cast<char>(cut[at] ^ 0xFF), '\0'};
            for (int bit = 0; bit < 8; ++bit) {
                bytes.push_back(static_cast<char>(cut[at] ^ (1 << bit)));
            }
            for (const char byte : std::set<char>(bytes.begin(), bytes.end())) {
                if (byte == cut[at]) {
                    continue;
                }
                SCOPED_TRACE("byte " + std::to_string(offset) + " of the record at " +
                             std::to_string(record.Position) + " set to " +
                             std::to_string(static_cast<uint8_t>(byte)));
                std::string damaged = cut;
                damaged[at] = byte;
                const bool locked = ExpectLockedUnchanged(damaged);
                const Seen seen = OpenCut(damaged);
                EXPECT_EQ(locked, !seen.Password.empty());
                ++cases;
                told += seen.Told.empty() ? 0 : 1;
                if (!seen.Opened) {
                    EXPECT_EQ(seen.Told.size(), 1u);
                    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(mCutFile), damaged)
                        << "a refusal writes nothing";
                    continue;
                }
                if (!seen.Told.empty()) {
                    const Seen again =
                        OpenCut(testing_support::TemporaryFolder::ReadBytes(mCutFile));
                    EXPECT_TRUE(again.Told.empty()) << "told once: " << again.Told[0];
                    EXPECT_EQ(again.Password, seen.Password);
                    EXPECT_EQ(again.Labels, seen.Labels);
                }
                if (seen.Password == "secret" && seen.Labels.count("Trips") == 1) {
                    continue;
                }
                ASSERT_EQ(seen.Told.size(), 1u)
                    << "the password \"" << seen.Password << "\" or a book's name lost in silence";
                EXPECT_TRUE(seen.Copied);
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(CopyOfCut()), damaged);
                EXPECT_EQ(seen.Told[0].find("everything else is there"), std::string::npos)
                    << seen.Told[0];
            }
        }
    }
    std::printf("%d one-byte hits of a cut file's headers, %d of them told\n", cases, told);
}

}  // namespace
