#pragma once

#include <cstdint>
#include <string_view>

namespace journal {

// What DocumentRecovery changes of the journal it settles, and all it reaches of it. Records are
// named by their place in the block list, as the picture of the file names them; nothing is
// written until the journal's next save. JournalRepairs serves the document controller;
// the recovery tests keep one in memory.
class RecoveryTarget {
public:
    virtual ~RecoveryTarget() = default;

    // The record at place becomes a free record.
    virtual void freeRecord(int64_t place) = 0;
    // The record at place gets the type, or the id, it is read as.
    virtual void retypeRecord(int64_t place, int64_t type) = 0;
    virtual void renumberRecord(int64_t place, int64_t id) = 0;
    // A record made again from what was read of one whose length was hit.
    virtual void remakeRecord(int64_t type, int64_t id, std::string_view data) = 0;

    // Once the settings stand: the next book and styled-text ids.
    virtual int64_t issueBookID() = 0;
    virtual int64_t issueTextID() = 0;
    // The entry at place gets an empty text of its own.
    virtual void giveEmptyText(int64_t entry) = 0;
    // A new book with that label; its id.
    virtual int64_t makeBook(std::string_view label) = 0;
    // The entry at place stands in book.
    virtual void moveEntry(int64_t entry, int64_t book) = 0;
    // A new entry of book, dated date (total seconds), whose text is the one at place.
    virtual void addEntry(int64_t book, double date, int64_t text) = 0;
    // The book selected when the journal opens.
    virtual void useLastBook(int64_t book) = 0;
};

}  // namespace journal
