// The journal against a peer that keeps its journal in SQLite (WAL, synchronous FULL, one row
// per entry, an index on (book, date), the entry's RTF in a column and its case-folded plain text
// in another), in one run, on two fixtures: ten years written in one save, and ten years written
// as typed (each entry saved ten times as it grows). Each pair runs in turns, ours and then the
// peer's, round after round, and reports the medians of wall time and their ratio, and beside
// them each side's processor time and minor page faults (getrusage):
//   - opening and listing one month of a book (its entries and their dates), and beside it the
//     least any opening of the file does: walking every record header;
//   - saving an entry that grew, to the disk;
//   - the first search of a book after opening (the peer parses each entry's RTF with the same
//     reader), and the search again (the peer looks in its plain-text column with instr);
// then the bytes that opening reads against the record headers' bytes and the small records it
// needs (and the bytes the system's reads gave it, whole chunks counted), and the syncs of a save.
// The growth benchmark times creating (ten years written in one save), opening, loading one entry,
// saving and searching at one, ten and thirty years written as typed, the sizes in turns; a save
// of many new blocks is timed against one of eight times as many, in turns. The
// summary at the end sets each figure beside its target. The files lie in the temporary folder, so
// saves sync to whatever disk holds it.
//
// Run with --memory-probe <journal> to measure the peak memory of opening the journal and
// reading one entry; the benchmark run does so in a child process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TenYearJournal.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "blockfile/XBRecordFormat.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/formats/RTFReader.h"
#include "platform/runtime/ProcessMemory.h"
#include "platform/values/Text.h"
#include "support/CountingFileSystem.h"

namespace {

using journal::QLBook;
using journal::QLDocumentController;
using journal::QLEntry;
using Writing = TenYearJournal::Writing;

// Found in about a fifth of the entries, in another letter case than the text's.
const std::string kPhrase = "Evening Light";
constexpr int kSearchedBook = 1;

const char* Name(Writing writing) {
    return writing == Writing::InOneSave ? "in one save" : "as typed";
}

// Each made when first used.
const TenYearJournal& Fixture(Writing writing) {
    if (writing == Writing::InOneSave) {
        static const TenYearJournal inOneSave(10, Writing::InOneSave);
        return inOneSave;
    }
    static const TenYearJournal asTyped(10, Writing::AsTyped);
    return asTyped;
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

// What a timed part cost: wall and processor seconds, and the minor page faults it took.
struct Taken {
    double Seconds;
    double CPUSeconds;
    double MinorFaults;
};

class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }
    Taken Measured() const {
        const double seconds = Seconds();
        const Usage now = Usage::Now();
        return {seconds, now.CPUSeconds - mUsage.CPUSeconds,
                static_cast<double>(now.MinorFaults - mUsage.MinorFaults)};
    }

private:
    struct Usage {
        double CPUSeconds;
        long MinorFaults;

        static Usage Now() {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            const auto seconds = [](const timeval& time) {
                return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
            };
            return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt};
        }
    };

    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    Usage mUsage = Usage::Now();
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A month in the middle of the fixture: [from, to) in total seconds.
struct Month {
    int Year;
    int Number;
    double From;
    double To;
};

Month MiddleMonth(const TenYearJournal& fixture) {
    const platform::Date middle = fixture.Entries()[fixture.Entries().size() / 2].Date;
    const platform::Date from = platform::Date::FromFields(middle.Year(), middle.Month(), 1);
    const platform::Date to =
        middle.Month() == 12 ? platform::Date::FromFields(middle.Year() + 1, 1, 1)
                             : platform::Date::FromFields(middle.Year(), middle.Month() + 1, 1);
    return {middle.Year(), middle.Month(), from.TotalSeconds(), to.TotalSeconds()};
}

// --- The journal, used as the main window uses it.

std::unique_ptr<QLDocumentController> OpenJournal(const TenYearJournal& fixture) {
    auto controller = std::make_unique<QLDocumentController>();
    Require(controller->openFile(platform::FolderItem(fixture.JournalPath())),
            "cannot open the journal");
    return controller;
}

// The book labels, and the entries of the book in the month with their dates.
int ListMonth(QLDocumentController& controller, const Month& month) {
    for (const auto& book : controller.getBookList()) {
        benchmark::DoNotOptimize(book->label());
    }
    // Day by day, as the main window marks its calendar.
    const auto book = controller.getBookByID(kSearchedBook);
    int listed = 0;
    for (int day = 1;; ++day) {
        const platform::Date date = platform::Date::FromFields(month.Year, month.Number, day);
        if (date.Month() != month.Number) {
            break;
        }
        if (const auto entry = book->findEntryByDate(date)) {
            benchmark::DoNotOptimize(entry->id());
            benchmark::DoNotOptimize(entry->dateOfEntry());
            ++listed;
        }
    }
    return listed;
}

int Search(QLDocumentController& controller, const std::string& phrase) {
    int found = 0;
    for (const auto& entry : controller.getBookByID(kSearchedBook)->getEntryList()) {
        found += platform::Text::ContainsIgnoringCase(entry->getText(), phrase) ? 1 : 0;
    }
    return found;
}

// The day's entry as the text area receives it.
size_t LoadEntry(QLDocumentController& controller, int day) {
    const auto entry = controller.getBookByID(TenYearJournal::BookOf(day))
                           ->findEntryByDate(TenYearJournal::Day(day));
    Require(entry != nullptr, "no entry on the day");
    return static_cast<size_t>(
        platform::RTFReader::Read(entry->contents_old()->getRTFData()).Length());
}

// --- The peer.

// The syncs SQLite asks of the system, counted by a file system of its own (a VFS) over the
// default one, whose files count their xSync and pass everything on.
class SyncCountingVFS {
public:
    static const char* Name() {
        static const bool registered = Register();
        return registered ? "quillory-counting" : nullptr;
    }
    static int64_t Syncs() { return sSyncs; }

private:
    struct File {
        sqlite3_file Base;
        sqlite3_file* Real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

    static bool Register() {
        sReal = sqlite3_vfs_find(nullptr);
        Require(sReal != nullptr, "SQLite has no file system");
        sVFS = *sReal;
        sVFS.zName = "quillory-counting";
        sVFS.szOsFile = static_cast<int>(sizeof(File)) + sReal->szOsFile;
        sVFS.xOpen = Open;
        sMethods = sqlite3_io_methods{
            3,
            [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return Real(f)->pMethods->xRead(Real(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return Real(f)->pMethods->xWrite(Real(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 n) {
                return Real(f)->pMethods->xTruncate(Real(f), n);
            },
            [](sqlite3_file* f, int flags) {
                ++sSyncs;
                return Real(f)->pMethods->xSync(Real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* n) {
                return Real(f)->pMethods->xFileSize(Real(f), n);
            },
            [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
            [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
            [](sqlite3_file* f, int* r) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
            },
            [](sqlite3_file* f, int op, void* a) {
                return Real(f)->pMethods->xFileControl(Real(f), op, a);
            },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int remove) {
                return Real(f)->pMethods->xShmUnmap(Real(f), remove);
            },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            },
        };
        return sqlite3_vfs_register(&sVFS, 0) == SQLITE_OK;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* counted = reinterpret_cast<File*>(file);
        counted->Base.pMethods = nullptr;
        counted->Real = reinterpret_cast<sqlite3_file*>(counted + 1);
        const int result = sReal->xOpen(sReal, name, counted->Real, flags, outFlags);
        if (counted->Real->pMethods != nullptr) {
            counted->Base.pMethods = &sMethods;
        }
        return result;
    }

    static inline sqlite3_vfs* sReal = nullptr;
    static inline sqlite3_vfs sVFS{};
    static inline sqlite3_io_methods sMethods{};
    static inline int64_t sSyncs = 0;
};

class Peer {
public:
    explicit Peer(const TenYearJournal& fixture, const char* vfs = nullptr)
        : Peer(fixture.SQLitePath(), vfs) {}
    Peer(const std::filesystem::path& path, const char* vfs) {
        Require(sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE, vfs) == SQLITE_OK,
                "cannot open the SQLite file");
        Exec("PRAGMA synchronous=FULL;");
    }
    ~Peer() { sqlite3_close(mDb); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int ListMonth(const Month& month) {
        Statement books(mDb, "SELECT id, label FROM books ORDER BY id");
        while (books.Step()) {
            benchmark::DoNotOptimize(sqlite3_column_text(books.Get(), 1));
        }
        Statement entries(mDb,
                          "SELECT id, date FROM entries WHERE book = ?1 AND date >= ?2 AND "
                          "date < ?3 ORDER BY date");
        sqlite3_bind_int(entries.Get(), 1, kSearchedBook);
        sqlite3_bind_double(entries.Get(), 2, month.From);
        sqlite3_bind_double(entries.Get(), 3, month.To);
        int listed = 0;
        while (entries.Step()) {
            benchmark::DoNotOptimize(sqlite3_column_double(entries.Get(), 1));
            ++listed;
        }
        return listed;
    }

    // The day's entry as the text area would receive it, read with the journal's reader.
    size_t LoadEntry(int day) {
        Statement entry(mDb, "SELECT rtf FROM entries WHERE book = ?1 AND date = ?2");
        sqlite3_bind_int(entry.Get(), 1, TenYearJournal::BookOf(day));
        sqlite3_bind_double(entry.Get(), 2, TenYearJournal::Day(day).TotalSeconds());
        Require(entry.Step(), "no entry on the day");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(entry.Get(), 0));
        const std::string_view rtf(text, static_cast<size_t>(sqlite3_column_bytes(entry.Get(), 0)));
        return static_cast<size_t>(platform::RTFReader::Read(rtf).Length());
    }

    // Each entry's RTF read with the journal's reader.
    int SearchRTF(const std::string& phrase) {
        Statement entries(mDb, "SELECT rtf FROM entries WHERE book = ?1");
        sqlite3_bind_int(entries.Get(), 1, kSearchedBook);
        int found = 0;
        while (entries.Step()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(entries.Get(), 0));
            const std::string_view rtf(text,
                                       static_cast<size_t>(sqlite3_column_bytes(entries.Get(), 0)));
            found += platform::Text::ContainsIgnoringCase(
                         platform::RTFReader::Read(rtf).PlainText(), phrase)
                         ? 1
                         : 0;
        }
        return found;
    }

    int SearchText(const std::string& phrase) {
        Statement entries(mDb, "SELECT id FROM entries WHERE book = ?1 AND instr(plain, ?2) > 0");
        const std::string folded = platform::Text::CaseFolded(phrase);
        sqlite3_bind_int(entries.Get(), 1, kSearchedBook);
        sqlite3_bind_text(entries.Get(), 2, folded.data(), static_cast<int>(folded.size()),
                          SQLITE_STATIC);
        int found = 0;
        while (entries.Step()) {
            ++found;
        }
        return found;
    }

    void Save(int day, const std::string& rtf) {
        const std::string plain = TenYearJournal::SearchText(rtf);
        Statement update(mDb, "UPDATE entries SET date = ?1, rtf = ?2, plain = ?3 WHERE id = ?4");
        sqlite3_bind_double(update.Get(), 1, TenYearJournal::Day(day).TotalSeconds());
        sqlite3_bind_text(update.Get(), 2, rtf.data(), static_cast<int>(rtf.size()), SQLITE_STATIC);
        sqlite3_bind_text(update.Get(), 3, plain.data(), static_cast<int>(plain.size()),
                          SQLITE_STATIC);
        // Rows are numbered by day from 1.
        sqlite3_bind_int(update.Get(), 4, day + 1);
        Require(!update.Step(), "the update failed");
    }

    // A new entry on a day after the fixture's; its row id.
    int64_t Add(int day, const std::string& rtf) {
        const std::string plain = TenYearJournal::SearchText(rtf);
        Statement insert(mDb,
                         "INSERT INTO entries(book, entry_id, date, rtf, plain) "
                         "VALUES(?1, ?2, ?3, ?4, ?5)");
        sqlite3_bind_int(insert.Get(), 1, TenYearJournal::BookOf(day));
        sqlite3_bind_int(insert.Get(), 2, day + 1);
        sqlite3_bind_double(insert.Get(), 3, TenYearJournal::Day(day).TotalSeconds());
        sqlite3_bind_text(insert.Get(), 4, rtf.data(), static_cast<int>(rtf.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert.Get(), 5, plain.data(), static_cast<int>(plain.size()),
                          SQLITE_STATIC);
        Require(!insert.Step(), "the insert failed");
        return sqlite3_last_insert_rowid(mDb);
    }

    void Remove(int64_t row) {
        Statement remove(mDb, "DELETE FROM entries WHERE id = ?1");
        sqlite3_bind_int64(remove.Get(), 1, row);
        Require(!remove.Step(), "the delete failed");
    }

    // The book and its rows, in one transaction.
    void DeleteBook(int book) {
        Exec("BEGIN;");
        Statement rows(mDb, "DELETE FROM entries WHERE book = ?1");
        sqlite3_bind_int(rows.Get(), 1, book);
        Require(!rows.Step(), "the delete failed");
        Statement books(mDb, "DELETE FROM books WHERE id = ?1");
        sqlite3_bind_int(books.Get(), 1, book);
        Require(!books.Step(), "the delete failed");
        Exec("COMMIT;");
    }

    void Rename(int book, const std::string& label) {
        Statement rename(mDb, "UPDATE books SET label = ?2 WHERE id = ?1");
        sqlite3_bind_int(rename.Get(), 1, book);
        sqlite3_bind_text(rename.Get(), 2, label.data(), static_cast<int>(label.size()),
                          SQLITE_STATIC);
        Require(!rename.Step(), "the rename failed");
    }

private:
    class Statement {
    public:
        Statement(sqlite3* db, const char* sql) : mDb(db) {
            Require(sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) == SQLITE_OK,
                    sqlite3_errmsg(db));
        }
        ~Statement() { sqlite3_finalize(mStatement); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        sqlite3_stmt* Get() const { return mStatement; }
        // True for a row, false once done; throws on an error.
        bool Step() {
            const int result = sqlite3_step(mStatement);
            Require(result == SQLITE_ROW || result == SQLITE_DONE, sqlite3_errmsg(mDb));
            return result == SQLITE_ROW;
        }

    private:
        sqlite3* mDb;
        sqlite3_stmt* mStatement = nullptr;
    };

    void Exec(const char* sql) {
        Require(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK,
                sqlite3_errmsg(mDb));
    }

    sqlite3* mDb = nullptr;
};

// --- Pairs in turns.

struct Figure {
    std::string What;
    double Value;
    std::string Unit;
    // A figure without a target is reported for its own sake.
    double AtMost = 0;
};

std::vector<Figure>& Summary() {
    static std::vector<Figure> figures;
    return figures;
}

void Note(benchmark::State& state, const std::string& what, double value, const std::string& unit,
          double atMost = 0) {
    Summary().push_back({what, value, unit, atMost});
    state.counters[unit == "ms" ? what + " ms" : what] = value;
}

// Runs ours and theirs in turns, rounds times; each returns what its timed part cost.
struct Medians {
    double Ours;
    double Theirs;
    double OursCPU = 0;
    double TheirsCPU = 0;
    double OursFaults = 0;
    double TheirsFaults = 0;
};
Medians InTurns(int rounds, const std::function<Taken()>& ours,
                const std::function<Taken()>& theirs) {
    std::vector<Taken> oursTaken;
    std::vector<Taken> theirsTaken;
    for (int round = 0; round < rounds; ++round) {
        oursTaken.push_back(ours());
        theirsTaken.push_back(theirs());
    }
    const auto median = [](const std::vector<Taken>& taken, double Taken::*field) {
        std::vector<double> values;
        for (const Taken& one : taken) {
            values.push_back(one.*field);
        }
        return Median(values);
    };
    return {median(oursTaken, &Taken::Seconds),     median(theirsTaken, &Taken::Seconds),
            median(oursTaken, &Taken::CPUSeconds),  median(theirsTaken, &Taken::CPUSeconds),
            median(oursTaken, &Taken::MinorFaults), median(theirsTaken, &Taken::MinorFaults)};
}

// Processor time and minor page faults, beside the wall time the targets are set on.
void NoteUsage(benchmark::State& state, const std::string& prefix, const Medians& medians) {
    Note(state, prefix + ", CPU, ours", medians.OursCPU * 1000, "ms");
    Note(state, prefix + ", CPU, SQLite", medians.TheirsCPU * 1000, "ms");
    Note(state, prefix + ", CPU, ours / SQLite", medians.OursCPU / medians.TheirsCPU, "ratio");
    Note(state, prefix + ", minor faults, ours", medians.OursFaults, "faults");
    Note(state, prefix + ", minor faults, SQLite", medians.TheirsFaults, "faults");
}

// The targets hold for the journal written as typed.
void Report(benchmark::State& state, Writing writing, const std::string& what,
            const Medians& medians, double ratioAtMost, double oursAtMostMs = 0) {
    const std::string prefix = std::string(Name(writing)) + ": " + what;
    const bool targeted = writing == Writing::AsTyped;
    Note(state, prefix + ", ours", medians.Ours * 1000, "ms", targeted ? oursAtMostMs : 0);
    Note(state, prefix + ", SQLite", medians.Theirs * 1000, "ms");
    Note(state, prefix + ", ours / SQLite", medians.Ours / medians.Theirs, "ratio",
         targeted ? ratioAtMost : 0);
    NoteUsage(state, prefix, medians);
}

Writing WritingOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Writing::InOneSave : Writing::AsTyped;
}

void Pair_OpenAndListMonth(benchmark::State& state) {
    const Writing writing = WritingOf(state);
    const TenYearJournal& fixture = Fixture(writing);
    const Month month = MiddleMonth(fixture);
    for (auto _ : state) {
        int ours = 0;
        int theirs = 0;
        const Medians medians = InTurns(
            41,
            [&] {
                const Stopwatch watch;
                const auto controller = OpenJournal(fixture);
                ours = ListMonth(*controller, month);
                return watch.Measured();
            },
            [&] {
                const Stopwatch watch;
                Peer peer(fixture);
                theirs = peer.ListMonth(month);
                return watch.Measured();
            });
        Require(ours == theirs && ours > 0, "the month lists differ");
        Report(state, writing, "open and list a month", medians, 2.0);
    }
}
BENCHMARK(Pair_OpenAndListMonth)->Arg(0)->Arg(1)->ArgName("as_typed")->Iterations(1);

// The least any opening of this file does: every record header read, one after the other,
// through the read-only stream the journal uses, and nothing else. Set beside the peer's opening
// and listing, it shows how much of our opening is the file's layout rather than our code.
int64_t WalkRecordHeaders(const std::filesystem::path& path) {
    const auto stream = platform::FolderItem(path).OpenAsBinaryFile(false);
    Require(stream != nullptr, "cannot open the journal");
    const int64_t length = stream->Length();
    // The journal writes no file header: its first record is at the start, unless the file
    // begins with the header older writers put there.
    const blockfile::xbformat::FileHeader fileHeader = blockfile::xbformat::ReadFileHeader(*stream);
    int64_t records = 0;
    for (int64_t position = blockfile::xbformat::HasSignature(fileHeader) ? fileHeader.FirstRecord
                                                                          : 0;
         position + 12 <= length; ++records) {
        const std::string_view header = stream->View(position, 12);
        Require(header.size() == 12, "the stream lends no header");
        uint32_t recordLength = 0;
        for (int i = 0; i < 4; ++i) {
            recordLength = recordLength << 8 | static_cast<uint8_t>(header[static_cast<size_t>(i)]);
        }
        position += 4 + recordLength;
    }
    return records;
}

void Floor_WalkRecordHeaders(benchmark::State& state) {
    const TenYearJournal& fixture = Fixture(Writing::AsTyped);
    const Month month = MiddleMonth(fixture);
    for (auto _ : state) {
        int64_t records = 0;
        const Medians medians = InTurns(
            41,
            [&] {
                const Stopwatch watch;
                records = WalkRecordHeaders(fixture.JournalPath());
                return watch.Measured();
            },
            [&] {
                const Stopwatch watch;
                Peer peer(fixture);
                benchmark::DoNotOptimize(peer.ListMonth(month));
                return watch.Measured();
            });
        Require(records > 0, "no record walked");
        Note(state, "as typed: walking every record header and nothing else", medians.Ours * 1000,
             "ms");
        Note(state, "as typed: walking every record header / SQLite's open and list a month",
             medians.Ours / medians.Theirs, "ratio");
        NoteUsage(state, "as typed: walking every record header against SQLite's open and list",
                  medians);
    }
}
BENCHMARK(Floor_WalkRecordHeaders)->Iterations(1);

void Pair_SaveGrownEntry(benchmark::State& state) {
    const Writing writing = WritingOf(state);
    const TenYearJournal& fixture = Fixture(writing);
    const int day = fixture.Days() / 2;
    const auto controller = OpenJournal(fixture);
    const auto entry = controller->getBookByID(TenYearJournal::BookOf(day))
                           ->findEntryByDate(TenYearJournal::Day(day));
    Peer peer(fixture);
    int grown = 0;
    for (auto _ : state) {
        testing_support::CountingFileSystem disk(fixture.JournalPath());
        constexpr int kRounds = 21;
        const Medians medians = InTurns(
            kRounds,
            [&] {
                const std::string rtf = TenYearJournal::EntryRTF(day, grown += 20);
                const Stopwatch watch;
                entry->dateOfEntry(TenYearJournal::Day(day));
                entry->setRTFData(rtf);
                Require(controller->saveToFile(), "the save failed");
                return watch.Measured();
            },
            [&] {
                const std::string rtf = TenYearJournal::EntryRTF(day, grown);
                const Stopwatch watch;
                peer.Save(day, rtf);
                return watch.Measured();
            });
        Report(state, writing, "save a grown entry", medians, 1.0);
        Note(state, std::string(Name(writing)) + ": syncs of a save of a grown entry",
             static_cast<double>(disk.Counted().Syncs) / kRounds, "syncs");
    }
}
BENCHMARK(Pair_SaveGrownEntry)->Arg(0)->Arg(1)->ArgName("as_typed")->Iterations(1);

// The syncs and the time of each kind of save, ours and the peer's in turns: an entry that grew,
// a new entry, its deletion, and a book's new label. Each row gives the median of the rounds and
// their range.
void Pair_SyncsPerSave(benchmark::State& state) {
    const TenYearJournal& fixture = Fixture(Writing::AsTyped);
    const int grownDay = fixture.Days() / 3;
    const auto controller = OpenJournal(fixture);
    Peer peer(fixture, SyncCountingVFS::Name());
    struct Side {
        std::vector<double> Syncs;
        std::vector<double> Milliseconds;
    };
    struct Kind {
        const char* What;
        Side Ours;
        Side Theirs;
    };
    std::vector<Kind> kinds = {{"a grown entry", {}, {}},
                               {"a new entry", {}, {}},
                               {"a delete", {}, {}},
                               {"a rename", {}, {}}};
    for (auto _ : state) {
        testing_support::CountingFileSystem disk(fixture.JournalPath());
        constexpr int kRounds = 21;
        int grown = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Days after the fixture's, so that each new entry is new.
            const int day = fixture.Days() + round;
            const std::string rtf = TenYearJournal::EntryRTF(day);
            const std::string label = round % 2 == 0 ? "Renamed" : "Personal";
            std::shared_ptr<QLEntry> added;
            int64_t row = 0;
            const auto measure = [](Side& side, int64_t syncsBefore, const auto& syncs,
                                    const auto& save) {
                const Stopwatch watch;
                save();
                side.Milliseconds.push_back(watch.Seconds() * 1000);
                side.Syncs.push_back(static_cast<double>(syncs() - syncsBefore));
            };
            const auto ourSyncs = [&] { return disk.Counted().Syncs; };
            const auto theirSyncs = [] { return SyncCountingVFS::Syncs(); };
            const auto grownRTF = TenYearJournal::EntryRTF(grownDay, grown += 20);
            measure(kinds[0].Ours, ourSyncs(), ourSyncs, [&] {
                const auto entry = controller->getBookByID(TenYearJournal::BookOf(grownDay))
                                       ->findEntryByDate(TenYearJournal::Day(grownDay));
                entry->setRTFData(grownRTF);
                Require(controller->saveToFile(), "the save failed");
            });
            measure(kinds[0].Theirs, theirSyncs(), theirSyncs,
                    [&] { peer.Save(grownDay, grownRTF); });
            measure(kinds[1].Ours, ourSyncs(), ourSyncs, [&] {
                added = controller->getBookByID(TenYearJournal::BookOf(day))->createNewEntry();
                added->dateOfEntry(TenYearJournal::Day(day));
                added->contents(controller->createNewStyledText());
                added->setRTFData(rtf);
                Require(controller->saveToFile(), "the save failed");
            });
            measure(kinds[1].Theirs, theirSyncs(), theirSyncs, [&] { row = peer.Add(day, rtf); });
            measure(kinds[2].Ours, ourSyncs(), ourSyncs, [&] {
                controller->getBookByID(TenYearJournal::BookOf(day))->deleteEntry(added);
                Require(controller->saveToFile(), "the save failed");
            });
            measure(kinds[2].Theirs, theirSyncs(), theirSyncs, [&] { peer.Remove(row); });
            measure(kinds[3].Ours, ourSyncs(), ourSyncs, [&] {
                controller->getBookByID(kSearchedBook)->label(label);
                Require(controller->saveToFile(), "the save failed");
            });
            measure(kinds[3].Theirs, theirSyncs(), theirSyncs,
                    [&] { peer.Rename(kSearchedBook, label); });
        }
    }
    const auto range = [](const std::vector<double>& values) {
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        char text[64];
        std::snprintf(text, sizeof text, "%.4g [%.4g-%.4g]", Median(values), *least, *most);
        return std::string(text);
    };
    std::printf(
        "\nSyncs and time of a save, written as typed (median [range] of rounds in turns)\n");
    std::printf("%-16s %-16s %-16s %-24s %-24s\n", "", "syncs, ours", "syncs, SQLite", "ms, ours",
                "ms, SQLite");
    for (const Kind& kind : kinds) {
        std::printf("%-16s %-16s %-16s %-24s %-24s\n", kind.What, range(kind.Ours.Syncs).c_str(),
                    range(kind.Theirs.Syncs).c_str(), range(kind.Ours.Milliseconds).c_str(),
                    range(kind.Theirs.Milliseconds).c_str());
        const std::string prefix = std::string("as typed: syncs of a save of ") + kind.What;
        Note(state, prefix + ", ours", Median(kind.Ours.Syncs), "syncs");
        Note(state, prefix + ", SQLite", Median(kind.Theirs.Syncs), "syncs");
    }
}
BENCHMARK(Pair_SyncsPerSave)->Iterations(1);

void Pair_FirstSearch(benchmark::State& state) {
    const Writing writing = WritingOf(state);
    const TenYearJournal& fixture = Fixture(writing);
    for (auto _ : state) {
        int ours = 0;
        int theirs = 0;
        const Medians medians = InTurns(
            15,
            [&] {
                const auto controller = OpenJournal(fixture);
                const Stopwatch watch;
                ours = Search(*controller, kPhrase);
                return watch.Measured();
            },
            [&] {
                Peer peer(fixture);
                const Stopwatch watch;
                theirs = peer.SearchRTF(kPhrase);
                return watch.Measured();
            });
        Require(ours == theirs && ours > 0, "the searches found different entries");
        Report(state, writing, "first search after opening (SQLite: RTF column)", medians, 0.5, 50);
    }
}
BENCHMARK(Pair_FirstSearch)->Arg(0)->Arg(1)->ArgName("as_typed")->Iterations(1);

void Pair_SearchAgain(benchmark::State& state) {
    const Writing writing = WritingOf(state);
    const TenYearJournal& fixture = Fixture(writing);
    const auto controller = OpenJournal(fixture);
    Search(*controller, kPhrase);
    Peer peer(fixture);
    peer.SearchText(kPhrase);
    for (auto _ : state) {
        int ours = 0;
        int theirs = 0;
        const Medians medians = InTurns(
            31,
            [&] {
                const Stopwatch watch;
                ours = Search(*controller, kPhrase);
                return watch.Measured();
            },
            [&] {
                const Stopwatch watch;
                theirs = peer.SearchText(kPhrase);
                return watch.Measured();
            });
        Require(ours == theirs && ours > 0, "the searches found different entries");
        Report(state, writing, "search again (SQLite: plain-text column)", medians, 1.0);
    }
}
BENCHMARK(Pair_SearchAgain)->Arg(0)->Arg(1)->ArgName("as_typed")->Iterations(1);

// --- Bytes read by opening.

// The bytes of the record headers, and of the data of the records of each type, in the file as
// the documented layout reads it.
struct Layout {
    int64_t Records = 0;
    std::map<uint32_t, int64_t> DataBytes;
};

Layout LayoutOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto int32 = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    Layout layout;
    for (size_t position = 0; position + 12 <= bytes.size();
         position += 4 + static_cast<size_t>(int32(position))) {
        ++layout.Records;
        layout.DataBytes[int32(position + 4)] += static_cast<int64_t>(int32(position)) - 8;
    }
    return layout;
}

// What opening needs besides the headers: the document information and the books, and the
// entries, whose copies left by a save cut short it tells apart (the listing uses them too).
// The bytes are those the program reads through its streams; the file's pages come into memory
// whole, and nearly every page holds a header.
// Bytes this process has had from the system's reads so far (rchar): what the read-only stream
// read in whole chunks, where the counting file system counts only the bytes it handed on.
int64_t BytesFromTheSystem() {
    std::ifstream io("/proc/self/io");
    std::string line;
    while (std::getline(io, line)) {
        if (line.rfind("rchar:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

void BytesReadByOpening(benchmark::State& state) {
    const Writing writing = WritingOf(state);
    const TenYearJournal& fixture = Fixture(writing);
    const Layout layout = LayoutOf(fixture.JournalPath());
    const int64_t headers = layout.Records * 12;
    const int64_t needed = layout.DataBytes.at(QLDocumentController::kInfoType) +
                           layout.DataBytes.at(QLBook::kBlockType) +
                           layout.DataBytes.at(QLEntry::kBlockType);
    for (auto _ : state) {
        testing_support::CountingFileSystem disk(fixture.JournalPath());
        const int64_t systemBefore = BytesFromTheSystem();
        const auto controller = OpenJournal(fixture);
        const int64_t opened = disk.Counted().BytesRead;
        const int64_t fromTheSystem = BytesFromTheSystem() - systemBefore;
        ListMonth(*controller, MiddleMonth(fixture));
        const int64_t listed = disk.Counted().BytesRead;
        const std::string prefix = std::string(Name(writing)) + ": ";
        Note(state, prefix + "file bytes",
             static_cast<double>(std::filesystem::file_size(fixture.JournalPath())), "bytes");
        Note(state, prefix + "records", static_cast<double>(layout.Records), "records");
        Note(state, prefix + "record headers' bytes", static_cast<double>(headers), "bytes");
        Note(state, prefix + "information, book and entry records' data bytes",
             static_cast<double>(needed), "bytes");
        Note(state, prefix + "bytes read by opening", static_cast<double>(opened), "bytes");
        Note(state, prefix + "bytes read by opening / (headers + the small records it needs)",
             static_cast<double>(opened) / static_cast<double>(headers + needed), "ratio",
             writing == Writing::AsTyped ? 1.2 : 0);
        Note(state, prefix + "bytes the system's reads gave opening (whole chunks)",
             static_cast<double>(fromTheSystem), "bytes");
        Note(state, prefix + "bytes read by opening and listing a month",
             static_cast<double>(listed), "bytes");
        Note(state, prefix + "opens of the file by opening and listing",
             static_cast<double>(disk.Counted().Opens), "opens");
    }
}
BENCHMARK(BytesReadByOpening)->Arg(0)->Arg(1)->ArgName("as_typed")->Iterations(1);

// --- Growth.

struct GrowthRow {
    std::string What;
    std::vector<double> Milliseconds;
    // The floor is shown for comparison, with no target of its own.
    bool Targeted = true;
};

// The median of each size's trials, the sizes taken in turns round after round, so that what the
// machine does meanwhile falls on every size alike.
std::vector<double> MediansOverSizes(int rounds, size_t sizes,
                                     const std::function<double(size_t)>& trial) {
    std::vector<std::vector<double>> times(sizes);
    for (int round = 0; round < rounds; ++round) {
        for (size_t size = 0; size < sizes; ++size) {
            times[size].push_back(trial(size));
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& one : times) {
        medians.push_back(1000 * Median(one));
    }
    return medians;
}

void Growth(benchmark::State& state) {
    const std::vector<int> years = {1, 10, 30};
    std::vector<GrowthRow> rows = {{"create (written in one save)", {}},
                                   {"open and list a month", {}},
                                   {"load one entry", {}},
                                   {"save a grown entry", {}},
                                   {"first search after opening", {}},
                                   {"walking every record header (the floor)", {}, false}};
    for (auto _ : state) {
        std::vector<std::unique_ptr<TenYearJournal>> fixtures;
        for (const int count : years) {
            fixtures.push_back(std::make_unique<TenYearJournal>(count, Writing::AsTyped, false));
        }
        const size_t sizes = fixtures.size();
        const auto days = [&](size_t size) { return fixtures[size]->Days(); };
        const auto month = [&](size_t size) { return MiddleMonth(*fixtures[size]); };
        rows[0].Milliseconds = MediansOverSizes(3, sizes, [&](size_t size) {
            const ScratchFolder folder(false);
            const Stopwatch watch;
            TenYearJournal::WriteJournal(folder.Path("journal"), days(size), Writing::InOneSave);
            return watch.Seconds();
        });
        rows[1].Milliseconds = MediansOverSizes(21, sizes, [&](size_t size) {
            const Month listed = month(size);
            const Stopwatch watch;
            const auto controller = OpenJournal(*fixtures[size]);
            ListMonth(*controller, listed);
            return watch.Seconds();
        });
        rows[2].Milliseconds = MediansOverSizes(21, sizes, [&](size_t size) {
            const auto controller = OpenJournal(*fixtures[size]);
            const Stopwatch watch;
            LoadEntry(*controller, days(size) / 2);
            return watch.Seconds();
        });
        {
            // Closed before the search opens the journals again.
            std::vector<std::unique_ptr<QLDocumentController>> controllers;
            std::vector<std::shared_ptr<QLEntry>> entries;
            for (size_t size = 0; size < sizes; ++size) {
                const int day = days(size) / 2;
                controllers.push_back(OpenJournal(*fixtures[size]));
                entries.push_back(controllers.back()
                                      ->getBookByID(TenYearJournal::BookOf(day))
                                      ->findEntryByDate(TenYearJournal::Day(day)));
            }
            std::vector<int> grown(sizes, 0);
            rows[3].Milliseconds = MediansOverSizes(21, sizes, [&](size_t size) {
                const std::string rtf = TenYearJournal::EntryRTF(days(size) / 2, grown[size] += 20);
                const Stopwatch watch;
                entries[size]->setRTFData(rtf);
                Require(controllers[size]->saveToFile(), "the save failed");
                return watch.Seconds();
            });
        }
        rows[4].Milliseconds = MediansOverSizes(7, sizes, [&](size_t size) {
            const auto opened = OpenJournal(*fixtures[size]);
            const Stopwatch watch;
            Search(*opened, kPhrase);
            return watch.Seconds();
        });
        rows[5].Milliseconds = MediansOverSizes(21, sizes, [&](size_t size) {
            const Stopwatch watch;
            WalkRecordHeaders(fixtures[size]->JournalPath());
            return watch.Seconds();
        });
    }
    std::printf(
        "\nGrowth, written as typed (medians, ms): at most linear is at most 10 from one "
        "to ten years and 3 from ten to thirty\n");
    std::printf("%-42s %10s %10s %10s %10s %10s\n", "", "1 year", "10 years", "30 years",
                "10y / 1y", "30y / 10y");
    for (const GrowthRow& row : rows) {
        const auto& ms = row.Milliseconds;
        std::printf("%-42s %10.3f %10.3f %10.3f %10.2f %10.2f\n", row.What.c_str(), ms[0], ms[1],
                    ms[2], ms[1] / ms[0], ms[2] / ms[1]);
        Summary().push_back(
            {"growth 1 to 10 years: " + row.What, ms[1] / ms[0], "ratio", row.Targeted ? 10.0 : 0});
        Summary().push_back(
            {"growth 10 to 30 years: " + row.What, ms[2] / ms[1], "ratio", row.Targeted ? 3.0 : 0});
    }
}
BENCHMARK(Growth)->Iterations(1)->Unit(benchmark::kSecond);

// --- The table: each operation at 1, 10 and 30 years, written both ways, warm and cold.

// Makes the next reads of a file come from the disk: its dirty pages are written, then the
// system drops the pages it caches.
void DropPages(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0) {
        return;
    }
    ::fdatasync(file);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

void DropPages(const TenYearJournal& fixture) {
    DropPages(fixture.JournalPath());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        DropPages(fixture.SQLitePath().string() + suffix);
    }
}

std::string LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The rounds of one side: their median and range.
struct Spread {
    double Median = 0;
    double Least = 0;
    double Most = 0;

    static Spread Of(const std::vector<double>& seconds) {
        const auto [least, most] = std::minmax_element(seconds.begin(), seconds.end());
        return {1000 * ::Median(seconds), 1000 * *least, 1000 * *most};
    }
    std::string Text() const {
        char text[64];
        std::snprintf(text, sizeof text, "%.3g [%.3g-%.3g]", Median, Least, Most);
        return text;
    }
};

struct Cell {
    Spread Ours;
    Spread Theirs;
    double Ratio() const { return Ours.Median / Theirs.Median; }
};

// Ours and the peer's in turns, round after round; each side's setup is untimed, and in the cold
// the file's pages are dropped between it and the timed part.
Cell CellInTurns(int rounds, const std::function<double()>& ours,
                 const std::function<double()>& theirs) {
    std::vector<double> oursSeconds;
    std::vector<double> theirsSeconds;
    for (int round = 0; round < rounds; ++round) {
        oursSeconds.push_back(ours());
        theirsSeconds.push_back(theirs());
    }
    return {Spread::Of(oursSeconds), Spread::Of(theirsSeconds)};
}

void Table(benchmark::State& state) {
    const std::vector<int> years = {1, 10, 30};
    const std::vector<Writing> writings = {Writing::InOneSave, Writing::AsTyped};
    // The last row is the floor of the first: every record header walked, and nothing else,
    // against the peer's opening and listing, so that what the file's layout costs stands beside
    // what our opening costs.
    const std::vector<std::string> operations = {"open and list a month", "load one entry",
                                                 "first search after opening", "search again",
                                                 "walk every record header"};
    // [writing][size]
    std::vector<std::vector<std::unique_ptr<TenYearJournal>>> fixtures(writings.size());
    for (size_t w = 0; w < writings.size(); ++w) {
        for (const int count : years) {
            fixtures[w].push_back(std::make_unique<TenYearJournal>(count, writings[w]));
        }
    }
    // [operation][writing][cold][size]
    std::vector<std::vector<std::vector<std::vector<Cell>>>> cells(
        operations.size(), std::vector<std::vector<std::vector<Cell>>>(
                               writings.size(), std::vector<std::vector<Cell>>(2)));
    std::vector<Cell> wholeSaves;
    const std::string loadBefore = LoadAverage();
    for (auto _ : state) {
        for (size_t w = 0; w < writings.size(); ++w) {
            for (const bool cold : {false, true}) {
                for (size_t size = 0; size < years.size(); ++size) {
                    const TenYearJournal& fixture = *fixtures[w][size];
                    const Month month = MiddleMonth(fixture);
                    const int day = fixture.Days() / 2;
                    const auto drop = [&] {
                        if (cold) {
                            DropPages(fixture);
                        }
                    };
                    // What both the opening and the floor below are set beside.
                    const auto peerOpensAndLists = [&] {
                        drop();
                        const Stopwatch watch;
                        Peer peer(fixture);
                        Require(peer.ListMonth(month) > 0, "no entry in the month");
                        return watch.Seconds();
                    };
                    cells[0][w][cold].push_back(CellInTurns(
                        21,
                        [&] {
                            drop();
                            const Stopwatch watch;
                            const auto controller = OpenJournal(fixture);
                            Require(ListMonth(*controller, month) > 0, "no entry in the month");
                            return watch.Seconds();
                        },
                        peerOpensAndLists));
                    cells[1][w][cold].push_back(CellInTurns(
                        21,
                        [&] {
                            const auto controller = OpenJournal(fixture);
                            drop();
                            const Stopwatch watch;
                            Require(LoadEntry(*controller, day) > 0, "an empty entry");
                            return watch.Seconds();
                        },
                        [&] {
                            Peer peer(fixture);
                            peer.ListMonth(month);
                            drop();
                            const Stopwatch watch;
                            Require(peer.LoadEntry(day) > 0, "an empty entry");
                            return watch.Seconds();
                        }));
                    std::vector<double> oursAgain;
                    std::vector<double> peerAgain;
                    cells[2][w][cold].push_back(CellInTurns(
                        7,
                        [&] {
                            const auto controller = OpenJournal(fixture);
                            drop();
                            const Stopwatch watch;
                            Require(Search(*controller, kPhrase) > 0, "nothing found");
                            const double first = watch.Seconds();
                            const Stopwatch second;
                            Search(*controller, kPhrase);
                            oursAgain.push_back(second.Seconds());
                            return first;
                        },
                        [&] {
                            Peer peer(fixture);
                            peer.ListMonth(month);
                            drop();
                            const Stopwatch watch;
                            Require(peer.SearchRTF(kPhrase) > 0, "nothing found");
                            const double first = watch.Seconds();
                            // The peer searches again in its column of plain text.
                            peer.SearchText(kPhrase);
                            const Stopwatch second;
                            peer.SearchText(kPhrase);
                            peerAgain.push_back(second.Seconds());
                            return first;
                        }));
                    cells[3][w][cold].push_back({Spread::Of(oursAgain), Spread::Of(peerAgain)});
                    cells[4][w][cold].push_back(CellInTurns(
                        21,
                        [&] {
                            drop();
                            const Stopwatch watch;
                            Require(WalkRecordHeaders(fixture.JournalPath()) > 0, "no record");
                            return watch.Seconds();
                        },
                        peerOpensAndLists));
                }
            }
        }
        // A whole journal made and saved at once, as a first save or an import: the same for
        // either writing, warm or cold.
        for (size_t size = 0; size < years.size(); ++size) {
            const int days = fixtures[0][size]->Days();
            wholeSaves.push_back(CellInTurns(
                years[size] < 30 ? 5 : 3,
                [&] {
                    const ScratchFolder folder(false);
                    const Stopwatch watch;
                    TenYearJournal::WriteJournal(folder.Path("journal"), days, Writing::InOneSave);
                    return watch.Seconds();
                },
                [&] {
                    const ScratchFolder folder(false);
                    const Stopwatch watch;
                    TenYearJournal::WriteSQLite(folder.Path("sqlite"), days, Writing::InOneSave,
                                                true);
                    return watch.Seconds();
                }));
        }
    }
    std::printf(
        "\nThe journal against SQLite in turns: ms, median [range] of the rounds, and the ratio "
        "of the medians; growth is 30 years' median / 10 years'. Load average before %s, after "
        "%s\n",
        loadBefore.c_str(), LoadAverage().c_str());
    std::printf("%-28s %-12s %-5s", "", "written", "");
    for (const int count : years) {
        std::printf(" %-20s %-20s %-6s", (std::to_string(count) + "y ours").c_str(),
                    (std::to_string(count) + "y SQLite").c_str(), "ratio");
    }
    std::printf(" %-8s %-8s\n", "growth", "SQLite");
    const auto printRow = [&](const std::string& what, const char* writing, const char* heat,
                              const std::vector<Cell>& row) {
        std::printf("%-28s %-12s %-5s", what.c_str(), writing, heat);
        for (const Cell& cell : row) {
            std::printf(" %-20s %-20s %-6.2f", cell.Ours.Text().c_str(), cell.Theirs.Text().c_str(),
                        cell.Ratio());
        }
        std::printf(" %-8.2f %-8.2f\n", row[2].Ours.Median / row[1].Ours.Median,
                    row[2].Theirs.Median / row[1].Theirs.Median);
    };
    for (size_t op = 0; op < operations.size(); ++op) {
        for (size_t w = 0; w < writings.size(); ++w) {
            for (const bool cold : {false, true}) {
                const auto& row = cells[op][w][cold];
                const std::string prefix =
                    operations[op] + ", " + Name(writings[w]) + (cold ? ", cold" : ", warm") + ": ";
                printRow(operations[op], Name(writings[w]), cold ? "cold" : "warm", row);
                if (op == 0) {
                    Summary().push_back(
                        {prefix + "ours / SQLite at 10 years", row[1].Ratio(), "ratio", 4.0});
                    Summary().push_back(
                        {prefix + "ours / SQLite at 30 years", row[2].Ratio(), "ratio", 6.0});
                }
                if (op == 1) {
                    Summary().push_back({prefix + "growth from 10 to 30 years",
                                         row[2].Ours.Median / row[1].Ours.Median, "ratio", 1.5});
                }
            }
        }
    }
    printRow("one save of the whole journal", "in one save", "", wholeSaves);
    Summary().push_back({"one save of the whole journal: growth from 10 to 30 years",
                         wholeSaves[2].Ours.Median / wholeSaves[1].Ours.Median, "ratio", 3.5});
}
BENCHMARK(Table)->Iterations(1)->Unit(benchmark::kSecond);

// The seconds of one save of count new blocks into an empty file on the disk, every other one a
// text its entry names, which goes live first: a journal's first save or an import.
double SecondsToSaveNewBlocks(int count) {
    constexpr int64_t kEntry = 0x4E545259;  // 'NTRY'
    constexpr int64_t kText = 0x5374796C;   // 'Styl'
    const ScratchFolder folder(false);
    const auto document = blockfile::XBDocument::Create();
    document->TrustData = true;
    document->setFile(platform::FolderItem(folder.Path("blocks")));
    std::vector<std::shared_ptr<blockfile::XBBlock>> named;
    for (int i = 0; i < count; ++i) {
        const bool text = i % 2 == 1;
        const auto block = document->freeBlockForSize(text ? 96 : 16);
        block->setType(text ? kText : kEntry);
        block->setID(i);
        if (text) {
            named.push_back(block);
        }
    }
    const Stopwatch watch;
    Require(document->saveDirtyBlocks(named), "the save failed");
    const double seconds = watch.Seconds();
    document->Close();
    return seconds;
}

// A save of eight times the new blocks against one of the blocks, in turns: a save that costs
// each block the same takes about eight times as long, one that looks each block up among the
// others sixty-four times and more. The tests count those look-ups; this is what they cost on the
// disk, the file system's write of each record header in it.
void SaveOfNewBlocks(benchmark::State& state) {
    const int few = 12000;
    Cell cell;
    for (auto _ : state) {
        cell = CellInTurns(
            5, [&] { return SecondsToSaveNewBlocks(8 * few); },
            [&] { return SecondsToSaveNewBlocks(few); });
    }
    std::printf("\nOne save of new blocks into an empty file, in turns: ms, median [range]\n");
    std::printf("%-28s %-20s %-20s %-6s\n", "", (std::to_string(8 * few) + " blocks").c_str(),
                (std::to_string(few) + " blocks").c_str(), "ratio");
    std::printf("%-28s %-20s %-20s %-6.2f\n", "one save of new blocks", cell.Ours.Text().c_str(),
                cell.Theirs.Text().c_str(), cell.Ratio());
    Summary().push_back({"one save of new blocks: eight times the blocks / the blocks",
                         cell.Ratio(), "ratio", 40.0});
}
BENCHMARK(SaveOfNewBlocks)->Iterations(1)->Unit(benchmark::kSecond);

// Deleting a book of ten and thirty years written in one save (a third of the entries), against
// the peer deleting its rows and its book in one transaction, in turns; each round on fresh
// copies of both files, made and opened untimed. Ours frees the entries, the book and the texts
// in one save whatever the book's size.
void Pair_DeleteBook(benchmark::State& state) {
    constexpr int kBook = 3;
    struct Row {
        int Years;
        Cell Time;
        std::vector<double> OurSyncs;
        std::vector<double> TheirSyncs;
    };
    std::vector<Row> rows;
    for (auto _ : state) {
        for (const int years : {10, 30}) {
            const TenYearJournal fixture(years, Writing::InOneSave);
            const std::filesystem::path journal = fixture.Folder() / "deleted journal";
            const std::filesystem::path sqlite = fixture.Folder() / "deleted.sqlite";
            const auto copy = [](const std::filesystem::path& from,
                                 const std::filesystem::path& to) {
                std::filesystem::copy_file(from, to,
                                           std::filesystem::copy_options::overwrite_existing);
            };
            Row row{years, {}, {}, {}};
            row.Time = CellInTurns(
                5,
                [&] {
                    copy(fixture.JournalPath(), journal);
                    QLDocumentController controller;
                    Require(controller.openFile(platform::FolderItem(journal)),
                            "cannot open the journal");
                    const testing_support::CountingFileSystem disk(journal);
                    const Stopwatch watch;
                    Require(controller.deleteBook(controller.getBookByID(kBook)),
                            "the deletion failed");
                    const double seconds = watch.Seconds();
                    row.OurSyncs.push_back(static_cast<double>(disk.Counted().Syncs));
                    return seconds;
                },
                [&] {
                    copy(fixture.SQLitePath(), sqlite);
                    std::filesystem::remove(sqlite.string() + "-wal");
                    if (std::filesystem::exists(fixture.SQLitePath().string() + "-wal")) {
                        copy(fixture.SQLitePath().string() + "-wal", sqlite.string() + "-wal");
                    }
                    Peer peer(sqlite, SyncCountingVFS::Name());
                    const int64_t syncs = SyncCountingVFS::Syncs();
                    const Stopwatch watch;
                    peer.DeleteBook(kBook);
                    const double seconds = watch.Seconds();
                    row.TheirSyncs.push_back(static_cast<double>(SyncCountingVFS::Syncs() - syncs));
                    return seconds;
                });
            std::filesystem::remove(journal);
            std::filesystem::remove(sqlite);
            std::filesystem::remove(sqlite.string() + "-wal");
            std::filesystem::remove(sqlite.string() + "-shm");
            rows.push_back(std::move(row));
        }
    }
    std::printf(
        "\nDeleting a book (a third of the entries) against SQLite's DELETE in one "
        "transaction, in turns: ms, median [range]; syncs, median\n");
    std::printf("%-10s %-24s %-24s %-6s %-12s %-12s\n", "", "ms, ours", "ms, SQLite", "ratio",
                "syncs, ours", "syncs, SQLite");
    for (const Row& row : rows) {
        std::printf("%-10s %-24s %-24s %-6.2f %-12g %-12g\n",
                    (std::to_string(row.Years) + " years").c_str(), row.Time.Ours.Text().c_str(),
                    row.Time.Theirs.Text().c_str(), row.Time.Ratio(), Median(row.OurSyncs),
                    Median(row.TheirSyncs));
        const std::string prefix = "deleting a book at " + std::to_string(row.Years) + " years";
        Summary().push_back({prefix + ", ours", row.Time.Ours.Median, "ms"});
        Summary().push_back({prefix + ", SQLite", row.Time.Theirs.Median, "ms"});
        Summary().push_back({prefix + ", syncs, ours", Median(row.OurSyncs), "syncs"});
    }
}
BENCHMARK(Pair_DeleteBook)->Iterations(1)->Unit(benchmark::kSecond);

void PrintSummary() {
    std::printf("\nSummary (timings are medians of rounds run in turns):\n");
    for (const Figure& figure : Summary()) {
        const char* verdict =
            figure.AtMost <= 0 ? "" : (figure.Value <= figure.AtMost ? "  met" : "  NOT MET");
        std::printf("  %-92s %12.3f %-6s", figure.What.c_str(), figure.Value, figure.Unit.c_str());
        if (figure.AtMost > 0) {
            std::printf(" target <= %g%s", figure.AtMost, verdict);
        }
        std::printf("\n");
    }
}

// --- Memory.

// kB of the process's resident set (VmRSS) or its peak (VmHWM).
long StatusKB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

int MemoryProbe(const char* path) {
    const long baseline = StatusKB("VmRSS");
    const long peakBefore = StatusKB("VmHWM");
    size_t characters = 0;
    {
        QLDocumentController controller;
        if (!controller.openFile(platform::FolderItem(path))) {
            return 1;
        }
        const int day = TenYearJournal::kDays / 2;
        const auto entry = controller.getBookByID(TenYearJournal::BookOf(day))
                               ->findEntryByDate(TenYearJournal::Day(day));
        characters = entry ? entry->getText().size() : 0;
    }
    const long peak = StatusKB("VmHWM");
    std::printf(
        "memory: baseline VmRSS %ld kB, VmHWM before %ld kB, after %ld kB: peak %.2f MB "
        "above the baseline (entry of %zu characters)\n",
        baseline, peakBefore, peak, static_cast<double>(peak - baseline) / 1024.0, characters);
    return characters > 0 ? 0 : 1;
}

void RunMemoryProbe() {
    std::fflush(stdout);
    const std::string path = Fixture(Writing::AsTyped).JournalPath().string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "journal_benchmark", "--memory-probe", path.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does first thing: what one opening frees is kept for the next.
    platform::ProcessMemory::KeepFreedMemoryForReuse();
    if (argc == 3 && std::string(argv[1]) == "--memory-probe") {
        return MemoryProbe(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    RunMemoryProbe();
    return 0;
}
