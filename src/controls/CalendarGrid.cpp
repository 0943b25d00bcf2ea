/*
 * Lays out a month as five or six rows of kColumns dates, beginning with the row that holds its
 * first day. Dates, selection and highlight flags live in parallel vectors indexed row * kColumns
 * + column, which Build sizes, so it must run before any look-up. Every accessor tests Contains
 * first, so a cell outside the grid reads as false or none, and writes to it are dropped.
 */
#include "controls/CalendarGrid.h"

#include <algorithm>
#include <climits>

namespace controls {

namespace {

// Years and days that the date fields can hold; a calendar never comes near them.
int FieldValue(int64_t value) {
    // Half the int range, so a clamped value still leaves room for the day offsets added to it
    // here.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

platform::Date CalendarGrid::WithDayOfMonth(const platform::Date& date, int64_t day) {
    platform::Date moved = date;
    moved.SetDay(FieldValue(day));
    return moved;
}

void CalendarGrid::Build(int64_t month, int64_t year, const platform::Date& now,
                         const std::function<bool(const platform::Date&)>& isSelected) {
    platform::Date first = now;
    // The day is set to 1 both before and after the year and month change, so the day carried over
    // from now plays no part in the month chosen.
    first.SetDay(1);
    first.SetYear(FieldValue(year));
    first.SetMonth(FieldValue(month));
    first.SetDay(1);
    // Steps back DayOfWeek() - 1 days from the first: a first with DayOfWeek 4 passes day -2.
    const platform::Date start = WithDayOfMonth(first, 1 - (first.DayOfWeek() - 1));
    const platform::Date fiveWeeksOn = WithDayOfMonth(start, start.Day() + 35);
    // A sixth row is needed only when the date 35 days after the start, where that row would
    // begin, still falls in the month.
    mRows = fiveWeeksOn.Month() == month ? 6 : 5;

    const size_t cells = static_cast<size_t>(mRows * kColumns);
    mDates.assign(cells, platform::Date());
    mSelected.assign(cells, false);
    // Resized, not assigned: on a rebuild of the same size the highlights stay, and only cells a
    // sixth row adds start false.
    mHighlighted.resize(cells, false);

    platform::Date running = start;
    for (size_t i = 0; i < cells; ++i) {
        mDates[i] = running;
        mSelected[i] = isSelected(running);
        running = WithDayOfMonth(running, running.Day() + 1);
    }
}

bool CalendarGrid::Contains(int64_t row, int64_t column) const {
    return row >= 0 && row < mRows && column >= 0 && column < kColumns;
}

size_t CalendarGrid::Index(int64_t row, int64_t column) const {
    return static_cast<size_t>(row * kColumns + column);
}

std::optional<platform::Date> CalendarGrid::DateAt(int64_t row, int64_t column) const {
    if (!Contains(row, column)) {
        return std::nullopt;
    }
    return mDates[Index(row, column)];
}

std::optional<CalendarGrid::Cell> CalendarGrid::FindDay(const platform::Date& date) const {
    for (size_t i = 0; i < mDates.size(); ++i) {
        const platform::Date& cell = mDates[i];
        // Matches on day, month and year alone, returning the first such cell.
        if (cell.Day() == date.Day() && cell.Month() == date.Month() &&
            cell.Year() == date.Year()) {
            const auto index = static_cast<int64_t>(i);
            return Cell{index / kColumns, index % kColumns};
        }
    }
    return std::nullopt;
}

bool CalendarGrid::Selected(int64_t row, int64_t column) const {
    return Contains(row, column) && mSelected[Index(row, column)];
}

void CalendarGrid::Selected(int64_t row, int64_t column, bool selected) {
    if (Contains(row, column)) {
        mSelected[Index(row, column)] = selected;
    }
}

bool CalendarGrid::Highlighted(int64_t row, int64_t column) const {
    return Contains(row, column) && mHighlighted[Index(row, column)];
}

void CalendarGrid::Highlighted(int64_t row, int64_t column, bool highlighted) {
    if (Contains(row, column)) {
        mHighlighted[Index(row, column)] = highlighted;
    }
}

void CalendarGrid::ClearHighlights() {
    std::fill(mHighlighted.begin(), mHighlighted.end(), false);
}

void CalendarGrid::HighlightRun(Cell cell, int64_t count) {
    ClearHighlights();
    if (!Contains(cell.Row, cell.Column)) {
        return;
    }
    const size_t first = Index(cell.Row, cell.Column);
    // Cells from first to the grid's end; with 42 cells, first 40 and count 5, only 2 are lit.
    const size_t remaining = mHighlighted.size() - first;
    // A count below 1 still lights the cell itself.
    const size_t length = static_cast<size_t>(std::max<int64_t>(1, count));
    std::fill_n(mHighlighted.begin() + static_cast<std::ptrdiff_t>(first),
                std::min(length, remaining), true);
}

void CalendarGrid::HighlightBetween(Cell from, Cell to) {
    const bool fromInGrid = Contains(from.Row, from.Column);
    const bool toInGrid = Contains(to.Row, to.Column);
    ClearHighlights();
    if (!fromInGrid && !toInGrid) {
        return;
    }
    size_t first = mHighlighted.size();
    size_t last = mHighlighted.size() - 1;
    if (fromInGrid && toInGrid) {
        first = std::min(Index(from.Row, from.Column), Index(to.Row, to.Column));
        last = std::max(Index(from.Row, from.Column), Index(to.Row, to.Column));
    } else {
        first = fromInGrid ? Index(from.Row, from.Column) : Index(to.Row, to.Column);
    }
    std::fill(mHighlighted.begin() + static_cast<std::ptrdiff_t>(first),
              mHighlighted.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
}

}  // namespace controls
