#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/values/Date.h"

// Years of daily entries (ten unless told otherwise; each entry about 1.5 KB of RTF) over three
// books, as a journal document and as an SQLite file holding the same entries the way a peer
// would: one row per entry, WAL, synchronous FULL, an index on (book, date), the entry's RTF in a
// column and its case-folded plain text in another. Either written in one save, or as people
// write: each entry saved ten times as it grows, each save of SQLite its own transaction. The
// files are written on a memory-backed file system when there is one (years of syncs would take
// long on a disk) and then moved to a folder on the disk, where the benchmarks use them.
class TenYearJournal {
public:
    static constexpr int kDays = 3650;
    static constexpr int kBooks = 3;
    static constexpr int kSavesPerEntry = 10;

    enum class Writing { InOneSave, AsTyped };

    struct Entry {
        int Book;  // 1 to 3
        int EntryID;
        platform::Date Date;
        std::string RTF;
    };

    explicit TenYearJournal(int years = 10, Writing writing = Writing::InOneSave,
                            bool withSQLite = true);
    TenYearJournal(const TenYearJournal&) = delete;
    TenYearJournal& operator=(const TenYearJournal&) = delete;

    const std::filesystem::path& Folder() const { return mFolder.Path(); }
    std::filesystem::path JournalPath() const { return mFolder.Path("Quillory Database"); }
    std::filesystem::path SQLitePath() const { return mFolder.Path("Quillory.sqlite"); }
    int Days() const { return static_cast<int>(mEntries.size()); }
    const std::vector<Entry>& Entries() const { return mEntries; }

    // The first day is 2015-01-01, 21:30; day d belongs to book d % 3 + 1.
    static platform::Date Day(int day);
    static int BookOf(int day);
    // The RTF of a day's entry with its text made grow by extra characters.
    static std::string EntryRTF(int day, int extra = 0);
    // The characters of a day's entry, and its RTF when the first characters of them had been
    // typed.
    static size_t TextLength(int day);
    static std::string TypedRTF(int day, size_t characters);
    // What the SQLite file keeps beside the RTF for searching: its plain text, case-folded.
    static std::string SearchText(const std::string& rtf);

    // The two files of days days, written one way; the SQLite file with or without the column of
    // plain text. Each throws when a save fails.
    static void WriteJournal(const std::filesystem::path& path, int days, Writing writing);
    static void WriteSQLite(const std::filesystem::path& path, int days, Writing writing,
                            bool searchText);

private:
    ScratchFolder mFolder{false};
    std::vector<Entry> mEntries;
};
