#include "mainwindow/EntryListing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Text.h"
#include "shell/DesktopTextArea.h"

namespace mainwindow {

namespace {

constexpr int kDateColumnWidth = 180;
// The list's space before and after a cell's text, with room to spare.
constexpr int kCellInsets = 12;

double SortKey(const std::shared_ptr<journal::QLEntry>& entry) {
    return entry ? entry->dateOfEntry().TotalSeconds() : -std::numeric_limits<double>::infinity();
}

// The date column shows every long date of the locale whole: it is as wide as the widest of
// them, and never narrower than the layout's 180 pixels. Measuring shapes text, which is slow
// enough to count at start-up, so each font and size is measured once.
int DateColumnWidth(const platform::Control& list) {
    static std::map<std::pair<std::string, double>, int> measured;
    const auto key = std::make_pair(list.TextFont(), list.TextSize());
    if (const auto found = measured.find(key); found != measured.end()) {
        return found->second;
    }
    const auto measure = platform::Picture::Measuring()->Graphics();
    measure->TextFont(list.TextFont());
    measure->TextSize(list.TextSize());
    // Each month's name with each weekday's: the days from the 20th on hold every weekday, and
    // the widest day numbers (the teens' narrow "1" cannot make a date wider).
    double widest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 20; day <= 31; ++day) {
            const platform::Date date = platform::Date::FromFields(2028, month, day, 12);
            if (date.Month() == month) {
                widest = std::max(widest, measure->StringWidth(date.LongDate()));
            }
        }
    }
    const int width = std::max(kDateColumnWidth, static_cast<int>(std::ceil(widest)) + kCellInsets);
    measured.emplace(key, width);
    return width;
}

}  // namespace

void EntryListing::SetUpList(platform::ListBox& list) {
    list.ColumnCount(2);
    list.ColumnWidths(std::to_string(DateColumnWidth(list)) + ",1*");
    list.DefaultRowHeight(20);
    list.HasFocusRing(true);
}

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

std::optional<platform::Date> EntryListing::SelectedDay(const platform::ListBox& list) {
    if (const auto entry = EntryAt(list, list.ListIndex())) {
        return entry->dateOfEntry();
    }
    return std::nullopt;
}

bool EntryListing::CompareRows(const platform::ListBox& list, int row1, int row2, int& result) {
    result = SortKey(EntryAt(list, row1)) > SortKey(EntryAt(list, row2)) ? -1 : 1;
    return true;
}

void EntryListing::Show(journal::QLEntry& entry, platform::TextArea& area) {
    shell::DesktopTextArea target(area);
    entry.renderToEditField(target);
}

void EntryListing::ShowSelected(const platform::ListBox& list, platform::TextArea& preview) {
    const auto entry = EntryAt(list, list.ListIndex());
    if (!entry) {
        preview.Text("");
        return;
    }
    Show(*entry, preview);
    preview.SelStart(0);
    preview.SelLength(0);
}

}  // namespace mainwindow
