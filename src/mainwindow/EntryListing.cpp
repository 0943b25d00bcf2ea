#include "mainwindow/EntryListing.h"

#include <limits>

#include "platform/values/Text.h"

namespace mainwindow {

namespace {

double SortKey(const std::shared_ptr<journal::QLEntry>& entry) {
    return entry ? entry->dateOfEntry().TotalSeconds() : -std::numeric_limits<double>::infinity();
}

}  // namespace

int EntryListing::AddMonth(platform::ListBox& list, const Entries& entries, int64_t month,
                           int64_t year, bool all) {
    int added = 0;
    for (const auto& entry : entries) {
        const platform::Date date = entry->dateOfEntry();
        if (all || (date.Month() == month && date.Year() == year)) {
            AddRow(list, entry);
            ++added;
        }
    }
    return added;
}

int EntryListing::AddMatches(platform::ListBox& list, const Entries& entries,
                             const std::string& phrase) {
    int added = 0;
    for (const auto& entry : entries) {
        if (platform::Text::ContainsIgnoringCase(entry->getText(), phrase)) {
            AddRow(list, entry);
            ++added;
        }
    }
    return added;
}

void EntryListing::AddRow(platform::ListBox& list, const std::shared_ptr<journal::QLEntry>& entry) {
    list.AddRow(entry->dateOfEntry().LongDate());
    const int row = list.LastIndex();
    // A row shows one line: paragraph ends read as spaces.
    list.Cell(row, 1, platform::Text::ReplaceLineEndings(entry->getText(), " "));
    list.CellTag(row, 0, entry);
}

std::shared_ptr<journal::QLEntry> EntryListing::EntryAt(const platform::ListBox& list, int row) {
    if (row < 0 || row >= list.RowCount()) {
        return nullptr;
    }
    const auto* entry = std::any_cast<std::shared_ptr<journal::QLEntry>>(&list.CellTag(row, 0));
    return entry != nullptr ? *entry : nullptr;
}

bool EntryListing::CompareRows(const platform::ListBox& list, int row1, int row2, int& result) {
    result = SortKey(EntryAt(list, row1)) > SortKey(EntryAt(list, row2)) ? -1 : 1;
    return true;
}

}  // namespace mainwindow
