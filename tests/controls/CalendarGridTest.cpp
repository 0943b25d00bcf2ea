/*
 * Tests the pieces the calendar control builds on, without painting. CalendarGrid is built from a
 * month, a clock time and a selection predicate, and then answers dates, found days, and selected
 * and highlighted flags by row and column. CalendarCellKey turns a row and column into
 * "row,column" text and parses it back. CalendarMetrics computes cell sizes from the control's
 * size, bar heights and row count, and maps points to cells and bars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/CalendarCellKey.h"
#include "controls/CalendarGrid.h"
#include "controls/CalendarMetrics.h"
#include "platform/values/Date.h"

namespace {

using controls::CalendarCellKey;
using controls::CalendarGrid;
using controls::CalendarMetrics;
using platform::Date;

// A selection predicate that selects nothing, for builds where selection does not matter.
const auto kNothingSelected = [](const Date&) { return false; };

// Prints a cell's date as its SQL date, or "none" when DateAt has no cell there.
std::string Sql(const std::optional<Date>& date) {
    return date ? date->SQLDate() : "none";
}

// Which cells are highlighted, one text per row: "0001110".
std::vector<std::string> HighlightRows(const CalendarGrid& grid) {
    // Walks RowCount rows of seven columns, so the number of strings shows the grid's row count.
    std::vector<std::string> rows;
    for (int64_t row = 0; row < grid.RowCount(); ++row) {
        std::string flags;
        for (int64_t column = 0; column < 7; ++column) {
            flags += grid.Highlighted(row, column) ? '1' : '0';
        }
        rows.push_back(flags);
    }
    return rows;
}

struct MonthCase {
    int Month;
    int Year;
    int64_t Rows;
    const char* First;
    const char* Last;
};

TEST(CalendarGridTest, MonthsGetFiveOrSixWeeksFromTheSundayOnOrBeforeTheFirst) {
    // Each case gives the row count and the first and last shown day. For example, 1 January 2003
    // is a Wednesday, so the grid starts on Sunday 29 December and its five rows end on 1
    // February.
    const MonthCase cases[] = {
        {1, 2003, 5, "2002-12-29", "2003-02-01"},   // the month a calendar opens on
        {2, 2015, 5, "2015-02-01", "2015-03-07"},   // 28 days from a Sunday: never 4 rows
        {3, 2020, 5, "2020-03-01", "2020-04-04"},   // 31 days from a Sunday
        {9, 2018, 6, "2018-08-26", "2018-10-06"},   // 30 days from a Saturday
        {3, 2019, 6, "2019-02-24", "2019-04-06"},   // 31 days from a Friday
        {12, 2026, 5, "2026-11-29", "2027-01-02"},  // across the year end
        {1, 2027, 6, "2026-12-27", "2027-02-06"},
        {2, 2024, 5, "2024-01-28", "2024-03-02"},  // leap February
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Month) + "/" + std::to_string(c.Year));
        CalendarGrid grid;
        // The build date's clock time, 14:05, becomes the time of every cell; its own day does not
        // choose the month.
        grid.Build(c.Month, c.Year, Date::FromFields(2026, 5, 5, 14, 5), kNothingSelected);
        ASSERT_EQ(grid.RowCount(), c.Rows);
        EXPECT_EQ(Sql(grid.DateAt(0, 0)), c.First);
        // DayOfWeek 1 is the Sunday that starts every grid.
        EXPECT_EQ(grid.DateAt(0, 0)->DayOfWeek(), 1);
        EXPECT_EQ(Sql(grid.DateAt(c.Rows - 1, 6)), c.Last);
        // Row RowCount lies outside the grid, so DateAt gives no date.
        EXPECT_EQ(Sql(grid.DateAt(c.Rows, 0)), "none");
        // Every cell is the day after the one before it, at the clock time of the build.
        for (int64_t i = 1; i < c.Rows * 7; ++i) {
            const Date before = *grid.DateAt((i - 1) / 7, (i - 1) % 7);
            const Date cell = *grid.DateAt(i / 7, i % 7);
            // Neighbouring cells are exactly 86400 seconds apart, even across month and year ends.
            ASSERT_EQ(cell.TotalSeconds() - before.TotalSeconds(), 86400) << i;
            ASSERT_EQ(cell.Hour() * 60 + cell.Minute(), 14 * 60 + 5) << i;
        }
    }
}

TEST(CalendarGridTest, TheShownMonthDoesNotDependOnTodaysDayOfTheMonth) {
    // Setting February on the 31st of January would otherwise overflow into March.
    CalendarGrid grid;
    // Showing February with 31 January as today must still start at 1 February, a Sunday in 2026.
    // A today of 29 February with February 2025, which has no 29th, puts 1 February in column 6.
    grid.Build(2, 2026, Date::FromFields(2026, 1, 31, 9, 30), kNothingSelected);
    EXPECT_EQ(Sql(grid.DateAt(0, 0)), "2026-02-01");
    grid.Build(2, 2025, Date::FromFields(2024, 2, 29, 9, 30), kNothingSelected);
    EXPECT_EQ(Sql(grid.DateAt(0, 6)), "2025-02-01");
}

TEST(CalendarGridTest, DaysOutsideTheMonthMoveIntoTheNeighbouringMonthsKeepingTheTime) {
    struct Case {
        Date Base;
        int64_t Day;
        const char* Expected;
    };
    // Day 0 is the last day of the month before, negative days count back from it, and days past
    // the month's end run on. For example, -6 from March 2026 gives 28 - 6 = 22 February, and 366
    // passes twelve months totalling 365 days to reach 1 March 2027.
    const Case cases[] = {
        {Date::FromFields(2026, 3, 15, 14, 5), 0, "2026-02-28"},
        {Date::FromFields(2024, 3, 15, 14, 5), 0, "2024-02-29"},
        {Date::FromFields(2026, 1, 15, 14, 5), 0, "2025-12-31"},
        {Date::FromFields(2026, 1, 15, 14, 5), 32, "2026-02-01"},
        {Date::FromFields(2026, 12, 15, 14, 5), 32, "2027-01-01"},
        {Date::FromFields(2026, 4, 15, 14, 5), 31, "2026-05-01"},
        {Date::FromFields(2026, 3, 15, 14, 5), -6, "2026-02-22"},
        {Date::FromFields(2026, 3, 15, 14, 5), 366, "2027-03-01"},
    };
    for (const Case& c : cases) {
        const Date moved = CalendarGrid::WithDayOfMonth(c.Base, c.Day);
        EXPECT_EQ(moved.SQLDate(), c.Expected) << c.Base.SQLDate() << " day " << c.Day;
        EXPECT_EQ(moved.Hour(), 14);
        EXPECT_EQ(moved.Minute(), 5);
    }
}

TEST(CalendarGridTest, FindDayComparesTheDayNotTheTime) {
    CalendarGrid grid;
    // Before any build, FindDay finds nothing.
    EXPECT_FALSE(grid.FindDay(Date::FromFields(2026, 12, 1)));  // before the first build
    grid.Build(12, 2026, Date::FromFields(2026, 5, 5, 14, 5), kNothingSelected);
    const auto first = grid.FindDay(Date::FromFields(2026, 12, 1, 23, 59));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Row, 0);
    EXPECT_EQ(first->Column, 2);  // a Tuesday
    const auto nextYear = grid.FindDay(Date::FromFields(2027, 1, 2));
    ASSERT_TRUE(nextYear);
    // 2 January 2027 is the last cell, row 4 column 6, of December's five-row grid, and 3 January
    // lies past it.
    EXPECT_EQ(nextYear->Row, 4);
    EXPECT_EQ(nextYear->Column, 6);
    EXPECT_FALSE(grid.FindDay(Date::FromFields(2027, 1, 3)));
    EXPECT_FALSE(grid.FindDay(Date::FromFields(2025, 12, 1)));  // same day and month, other year
}

TEST(CalendarGridTest, SelectedFlagsComeFromTheSelectionAtTheBuild) {
    CalendarGrid grid;
    // The predicate is asked for each cell during Build. March 2026 starts on a Sunday, so 10
    // March is cell 9 (row 1, column 2) and 1 April is cell 31 (row 4, column 3).
    grid.Build(3, 2026, Date::FromFields(2026, 5, 5, 14, 5),
               [](const Date& d) { return d.Day() == 10 || d.Month() == 4; });
    EXPECT_TRUE(grid.Selected(1, 2));  // 10 March
    EXPECT_FALSE(grid.Selected(1, 3));
    EXPECT_TRUE(grid.Selected(4, 3));    // 1 April
    EXPECT_FALSE(grid.Selected(-1, 0));  // no cell
    grid.Selected(7, 0, true);           // no cell: ignored
    EXPECT_FALSE(grid.Selected(7, 0));
}

TEST(CalendarGridTest, HighlightsSurviveARebuildWhereTheCellStillExists) {
    CalendarGrid grid;
    const Date now = Date::FromFields(2026, 5, 5, 14, 5);
    grid.Build(8, 2026, now, kNothingSelected);  // 6 rows
    // Row 5 exists in August's six-row grid but not in March's five. A flag in a dropped row is
    // lost and not restored when the row returns, while row 1, column 1 keeps its flag.
    grid.Highlighted(1, 1, true);
    grid.Highlighted(5, 6, true);
    grid.Build(3, 2026, now, kNothingSelected);  // 5 rows
    EXPECT_TRUE(grid.Highlighted(1, 1));
    EXPECT_FALSE(grid.Highlighted(5, 6));
    grid.Build(8, 2026, now, kNothingSelected);  // the sixth row comes back unhighlighted
    EXPECT_FALSE(grid.Highlighted(5, 6));
}

TEST(CalendarGridTest, RunsAndRangesOfHighlightedCells) {
    CalendarGrid grid;
    grid.Build(3, 2026, Date::FromFields(2026, 5, 5, 14, 5), kNothingSelected);  // 5 rows
    using Rows = std::vector<std::string>;

    // Each HighlightRun clears earlier highlights and counts cells row by row across row ends. A
    // count of 0 still highlights the start cell, the run stops at the last cell, the largest
    // int64 count does not wrap, and a start outside the grid leaves nothing highlighted.
    grid.HighlightRun({0, 6}, 3);  // a Saturday and the next row's Sunday and Monday
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000001", "1100000", "0000000", "0000000", "0000000"}));
    grid.HighlightRun({2, 2}, 0);  // at least one cell
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0010000", "0000000", "0000000"}));
    grid.HighlightRun({4, 6}, 3);  // ends at the last cell
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "0000000", "0000001"}));
    grid.HighlightRun({3, 0}, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "1111111", "1111111"}));
    grid.HighlightRun({-1, -1}, 3);
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "0000000", "0000000"}));

    // HighlightBetween includes both ends in either order; here they are row-major cells 2 * 7 + 5
    // = 19 and 1 * 7 + 3 = 10. An end beyond the grid stops at the last cell, and a start outside
    // it clears everything.
    grid.HighlightBetween({2, 5}, {1, 3});  // backwards across a row end
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0001111", "1111110", "0000000", "0000000"}));
    grid.HighlightBetween({3, 3}, {3, 3});
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "0001000", "0000000"}));
    grid.HighlightBetween({3, 3}, {9, 1});  // an end beyond the grid: up to the last cell
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "0001111", "1111111"}));
    grid.HighlightBetween({-1, -1}, {6, 0});
    EXPECT_EQ(HighlightRows(grid), (Rows{"0000000", "0000000", "0000000", "0000000", "0000000"}));

    // A grid that was never built has no cells, so every call is ignored and reads give false.
    CalendarGrid empty;
    empty.HighlightRun({0, 0}, 3);
    empty.HighlightBetween({0, 0}, {1, 1});
    empty.Highlighted(0, 0, true);
    EXPECT_FALSE(empty.Highlighted(0, 0));
}

TEST(CalendarCellKeyTest, KeysNameRowAndColumn) {
    EXPECT_EQ(CalendarCellKey::Make(0, 0), "0,0");
    EXPECT_EQ(CalendarCellKey::Make(5, 6), "5,6");
    EXPECT_EQ(CalendarCellKey::Make(-1, -1), CalendarCellKey::kNone);
    struct Case {
        const char* Key;
        int64_t Row;
        int64_t Column;
    };
    // Parsing reads the leading integer of each part. A missing or non-numeric part gives 0,
    // fractions are cut, parts after the second are ignored, and a row too large to read becomes
    // 10^18.
    const Case cases[] = {
        {"3,5", 3, 5},
        {"-1,-1", -1, -1},
        {"7", 7, 0},
        {"", 0, 0},
        {"a,b", 0, 0},
        {"2,4,9", 2, 4},
        {"1.9,2.7", 1, 2},
        {"12,x3", 12, 0},
        {"99999999999999999999999999,1", 1'000'000'000'000'000, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarCellKey::Row(c.Key), c.Row) << c.Key;
        EXPECT_EQ(CalendarCellKey::Column(c.Key), c.Column) << c.Key;
    }
}

TEST(CalendarMetricsTest, TruncationIsNeverUndefined) {
    // Truncation goes toward zero, NaN gives 0, and the infinities give large finite values of
    // their own sign.
    EXPECT_EQ(CalendarMetrics::Truncate(25.7), 25);
    EXPECT_EQ(CalendarMetrics::Truncate(-0.5), 0);
    EXPECT_EQ(CalendarMetrics::Truncate(-1.5), -1);
    EXPECT_EQ(CalendarMetrics::Truncate(std::nan("")), 0);
    EXPECT_GT(CalendarMetrics::Truncate(std::numeric_limits<double>::infinity()), 1'000'000);
    EXPECT_LT(CalendarMetrics::Truncate(-std::numeric_limits<double>::infinity()), -1'000'000);
}

TEST(CalendarMetricsTest, TheMainWindowsCalendarHitsItsCells) {
    CalendarMetrics metrics;
    // With the main window's sizes, 180 / 7 truncates to 25, (212 - 44) / 6 = 28 and 28 / 7 = 4.
    metrics.Compute(180, 212, 22, 22, 6);
    EXPECT_EQ(metrics.CellWidth(), 25);
    EXPECT_EQ(metrics.CellHeight(), 28);
    EXPECT_EQ(metrics.CellMargin(), 4);
    struct Case {
        int64_t X;
        int64_t Y;
        int64_t Row;
        int64_t Column;
    };
    // The cases fix the edges. Columns 0 and 1 split between x 23 and 24, and column 6 ends at
    // 173. y 44 hits no cell while 45 is row 0, and row 5 ends at 210. x down to -5 still hits
    // column 0, but -30 does not.
    const Case cases[] =
        {
            {23, 45, 0, 0},    {24, 45, 0, 1},     {23, 71, 1, 0},
            {10, 44, -1, -1},  {173, 45, 0, 6},    {174, 45, -1, -1},
            {179, 45, -1, -1}, {-5, 45, 0, 0},  // just left of the control still counts to column 0
            {-30, 45, -1, -1}, {-500, 45, -1, -1}, {10, 210, 5, 0},
            {10, 211, -1, -1},
        };
    for (const Case& c : cases) {
        const auto cell = metrics.CellAt(c.X, c.Y, 6);
        EXPECT_EQ(cell.Row, c.Row) << c.X << "," << c.Y;
        EXPECT_EQ(cell.Column, c.Column) << c.X << "," << c.Y;
    }
    // Title and day bar each end one pixel before the next area starts, and y 22 counts as
    // neither.
    EXPECT_TRUE(metrics.WithinTitle(21));
    EXPECT_FALSE(metrics.WithinTitle(22));
    EXPECT_FALSE(metrics.WithinDayBar(22));
    EXPECT_TRUE(metrics.WithinDayBar(43));
    EXPECT_FALSE(metrics.WithinDayBar(44));
    EXPECT_FALSE(metrics.WithinCells(44));
    // Navigation hits need x inside the 22-pixel squares at either end of the 180 width: up to 21,
    // or from 159.
    EXPECT_TRUE(metrics.WithinNavigation(21, 5, 180));
    EXPECT_FALSE(metrics.WithinNavigation(22, 5, 180));
    EXPECT_TRUE(metrics.WithinNavigation(159, 5, 180));
    EXPECT_FALSE(metrics.WithinNavigation(158, 5, 180));
}

TEST(CalendarMetricsTest, NoCellIsHitBeforeThePaintOrInATinyControl) {
    CalendarMetrics unpainted;
    // No cell exists when the metrics were never computed, when cells are 6 / 7 = 0 wide, when the
    // height is below the 44 pixels of both bars, or when there are no rows; CellAt then answers
    // row -1.
    EXPECT_EQ(unpainted.CellAt(10, 10, 5).Row, -1);
    CalendarMetrics narrow;
    narrow.Compute(6, 212, 22, 22, 5);  // cells 0 pixels wide
    EXPECT_EQ(narrow.CellWidth(), 0);
    EXPECT_EQ(narrow.CellAt(0, 100, 5).Row, -1);
    CalendarMetrics flat;
    flat.Compute(180, 30, 22, 22, 5);  // cells of negative height
    EXPECT_LT(flat.CellHeight(), 0);
    EXPECT_EQ(flat.CellAt(10, 50, 5).Row, -1);
    CalendarMetrics noRows;
    noRows.Compute(180, 212, 22, 22, 0);
    EXPECT_EQ(noRows.CellHeight(), 0);
    EXPECT_EQ(noRows.CellAt(10, 50, 0).Row, -1);
}

}  // namespace
