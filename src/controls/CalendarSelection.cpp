/*
 * Keeps the selected days in a list, which holds their order, and in a hash map from short-date
 * text to list iterators, which gives fast lookup. A list iterator stays valid while other entries
 * are added or erased, so each map value keeps pointing at its own entry.
 */
#include "controls/CalendarSelection.h"

namespace controls {

void CalendarSelection::Add(const platform::Date& date) {
    std::string key = date.ShortDate();
    if (const auto found = mByKey.find(key); found != mByKey.end()) {
        found->second->second = date;
        return;
    }
    mEntries.emplace_back(key, date);
    mByKey.emplace(std::move(key), std::prev(mEntries.end()));
}

void CalendarSelection::Remove(const platform::Date& date) {
    if (const auto found = mByKey.find(date.ShortDate()); found != mByKey.end()) {
        // The list entry is erased first, through found; the map entry goes after, because erasing
        // found first would leave nothing to reach it by.
        mEntries.erase(found->second);
        mByKey.erase(found);
    }
}

bool CalendarSelection::Found(const platform::Date& date) const {
    return mByKey.contains(date.ShortDate());
}

void CalendarSelection::Clear() {
    mEntries.clear();
    mByKey.clear();
}

std::vector<CalendarSelection::Entry> CalendarSelection::Entries() const {
    return {mEntries.begin(), mEntries.end()};
}

std::optional<platform::Date> CalendarSelection::Earliest() const {
    std::optional<platform::Date> earliest;
    for (const auto& [key, date] : mEntries) {
        // The strict < keeps the entry that was selected first when two dates have the same total
        // seconds.
        if (!earliest || date.TotalSeconds() < earliest->TotalSeconds()) {
            earliest = date;
        }
    }
    return earliest;
}

}  // namespace controls
