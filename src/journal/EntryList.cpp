/*
 * Keeps a book's entries in two vectors that run in step, shared pointers and block-list places,
 * plus an index of positions by day. Records read at opening enter as null pointers with their
 * place; made builds each one on first use and counts it off mUnmade. The list registers as each
 * entry's date observer, so entryRedated can move the entry between days. Removal keeps the
 * vectors and the index in step and renumbers later positions.
 */
#include "journal/EntryList.h"

#include <algorithm>

#include "blockfile/XBDocument.h"
#include "journal/QLEntry.h"

namespace journal {

namespace {

// The place of an entry made already, which is made from no record.
constexpr int64_t kMade = -1;

}  // namespace

void EntryList::recordsIn(const std::shared_ptr<blockfile::XBDocument>& document, size_t count) {
    mDocument = document;
    mEntries.reserve(mEntries.size() + count);
    mPlaces.reserve(mPlaces.size() + count);
    // Room for count more days, the most these records can add.
    mDays.reserve(count);
}

void EntryList::addRecord(int64_t place, double date) {
    append(nullptr, place, date);
    ++mUnmade;
}

void EntryList::add(const std::shared_ptr<QLEntry>& entry) {
    // weak_from_this is empty unless the list is held by a shared_ptr, and then no redating
    // reaches it.
    entry->dateObserver(weak_from_this());
    append(entry, kMade, entry->dateOfEntry().TotalSeconds());
}

bool EntryList::remove(const std::shared_ptr<QLEntry>& entry) {
    if (!entry || !entry->isObservedBy(*this)) {
        return false;
    }
    // The current date finds the entry, because entryRedated re-indexes it on every change.
    const double date = entry->dateOfEntry().TotalSeconds();
    std::optional<int32_t> position = positionOf(*entry, date);
    if (!position) {
        return false;
    }
    // Only a made entry can be passed in, so mUnmade needs no change.
    const auto at = static_cast<size_t>(*position);
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(at));
    mPlaces.erase(mPlaces.begin() + static_cast<std::ptrdiff_t>(at));
    // The entry leaves the index before closeGap renumbers: removing position 2 of 5 then turns 3
    // and 4 into 2 and 3.
    if (const auto day = EntryDayIndex::DayOf(date)) {
        mDays.remove(*day, *position);
    }
    mDays.closeGap(*position);
    entry->dateObserver({});
    return true;
}

std::shared_ptr<QLEntry> EntryList::firstOnDay(const platform::Date& date) {
    const auto day = EntryDayIndex::DayOf(date.TotalSeconds());
    const auto position = day ? mDays.first(*day) : std::nullopt;
    return position ? made(static_cast<size_t>(*position)) : nullptr;
}

bool EntryList::holdsDay(const platform::Date& date) const {
    const auto day = EntryDayIndex::DayOf(date.TotalSeconds());
    return day && mDays.first(*day).has_value();
}

const std::vector<std::shared_ptr<QLEntry>>& EntryList::all() {
    // The loop stops once mUnmade reaches zero, so it does not walk the rest of the list.
    for (size_t position = 0; mUnmade > 0 && position < mEntries.size(); ++position) {
        made(position);
    }
    return mEntries;
}

void EntryList::clear() {
    for (const auto& entry : mEntries) {
        // Entries not made yet are null and have no observer to detach.
        if (entry) {
            entry->dateObserver({});
        }
    }
    mEntries.clear();
    mPlaces.clear();
    mUnmade = 0;
    mDays.clear();
}

void EntryList::entryRedated(const QLEntry& entry, double before, double after) {
    const auto from = EntryDayIndex::DayOf(before);
    const auto to = EntryDayIndex::DayOf(after);
    const std::optional<int32_t> position = positionOf(entry, before);
    // The index still holds the entry under its old day, hence the search by before. A new time on
    // the same day needs no move.
    if (!position || from == to) {
        return;
    }
    if (from) {
        mDays.remove(*from, *position);
    }
    if (to) {
        mDays.add(*to, *position);
    }
}

std::optional<int32_t> EntryList::positionOf(const QLEntry& entry, double date) const {
    const auto day = EntryDayIndex::DayOf(date);
    for (const int32_t position : day ? mDays.all(*day) : std::vector<int32_t>()) {
        if (mEntries[static_cast<size_t>(position)].get() == &entry) {
            return position;
        }
    }
    // Every entry is indexed under the day it reads: this is never reached but for what the
    // index cannot hold.
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [&entry](const auto& held) { return held.get() == &entry; });
    return found != mEntries.end() ? std::optional<int32_t>(static_cast<int32_t>(
                                         std::distance(mEntries.begin(), found)))
                                   : std::nullopt;
}

const std::shared_ptr<QLEntry>& EntryList::made(size_t position) {
    std::shared_ptr<QLEntry>& entry = mEntries[position];
    if (!entry) {
        const auto document = mDocument.lock();
        entry = std::make_shared<QLEntry>();
        entry->dateObserver(weak_from_this());
        // The observer is set before the entry reads its record; a document already gone passes no
        // block.
        entry->initWithBlock(document ? document->blockAtPlace(mPlaces[position]) : nullptr, false);
        mPlaces[position] = kMade;
        --mUnmade;
    }
    return entry;
}

void EntryList::append(std::shared_ptr<QLEntry> entry, int64_t place, double date) {
    const auto position = static_cast<int32_t>(mEntries.size());
    mEntries.push_back(std::move(entry));
    mPlaces.push_back(place);
    // A date that DayOf rejects leaves the entry out of the index: firstOnDay never finds it, and
    // positionOf falls back to a scan.
    if (const auto day = EntryDayIndex::DayOf(date)) {
        mDays.add(*day, position);
    }
}

}  // namespace journal
