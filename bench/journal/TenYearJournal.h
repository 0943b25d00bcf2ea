#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/values/Date.h"

// Ten years of daily entries (3,650, each about 1.5 KB of RTF) over three books, written once
// as a journal document and as an SQLite file holding the same entries, one row per entry.
class TenYearJournal {
public:
    static constexpr int kDays = 3650;
    static constexpr int kBooks = 3;

    struct Entry {
        int Book;  // 1 to 3
        int EntryID;
        platform::Date Date;
        std::string RTF;
    };

    TenYearJournal();
    ~TenYearJournal();
    TenYearJournal(const TenYearJournal&) = delete;
    TenYearJournal& operator=(const TenYearJournal&) = delete;

    std::filesystem::path JournalPath() const { return mFolder / "Quillory Database"; }
    std::filesystem::path SQLitePath() const { return mFolder / "Quillory.sqlite"; }
    const std::vector<Entry>& Entries() const { return mEntries; }
    // The RTF of a day's entry with its text made grow by extra characters.
    static std::string EntryRTF(int day, int extra = 0);

private:
    void WriteJournal() const;
    void WriteSQLite() const;

    std::filesystem::path mFolder;
    std::vector<Entry> mEntries;
};
