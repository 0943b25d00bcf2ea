// A ten-year journal, side by side with the same entries in SQLite (one row per entry, default
// journal mode, synchronous FULL): opening and listing every book's entries with their dates,
// finding the entry of a day, saving one edited entry (same length, and grown) to the disk, and
// reading every entry's plain text. SQLite lists a book's entries twice: visiting every row, as
// the journal visits every record (index:0), and through an index on (book, date), which the
// journal document does not have (index:1). Run with --memory-probe <journal> to measure the
// peak memory of opening the journal and reading one entry; the benchmark run does so in a child
// process.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "TenYearJournal.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/formats/RTFReader.h"

namespace {

const TenYearJournal& Data() {
    static const TenYearJournal data;
    return data;
}

std::unique_ptr<journal::QLDocumentController> OpenJournal() {
    auto controller = std::make_unique<journal::QLDocumentController>();
    if (!controller->openFile(platform::FolderItem(Data().JournalPath()))) {
        throw std::runtime_error("cannot open the journal");
    }
    return controller;
}

class SQLiteFile {
public:
    SQLiteFile() {
        if (sqlite3_open_v2(Data().SQLitePath().c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error("cannot open the SQLite file");
        }
        Exec("PRAGMA synchronous=FULL;");
    }
    ~SQLiteFile() { sqlite3_close(mDb); }
    SQLiteFile(const SQLiteFile&) = delete;
    SQLiteFile& operator=(const SQLiteFile&) = delete;

    void Exec(const char* sql) {
        if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(mDb));
        }
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(mDb, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(mDb));
        }
        return statement;
    }

private:
    sqlite3* mDb = nullptr;
};

double Day(int day) {
    return Data().Entries().at(static_cast<size_t>(day)).Date.TotalSeconds();
}

void OpenAndList_Quillory(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        const auto controller = OpenJournal();
        double sum = 0;
        int64_t count = 0;
        for (const auto& book : controller->getBookList()) {
            benchmark::DoNotOptimize(book->label());
            for (const auto& entry : book->getEntryList()) {
                sum += entry->dateOfEntry().TotalSeconds();
                ++count;
            }
        }
        benchmark::DoNotOptimize(sum);
        if (count != TenYearJournal::kDays) {
            state.SkipWithError("wrong entry count");
        }
    }
}
BENCHMARK(OpenAndList_Quillory)->Unit(benchmark::kMillisecond);

void OpenAndList_SQLite(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        SQLiteFile db;
        sqlite3_stmt* books = db.Prepare("SELECT id, label FROM books ORDER BY id");
        sqlite3_stmt* entries =
            db.Prepare(state.range(0) != 0 ? "SELECT id, date FROM entries WHERE book = ?"
                                           : "SELECT id, date FROM entries NOT INDEXED "
                                             "WHERE book = ?");
        double sum = 0;
        int64_t count = 0;
        while (sqlite3_step(books) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(books, 1));
            sqlite3_bind_int64(entries, 1, sqlite3_column_int64(books, 0));
            while (sqlite3_step(entries) == SQLITE_ROW) {
                sum += sqlite3_column_double(entries, 1);
                ++count;
            }
            sqlite3_reset(entries);
        }
        sqlite3_finalize(entries);
        sqlite3_finalize(books);
        benchmark::DoNotOptimize(sum);
        if (count != TenYearJournal::kDays) {
            state.SkipWithError("wrong entry count");
        }
    }
}
BENCHMARK(OpenAndList_SQLite)->Arg(0)->Arg(1)->ArgName("index")->Unit(benchmark::kMillisecond);

void FindEntryOfDay_Quillory(benchmark::State& state) {
    const auto controller = OpenJournal();
    const auto book = controller->getBookByID(1);
    book->getEntryList();
    int day = 0;
    for (auto _ : state) {
        day = (day + 3 * 97) % TenYearJournal::kDays / 3 * 3;  // a day of book 1
        if (!book->findEntryByDate(platform::Date(Day(day)))) {
            state.SkipWithError("no entry found");
        }
    }
}
BENCHMARK(FindEntryOfDay_Quillory)->Unit(benchmark::kMicrosecond);

void FindEntryOfDay_SQLite(benchmark::State& state) {
    SQLiteFile db;
    sqlite3_stmt* find =
        db.Prepare("SELECT id FROM entries WHERE book = ? AND date >= ? AND date < ? LIMIT 1");
    int day = 0;
    for (auto _ : state) {
        day = (day + 3 * 97) % TenYearJournal::kDays / 3 * 3;
        const double start = std::floor(Day(day) / 86400) * 86400;
        sqlite3_bind_int(find, 1, 1);
        sqlite3_bind_double(find, 2, start);
        sqlite3_bind_double(find, 3, start + 86400);
        if (sqlite3_step(find) != SQLITE_ROW) {
            state.SkipWithError("no entry found");
        }
        sqlite3_reset(find);
    }
    sqlite3_finalize(find);
}
BENCHMARK(FindEntryOfDay_SQLite)->Unit(benchmark::kMicrosecond);

// The RTF of the edited entry, one iteration after another: the same length, or grown.
std::string EditedRTF(int64_t iteration, bool grown) {
    std::string rtf =
        TenYearJournal::EntryRTF(1000, grown ? 20 + static_cast<int>(iteration % 2) : 0);
    if (!grown) {
        rtf[rtf.size() - 2] = static_cast<char>('a' + iteration % 26);
    }
    return rtf;
}

void SaveEntry_Quillory(benchmark::State& state) {
    const bool grown = state.range(0) != 0;
    const auto controller = OpenJournal();
    const auto entry = controller->getBookByID(2)->findEntryByDate(platform::Date(Day(1000)));
    int64_t iteration = 0;
    for (auto _ : state) {
        entry->dateOfEntry(platform::Date(Day(1000)));
        entry->setRTFData(EditedRTF(++iteration, grown));
        if (!controller->saveToFile()) {
            state.SkipWithError("the save failed");
        }
    }
}
BENCHMARK(SaveEntry_Quillory)->Arg(0)->Arg(1)->ArgName("grown")->Unit(benchmark::kMillisecond);

void SaveEntry_SQLite(benchmark::State& state) {
    const bool grown = state.range(0) != 0;
    SQLiteFile db;
    sqlite3_stmt* update = db.Prepare("UPDATE entries SET date = ?, rtf = ? WHERE id = ?");
    int64_t iteration = 0;
    for (auto _ : state) {
        const std::string rtf = EditedRTF(++iteration, grown);
        sqlite3_bind_double(update, 1, Day(1000));
        sqlite3_bind_text(update, 2, rtf.data(), static_cast<int>(rtf.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(update, 3, 1001);
        if (sqlite3_step(update) != SQLITE_DONE) {
            state.SkipWithError("the update failed");
        }
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
}
BENCHMARK(SaveEntry_SQLite)->Arg(0)->Arg(1)->ArgName("grown")->Unit(benchmark::kMillisecond);

void ReadAllText_Quillory(benchmark::State& state) {
    const auto controller = OpenJournal();
    for (auto _ : state) {
        size_t characters = 0;
        for (const auto& book : controller->getBookList()) {
            for (const auto& entry : book->getEntryList()) {
                characters += entry->getText().size();
            }
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(ReadAllText_Quillory)->Unit(benchmark::kMillisecond);

void ReadAllText_SQLite(benchmark::State& state) {
    SQLiteFile db;
    sqlite3_stmt* all = db.Prepare("SELECT rtf FROM entries");
    for (auto _ : state) {
        size_t characters = 0;
        while (sqlite3_step(all) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            const auto length = static_cast<size_t>(sqlite3_column_bytes(all, 0));
            characters +=
                platform::RTFReader::Read(std::string_view(text, length)).PlainText().size();
        }
        sqlite3_reset(all);
        benchmark::DoNotOptimize(characters);
    }
    sqlite3_finalize(all);
}
BENCHMARK(ReadAllText_SQLite)->Unit(benchmark::kMillisecond);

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
        journal::QLDocumentController controller;
        if (!controller.openFile(platform::FolderItem(path))) {
            return 1;
        }
        // Day d of the journal belongs to book d % 3 + 1.
        const platform::Date day = platform::Date::FromFields(2020, 6, 15);
        const auto d = static_cast<int64_t>(
            (day.TotalSeconds() - platform::Date::FromFields(2015, 1, 1).TotalSeconds()) / 86400);
        const auto entry =
            controller.getBookByID(d % TenYearJournal::kBooks + 1)->findEntryByDate(day);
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
    const std::string path = Data().JournalPath().string();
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
    if (argc == 3 && std::string(argv[1]) == "--memory-probe") {
        return MemoryProbe(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RunMemoryProbe();
    return 0;
}
