// The power goes while a journal saves. A workload of saves (new entries, entries that grow,
// same-length edits of a long entry, deletions, new and deleted books, a password and a label,
// many saves of one long entry) runs on a disk that logs every write; then each of its saves is
// cut at every write, in each of the ways a disk may lose what was not synced yet. Every cut
// file opens without being taken for damaged, holds each block as the last reported save left
// it or as the save under way wrote it, never a mix, has no entry without its text and no two
// entries sharing one, and takes the next save cleanly. A disk writes back what was not synced
// in any order it likes, a page at a time, so the cuts keep or lose each page of a write across
// pages on its own, and also keep any subset of the writes since the last sync: the order of the
// save, not the order of the writes, must keep every block old or new, and what is left of an
// append torn in any page order is no damage. A new
// entry's record is made live only after the making live of its text was synced, so that not
// even a disk that writes in any order can leave one without the other.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "JournalFixture.h"
#include "platform/values/Date.h"
#include "support/PowerCutFileSystem.h"

namespace {

using journal::QLBook;
using journal::QLDocumentController;
using journal::QLEntry;
using platform::Date;
using testing_support::PowerCutFileSystem;

constexpr unsigned kSeed = 20260415;
// Subsets of the unsynced writes tried at each cut point.
constexpr int kSubsets = 12;

Date Day(int day) {
    return Date::FromFields(2026, 1, day, 20, 0, 0);
}

std::string RTF(const std::string& text) {
    return "{\\rtf1\\ansi " + text + "}";
}

// A text of length characters that differs from the text of any other turn at every place.
std::string LongText(size_t length, int turn) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + (i + static_cast<size_t>(turn)) % 26);
    }
    return text;
}

// What the journal holds, block by block: the document information (password, last used book),
// each book's label, each entry's day and styled-text id, and each styled text an entry shows.
struct View {
    std::map<std::string, std::string> Values;

    static View Of(QLDocumentController& controller) {
        View view;
        view.Values["password"] = controller.password();
        view.Values["last book"] = std::to_string(controller.getLastBookUsed());
        for (const auto& book : controller.getBookList()) {
            const std::string id = std::to_string(book->id());
            view.Values["book " + id] = book->label();
            // An entry by its day: a new entry whose save was cut short before it went live is
            // made again from what the save left, under the next id of its book.
            for (const auto& entry : book->getEntryList()) {
                const auto text = entry->contents_old();
                view.Values["entry " + id + " of " +
                            std::to_string(entry->dateOfEntry().TotalSeconds())] =
                    "text " + std::to_string(entry->styledTextID());
                if (text && text->hasText()) {
                    view.Values["text " + std::to_string(text->id())] = text->getRTFData();
                }
            }
        }
        return view;
    }

    std::string At(const std::string& key) const {
        const auto found = Values.find(key);
        return found == Values.end() ? "(none)" : found->second;
    }
};

class PowerCutTest : public JournalFixture {
protected:
    struct Save {
        std::string Name;
        size_t From;      // the first operation of the save
        size_t SaveFrom;  // the first of saveToFile itself
        size_t To;        // one past its last
        bool NewEntries;  // whether it writes new entries
    };

    // A journal of two books, an entry in each, made before the disk is watched.
    void Prepare() {
        const auto controller = Create();
        controller->createNewBook()->label("Work");
        AddEntry(*controller, 1, 1, RTF("First day."));
        AddEntry(*controller, 2, 2, RTF("A meeting."));
        ASSERT_TRUE(controller->saveToFile());
        mViews.push_back(View::Of(*controller));
    }

    std::shared_ptr<QLEntry> AddEntry(QLDocumentController& controller, int64_t book, int day,
                                      const std::string& rtf) {
        const auto entry = controller.getBookByID(book)->createNewEntry();
        entry->dateOfEntry(Day(day));
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(rtf);
        return entry;
    }

    // Runs change and saves, noting where the save's operations are in the disk's log.
    void Run(const std::string& name, QLDocumentController& controller,
             const std::function<void()>& change) {
        const size_t from = mDisk->Log().size();
        const int64_t entries = controller.getEntriesCount();
        change();
        const size_t saveFrom = mDisk->Log().size();
        ASSERT_TRUE(controller.saveToFile()) << name;
        mSaves.push_back(
            {name, from, saveFrom, mDisk->Log().size(), controller.getEntriesCount() > entries});
        mViews.push_back(View::Of(controller));
    }

    void Workload() {
        const auto controller = Open();
        std::shared_ptr<QLEntry> growing;
        std::shared_ptr<QLEntry> longOne;
        std::shared_ptr<QLBook> travel;
        Run("a new entry", *controller,
            [&] { growing = AddEntry(*controller, 1, 10, RTF("Rain in the morning.")); });
        Run("an entry that grows", *controller, [&] {
            growing->setRTFData(RTF("Rain in the morning, and a long walk in the afternoon."));
        });
        Run("a long entry", *controller,
            [&] { longOne = AddEntry(*controller, 1, 11, RTF(LongText(12000, 0))); });
        Run("a same-length edit of the long entry", *controller,
            [&] { longOne->setRTFData(RTF(LongText(12000, 1))); });
        Run("a new book with two entries", *controller, [&] {
            travel = controller->createNewBook();
            travel->label("Travel");
            AddEntry(*controller, travel->id(), 12, RTF("The train to the coast."));
            AddEntry(*controller, travel->id(), 15, RTF("The ferry back."));
        });
        Run("a deleted entry", *controller,
            [&] { controller->getBookByID(1)->deleteEntry(growing); });
        Run("a deleted book", *controller, [&] { controller->deleteBook(travel); });
        Run("a password and a new label", *controller, [&] {
            controller->password("pw");
            controller->getBookByID(2)->label("Office");
            controller->setLastUsedBook(2);
        });
        Run("several new entries at once", *controller, [&] {
            AddEntry(*controller, 1, 13, RTF("Thirteen."));
            AddEntry(*controller, 2, 13, RTF("Also thirteen."));
            AddEntry(*controller, 1, 14, RTF("Fourteen."));
        });
        for (int turn = 2; turn < 22; ++turn) {
            // Same length and grown by turns, so old places are freed and taken again.
            const size_t length = 12000 + static_cast<size_t>(turn / 2) * 700;
            Run("save " + std::to_string(turn) + " of the long entry", *controller,
                [&] { longOne->setRTFData(RTF(LongText(length, turn))); });
        }
    }

    // Opens what the cut left and checks it against the views before and after the save; then
    // saves a change to it and checks that the file reads whole.
    void CheckCut(const std::string& bytes, const View& before, const View& after) {
        mPresenter.Clear();
        mCuts.Child("Quillory Database (damaged copy)").Delete();
        testing_support::TemporaryFolder::WriteBytes(mCutFile, bytes);
        {
            QLDocumentController reopened;
            ASSERT_TRUE(reopened.openFile(mCutFile)) << testing::PrintToString(Messages());
            // A new entry's text goes out before it, and a deleted entry leaves before its text:
            // the save cut short between them is told as a cut, no copy kept, and its words are
            // kept, on their day. Nothing else is told.
            const auto told = Messages();
            EXPECT_TRUE(told.empty() || (told.size() == 1 &&
                                         told[0].rfind("The last save was cut short.", 0) == 0 &&
                                         told[0].find("damaged") == std::string::npos))
                << "a power cut is no damage" << testing::PrintToString(told);
            EXPECT_FALSE(mCuts.Child("Quillory Database (damaged copy)").Exists());
            ExpectEveryEntryWhole(reopened);
            const View view = View::Of(reopened);
            std::set<std::string> keys;
            for (const View* v : {&view, &before, &after}) {
                for (const auto& [key, value] : v->Values) {
                    keys.insert(key);
                }
            }
            // The book made for such texts, and its entries; their texts keep their ids.
            int recoveredBooks = 0;
            for (const auto& book : reopened.getBookList()) {
                if (book->label() == "Recovered entries") {
                    ++recoveredBooks;
                    EXPECT_FALSE(told.empty());
                    const std::string id = std::to_string(book->id());
                    std::erase_if(keys, [&id](const std::string& key) {
                        return key == "book " + id || key.rfind("entry " + id + " ", 0) == 0;
                    });
                }
            }
            EXPECT_LE(recoveredBooks, 1);
            for (const std::string& key : keys) {
                const std::string found = view.At(key);
                EXPECT_TRUE(found == before.At(key) || found == after.At(key))
                    << key << " holds " << found.substr(0, 80);
            }
            AddEntry(reopened, 1, 27, RTF("After the cut."));
            ASSERT_TRUE(reopened.saveToFile());
        }
        Records(testing_support::TemporaryFolder::ReadBytes(mCutFile));
        mPresenter.Clear();
        QLDocumentController again;
        ASSERT_TRUE(again.openFile(mCutFile));
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
        ExpectEveryEntryWhole(again);
        EXPECT_EQ(
            View::Of(again).At(
                "text " +
                std::to_string(again.getBookByID(1)->findEntryByDate(Day(27))->styledTextID())),
            RTF("After the cut."));
    }

    // Opens each file that cutting save s at each of its writes in the way cut leaves, times
    // times over (the disk's choices are random), and checks it; the number of files checked.
    // After the last save, what it wrote after its last sync may be lost too.
    int CutEverywhere(size_t s, PowerCutFileSystem::Cut cut, int times, std::mt19937& random) {
        const Save& save = mSaves[s];
        const bool last = s + 1 == mSaves.size() && cut == PowerCutFileSystem::Cut::AnySubset;
        const size_t to = last ? save.To + 1 : save.To;
        int checked = 0;
        for (size_t at = save.From; at < to && !HasFailure(); ++at) {
            if (at < save.To && mDisk->Log()[at].What == PowerCutFileSystem::Op::Kind::Sync) {
                continue;
            }
            for (int time = 0; time < times && !HasFailure(); ++time) {
                SCOPED_TRACE(save.Name + ", operation " + std::to_string(at - save.From) +
                             ", cut " + std::to_string(static_cast<int>(cut)) + ", time " +
                             std::to_string(time) + ", seed " + std::to_string(kSeed));
                CheckCut(mDisk->Surviving(at, cut, random), mViews[s], mViews[s + 1]);
                ++checked;
            }
        }
        return checked;
    }

    // Whether, in the save, the writes that make records of the entry type live come after a
    // sync that follows every write that makes a styled text live.
    bool EntriesFollowTheirTexts(const Save& save) const {
        const auto makesLive = [](const PowerCutFileSystem::Op& op, const char* type) {
            // The type and id together, or a whole header.
            return op.What == PowerCutFileSystem::Op::Kind::Write &&
                   ((op.Bytes.size() == 8 && op.Bytes.compare(0, 4, type) == 0) ||
                    (op.Bytes.size() == 12 && op.Bytes.compare(4, 4, type) == 0));
        };
        bool textUnsynced = false;
        for (size_t at = save.SaveFrom; at < save.To; ++at) {
            const PowerCutFileSystem::Op& op = mDisk->Log()[at];
            if (op.What == PowerCutFileSystem::Op::Kind::Sync) {
                textUnsynced = false;
            } else if (makesLive(op, "Styl")) {
                textUnsynced = true;
            } else if (makesLive(op, "NTRY") && textUnsynced) {
                return false;
            }
        }
        return true;
    }

    testing_support::TemporaryFolder mCuts;
    platform::FolderItem mCutFile = mCuts.Child("Quillory Database");
    std::unique_ptr<PowerCutFileSystem> mDisk;
    std::vector<Save> mSaves;
    std::vector<View> mViews;
};

TEST_F(PowerCutTest, EveryBlockIsOldOrNewWhereverThePowerGoes) {
    Prepare();
    mDisk = std::make_unique<PowerCutFileSystem>(mFile);
    Workload();
    ASSERT_FALSE(HasFailure());

    std::mt19937 random(kSeed);
    const std::vector<PowerCutFileSystem::Cut> cuts = {
        PowerCutFileSystem::Cut::DropUnsynced, PowerCutFileSystem::Cut::KeepSome,
        PowerCutFileSystem::Cut::KeepAllBefore, PowerCutFileSystem::Cut::TearPages};
    int checked = 0;
    int64_t mostSyncs = 0;
    int twoSyncs = 0;
    for (size_t s = 0; s < mSaves.size() && !HasFailure(); ++s) {
        const Save& save = mSaves[s];
        const int64_t syncs = mDisk->SyncsBetween(save.SaveFrom, save.To);
        // Two syncs a save: the data (and the merges of free records), then the headers that
        // make it live; one more where an old copy lies after its new one. New entries cost one
        // more: their texts and new books go live first, synced before the entries.
        EXPECT_LE(syncs, save.NewEntries ? 4 : 3) << save.Name;
        EXPECT_TRUE(EntriesFollowTheirTexts(save)) << save.Name;
        mostSyncs = std::max(mostSyncs, syncs);
        twoSyncs += syncs == 2 ? 1 : 0;
        for (const auto cut : cuts) {
            checked += CutEverywhere(s, cut, 1, random);
        }
    }
    // Saves whose new copies follow their old ones free the old ones without a third sync: the
    // cuts above show that a power cut before the next sync costs nothing.
    EXPECT_GT(twoSyncs, 0) << "no save took two syncs";
    std::printf(
        "%zu saves cut at every write: %d cut files checked; at most %lld syncs a save, %d saves "
        "with two\n",
        mSaves.size(), checked, static_cast<long long>(mostSyncs), twoSyncs);
}

TEST_F(PowerCutTest, EveryBlockIsOldOrNewWhateverTheDiskKeptOfTheUnsyncedWrites) {
    Prepare();
    mDisk = std::make_unique<PowerCutFileSystem>(mFile);
    Workload();
    ASSERT_FALSE(HasFailure());

    std::mt19937 random(kSeed);
    int checked = 0;
    for (size_t s = 0; s < mSaves.size() && !HasFailure(); ++s) {
        checked += CutEverywhere(s, PowerCutFileSystem::Cut::AnySubset, kSubsets, random);
    }
    std::printf("%zu saves cut at every write, %d subsets each: %d cut files checked\n",
                mSaves.size(), kSubsets, checked);
}

}  // namespace

// A free record after a book and before the settings, as large as the two: a save that changes
// both splits it, the book's new copy taking its front and the settings' the rest, before their
// old copy. The rest is on the chain only once the length that cuts the free record short is:
// wherever the power goes, the settings and the book read old or new, never neither.
TEST_F(PowerCutTest, ACopyInTheRestOfASplitFreeRecordIsNeverLost) {
    constexpr int64_t kRest = 51 + 12 + 39;
    const std::string layout = Record(kBook, 1, BookData("Personal", 1)) +
                               FreeRecord(39 + 12 + 46) +
                               Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 1)) +
                               Record(kStyled, 1, StyledData102(RTF("First day."))) +
                               Record(kInfo, 102, InfoData(1, 1, 1));
    struct Change {
        const char* Name;
        std::function<void(QLDocumentController&)> Apply;
    };
    const std::vector<Change> changes = {
        {"a password and a new label",
         [](QLDocumentController& controller) {
             controller.password("secret");
             controller.getBookByID(1)->label("Diary");
         }},
        {"a new entry",
         [this](QLDocumentController& controller) {
             AddEntry(controller, 1, 20, RTF(LongText(300, 3)));
         }},
    };
    std::mt19937 random(kSeed);
    int checked = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        WriteFile(layout);
        mSaves.clear();
        mViews.clear();
        mDisk = std::make_unique<PowerCutFileSystem>(mFile);
        {
            const auto controller = Open();
            mViews.push_back(View::Of(*controller));
            Run(change.Name, *controller, [&] { change.Apply(*controller); });
        }
        ASSERT_EQ(RecordOf(FileBytes(), kInfo, 102).Position, kRest) << "not the split's shape";
        for (const auto cut :
             {PowerCutFileSystem::Cut::DropUnsynced, PowerCutFileSystem::Cut::KeepSome,
              PowerCutFileSystem::Cut::KeepAllBefore, PowerCutFileSystem::Cut::TearPages}) {
            checked += CutEverywhere(0, cut, 1, random);
        }
        checked += CutEverywhere(0, PowerCutFileSystem::Cut::AnySubset, kSubsets, random);
    }
    std::printf("%d cut files of saves into the rest of a split checked\n", checked);
}
