// How large the journal file grows as it is used. One long entry saved over and over, as the
// quick-save does while the writer pauses; and ten years of daily entries written as people
// write, each saved about ten times as it grows, side by side with SQLite holding the same
// entries (one row per entry, WAL, synchronous FULL, each save its own transaction). The counters
// give the bytes of each file and their ratios. The files live on a memory-backed file system
// when there is one: their sizes do not depend on the disk, and ten years of syncs would take
// long on a real one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TenYearJournal.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

namespace {

constexpr int kSavesPerEntry = 10;
constexpr size_t kLongEntryCharacters = 20000;

// A fresh folder, removed with its files.
class Folder {
public:
    Folder() {
        const std::filesystem::path memory = "/dev/shm";
        std::error_code error;
        const auto base = std::filesystem::is_directory(memory, error)
                              ? memory
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "quillory-file-size-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        mPath = pattern;
    }
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};

void Require(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

platform::Date Day(int day) {
    static const platform::Date first = platform::Date::FromFields(2015, 1, 1, 21, 30, 0);
    return platform::Date(first.TotalSeconds() + day * 86400.0);
}

int BookOf(int day) {
    return day % TenYearJournal::kBooks + 1;
}

int64_t FileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

int64_t WriteJournalAsTyped(const std::filesystem::path& path) {
    journal::QLDocumentController controller;
    Require(controller.newFile(platform::FolderItem(path)), "cannot create the journal");
    controller.createNewBook()->label("Work");
    controller.createNewBook()->label("Travel");
    for (int day = 0; day < TenYearJournal::kDays; ++day) {
        const auto entry = controller.getBookByID(BookOf(day))->createNewEntry();
        entry->contents(controller.createNewStyledText());
        const size_t length = TenYearJournal::TextLength(day);
        for (int save = 1; save <= kSavesPerEntry; ++save) {
            entry->dateOfEntry(Day(day));
            entry->setRTFData(TenYearJournal::TypedRTF(day, length * save / kSavesPerEntry));
            Require(controller.saveToFile(), "cannot save the journal");
        }
    }
    return FileBytes(path);
}

class SQLiteFile {
public:
    explicit SQLiteFile(const std::filesystem::path& path) {
        Require(sqlite3_open(path.c_str(), &mDb) == SQLITE_OK, "cannot open the SQLite file");
        Exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE books(id INTEGER PRIMARY KEY, label TEXT NOT NULL);"
            "CREATE TABLE entries(id INTEGER PRIMARY KEY, book INTEGER NOT NULL,"
            " entry_id INTEGER NOT NULL, date REAL NOT NULL, rtf TEXT NOT NULL);"
            "CREATE INDEX entries_by_day ON entries(book, date);"
            "INSERT INTO books VALUES(1, 'Personal'), (2, 'Work'), (3, 'Travel');");
    }
    ~SQLiteFile() { sqlite3_close(mDb); }
    SQLiteFile(const SQLiteFile&) = delete;
    SQLiteFile& operator=(const SQLiteFile&) = delete;

    void Exec(const char* sql) {
        Require(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK,
                sqlite3_errmsg(mDb));
    }
    // Runs one statement, text bound last.
    void Run(const char* sql, int64_t a, int64_t b, double date, const std::string& text) {
        sqlite3_stmt* statement = nullptr;
        Require(sqlite3_prepare_v2(mDb, sql, -1, &statement, nullptr) == SQLITE_OK,
                sqlite3_errmsg(mDb));
        sqlite3_bind_int64(statement, 1, a);
        sqlite3_bind_int64(statement, 2, b);
        sqlite3_bind_double(statement, 3, date);
        sqlite3_bind_text(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        const int result = sqlite3_step(statement);
        sqlite3_finalize(statement);
        Require(result == SQLITE_DONE, sqlite3_errmsg(mDb));
    }

private:
    sqlite3* mDb = nullptr;
};

// The database file once the program has closed it, with its write-ahead log if one is left.
int64_t WriteSQLiteAsTyped(const std::filesystem::path& path) {
    {
        SQLiteFile db(path);
        int entryIDs[TenYearJournal::kBooks] = {};
        for (int day = 0; day < TenYearJournal::kDays; ++day) {
            const size_t length = TenYearJournal::TextLength(day);
            const int book = BookOf(day);
            const int entryID = ++entryIDs[book - 1];
            db.Run("INSERT INTO entries(book, entry_id, date, rtf) VALUES(?,?,?,?)", book, entryID,
                   Day(day).TotalSeconds(), TenYearJournal::TypedRTF(day, length / kSavesPerEntry));
            for (int save = 2; save <= kSavesPerEntry; ++save) {
                db.Run("UPDATE entries SET date = ?3, rtf = ?4 WHERE book = ?1 AND entry_id = ?2",
                       book, entryID, Day(day).TotalSeconds(),
                       TenYearJournal::TypedRTF(day, length * save / kSavesPerEntry));
            }
        }
    }
    return FileBytes(path) + FileBytes(path.string() + "-wal");
}

void FileSize_OneLongEntrySavedOften(benchmark::State& state) {
    const auto saves = static_cast<int>(state.range(0));
    platform::StyledText text;
    std::string words;
    while (words.size() < kLongEntryCharacters) {
        words += "the long entry of a patient writer ";
    }
    words.resize(kLongEntryCharacters);
    text.AppendRun({words, platform::TextStyle()});
    const std::string rtf = platform::RTFWriter::Write(text);
    for (auto _ : state) {
        Folder folder;
        const auto path = folder.Path("Quillory Database");
        journal::QLDocumentController controller;
        Require(controller.newFile(platform::FolderItem(path)), "cannot create the journal");
        const auto entry = controller.getBookByID(1)->createNewEntry();
        entry->contents(controller.createNewStyledText());
        for (int save = 0; save < saves; ++save) {
            entry->dateOfEntry(Day(0));
            entry->setRTFData(rtf);
            Require(controller.saveToFile(), "cannot save the journal");
        }
        const int64_t bytes = FileBytes(path);
        state.counters["file_bytes"] = static_cast<double>(bytes);
        state.counters["text_chars"] = static_cast<double>(kLongEntryCharacters);
        state.counters["file_per_text"] =
            static_cast<double>(bytes) / static_cast<double>(kLongEntryCharacters);
    }
}
BENCHMARK(FileSize_OneLongEntrySavedOften)
    ->Arg(1000)
    ->ArgName("saves")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void FileSize_TenYearsAsTyped(benchmark::State& state) {
    for (auto _ : state) {
        Folder folder;
        const int64_t quillory = WriteJournalAsTyped(folder.Path("Quillory Database"));
        const int64_t sqlite = WriteSQLiteAsTyped(folder.Path("Quillory.sqlite"));
        state.counters["quillory_bytes"] = static_cast<double>(quillory);
        state.counters["sqlite_bytes"] = static_cast<double>(sqlite);
        state.counters["quillory_per_sqlite"] =
            static_cast<double>(quillory) / static_cast<double>(sqlite);
    }
}
BENCHMARK(FileSize_TenYearsAsTyped)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
