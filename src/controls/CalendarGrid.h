#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/values/Date.h"

namespace controls {

// The cells of a month calendar: 5 or 6 weeks from the Sunday on or before the 1st, 7 columns
// from Sunday, each with its date, a selected flag and a highlight flag. Cells are visited in
// row-major order. Every access outside the grid is answered as "no cell": reads give false or
// nothing, writes are ignored.
class CalendarGrid {
public:
    static constexpr int64_t kColumns = 7;

    struct Cell {
        int64_t Row = -1;
        int64_t Column = -1;
    };

    // date with its day of the month set to day, moving into the neighbouring months and years as
    // needed (day 0 is the last day of the month before) and keeping the clock time.
    static platform::Date WithDayOfMonth(const platform::Date& date, int64_t day);

    // Rebuilds the grid for month and year, every date at the clock time of now. Highlight flags
    // of cells that exist before and after stay; selected flags come from isSelected.
    void Build(int64_t month, int64_t year, const platform::Date& now,
               const std::function<bool(const platform::Date&)>& isSelected);

    // 0 before the first build.
    int64_t RowCount() const { return mRows; }
    bool Contains(int64_t row, int64_t column) const;

    std::optional<platform::Date> DateAt(int64_t row, int64_t column) const;
    // The first cell whose date has the day, month and year of date.
    std::optional<Cell> FindDay(const platform::Date& date) const;

    bool Selected(int64_t row, int64_t column) const;
    void Selected(int64_t row, int64_t column, bool selected);
    bool Highlighted(int64_t row, int64_t column) const;
    void Highlighted(int64_t row, int64_t column, bool highlighted);

    void ClearHighlights();
    // Highlights only the run of max(1, count) cells from cell on, ending early at the last
    // cell; nothing when cell is outside the grid.
    void HighlightRun(Cell cell, int64_t count);
    // Highlights only the cells from whichever of the two comes first to the other. When only one
    // of them is in the grid, from that one to the last cell; when neither is, nothing.
    void HighlightBetween(Cell from, Cell to);

private:
    size_t Index(int64_t row, int64_t column) const;

    int64_t mRows = 0;
    std::vector<platform::Date> mDates;
    std::vector<bool> mSelected;
    std::vector<bool> mHighlighted;
};

}  // namespace controls
