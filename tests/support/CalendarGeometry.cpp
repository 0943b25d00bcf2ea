/*
 * Measures a calendar's title bar, day bar and cells by walking down its left edge through its hit
 * tests. Cell centres and each cell's inner square are then derived from those sizes.
 */
#include "support/CalendarGeometry.h"

#include <algorithm>

#include "controls/RVCalendarControl.h"

namespace calendar_testing {

CalendarGeometry CalendarGeometry::Probe(const controls::RVCalendarControl& calendar) {
    CalendarGeometry geometry;
    int64_t y = 0;
    // Each loop resumes where the last stopped: first the title rows, then the rows before the
    // first cell, then the rows of row 0.
    while (y < calendar.Height() && calendar.isPointWithinTitle(0, y)) {
        ++y;
    }
    geometry.TitleHeight = y;
    while (y < calendar.Height() && !calendar.isPointWithinCells(0, y)) {
        ++y;
    }
    geometry.DayBarHeight = y - 1 - geometry.TitleHeight;
    // Seven columns share the width, so a width of 300 gives cells 42 wide.
    geometry.CellWidth = calendar.Width() / 7;
    while (y < calendar.Height() && calendar.GetRow(calendar.FindCellAtPoint(0, y)) < 1) {
        ++y;
    }
    geometry.CellHeight = y - geometry.TitleHeight - geometry.DayBarHeight + 1;
    // A seventh of the larger side, so cells 42 by 30 give a margin of 6.
    geometry.Margin = std::max(geometry.CellWidth, geometry.CellHeight) / 7;
    return geometry;
}

int CalendarGeometry::CentreX(int64_t column) const {
    return static_cast<int>(column * CellWidth + CellWidth / 2);
}

int CalendarGeometry::CentreY(int64_t row) const {
    return static_cast<int>(TitleHeight + DayBarHeight + row * CellHeight + CellHeight / 2);
}

int64_t CalendarGeometry::SquareLeft(int64_t column) const {
    return column * CellWidth + Margin;
}

int64_t CalendarGeometry::SquareTop(int64_t row) const {
    return row * CellHeight + TitleHeight + DayBarHeight + Margin;
}

int64_t CalendarGeometry::SquareSide() const {
    return std::max(CellWidth - 2 * Margin - 2, CellHeight - 2 * Margin - 2);
}

}  // namespace calendar_testing
