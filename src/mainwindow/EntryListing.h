#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/QLEntry.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/TextArea.h"
#include "platform/values/Date.h"

namespace mainwindow {

// The rows of the Browse and Search lists: one per entry, its long date, its plain text, and the
// entry itself as the tag of column 0; and the entries' text shown in a text area.
class EntryListing {
public:
    using Entries = std::vector<std::shared_ptr<journal::QLEntry>>;

    // Two columns, the date column as wide as the widest long date of the locale (never narrower
    // than 180 pixels), rows 20 pixels high, a focus ring.
    static void SetUpList(platform::ListBox& list);

    // Adds a row for each entry of the month of the year, or for every entry when all is true,
    // in the entries' order. The number of rows added.
    static int AddMonth(platform::ListBox& list, const Entries& entries, int64_t month,
                        int64_t year, bool all);
    // Adds a row for each entry whose plain text holds phrase as given, letter case aside. The
    // number of rows added.
    static int AddMatches(platform::ListBox& list, const Entries& entries,
                          const std::string& phrase);
    static void AddRow(platform::ListBox& list, const std::shared_ptr<journal::QLEntry>& entry);

    // The entry of the row, or nullptr for a row without one (a placeholder) or no row.
    static std::shared_ptr<journal::QLEntry> EntryAt(const platform::ListBox& list, int row);
    // The day of the selected row's entry; none without one.
    static std::optional<platform::Date> SelectedDay(const platform::ListBox& list);

    // Newest first: result -1 when row1's entry is dated strictly later, else 1, so rows of
    // equal dates keep their order in a stable sort. A row without an entry counts as oldest.
    static bool CompareRows(const platform::ListBox& list, int row1, int row2, int& result);

    // The entry's styled text in area.
    static void Show(journal::QLEntry& entry, platform::TextArea& area);
    // The entry of the selected row in preview, with the caret at its start; an empty preview
    // without one.
    static void ShowSelected(const platform::ListBox& list, platform::TextArea& preview);
};

}  // namespace mainwindow
