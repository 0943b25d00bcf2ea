// Deleting a book frees its entries, its record and its entries' texts in one save, in three
// turns: the entries, so that none outlives its book or its text; the book; then the texts, which
// a cut leaves beside the freed data of the entries that named them, for opening to tell as a
// cut's. The syncs do not grow with the book, wherever the power goes the other books keep every
// word and the deleted one is whole, gone, or told as a cut, and a save that fails says so.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "JournalFixture.h"
#include "platform/values/Date.h"
#include "support/CountingFileSystem.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/PowerCutFileSystem.h"

namespace {

using journal::QLDocumentController;
using platform::Date;
using testing_support::PowerCutFileSystem;

constexpr unsigned kSeed = 20261214;
const char* const kCutMessage = "The last save was cut short.";

Date Day(int day) {
    return Date(Date::FromFields(2000, 1, 1, 21, 0, 0).TotalSeconds() + day * 86400.0);
}

std::string RTF(const std::string& text) {
    return "{\\rtf1\\ansi " + text + "}";
}

// Each entry's text by its book's label and its day.
using Words = std::map<std::string, std::map<double, std::string>>;

Words WordsOf(QLDocumentController& controller) {
    Words words;
    for (const auto& book : controller.getBookList()) {
        auto& days = words[book->label()];
        for (const auto& entry : book->getEntryList()) {
            const auto text = entry->contents_old();
            days[entry->dateOfEntry().TotalSeconds()] = text ? text->getRTFData() : "";
        }
    }
    return words;
}

class BookDeletionTest : public JournalFixture {
protected:
    // A journal whose book "Personal" has an entry on every third day and "Travel" one on each of
    // travelDays days, the two written day by day so that their records lie among each other;
    // then "Work", with two entries. Closed.
    void Write(const platform::FolderItem& file, int travelDays) {
        QLDocumentController controller;
        ASSERT_TRUE(controller.newFile(file));
        const auto travel = controller.createNewBook();
        travel->label("Travel");
        for (int day = 0; day < travelDays; ++day) {
            if (day % 3 == 0) {
                AddEntry(controller, 1, day, "At home, day " + std::to_string(day) + ".");
            }
            AddEntry(controller, travel->id(), day,
                     "Away, day " + std::to_string(day) + std::string(day % 50, '.'));
        }
        const auto work = controller.createNewBook();
        work->label("Work");
        AddEntry(controller, work->id(), 1, "A meeting.");
        AddEntry(controller, work->id(), 2, "Another meeting.");
        ASSERT_TRUE(controller.saveToFile());
    }

    static void AddEntry(QLDocumentController& controller, int64_t book, int day,
                         const std::string& text) {
        const auto entry = controller.getBookByID(book)->createNewEntry();
        entry->dateOfEntry(Day(day));
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(RTF(text));
    }

    static std::shared_ptr<journal::QLBook> BookLabelled(QLDocumentController& controller,
                                                         const std::string& label) {
        for (const auto& book : controller.getBookList()) {
            if (book->label() == label) {
                return book;
            }
        }
        return nullptr;
    }

    // Opens file, which a deletion of "Travel" (whose words were travel) cut short or failed
    // left, and checks it: it opens, the other books hold every word they held, and Travel is
    // whole, gone, or comes back only where a cut is told, every word of it that comes back
    // whole. What it found: "whole", "gone" or "told".
    std::string CheckLeft(const platform::FolderItem& file, const Words& before) {
        mPresenter.Clear();
        QLDocumentController reopened;
        EXPECT_TRUE(reopened.openFile(file)) << testing::PrintToString(Messages());
        const auto told = Messages();
        EXPECT_TRUE(told.empty() || (told.size() == 1 && told[0].rfind(kCutMessage, 0) == 0 &&
                                     told[0].find("damaged") == std::string::npos))
            << "a cut is no damage" << testing::PrintToString(told);
        ExpectEveryEntryWhole(reopened);
        Words words = WordsOf(reopened);
        for (const char* other : {"Personal", "Work"}) {
            EXPECT_EQ(words[other], before.at(other)) << other;
        }
        const auto& travel = before.at("Travel");
        const bool hasTravel = words.contains("Travel");
        const bool hasRecovered = words.contains("Recovered entries");
        if (hasTravel && words["Travel"] == travel && !hasRecovered) {
            EXPECT_TRUE(told.empty()) << "whole, and told";
            return "whole";
        }
        if (!hasTravel && !hasRecovered) {
            EXPECT_TRUE(told.empty()) << "gone, and told";
            return "gone";
        }
        EXPECT_FALSE(told.empty()) << "part of the book came back and nothing was told";
        // Every word that came back is one of the book's, whole.
        for (const char* kept : {"Travel", "Recovered entries"}) {
            for (const auto& [date, rtf] : words[kept]) {
                // Clang before 16 takes no structured binding into a lambda.
                EXPECT_TRUE(
                    std::any_of(travel.begin(), travel.end(),
                                [&text = rtf](const auto& day) { return day.second == text; }))
                    << kept << " holds " << rtf;
            }
        }
        return "told";
    }

    // A copy of the journal in its own file.
    platform::FolderItem Copy(const std::string& bytes, const std::string& name) {
        const platform::FolderItem file = mCopies.Child(name);
        testing_support::TemporaryFolder::WriteBytes(file, bytes);
        return file;
    }

    testing_support::TemporaryFolder mCopies;
};

TEST_F(BookDeletionTest, DeletingABookTakesTheSameSyncsWhateverItsSize) {
    struct Size {
        const char* What;
        int Days;
    };
    const Size sizes[] = {{"one entry", 1}, {"400 entries", 400}, {"thirty years", 10958}};
    std::vector<int64_t> syncs;
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.What);
        const platform::FolderItem file = mCopies.Child(size.What);
        Write(file, size.Days);
        {
            QLDocumentController controller;
            ASSERT_TRUE(controller.openFile(file));
            const testing_support::CountingFileSystem counting(file.Path());
            ASSERT_TRUE(controller.deleteBook(BookLabelled(controller, "Travel")));
            syncs.push_back(counting.Counted().Syncs);
        }
        std::printf("deleting a book of %s: %lld syncs\n", size.What,
                    static_cast<long long>(syncs.back()));
        mPresenter.Clear();
        QLDocumentController reopened;
        ASSERT_TRUE(reopened.openFile(file));
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
        EXPECT_EQ(BookLabelled(reopened, "Travel"), nullptr);
        EXPECT_EQ(reopened.getEntriesCount(), (size.Days + 2) / 3 + 2);
    }
    // A turn of frees for the entries, one for the book, and the texts with the save's own.
    EXPECT_LE(syncs[0], 3);
    EXPECT_EQ(syncs[1], syncs[0]);
    EXPECT_EQ(syncs[2], syncs[0]);
}

TEST_F(BookDeletionTest, APowerCutAtAnyWriteLeavesTheBookWholeGoneOrToldAsACut) {
    Write(mFile, 6);
    Words before;
    {
        const auto controller = Open();
        before = WordsOf(*controller);
    }
    const PowerCutFileSystem disk(mFile);
    {
        const auto controller = Open();
        ASSERT_TRUE(controller->deleteBook(BookLabelled(*controller, "Travel")));
    }
    const auto& log = disk.Log();
    ASSERT_GT(disk.SyncsBetween(0, log.size()), 0);
    std::mt19937 random(kSeed);
    std::map<std::string, int> found;
    int checked = 0;
    for (size_t at = 0; at <= log.size() && !HasFailure(); ++at) {
        if (at < log.size() && log[at].What == PowerCutFileSystem::Op::Kind::Sync) {
            continue;
        }
        for (const auto cut :
             {PowerCutFileSystem::Cut::DropUnsynced, PowerCutFileSystem::Cut::KeepSome,
              PowerCutFileSystem::Cut::KeepAllBefore, PowerCutFileSystem::Cut::TearPages,
              PowerCutFileSystem::Cut::AnySubset, PowerCutFileSystem::Cut::AnySubset,
              PowerCutFileSystem::Cut::AnySubset, PowerCutFileSystem::Cut::AnySubset}) {
            SCOPED_TRACE("operation " + std::to_string(at) + " of " + std::to_string(log.size()) +
                         ", cut " + std::to_string(static_cast<int>(cut)));
            ++found[CheckLeft(Copy(disk.Surviving(at, cut, random), "cut"), before)];
            ++checked;
        }
    }
    std::printf(
        "a book's deletion cut at each of its %zu operations: %d files; whole %d, gone %d, "
        "told as a cut %d\n",
        log.size(), checked, found["whole"], found["gone"], found["told"]);
    EXPECT_GT(found["whole"], 0);
    EXPECT_GT(found["gone"], 0);
    EXPECT_GT(found["told"], 0);
}

TEST_F(BookDeletionTest, ADeletionWhoseSaveFailsSaysSoAndTheFileKeepsTheBook) {
    Write(mFile, 6);
    Words before;
    {
        const auto controller = Open();
        before = WordsOf(*controller);
    }
    const std::string journal = FileBytes();
    int64_t needed = 0;
    {
        const platform::FolderItem file = Copy(journal, "measured");
        QLDocumentController controller;
        ASSERT_TRUE(controller.openFile(file));
        needed = testing_support::BytesWrittenBy(
            [&] { EXPECT_TRUE(controller.deleteBook(BookLabelled(controller, "Travel"))); });
    }
    ASSERT_GT(needed, 0);
    std::map<std::string, int> found;
    int failed = 0;
    for (int64_t budget = 0; budget < needed && !HasFailure(); ++budget) {
        SCOPED_TRACE("the disk dies after " + std::to_string(budget) + " bytes");
        const platform::FolderItem file = Copy(journal, "failed");
        bool deleted = false;
        {
            auto controller = std::make_unique<QLDocumentController>();
            ASSERT_TRUE(controller->openFile(file));
            std::optional<testing_support::FaultInjectingFileSystem> dying;
            dying.emplace(budget);
            deleted = controller->deleteBook(BookLabelled(*controller, "Travel"));
            if (!deleted) {
                ++failed;
                EXPECT_NE(controller->failureCode(), 0) << "the cause is kept to tell";
            }
            controller.reset();
        }
        const std::string left = CheckLeft(file, before);
        // Once its frees are synced the deletion is done; what fails after (tidying the free
        // records) is left to the next save.
        if (deleted) {
            EXPECT_EQ(left, "gone") << "told as done, and not done";
        }
        ++found[left];
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(found["whole"], 0);
    EXPECT_GT(found["told"], 0);
}

// A deletion whose save fails, wherever the disk dies (after any number of bytes, or at any of
// its syncs with the writes before it kept), is done by the next save once the disk works again:
// the frees it could not make sure of, those of records it merged among them, are written again,
// and the file then holds the other books whole and the deleted one gone, telling nothing.
TEST_F(BookDeletionTest, ADeletionWhoseSaveFailedIsDoneByTheNextSave) {
    Write(mFile, 6);
    Words before;
    {
        const auto controller = Open();
        before = WordsOf(*controller);
    }
    const std::string journal = FileBytes();
    int64_t needed = 0;
    int64_t syncs = 0;
    for (const bool bytes : {true, false}) {
        const platform::FolderItem file = Copy(journal, "measured");
        QLDocumentController controller;
        ASSERT_TRUE(controller.openFile(file));
        const auto remove = [&] {
            EXPECT_TRUE(controller.deleteBook(BookLabelled(controller, "Travel")));
        };
        if (bytes) {
            needed = testing_support::BytesWrittenBy(remove);
        } else {
            const testing_support::CountingFileSystem counting(file.Path());
            remove();
            syncs = counting.Counted().Syncs;
        }
    }
    ASSERT_GT(needed, 0);
    ASSERT_GT(syncs, 0);
    struct Death {
        int64_t Bytes;
        int64_t Syncs;
    };
    std::vector<Death> deaths;
    for (int64_t bytes = 0; bytes < needed; ++bytes) {
        deaths.push_back({bytes, std::numeric_limits<int64_t>::max()});
    }
    for (int64_t sync = 0; sync < syncs; ++sync) {
        deaths.push_back({std::numeric_limits<int64_t>::max(), sync});
    }
    int failed = 0;
    for (const Death& death : deaths) {
        if (HasFailure()) {
            break;
        }
        SCOPED_TRACE("the disk dies after " + std::to_string(death.Bytes) + " bytes or " +
                     std::to_string(death.Syncs) + " syncs");
        const platform::FolderItem file = Copy(journal, "failed");
        {
            QLDocumentController controller;
            ASSERT_TRUE(controller.openFile(file));
            std::optional<testing_support::FaultInjectingFileSystem> dying;
            dying.emplace(death.Bytes, death.Syncs);
            failed += controller.deleteBook(BookLabelled(controller, "Travel")) ? 0 : 1;
            dying.reset();
            EXPECT_TRUE(controller.saveToFile());
        }
        EXPECT_EQ(CheckLeft(file, before), "gone");
    }
    EXPECT_GT(failed, 0);
}

}  // namespace
