#include "TenYearJournal.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <stdexcept>

#include "journal/QLDocumentController.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

namespace {

const char* const kWords[] = {"morning", "walked", "river",  "coffee", "letter",  "garden",
                              "quiet",   "market", "friend", "rain",   "thought", "evening",
                              "wrote",   "light",  "bread",  "train",  "window",  "music"};

// About 1,450 characters in three paragraphs, with a bold and a coloured italic run.
std::string Words(int day, size_t count) {
    std::string text;
    unsigned seed = static_cast<unsigned>(day) * 2654435761u;
    for (size_t k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += (k % 19 == 18) ? ". " : " ";
    }
    return text;
}

void Check(int result, sqlite3* db, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace

std::string TenYearJournal::EntryRTF(int day, int extra) {
    platform::StyledText text;
    platform::TextStyle plain;
    plain.Font = "Helvetica";
    plain.Size = 12;
    platform::TextStyle bold = plain;
    bold.Bold = true;
    platform::TextStyle aside = plain;
    aside.Italic = true;
    aside.TextColor = platform::Color::RGB(40, 80, 160);
    text.AppendRun({Words(day, 90) + "\n", plain});
    text.AppendRun({Words(day + 1, 12), bold});
    text.AppendRun({Words(day + 2, 60) + "\n", plain});
    text.AppendRun({Words(day + 3, 40) + std::string(static_cast<size_t>(extra), '+'), aside});
    return platform::RTFWriter::Write(text);
}

TenYearJournal::TenYearJournal() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillory-journal-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    mFolder = pattern;
    const platform::Date first = platform::Date::FromFields(2015, 1, 1, 21, 30, 0);
    int entryIDs[kBooks] = {};
    for (int day = 0; day < kDays; ++day) {
        const int book = day % kBooks + 1;
        mEntries.push_back(Entry{book, ++entryIDs[book - 1],
                                 platform::Date(first.TotalSeconds() + day * 86400.0),
                                 EntryRTF(day)});
    }
    WriteJournal();
    WriteSQLite();
}

TenYearJournal::~TenYearJournal() {
    std::error_code error;
    std::filesystem::remove_all(mFolder, error);
}

void TenYearJournal::WriteJournal() const {
    journal::QLDocumentController controller;
    if (!controller.newFile(platform::FolderItem(JournalPath()))) {
        throw std::runtime_error("cannot create the journal");
    }
    controller.createNewBook()->label("Work");
    controller.createNewBook()->label("Travel");
    for (const Entry& source : mEntries) {
        const auto entry = controller.getBookByID(source.Book)->createNewEntry();
        entry->dateOfEntry(source.Date);
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(source.RTF);
    }
    if (!controller.saveToFile()) {
        throw std::runtime_error("cannot save the journal");
    }
}

void TenYearJournal::WriteSQLite() const {
    sqlite3* db = nullptr;
    Check(sqlite3_open(SQLitePath().c_str(), &db), db, "open");
    Check(sqlite3_exec(db,
                       "CREATE TABLE books(id INTEGER PRIMARY KEY, label TEXT NOT NULL);"
                       "CREATE TABLE entries(id INTEGER PRIMARY KEY, book INTEGER NOT NULL,"
                       " entry_id INTEGER NOT NULL, date REAL NOT NULL, rtf TEXT NOT NULL);"
                       "CREATE INDEX entries_by_day ON entries(book, date);"
                       "INSERT INTO books VALUES(1, 'Personal'), (2, 'Work'), (3, 'Travel');"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          db, "schema");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO entries(book, entry_id, date, rtf) VALUES(?,?,?,?)",
                             -1, &insert, nullptr),
          db, "prepare");
    for (const Entry& entry : mEntries) {
        sqlite3_bind_int(insert, 1, entry.Book);
        sqlite3_bind_int(insert, 2, entry.EntryID);
        sqlite3_bind_double(insert, 3, entry.Date.TotalSeconds());
        sqlite3_bind_text(insert, 4, entry.RTF.data(), static_cast<int>(entry.RTF.size()),
                          SQLITE_STATIC);
        Check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}
