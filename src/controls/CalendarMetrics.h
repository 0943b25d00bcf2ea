#pragma once

#include <cstdint>

namespace controls {

// The sizes that a calendar paint works out (bar heights, cell size and margin), kept for the
// hit tests until the next paint, and the hit tests themselves. Before the first paint every size
// is 0 and no point is on a cell.
class CalendarMetrics {
public:
    static constexpr int64_t kColumns = 7;

    // A floating-point pixel value truncated toward zero; NaN gives 0 and values beyond the
    // range of pixels are clamped, so no conversion is ever undefined.
    static int64_t Truncate(double value);

    // Cell sizes for a control of width x height whose grid has `rows` rows.
    void Compute(int64_t width, int64_t height, int64_t titleHeight, int64_t dayBarHeight,
                 int64_t rows);

    int64_t TitleHeight() const { return mTitleHeight; }
    int64_t DayBarHeight() const { return mDayBarHeight; }
    int64_t CellWidth() const { return mCellWidth; }
    int64_t CellHeight() const { return mCellHeight; }
    int64_t CellMargin() const { return mCellMargin; }

    // The regions; the lines y = title height and y = title + day bar height belong to none.
    bool WithinTitle(int64_t y) const;
    // The two title-height squares at the ends of the title bar of a control `width` wide.
    bool WithinNavigation(int64_t x, int64_t y, int64_t width) const;
    bool WithinDayBar(int64_t y) const;
    bool WithinCells(int64_t y) const;

    struct Cell {
        int64_t Row = -1;
        int64_t Column = -1;
    };
    // The cell under a point of the cells area of a grid of `rows` rows. The last pixel column
    // and row of a cell already count to the next one. {-1, -1} when no cell is there, also when
    // the cells are less than a pixel wide or high.
    Cell CellAt(int64_t x, int64_t y, int64_t rows) const;

private:
    int64_t mTitleHeight = 0;
    int64_t mDayBarHeight = 0;
    int64_t mCellWidth = 0;
    int64_t mCellHeight = 0;
    int64_t mCellMargin = 0;
};

}  // namespace controls
