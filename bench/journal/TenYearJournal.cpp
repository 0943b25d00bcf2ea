/*
 * Builds the benchmark journals from text made up per day: a seeded word picker fills styled runs,
 * which are written as RTF and stored in the journal document and, when asked, in an SQLite file.
 * Saves turns a day into the RTF of each save, either the whole entry once or ten growing prefixes
 * of it, and both writers walk the days in order applying those saves, so the two files hold the
 * same entries. Files are first written in a memory-backed scratch folder and then copied into the
 * object's own folder on disk.
 */
#include "TenYearJournal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "journal/QLDocumentController.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Text.h"

namespace {

const char* const kWords[] = {"morning", "walked", "river",  "coffee", "letter",  "garden",
                              "quiet",   "market", "friend", "rain",   "thought", "evening",
                              "wrote",   "light",  "bread",  "train",  "window",  "music"};

// About 1,450 characters in three paragraphs, with a bold and a coloured italic run.
std::string Words(int day, size_t count) {
    std::string text;
    // Seeding from the day alone makes each day's words the same on every run and every build, so
    // two builds are compared on identical journals.
    unsigned seed = static_cast<unsigned>(day) * 2654435761u;
    for (size_t k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        // The word comes from bits 16 and up of the updated seed, taken modulo the 18 words.
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        // Every nineteenth word ends a sentence: with count 90 the words at k = 18, 37, 56 and 75
        // are followed by ". ".
        text += (k % 19 == 18) ? ". " : " ";
    }
    return text;
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

// The runs of a day's entry: three paragraphs with a bold and a coloured italic run.
std::vector<platform::StyleRun> EntryRuns(int day, int extra) {
    platform::TextStyle plain;
    plain.Font = "Helvetica";
    plain.Size = 12;
    platform::TextStyle bold = plain;
    bold.Bold = true;
    platform::TextStyle aside = plain;
    aside.Italic = true;
    aside.TextColor = platform::Color::RGB(40, 80, 160);
    // The first and third runs end with a newline, giving three paragraphs; only the last run
    // takes the extra '+' characters, so EntryRTF(day, 20) is the same entry with 20 more
    // characters at its end.
    return {{Words(day, 90) + "\n", plain},
            {Words(day + 1, 12), bold},
            {Words(day + 2, 60) + "\n", plain},
            {Words(day + 3, 40) + std::string(static_cast<size_t>(extra), '+'), aside}};
}

// The RTF of each save of a day's entry: the whole entry, or the entry as it grows.
std::vector<std::string> Saves(int day, TenYearJournal::Writing writing) {
    if (writing == TenYearJournal::Writing::InOneSave) {
        return {TenYearJournal::EntryRTF(day)};
    }
    std::vector<std::string> saves;
    // With text length L, save s of 10 keeps the first L * s / 10 characters by integer division;
    // L = 1,450 gives 145, 290, ..., 1,450, so the tenth save is always the whole text.
    const size_t length = TenYearJournal::TextLength(day);
    for (int save = 1; save <= TenYearJournal::kSavesPerEntry; ++save) {
        saves.push_back(TenYearJournal::TypedRTF(
            day, length * static_cast<size_t>(save) / TenYearJournal::kSavesPerEntry));
    }
    return saves;
}

// Owns one connection and two statements prepared once and reused for every entry; copying is
// deleted because the destructor finalizes and closes what it owns.
class SQLiteWriter {
public:
    SQLiteWriter(const std::filesystem::path& path, bool searchText) : mSearchText(searchText) {
        Require(sqlite3_open(path.c_str(), &mDb) == SQLITE_OK, "cannot create the SQLite file");
        // Book ids 1 to 3 cover every value BookOf returns, and the entries_by_day index is kept
        // up on each insert and update.
        Exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE books(id INTEGER PRIMARY KEY, label TEXT NOT NULL);"
            "CREATE TABLE entries(id INTEGER PRIMARY KEY, book INTEGER NOT NULL,"
            " entry_id INTEGER NOT NULL, date REAL NOT NULL, rtf TEXT NOT NULL, plain TEXT);"
            "CREATE INDEX entries_by_day ON entries(book, date);"
            "INSERT INTO books VALUES(1, 'Personal'), (2, 'Work'), (3, 'Travel');");
        mInsert = Prepare(
            "INSERT INTO entries(book, entry_id, date, rtf, plain) VALUES(?1, ?2, ?3, ?4, ?5)");
        // By the row id the insert returned: the table has no index on (book, entry_id), and a
        // look-up by them would pass over every row at each save.
        mUpdate = Prepare("UPDATE entries SET date = ?2, rtf = ?3, plain = ?4 WHERE id = ?1");
    }
    ~SQLiteWriter() {
        sqlite3_finalize(mInsert);
        sqlite3_finalize(mUpdate);
        sqlite3_close(mDb);
    }
    SQLiteWriter(const SQLiteWriter&) = delete;
    SQLiteWriter& operator=(const SQLiteWriter&) = delete;

    void Exec(const char* sql) {
        Require(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK,
                sqlite3_errmsg(mDb));
    }
    // One statement each, its own transaction unless one is open. The new row's id.
    int64_t Insert(int book, int entryID, double date, const std::string& rtf) {
        sqlite3_bind_int(mInsert, 1, book);
        sqlite3_bind_int(mInsert, 2, entryID);
        Run(mInsert, 3, date, rtf);
        // The id of the row mInsert just added, which Update later uses to find it.
        return sqlite3_last_insert_rowid(mDb);
    }
    void Update(int64_t row, double date, const std::string& rtf) {
        sqlite3_bind_int64(mUpdate, 1, row);
        Run(mUpdate, 2, date, rtf);
    }

private:
    // Binds the date, the RTF and its search text from parameter first on, and steps.
    void Run(sqlite3_stmt* statement, int first, double date, const std::string& rtf) {
        // plain and rtf must outlive sqlite3_step, since SQLITE_STATIC lets SQLite read the
        // buffers in place; both live until this method returns.
        const std::string plain = mSearchText ? TenYearJournal::SearchText(rtf) : std::string();
        sqlite3_bind_double(statement, first, date);
        sqlite3_bind_text(statement, first + 1, rtf.data(), static_cast<int>(rtf.size()),
                          SQLITE_STATIC);
        if (mSearchText) {
            sqlite3_bind_text(statement, first + 2, plain.data(), static_cast<int>(plain.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(statement, first + 2);
        }
        const int result = sqlite3_step(statement);
        // Reset comes before Require, so the statement is ready for the next call even when the
        // step failed and an exception leaves the writer.
        sqlite3_reset(statement);
        Require(result == SQLITE_DONE, sqlite3_errmsg(mDb));
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Require(sqlite3_prepare_v2(mDb, sql, -1, &statement, nullptr) == SQLITE_OK,
                sqlite3_errmsg(mDb));
        return statement;
    }

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mInsert = nullptr;
    sqlite3_stmt* mUpdate = nullptr;
    bool mSearchText;
};

// Copy then remove rather than rename, since the source sits on the memory-backed mount and the
// target on disk; an absent source is skipped.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::filesystem::exists(from)) {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(from);
    }
}

}  // namespace

platform::Date TenYearJournal::Day(int day) {
    // Day d is the first day plus d times 86,400 seconds; the first day is built once, on the
    // first call.
    static const platform::Date first = platform::Date::FromFields(2015, 1, 1, 21, 30, 0);
    return platform::Date(first.TotalSeconds() + day * 86400.0);
}

int TenYearJournal::BookOf(int day) {
    // Days cycle through the books: day 0 goes to book 1, day 1 to 2, day 2 to 3, day 3 back to 1.
    return day % kBooks + 1;
}

std::string TenYearJournal::EntryRTF(int day, int extra) {
    platform::StyledText text;
    for (platform::StyleRun& run : EntryRuns(day, extra)) {
        text.AppendRun(std::move(run));
    }
    return platform::RTFWriter::Write(text);
}

size_t TenYearJournal::TextLength(int day) {
    size_t length = 0;
    for (const platform::StyleRun& run : EntryRuns(day, 0)) {
        length += run.Text.size();
    }
    return length;
}

std::string TenYearJournal::TypedRTF(int day, size_t characters) {
    platform::StyledText text;
    for (platform::StyleRun& run : EntryRuns(day, 0)) {
        if (characters == 0) {
            break;
        }
        // Each run is cut to the characters left and the loop stops once none are; with 100
        // characters the first run, far longer, is cut to 100 and nothing after it is kept.
        run.Text.resize(std::min(run.Text.size(), characters));
        characters -= run.Text.size();
        text.AppendRun(std::move(run));
    }
    return platform::RTFWriter::Write(text);
}

std::string TenYearJournal::SearchText(const std::string& rtf) {
    // Reads the RTF back rather than using the runs, so the search column follows from the exact
    // bytes stored.
    return platform::Text::CaseFolded(platform::RTFReader::Read(rtf).PlainText());
}

TenYearJournal::TenYearJournal(int years, Writing writing, bool withSQLite) {
    // 365 days a year: 10 years give 3,650 days, 30 give 10,950.
    const int days = years * kDays / 10;
    // Entry ids count from 1 within each book: day 0 is book 1's entry 1, day 3 its entry 2.
    int entryIDs[kBooks] = {};
    for (int day = 0; day < days; ++day) {
        const int book = BookOf(day);
        // The whole entry is kept whichever way the files are written, since the last typed save
        // keeps every run in full and so matches it.
        mEntries.push_back(Entry{book, ++entryIDs[book - 1], Day(day), EntryRTF(day)});
    }
    const ScratchFolder memory(true);
    // Written on the memory mount, then moved; the scratch folder and whatever is left in it go
    // when the constructor returns.
    WriteJournal(memory.Path("journal"), days, writing);
    MoveFile(memory.Path("journal"), JournalPath());
    if (withSQLite) {
        WriteSQLite(memory.Path("sqlite"), days, writing, true);
        MoveFile(memory.Path("sqlite"), SQLitePath());
        // The WAL file is moved too when one was left beside the database, so that committed rows
        // it holds stay with the file.
        MoveFile(memory.Path("sqlite-wal"), SQLitePath().string() + "-wal");
    }
}

void TenYearJournal::WriteJournal(const std::filesystem::path& path, int days, Writing writing) {
    journal::QLDocumentController controller;
    Require(controller.newFile(platform::FolderItem(path)), "cannot create the journal");
    controller.createNewBook()->label("Work");
    controller.createNewBook()->label("Travel");
    for (int day = 0; day < days; ++day) {
        const auto entry = controller.getBookByID(BookOf(day))->createNewEntry();
        entry->contents(controller.createNewStyledText());
        // Written as typed, each of an entry's ten saves goes to the file: 3,650 days make 36,500
        // saves before the last one.
        for (const std::string& rtf : Saves(day, writing)) {
            entry->dateOfEntry(Day(day));
            entry->setRTFData(rtf);
            if (writing == Writing::AsTyped) {
                Require(controller.saveToFile(), "cannot save the journal");
            }
        }
    }
    Require(controller.saveToFile(), "cannot save the journal");
}

void TenYearJournal::WriteSQLite(const std::filesystem::path& path, int days, Writing writing,
                                 bool searchText) {
    SQLiteWriter db(path, searchText);
    // In one save every insert shares one transaction; as typed, each insert and update commits,
    // and so syncs, alone.
    if (writing == Writing::InOneSave) {
        db.Exec("BEGIN;");
    }
    int entryIDs[kBooks] = {};
    for (int day = 0; day < days; ++day) {
        const int book = BookOf(day);
        const int entryID = ++entryIDs[book - 1];
        std::optional<int64_t> row;
        for (const std::string& rtf : Saves(day, writing)) {
            // The first save inserts the entry's row; the later nine update that row by its id.
            if (row) {
                db.Update(*row, Day(day).TotalSeconds(), rtf);
            } else {
                row = db.Insert(book, entryID, Day(day).TotalSeconds(), rtf);
            }
        }
    }
    if (writing == Writing::InOneSave) {
        db.Exec("COMMIT;");
    }
}
