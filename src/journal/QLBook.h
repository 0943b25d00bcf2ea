#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/EntryList.h"
#include "journal/QLBlockController.h"
#include "journal/QLEntry.h"
#include "platform/values/Date.h"

namespace journal {

// A book of the journal, kept in a 39-byte 'BOOK' block whose id is the book id:
//   0  30 bytes  label, UTF-8, NUL-padded (no NUL when it fills the field)
//   30 5 bytes   reserved, zero
//   35 int32     the last entry id issued in this book (little-endian)
// Its entries are the 'NTRY' blocks that carry its id, in the block file's order; entries created
// later follow in order of creation. The list is never sorted. Opening tells each book its own
// entry records; a book not told walks the document's entry records the first time it needs its
// entries. Either way each entry is made when first needed and kept, and the entry of a day is
// found without a walk of the book.
class QLBook final : public QLBlockController {
public:
    static constexpr int64_t kBlockType = 0x424F4F4B;  // 'BOOK'
    static constexpr int64_t kDataSize = 39;
    static constexpr size_t kLabelBytes = 30;

    // A new entry of this book with the next entry id, dated 0 and without text, at the end of
    // the list. Its block is a free 16-byte record when there is one. Nothing is written.
    std::shared_ptr<QLEntry> createNewEntry();
    // Takes the entry out of the list and deletes it: its records become free records at once.
    // OutOfBoundsException, changing nothing, when the entry is not in the list.
    void deleteEntry(const std::shared_ptr<QLEntry>& entry);
    // The first entry of the list dated on the same day as day, whatever the time; or none.
    // Makes no other entry.
    std::shared_ptr<QLEntry> findEntryByDate(const platform::Date& day);
    // Whether an entry of the list is dated on the same day as day, whatever the time. Makes no
    // entry: a month is marked at the cost of its days, whatever the size of the book.
    bool hasEntryOn(const platform::Date& day);
    // The book's own list.
    const std::vector<std::shared_ptr<QLEntry>>& getEntryList();
    // The earliest entry date, or now when that is earlier.
    platform::Date getFirstEntryDate();
    // The latest entry date, or now when that is later.
    platform::Date getLastEntryDate();

    // Opening reads every entry record's book, place and date: it tells each book its own, so
    // that the book need not walk the document's entry records. expectEntryRecords comes first,
    // with their number, before anything asks for the book's entries; addEntryRecord then
    // follows for each of its records, in block-list order.
    void expectEntryRecords(size_t count);
    void addEntryRecord(int64_t place, double date);

    std::string label() const;
    // Keeps at most 30 bytes of text, cut between characters as the eye sees them. The caller
    // saves.
    void label(std::string_view text);

    // The label a book block's data holds.
    static std::string labelOf(std::string_view data);
    // Whether data reads as a book block's whole data, where nothing else says it is one (its
    // header was hit): 39 bytes, a label of UTF-8 followed by nothing but NUL bytes, the reserved
    // bytes zero and a counter no entry id outgrows.
    static bool ReadsWhole(std::string_view data);

protected:
    // Brings the block to 39 bytes; a change of size is written by the next save.
    void Event_Open(bool isNew) override;
    // Frees the records of every entry, of the book and of the entries' texts, in three turns
    // (blockfile::XBDocument::deleteBlocks) in that order; the document's next save writes them.
    // No cut leaves an entry without its book or its text, nor the book without its words
    // unless their texts are left, which opening tells as a cut's.
    void Event_WillDeleteSelf() override;
    // The counter's next id, passing over any id an entry of the book has: a save cut short can
    // leave the counter behind the entries, and two entries of one book with one id would be
    // taken for two copies of one entry.
    int64_t getNextEntryID();

private:
    void loadEntries();
    void requireEntries();
    // Every entry of the book, made.
    const std::vector<std::shared_ptr<QLEntry>>& everyEntry();

    bool mEntriesLoaded = false;
    std::shared_ptr<EntryList> mEntry = std::make_shared<EntryList>();
    // No entry of the book ever had a higher id; none until every entry is made.
    std::optional<int64_t> mHighestEntryID;
};

}  // namespace journal
