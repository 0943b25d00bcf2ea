#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace journal {

// Positions in a book's list of entries by the day each entry falls on, so that the first entry
// of a day is found at once whatever the length of the list. A day that holds several entries
// (only a damaged file has them) keeps its first in the table and the others aside.
class EntryDayIndex {
public:
    // The day a moment (total seconds) falls on, counted from the epoch in whole days of 86,400
    // seconds, so that days compare the same in every season; none for what is no moment of any
    // calendar year (not finite, or beyond what a day number holds).
    static std::optional<int32_t> DayOf(double totalSeconds);

    // Makes room for that many more days, so that adding them moves nothing.
    void reserve(size_t days);
    void add(int32_t day, int32_t position);
    // Nothing happens for a position not indexed under day.
    void remove(int32_t day, int32_t position);
    // The lowest position of the day, or none.
    std::optional<int32_t> first(int32_t day) const;
    // What tests count to show that a look-up costs the same in a book of any size: the slots
    // the look-ups of every index so far passed over.
    static int64_t SlotsLookedAt();
    // Every position of the day, lowest first.
    std::vector<int32_t> all(int32_t day) const;
    // The entry at position left the list: every position after it moves down one.
    void closeGap(int32_t position);
    void clear();

private:
    static constexpr int32_t kNoDay = INT32_MIN;
    static constexpr int32_t kNone = -1;
    // A day of the table and its first position, kNone once the day holds none. A slot whose
    // day is kNoDay is empty.
    struct Slot {
        int32_t Day = kNoDay;
        int32_t First = kNone;
    };

    static constexpr size_t kNowhere = SIZE_MAX;

    // The slot where the search for day begins.
    size_t home(int32_t day) const;
    // The slot of day, or kNowhere.
    size_t locate(int32_t day) const;
    Slot& findOrAdd(int32_t day);
    // Moves the days that hold a position into a table of that many slots.
    void rehash(size_t slots);

    // A power of two in size, at most half full, so that every search ends soon.
    std::vector<Slot> mSlots;
    // 32 less the bits of a slot's number.
    int mShift = 32;
    // Slots whose day is not kNoDay.
    size_t mDays = 0;
    // The positions after the first of days that hold several.
    std::multimap<int32_t, int32_t> mOthers;
};

}  // namespace journal
