#pragma once

#include <cstdint>

namespace controls {
class RVCalendarControl;
}

namespace calendar_testing {

// The sizes of a calendar's last paint, read back through its hit tests, and the places that
// follow from them.
struct CalendarGeometry {
    int64_t TitleHeight = 0;
    int64_t DayBarHeight = 0;
    int64_t CellWidth = 0;
    int64_t CellHeight = 0;
    int64_t Margin = 0;

    static CalendarGeometry Probe(const controls::RVCalendarControl& calendar);

    // A point well inside the cell.
    int CentreX(int64_t column) const;
    int CentreY(int64_t row) const;
    // The top left corner of the cell's square and the square's side.
    int64_t SquareLeft(int64_t column) const;
    int64_t SquareTop(int64_t row) const;
    int64_t SquareSide() const;
};

}  // namespace calendar_testing
