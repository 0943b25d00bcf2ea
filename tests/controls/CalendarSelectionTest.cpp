/*
 * Tests the selection store and the calendar's model without any pointer input. CalendarSelection
 * keeps one entry per calendar day, keyed by the day's short date and held in the order of adding;
 * adding another time on a day already selected replaces that entry's date where it stands.
 * CalendarModelTest sets the shared manual clock to 9 December 2026 14:05, gives the control
 * bounds and opens it, then checks the opening month, the mapping from cells to dates after
 * createCellArray, selection copies, ranges, how months outside 1 to 12 carry into the year,
 * labels and which events count as implemented. Its destructor puts the clock back to a fixed
 * time, so later tests see a known now.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controls/CalendarSelection.h"
#include "controls/RVCalendarControl.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"
#include "platform/values/RuntimeException.h"

namespace {

using controls::CalendarSelection;
using controls::RVCalendarControl;
using platform::Date;

// Cuts each entry to its date to the minute, the first 16 characters of SQLDateTime, e.g.
// "2026-03-10 17:00".
std::vector<std::string> Days(const std::vector<CalendarSelection::Entry>& entries) {
    std::vector<std::string> days;
    for (const auto& [key, date] : entries) {
        days.push_back(date.SQLDateTime().substr(0, 16));
    }
    return days;
}

// A dynamic_cast to a reference throws std::bad_cast unless the current clock is a ManualClock.
platform::ManualClock& Clock() {
    return dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
}

TEST(CalendarSelectionTest, ADayIsSelectedOnceAndKeepsTheDateSelectedLast) {
    CalendarSelection selection;
    selection.Add(Date::FromFields(2026, 3, 10, 9, 0));
    selection.Add(Date::FromFields(2026, 3, 2, 8, 0));
    // Same day as the first add: the count stays 2, and the entry, still first, now holds 17:00.
    selection.Add(Date::FromFields(2026, 3, 10, 17, 0));
    EXPECT_EQ(selection.Count(), 2);
    EXPECT_EQ(Days(selection.Entries()),
              (std::vector<std::string>{"2026-03-10 17:00", "2026-03-02 08:00"}));
    // Found compares days only, so 23:59 on the 10th matches.
    EXPECT_TRUE(selection.Found(Date::FromFields(2026, 3, 10, 23, 59)));
    EXPECT_EQ(selection.Entries().front().first, Date::FromFields(2026, 3, 10).ShortDate());

    selection.Remove(Date::FromFields(2026, 3, 11));  // not selected: nothing changes
    EXPECT_EQ(selection.Count(), 2);
    // Removal also matches by day, whatever the time.
    selection.Remove(Date::FromFields(2026, 3, 10, 1, 0));
    EXPECT_EQ(Days(selection.Entries()), (std::vector<std::string>{"2026-03-02 08:00"}));
    selection.Clear();
    EXPECT_EQ(selection.Count(), 0);
    // On an empty selection Earliest yields nothing.
    EXPECT_FALSE(selection.Earliest());
}

TEST(CalendarSelectionTest, TheRunStartsAtTheEarliestSelectedDate) {
    struct Case {
        std::vector<Date> Selected;
        const char* Earliest;
    };
    // The order of adding does not matter; the third case shows that a time late on 31 December
    // still ranks before 1 January of the next year.
    const Case cases[] = {
        {{Date::FromFields(2026, 5, 12), Date::FromFields(2026, 5, 3)}, "2026-05-03"},
        {{Date::FromFields(2026, 5, 3), Date::FromFields(2026, 5, 12)}, "2026-05-03"},
        {{Date::FromFields(2027, 1, 1), Date::FromFields(2026, 12, 31, 23, 59)}, "2026-12-31"},
        {{Date::FromFields(1999, 1, 1)}, "1999-01-01"},
    };
    for (const Case& c : cases) {
        CalendarSelection selection;
        for (const Date& date : c.Selected) {
            selection.Add(date);
        }
        ASSERT_TRUE(selection.Earliest());
        EXPECT_EQ(selection.Earliest()->SQLDate(), c.Earliest);
    }
}

class CalendarModelTest : public ::testing::Test {
protected:
    CalendarModelTest() {
        // Now is set before Event_Open, and cell dates and the empty-selection run date take this
        // time.
        Clock().SetNow(Date::FromFields(2026, 12, 9, 14, 5));
        mCalendar.Bounds(0, 0, 180, 212);
        mCalendar.Event_Open();
    }
    ~CalendarModelTest() override { Clock().SetNow(Date::FromFields(2026, 1, 1, 12, 0)); }

    RVCalendarControl mCalendar;
};

TEST_F(CalendarModelTest, OpensOnJanuary2003WithNothingSelected) {
    EXPECT_EQ(mCalendar.GetMonth(), 1);
    EXPECT_EQ(mCalendar.GetYear(), 2003);
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), 0);
    // With nothing selected, the run date falls back to the clock's now.
    EXPECT_EQ(mCalendar.GetSelectionRunDate(), Clock().Now());
    EXPECT_EQ(mCalendar.FindCellForDate(Date::FromFields(2003, 1, 1)), "");  // not painted yet
    // Before a grid is built no key names a cell, so FindDateForCell throws.
    EXPECT_THROW(mCalendar.FindDateForCell("0,0"), platform::OutOfBoundsException);
}

TEST_F(CalendarModelTest, CellsMapToDatesAndBackAfterAGridBuild) {
    mCalendar.ShowMonth(12, 2026);
    // createCellArray builds the grid without painting.
    mCalendar.createCellArray();
    // December 2026 starts on a Tuesday, so the 1st is in column 2 of row 0.
    EXPECT_EQ(mCalendar.FindCellForDate(Date::FromFields(2026, 12, 1)), "0,2");
    EXPECT_EQ(mCalendar.FindCellForDate(Date::FromFields(2027, 1, 2, 8, 0)), "4,6");
    // The five-row grid ends on 2 January 2027, so the 3rd has no cell and gives an empty key.
    EXPECT_EQ(mCalendar.FindCellForDate(Date::FromFields(2027, 1, 3)), "");
    const Date start = mCalendar.FindDateForCell("0,0");
    // Cell dates carry the clock's time of day, 14:05.
    EXPECT_EQ(start.SQLDateTime(), "2026-11-29 14:05:00");
    for (const char* key : {"0,0", "2,3", "4,6"}) {
        EXPECT_EQ(mCalendar.FindCellForDate(mCalendar.FindDateForCell(key)), key);
    }
    // Row 5, column 7 and negative keys fall outside the five-by-seven grid.
    EXPECT_THROW(mCalendar.FindDateForCell("5,0"), platform::OutOfBoundsException);
    EXPECT_THROW(mCalendar.FindDateForCell("0,7"), platform::OutOfBoundsException);
    EXPECT_THROW(mCalendar.FindDateForCell("-1,-1"), platform::OutOfBoundsException);
}

TEST_F(CalendarModelTest, SelectionOperationsWorkOnDaysAndGiveCopies) {
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 5, 12, 9, 0));
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 5, 3, 9, 0));
    EXPECT_TRUE(mCalendar.SelectedDatesFound(Date::FromFields(2026, 5, 3, 22, 0)));
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), 2);

    // The run date comes back by value, so changing it leaves the control's own date as it was.
    Date run = mCalendar.GetSelectionRunDate();
    EXPECT_EQ(run.SQLDate(), "2026-05-03");
    run.SetDay(20);  // the caller's own date
    EXPECT_EQ(mCalendar.GetSelectionRunDate().SQLDate(), "2026-05-03");

    auto copy = mCalendar.SelectedDatesCopy();
    ASSERT_EQ(copy.size(), 2U);
    // Changing the copy's first date leaves the control's entries unchanged.
    copy.front().second.SetDay(1);
    EXPECT_EQ(Days(mCalendar.SelectedDatesCopy()),
              (std::vector<std::string>{"2026-05-12 09:00", "2026-05-03 09:00"}));

    // Removing any time on the 12th drops it; the list then adds 1 June and re-adds the 3rd, which
    // leaves two days.
    mCalendar.SelectedDatesRemove(Date::FromFields(2026, 5, 12, 23, 0));
    mCalendar.SelectedDatesAddList({Date::FromFields(2026, 6, 1), Date::FromFields(2026, 5, 3)});
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), 2);

    // Opening again empties the selection and the marks.
    mCalendar.Event_Open();
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), 0);
}

TEST_F(CalendarModelTest, ARangeOfDaysJoinsTheSelectionAndShowsItsMonth) {
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 1, 5));
    // Four days from 27 February keep the 10:30 time and cross into March, because 2026 is no leap
    // year; the control shows February, and 5 January stays selected.
    mCalendar.highlightRange(Date::FromFields(2026, 2, 27, 10, 30), 4);
    EXPECT_EQ(mCalendar.GetMonth(), 2);
    EXPECT_EQ(mCalendar.GetYear(), 2026);
    EXPECT_EQ(Days(mCalendar.SelectedDatesCopy()),
              (std::vector<std::string>{"2026-01-05 00:00", "2026-02-27 10:30", "2026-02-28 10:30",
                                        "2026-03-01 10:30", "2026-03-02 10:30"}));
    // Zero and negative counts add nothing.
    mCalendar.highlightRange(Date::FromFields(2026, 2, 27), 0);
    mCalendar.highlightRange(Date::FromFields(2026, 2, 27), -5);
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), 5);
    // An endless count is cut to a long but finite range.
    mCalendar.highlightRange(Date::FromFields(2026, 1, 1), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(mCalendar.GetSelectionRunLength(), RVCalendarControl::kMaxRangeDays);
}

TEST_F(CalendarModelTest, ShowMonthKeepsMonthsWithinTheYear) {
    struct Case {
        int64_t Month;
        int64_t Year;
        int64_t ShownMonth;
        int64_t ShownYear;
    };
    // Months outside 1 to 12 carry into the year: -12/2027 gives 2027 * 12 + (-12 - 1) = 24311
    // months, that is 2025 years and 11 months, so December 2025.
    const Case cases[] = {
        {2, 2026, 2, 2026},   {12, 2026, 12, 2026},  {13, 2026, 1, 2027}, {0, 2027, 12, 2026},
        {-11, 2027, 1, 2026}, {-12, 2027, 12, 2025}, {25, 2026, 1, 2028},
    };
    for (const Case& c : cases) {
        mCalendar.ShowMonth(c.Month, c.Year);
        EXPECT_EQ(mCalendar.GetMonth(), c.ShownMonth) << c.Month << "/" << c.Year;
        EXPECT_EQ(mCalendar.GetYear(), c.ShownYear) << c.Month << "/" << c.Year;
    }
}

TEST_F(CalendarModelTest, LabelsAreFixedEnglishNames) {
    // Index 1 is Sunday through index 7 Saturday; 0 and 8 fall outside and give empty labels.
    const std::vector<std::string> days = {"",         "Sunday", "Monday",   "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday", ""};
    for (int64_t day = 0; day <= 8; ++day) {
        EXPECT_EQ(mCalendar.getLabelForDayOfWeek(day), days[static_cast<size_t>(day)]);
    }
    EXPECT_EQ(mCalendar.getLabelForMonth(1), "January");
    EXPECT_EQ(mCalendar.getLabelForMonth(9), "September");
    EXPECT_EQ(mCalendar.getLabelForMonth(12), "December");
    EXPECT_EQ(mCalendar.getLabelForMonth(0), "");
    EXPECT_EQ(mCalendar.getLabelForMonth(13), "");
}

TEST_F(CalendarModelTest, OnlyHandledEventsAreImplemented) {
    // An event counts as implemented only once a handler is assigned; Open, ShortcutMenuClick and
    // Paint have none here.
    EXPECT_FALSE(mCalendar.IsEventImplemented("Changed"));
    mCalendar.Changed = [] {};
    mCalendar.MonthChanged = [] {};
    EXPECT_TRUE(mCalendar.IsEventImplemented("Changed"));
    EXPECT_TRUE(mCalendar.IsEventImplemented("MonthChanged"));
    EXPECT_FALSE(mCalendar.IsEventImplemented("Open"));
    EXPECT_FALSE(mCalendar.IsEventImplemented("ShortcutMenuClick"));
    EXPECT_FALSE(mCalendar.IsEventImplemented("Paint"));
}

}  // namespace
