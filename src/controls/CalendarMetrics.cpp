/*
 * Lays out a painted calendar and answers its hit tests. Compute stores the two bar heights and
 * works out the cell width, height and margin. The Within tests and CellAt read only those stored
 * values, so they follow the sizes of the last Compute. Truncate is the one step that turns every
 * float result into an integer.
 */
#include "controls/CalendarMetrics.h"

#include <algorithm>
#include <cmath>

namespace controls {

int64_t CalendarMetrics::Truncate(double value) {
    // Far beyond any pixel or date field, and exactly representable as a double.
    constexpr double kLimit = 1e15;
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping comes before the cast, so even an infinite value gives a defined result. Truncation
    // goes toward zero: 2.9 gives 2, -2.9 gives -2, and 1e300 gives 1e15.
    return static_cast<int64_t>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

void CalendarMetrics::Compute(int64_t width, int64_t height, int64_t titleHeight,
                              int64_t dayBarHeight, int64_t rows) {
    mTitleHeight = titleHeight;
    mDayBarHeight = dayBarHeight;
    // Worked: width 210, height 200, both bars 20 and 6 rows give a cell width of 30 and a cell
    // height of 160 / 6 = 26.67, cut to 26. The margin is then max(30, 26) / 7 = 4. When the bars
    // leave no room, the cell height is 0 or negative and CellAt finds no cell.
    mCellWidth = Truncate(static_cast<double>(width) / kColumns);
    mCellHeight = rows > 0 ? Truncate(static_cast<double>(height - titleHeight - dayBarHeight) /
                                      static_cast<double>(rows))
                           : 0;
    mCellMargin = std::max(mCellWidth, mCellHeight) / kColumns;
}

bool CalendarMetrics::WithinTitle(int64_t y) const {
    return y < mTitleHeight;
}

bool CalendarMetrics::WithinNavigation(int64_t x, int64_t y, int64_t width) const {
    return y < mTitleHeight && (x < mTitleHeight || x > width - mTitleHeight);
}

bool CalendarMetrics::WithinDayBar(int64_t y) const {
    return mTitleHeight < y && y < mTitleHeight + mDayBarHeight;
}

bool CalendarMetrics::WithinCells(int64_t y) const {
    return y > mTitleHeight + mDayBarHeight;
}

CalendarMetrics::Cell CalendarMetrics::CellAt(int64_t x, int64_t y, int64_t rows) const {
    if (!WithinCells(y) || mCellWidth < 1 || mCellHeight < 1) {
        return {};
    }
    // The + 1 moves each boundary left by a pixel. With cells 30 wide, x = 29 gives 30 / 30 = 1,
    // so the point falls in column 1, not column 0.
    const int64_t column = Truncate(static_cast<double>(x + 1) / static_cast<double>(mCellWidth));
    const int64_t row = Truncate(static_cast<double>(y - mTitleHeight - mDayBarHeight + 1) /
                                 static_cast<double>(mCellHeight));
    if (row < 0 || row >= rows || column < 0 || column >= kColumns) {
        return {};
    }
    return {row, column};
}

}  // namespace controls
