// A journal survives being killed while it saves. A child process opens a prepared journal and
// saves one entry over and over, as write mode does, with a text that grows; the parent kills it
// with SIGKILL after a random (seeded) delay, reopens the journal and checks it, 200 times. The
// entry always holds one of the texts written, never one older than the last save the child
// reported as finished, and every other entry and book is as prepared.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "platform/values/Date.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kKills = 200;
constexpr unsigned kSeed = 20261212;
// The delay before the kill, from the moment the child has the journal open or has saved once.
constexpr int kMaxDelayMicroseconds = 12000;
// The child's report that the journal is open; every later report is a save that returned.
constexpr int64_t kOpened = -1;
constexpr int64_t kGrowingBook = 2;

const platform::Date kFirstDay = platform::Date::FromFields(2026, 3, 1, 21, 30, 0);

// The text of the k-th save of the growing entry. It grows by one character every second save,
// so the saves alternate between rewriting the entry's text in place and moving it to the end of
// the file, which frees its old place.
std::string GrowingRTF(int64_t k) {
    char number[16];
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(k));
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs24 The evening walk, told again"
           " and again: \\b " +
           std::string(static_cast<size_t>(k / 2), '+') + "\\b0  save " + number + "\\par}";
}

// The k of a text that GrowingRTF made, or -2.
int64_t SaveNumberOf(const std::string& rtf) {
    const size_t at = rtf.rfind(" save ");
    if (at == std::string::npos) {
        return -2;
    }
    const int64_t k = std::stoll(rtf.substr(at + 6, 8));
    return GrowingRTF(k) == rtf ? k : -2;
}

struct Expected {
    int64_t Book;
    double Seconds;
    std::string RTF;
};

class CrashSafetyTest : public ::testing::Test {
protected:
    CrashSafetyTest() : mFile(mFolder.Child("Quillory Database")) {}

    // Three books with 12 entries each; the fifth entry of the second book is the growing one,
    // with the text of save 0.
    void Prepare() {
        journal::QLDocumentController document;
        ASSERT_TRUE(document.newFile(mFile));
        document.createNewBook()->label("Work");
        document.createNewBook()->label("Travel");
        for (int64_t book = 1; book <= 3; ++book) {
            for (int day = 0; day < 12; ++day) {
                const auto entry = document.getBookByID(book)->createNewEntry();
                const platform::Date date(kFirstDay.TotalSeconds() + (day * 3 + book) * 86400.0);
                const bool growing = book == kGrowingBook && day == 4;
                const std::string rtf = growing ? GrowingRTF(0)
                                                : "{\\rtf1\\ansi Book " + std::to_string(book) +
                                                      ", day " + std::to_string(day) + ": " +
                                                      std::string(day * 40, 'x') + "}";
                entry->dateOfEntry(date);
                entry->contents(document.createNewStyledText());
                entry->setRTFData(rtf);
                if (growing) {
                    mGrowingEntry = entry->id();
                } else {
                    mExpected[{book, entry->id()}] = Expected{book, date.TotalSeconds(), rtf};
                }
            }
        }
        ASSERT_TRUE(document.saveToFile());
    }

    // Runs in the child: opens the journal, reports it, then saves the growing entry with the
    // next text and reports each save, until killed.
    [[noreturn]] void SaveUntilKilled(int reports) {
        journal::QLDocumentController document;
        if (!document.openFile(mFile)) {
            _exit(3);
        }
        std::shared_ptr<journal::QLEntry> growing;
        for (const auto& entry : document.getBookByID(kGrowingBook)->getEntryList()) {
            if (entry->id() == mGrowingEntry) {
                growing = entry;
            }
        }
        if (!growing || !growing->contents_old()) {
            _exit(4);
        }
        int64_t k = SaveNumberOf(growing->contents_old()->getRTFData());
        Report(reports, kOpened);
        const platform::Date date = growing->dateOfEntry();
        for (int save = 0; save < 100000; ++save) {
            ++k;
            growing->dateOfEntry(date);
            growing->setRTFData(GrowingRTF(k));
            if (!document.saveToFile()) {
                _exit(5);
            }
            Report(reports, k);
        }
        _exit(0);
    }

    static void Report(int reports, int64_t value) {
        if (::write(reports, &value, sizeof value) != sizeof value) {
            _exit(6);
        }
    }

    // Waits up to 20 seconds for the next report; false at the end of the reports.
    static bool NextReport(int reports, int64_t& value) {
        pollfd ready{reports, POLLIN, 0};
        if (::poll(&ready, 1, 20000) != 1) {
            return false;
        }
        return ::read(reports, &value, sizeof value) == sizeof value;
    }

    // Opens the journal and checks every book and entry; the growing entry's save number, or -2.
    int64_t CheckJournal() {
        journal::QLDocumentController document;
        if (!document.openFile(mFile)) {
            ADD_FAILURE() << "the journal does not open";
            return -2;
        }
        EXPECT_EQ(document.getBookCount(), 3);
        const std::vector<std::string> labels = {"Personal", "Work", "Travel"};
        int64_t found = -2;
        size_t others = 0;
        for (const auto& book : document.getBookList()) {
            EXPECT_EQ(book->label(), labels.at(static_cast<size_t>(book->id() - 1)));
            for (const auto& entry : book->getEntryList()) {
                const auto contents = entry->contents_old();
                const std::string rtf = contents ? contents->getRTFData() : "(no text)";
                if (book->id() == kGrowingBook && entry->id() == mGrowingEntry) {
                    found = SaveNumberOf(rtf);
                    EXPECT_NE(found, -2) << "not a text that was written: " << rtf;
                    continue;
                }
                const auto expected = mExpected.find({book->id(), entry->id()});
                if (expected == mExpected.end()) {
                    ADD_FAILURE() << "an entry that was never made: " << rtf;
                    continue;
                }
                ++others;
                EXPECT_EQ(rtf, expected->second.RTF);
                EXPECT_EQ(entry->dateOfEntry().TotalSeconds(), expected->second.Seconds);
                EXPECT_EQ(entry->bookID(), book->id());
            }
        }
        EXPECT_EQ(others, mExpected.size());
        EXPECT_EQ(document.getEntriesCount(), 36);
        return found;
    }

    testing_support::TemporaryFolder mFolder;
    testing_support::ScriptedPresenter mPresenter;
    platform::FolderItem mFile;
    int64_t mGrowingEntry = 0;
    std::map<std::pair<int64_t, int64_t>, Expected> mExpected;
};

TEST_F(CrashSafetyTest, AJournalKilledWhileSavingKeepsTheLastSaveOrTheOneUnderWay) {
    Prepare();
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int64_t stored = 0;
    int killsWhileSaving = 0;
    int unreportedSavesFound = 0;
    for (int cycle = 0; cycle < kKills && !HasFailure(); ++cycle) {
        SCOPED_TRACE("kill " + std::to_string(cycle) + ", seed " + std::to_string(kSeed));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            SaveUntilKilled(reports[1]);
        }
        ::close(reports[1]);
        int64_t report = 0;
        const bool opened = NextReport(reports[0], report) && report == kOpened;
        int64_t lastSaved = stored;
        int saves = 0;
        // Every second kill waits for the first save, so that half of them come while the
        // child is well into its saving however slow the disk is.
        if (opened && cycle % 2 == 1 && NextReport(reports[0], report)) {
            EXPECT_EQ(report, lastSaved + 1);
            lastSaved = report;
            ++saves;
        }
        if (opened) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        while (NextReport(reports[0], report)) {
            EXPECT_EQ(report, lastSaved + 1) << "saves come one after the other";
            lastSaved = report;
            ++saves;
        }
        ::close(reports[0]);
        ASSERT_TRUE(opened) << "the child did not open the journal";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status;
        const int64_t found = CheckJournal();
        EXPECT_TRUE(found == lastSaved || found == lastSaved + 1)
            << "the entry holds save " << found << " after save " << lastSaved << " was reported";
        killsWhileSaving += saves > 0 ? 1 : 0;
        unreportedSavesFound += found == lastSaved + 1 ? 1 : 0;
        stored = found;
    }
    std::printf(
        "%d kills, %d of them after the first save; the entry at save %lld; %d times the "
        "save under way was found whole\n",
        kKills, killsWhileSaving, static_cast<long long>(stored), unreportedSavesFound);
}

}  // namespace
