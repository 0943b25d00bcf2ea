#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/values/Date.h"

namespace controls {

// The selected days of a calendar, in the order they were first selected. A day is its
// short-date text, so two dates of one day are one selected day; each day keeps a date of its
// own, the one selected last.
class CalendarSelection {
public:
    using Entry = std::pair<std::string, platform::Date>;

    // Selects the day of date, or replaces the date kept for it (keeping its place).
    void Add(const platform::Date& date);
    void Remove(const platform::Date& date);
    bool Found(const platform::Date& date) const;
    void Clear();

    // Short-date text and date of every selected day, in order.
    std::vector<Entry> Entries() const;
    int64_t Count() const { return static_cast<int64_t>(mEntries.size()); }
    // The selected date with the smallest total seconds; none when nothing is selected.
    std::optional<platform::Date> Earliest() const;

private:
    std::list<Entry> mEntries;
    std::unordered_map<std::string, std::list<Entry>::iterator> mByKey;
};

}  // namespace controls
