#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "journal/EntryDateObserver.h"
#include "journal/EntryDayIndex.h"
#include "platform/values/Date.h"

namespace blockfile {
class XBDocument;
}

namespace journal {

class QLEntry;

// A book's entries in the order the book keeps them: its records in block-list order, then the
// entries created since, in order of creation. An entry of a record that opening read is made
// from the record's place in the block list when first needed, so that finding one entry makes no
// other. The first entry of a day is found through an index of days, kept as entries join and
// leave the list and as their dates change (each entry of the list tells it, as its date
// observer), so that a look-up costs the same in a book of any size.
class EntryList : public std::enable_shared_from_this<EntryList>, public EntryDateObserver {
public:
    // The document whose block list holds the records that follow, and their number.
    void recordsIn(const std::shared_ptr<blockfile::XBDocument>& document, size_t count);
    // An entry record that opening read: its place in the block list and its date (total
    // seconds, as QLEntry reads it). Its entry is made when first needed.
    void addRecord(int64_t place, double date);
    // An entry made already, at the end.
    void add(const std::shared_ptr<QLEntry>& entry);
    // Takes the entry out of the list; false, changing nothing, when it is not in it.
    bool remove(const std::shared_ptr<QLEntry>& entry);
    // The first entry of the list dated on the day of date, whatever the time; or none.
    std::shared_ptr<QLEntry> firstOnDay(const platform::Date& date);
    // Whether an entry of the list is dated on the day of date; makes none.
    bool holdsDay(const platform::Date& date) const;
    // Every entry, each made.
    const std::vector<std::shared_ptr<QLEntry>>& all();
    void clear();

private:
    void entryRedated(const QLEntry& entry, double before, double after) override;

    // Where entry, dated date, stands in the list; none when it is not in it.
    std::optional<int32_t> positionOf(const QLEntry& entry, double date) const;
    // The entry at position, made first where it was not yet.
    const std::shared_ptr<QLEntry>& made(size_t position);
    // Puts entry (none for one of a record not made yet) at the end, indexed under its day.
    void append(std::shared_ptr<QLEntry> entry, int64_t place, double date);

    std::weak_ptr<blockfile::XBDocument> mDocument;
    // By position; none where the entry is not made yet.
    std::vector<std::shared_ptr<QLEntry>> mEntries;
    // By position: the place of the record an entry not made yet is made from.
    std::vector<int64_t> mPlaces;
    size_t mUnmade = 0;
    EntryDayIndex mDays;
};

}  // namespace journal
