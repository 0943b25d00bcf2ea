// A journal survives being killed while it saves. A child process opens a prepared journal and
// saves two entries over and over, as write mode does: one with a text that grows, one long text
// (several pages) edited in place at every save, its length unchanged, and with them a new label
// of a book. Their old records are freed and taken again by later saves. Between those saves it
// makes a new entry, deletes the entries it made before the last one, and now and then makes a
// book with an entry and deletes the books it made before. The parent kills the child with
// SIGKILL after a random (seeded) delay, reopens the journal and checks it, 500 times. Each entry
// always holds one of the texts written, whole, never one older than the last save the child
// reported as finished, and the label too; every entry the child made holds its own text, no
// entry is without its text or its book and no two share a text; every other entry and book is
// as prepared, no reopening finds damage, and the file stays small because freed space is used
// again.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "platform/values/Date.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kKills = 500;
constexpr unsigned kSeed = 20261212;
// The delay before the kill, from the moment the child has the journal open or has saved once.
constexpr int kMaxDelayMicroseconds = 12000;
// The child's report that the journal is open; every later report is a save that returned.
constexpr int64_t kOpened = -1;
constexpr int64_t kGrowingBook = 2;
constexpr int64_t kLongBook = 3;
// Characters of the long entry: its record spans several pages of the disk.
constexpr size_t kLongLength = 20000;
constexpr int64_t kRenamedBook = 3;
// Every how many saves the child makes a book.
constexpr int64_t kBookEvery = 4;
constexpr double kSecondsPerDay = 86400;

const platform::Date kFirstDay = platform::Date::FromFields(2026, 3, 1, 21, 30, 0);
// The day of the entry made after the k-th save lies k days after this one.
const platform::Date kFirstMadeDay = platform::Date::FromFields(2030, 1, 1, 8, 0, 0);

std::string Numbered(const std::string& text, int64_t k) {
    char number[16];
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(k));
    return text + number;
}

// The label the renamed book has after the k-th save ("Travel" as prepared).
std::string TravelLabel(int64_t k) {
    return k == 0 ? "Travel" : Numbered("Travel ", k);
}

platform::Date MadeDay(int64_t k) {
    return platform::Date(kFirstMadeDay.TotalSeconds() + static_cast<double>(k) * kSecondsPerDay);
}

// The k of a day of MadeDay, or -2.
int64_t MadeDayNumber(const platform::Date& day) {
    const double k = (day.TotalSeconds() - kFirstMadeDay.TotalSeconds()) / kSecondsPerDay;
    return k >= 0 && k == std::floor(k) ? static_cast<int64_t>(k) : -2;
}

std::string MadeRTF(int64_t k) {
    return "{\\rtf1\\ansi " + Numbered("Made after save ", k) + "\\par}";
}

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

// The text of the k-th save of the long entry: always as long, different at every place.
std::string LongRTF(int64_t k) {
    char number[16];
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(k));
    std::string text(kLongLength, ' ');
    for (size_t i = 0; i < kLongLength; ++i) {
        text[i] = static_cast<char>('a' + (i + static_cast<size_t>(k)) % 26);
    }
    return "{\\rtf1\\ansi\\f0\\fs24 " + text + " save " + number + "\\par}";
}

// The k of a text that make made, or -2.
int64_t SaveNumberOf(const std::string& rtf, std::string (*make)(int64_t)) {
    const size_t at = rtf.rfind(" save ");
    if (at == std::string::npos || rtf.size() < at + 14) {
        return -2;
    }
    const int64_t k = std::stoll(rtf.substr(at + 6, 8));
    return make(k) == rtf ? k : -2;
}

// The k of a label of TravelLabel, or -2.
int64_t LabelNumber(const std::string& label) {
    if (label == "Travel") {
        return 0;
    }
    if (label.size() != 15 || label.compare(0, 7, "Travel ") != 0 ||
        label.find_first_not_of("0123456789", 7) != std::string::npos) {
        return -2;
    }
    const int64_t k = std::stoll(label.substr(7));
    return TravelLabel(k) == label ? k : -2;
}

struct Expected {
    int64_t Book;
    double Seconds;
    std::string RTF;
};

class CrashSafetyTest : public ::testing::Test {
protected:
    CrashSafetyTest() : mFile(mFolder.Child("Quillory Database")) {}

    // Three books with 12 entries each; the fifth entry of the second book is the growing one
    // and the eighth of the third the long one, with the texts of save 0.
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
                const bool isLong = book == kLongBook && day == 7;
                const std::string rtf = growing  ? GrowingRTF(0)
                                        : isLong ? LongRTF(0)
                                                 : "{\\rtf1\\ansi Book " + std::to_string(book) +
                                                       ", day " + std::to_string(day) + ": " +
                                                       std::string(day * 40, 'x') + "}";
                entry->dateOfEntry(date);
                entry->contents(document.createNewStyledText());
                entry->setRTFData(rtf);
                if (growing) {
                    mGrowingEntry = entry->id();
                } else if (isLong) {
                    mLongEntry = entry->id();
                } else {
                    mExpected[{book, entry->id()}] = Expected{book, date.TotalSeconds(), rtf};
                }
            }
        }
        ASSERT_TRUE(document.saveToFile());
        mPreparedLength = mFile.Length();
    }

    static std::shared_ptr<journal::QLEntry> EntryOf(journal::QLDocumentController& document,
                                                     int64_t book, int64_t id) {
        for (const auto& entry : document.getBookByID(book)->getEntryList()) {
            if (entry->id() == id) {
                return entry;
            }
        }
        return nullptr;
    }

    // Runs in the child: opens the journal, reports it, then saves both entries with their next
    // texts and reports each save, until killed.
    [[noreturn]] void SaveUntilKilled(int reports) {
        journal::QLDocumentController document;
        if (!document.openFile(mFile)) {
            _exit(3);
        }
        const auto growing = EntryOf(document, kGrowingBook, mGrowingEntry);
        const auto longOne = EntryOf(document, kLongBook, mLongEntry);
        if (!growing || !growing->contents_old() || !longOne || !longOne->contents_old()) {
            _exit(4);
        }
        int64_t k = std::max(SaveNumberOf(growing->contents_old()->getRTFData(), GrowingRTF),
                             SaveNumberOf(longOne->contents_old()->getRTFData(), LongRTF));
        Report(reports, kOpened);
        const platform::Date date = growing->dateOfEntry();
        const auto personal = document.getBookByID(1);
        for (int save = 0; save < 100000; ++save) {
            ++k;
            growing->dateOfEntry(date);
            growing->setRTFData(GrowingRTF(k));
            longOne->setRTFData(LongRTF(k));
            document.getBookByID(kRenamedBook)->label(TravelLabel(k));
            if (!document.saveToFile()) {
                _exit(5);
            }
            Report(reports, k);
            // Entries made after earlier saves go, but for the last one; a new one comes.
            const auto entries = personal->getEntryList();
            for (const auto& entry : entries) {
                const int64_t made = MadeDayNumber(entry->dateOfEntry());
                if (made >= 0 && made < k - 1) {
                    personal->deleteEntry(entry);
                }
            }
            MakeEntry(document, *personal, k);
            if (!document.saveToFile()) {
                _exit(5);
            }
            if (k % kBookEvery == 0) {
                for (const auto& book : document.getBookList()) {
                    if (book->id() > 3) {
                        document.deleteBook(book);
                    }
                }
                const auto book = document.createNewBook();
                book->label(Numbered("Made ", k));
                MakeEntry(document, *book, k);
                if (!document.saveToFile()) {
                    _exit(5);
                }
            }
        }
        _exit(0);
    }

    static void MakeEntry(journal::QLDocumentController& document, journal::QLBook& book,
                          int64_t k) {
        const auto entry = book.createNewEntry();
        entry->dateOfEntry(MadeDay(k));
        entry->contents(document.createNewStyledText());
        entry->setRTFData(MadeRTF(k));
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

    struct Found {
        int64_t Growing = -2;
        int64_t Long = -2;
        int64_t Label = -2;
    };

    // Opens the journal and checks every book and entry; the save numbers of the two entries
    // that the child saves, or -2.
    Found CheckJournal() {
        mPresenter.Clear();
        mFolder.Child("Quillory Database (damaged copy)").Delete();
        journal::QLDocumentController document;
        if (!document.openFile(mFile)) {
            ADD_FAILURE() << "the journal does not open";
            return {};
        }
        // A new entry's text goes out before it, and a deleted entry leaves before its text: a
        // kill in between is told as a save cut short, its words kept, no copy kept. Nothing
        // else is told.
        const auto told = mPresenter.Messages();
        EXPECT_TRUE(told.empty() ||
                    (told.size() == 1 && told[0].rfind("The last save was cut short.", 0) == 0 &&
                     told[0].find("damaged") == std::string::npos))
            << "a kill is no damage: " << testing::PrintToString(told);
        EXPECT_FALSE(mFolder.Child("Quillory Database (damaged copy)").Exists());
        mCutsTold += told.empty() ? 0 : 1;
        int64_t recovered = 0;
        int recoveredBooks = 0;
        const std::vector<std::string> labels = {"Personal", "Work"};
        Found found;
        size_t others = 0;
        int64_t made = 0;
        int64_t madeBooks = 0;
        int64_t inBooks = 0;
        std::map<int64_t, std::string> textOwners;
        for (const auto& book : document.getBookList()) {
            int64_t madeBook = -1;
            if (book->label() == "Recovered entries") {
                EXPECT_EQ(++recoveredBooks, 1) << "one book of recovered entries, used again";
                for (const auto& entry : book->getEntryList()) {
                    ++inBooks;
                    ++recovered;
                    const auto contents = entry->contents_old();
                    EXPECT_TRUE(contents && contents->hasText()) << "a text kept without words";
                    EXPECT_TRUE(textOwners.emplace(entry->styledTextID(), "recovered").second)
                        << "two entries share a text";
                }
                continue;
            }
            if (book->id() == kRenamedBook) {
                found.Label = LabelNumber(book->label());
                EXPECT_NE(found.Label, -2) << "not a label that was written: " << book->label();
            } else if (book->id() > 3) {
                ++madeBooks;
                madeBook = std::stoll(
                    "0" + book->label().substr(std::min<size_t>(book->label().size(), 5)));
                EXPECT_EQ(book->label(), Numbered("Made ", madeBook));
            } else {
                EXPECT_EQ(book->label(), labels.at(static_cast<size_t>(book->id() - 1)));
            }
            for (const auto& entry : book->getEntryList()) {
                ++inBooks;
                const auto contents = entry->contents_old();
                const std::string rtf = contents ? contents->getRTFData() : "(no text)";
                EXPECT_TRUE(contents && contents->hasText()) << "an entry without its text";
                const auto [owner, first] =
                    textOwners.emplace(entry->styledTextID(), rtf.substr(0, 60));
                EXPECT_TRUE(first) << "two entries share a text: " << owner->second;
                if (const int64_t k = MadeDayNumber(entry->dateOfEntry()); k >= 0) {
                    ++made;
                    EXPECT_EQ(rtf, MadeRTF(k)) << "a made entry holds another's text";
                    EXPECT_TRUE(madeBook < 0 || madeBook == k) << "an entry of another book";
                    continue;
                }
                if (book->id() == kGrowingBook && entry->id() == mGrowingEntry) {
                    found.Growing = SaveNumberOf(rtf, GrowingRTF);
                    EXPECT_NE(found.Growing, -2) << "not a text that was written: " << rtf;
                    continue;
                }
                if (book->id() == kLongBook && entry->id() == mLongEntry) {
                    found.Long = SaveNumberOf(rtf, LongRTF);
                    EXPECT_NE(found.Long, -2)
                        << "not a text that was written: " << rtf.substr(0, 60) << "…"
                        << rtf.substr(rtf.size() - std::min<size_t>(rtf.size(), 30));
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
        EXPECT_EQ(document.getEntriesCount(), inBooks) << "entries without their book";
        // The child deletes what it made before, so little of it is ever left.
        EXPECT_LE(made, 5);
        EXPECT_LE(madeBooks, 2);
        EXPECT_EQ(document.getEntriesCount(), 36 + made + recovered);
        return found;
    }

    testing_support::TemporaryFolder mFolder;
    testing_support::ScriptedPresenter mPresenter;
    platform::FolderItem mFile;
    int64_t mGrowingEntry = 0;
    int64_t mLongEntry = 0;
    int64_t mPreparedLength = 0;
    // Openings that told of a save cut short.
    int mCutsTold = 0;
    std::map<std::pair<int64_t, int64_t>, Expected> mExpected;
};

TEST_F(CrashSafetyTest, AJournalKilledWhileSavingKeepsTheLastSaveOrTheOneUnderWay) {
    Prepare();
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    Found stored{0, 0, 0};
    int killsWhileSaving = 0;
    int unreportedSavesFound = 0;
    int64_t largest = 0;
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
        // The child numbers its saves on from the later of the two texts it found.
        const int64_t first = std::max(stored.Growing, stored.Long) + 1;
        int64_t lastSaved = first - 1;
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
        const Found found = CheckJournal();
        // Each entry holds the last save reported, or the one under way; with none reported,
        // what it held before, or the first one.
        for (const auto& [name, now, before] :
             {std::tuple{"growing", found.Growing, stored.Growing},
              std::tuple{"long", found.Long, stored.Long},
              std::tuple{"renamed book's", found.Label, stored.Label}}) {
            const int64_t reported = saves > 0 ? lastSaved : before;
            EXPECT_TRUE(now == reported || now == lastSaved + 1)
                << "the " << name << " entry holds save " << now << " after save " << reported
                << " was reported";
            unreportedSavesFound += now == lastSaved + 1 ? 1 : 0;
        }
        killsWhileSaving += saves > 0 ? 1 : 0;
        stored = found;
        largest = std::max(largest, mFile.Length());
    }
    // At most four places for the long entry besides the prepared one, whose room the small
    // texts take bit by bit: the new copy of a save; the old one it frees; one a kill left in
    // doubt (two whole copies: opening keeps the later and frees the earlier, a free that goes
    // out with the next save, which cannot put new data there yet and so appends); and one whose
    // front a small text took, the free records before it being unable to take that text in
    // that save, until the text moves on and its place merges with the rest again. And a little
    // room for the rest: never more, however many saves.
    const auto longRecord = static_cast<int64_t>(LongRTF(0).size()) * 4 / 3 + 12;
    EXPECT_LT(largest, mPreparedLength + 4 * longRecord + 8192) << "freed records are used again";
    std::printf(
        "%d kills, %d of them after the first save; the entries at saves %lld and %lld; %d "
        "times a save under way was found whole; %d openings told of a save cut short; the file "
        "at most %lld bytes, %lld when prepared\n",
        kKills, killsWhileSaving, static_cast<long long>(stored.Growing),
        static_cast<long long>(stored.Long), unreportedSavesFound, mCutsTold,
        static_cast<long long>(largest), static_cast<long long>(mPreparedLength));
}

}  // namespace
