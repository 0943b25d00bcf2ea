/*
 * Drives the calendar control through simulated pointer input in a shown window and checks three
 * things: which cells are drawn highlighted or selected, which days end up selected, and which of
 * its events fire. The fixture hooks Changed, MonthChanged and ShortcutMenuClick so each appends a
 * line of text to mEvents, shows August 2026 and paints once so that CalendarGeometry can probe
 * cell positions. Tests address cells as {row, column} and turn them into pixel centres through
 * that probe. Drawn() repaints into an offscreen picture and reads each day square back as '.',
 * 'h' or 's'. After any ShowMonth a test must call PaintNow again, because Drawn's row count and
 * every cell position come from the last probe. The last two tests build their own window and
 * never give it a usable grid, to check that input then finds no cell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CalendarTestWindow.h"
#include "controls/RVCalendarControl.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Window.h"
#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "support/CalendarGeometry.h"

namespace {

using calendar_testing::CalendarGeometry;
using calendar_testing::CalendarTestWindow;
using controls::RVCalendarControl;
using platform::Date;
using platform::EventSimulator;
using Rows = std::vector<std::string>;

// A grid position, row first. With August 2026 starting on Sunday 26 July, {2, 3} is 26 July plus
// 2 * 7 + 3 = 17 days, which is the 12th.
struct Cell {
    int64_t Row;
    int64_t Column;
};

// The main window's calendar in a shown window, on August 2026 (6 rows, from Sunday 26 July),
// recording its events.
class CalendarMouseTest : public ::testing::Test {
protected:
    CalendarMouseTest() : mWindow(platform::Window::Make<CalendarTestWindow>()) {
        mWindow->Show();
        RVCalendarControl& calendar = Calendar();
        // Each handler records a readable line, so a test can compare the whole event sequence at
        // once; MonthChanged reads the month after the change, e.g. "MonthChanged 1/2027".
        calendar.Changed = [this] { mEvents.push_back("Changed"); };
        calendar.MonthChanged = [this] {
            mEvents.push_back("MonthChanged " + std::to_string(Calendar().GetMonth()) + "/" +
                              std::to_string(Calendar().GetYear()));
        };
        calendar.ShortcutMenuClick = [this](const std::string& cell, int64_t x, int64_t y) {
            mEvents.push_back("ShortcutMenuClick " + cell + " " + std::to_string(x) + "," +
                              std::to_string(y));
        };
        // The handlers are set before ShowMonth, and ShowMonth raises no MonthChanged, so mEvents
        // starts each test empty.
        calendar.ShowMonth(8, 2026);
        // PaintNow both paints and probes, so mAt fits the August grid before any test body runs.
        PaintNow();
    }
    ~CalendarMouseTest() override {
        // Resets the input state that some tests set directly through the static SetFromEvent, so
        // that state does not carry into the next test.
        platform::InputState::SetFromEvent(false, false, false, false, false);
        mWindow->Close();
    }

    RVCalendarControl& Calendar() { return *mWindow->Calendar; }

    void PaintNow() {
        EventSimulator::Paint(Calendar());
        // The probe must follow a paint: cell positions come from the painted grid, and the row
        // count differs between a five-row and a six-row month.
        mAt = CalendarGeometry::Probe(Calendar());
    }

    // Pixel centre of a cell per the last probe; a row below the grid's last row still yields a
    // coordinate, which some tests use to point below the cells.
    int X(Cell cell) const { return mAt.CentreX(cell.Column); }
    int Y(Cell cell) const { return mAt.CentreY(cell.Row); }

    // A pointer move alone; it highlights the cell under it without selecting anything or raising
    // an event.
    void Hover(Cell cell) { EventSimulator::Move(Calendar(), X(cell), Y(cell)); }
    // A user's click: the pointer comes to the cell, then presses and releases there.
    void ClickCell(Cell cell) {
        Hover(cell);
        EventSimulator::Click(Calendar(), X(cell), Y(cell));
    }

    // The state of every cell as drawn, one text per row: '.' plain, 'h' highlighted (grey
    // square), 's' selected (blue square).
    Rows Drawn() {
        // Paints straight into a window-sized offscreen picture through Event_Paint, which, unlike
        // PaintNow, leaves mAt as it was.
        const auto picture =
            platform::Picture::Make(CalendarTestWindow::kWidth, CalendarTestWindow::kHeight);
        Calendar().Event_Paint(*picture->Graphics());
        Rows rows;
        // Rows continue while a square's top still lies inside the window, so August gives six
        // texts and March 2026 five, provided PaintNow reprobed after the month change.
        for (int64_t row = 0; row * mAt.CellHeight + mAt.SquareTop(0) < CalendarTestWindow::kHeight;
             ++row) {
            std::string states;
            for (int64_t column = 0; column < 7; ++column) {
                // One pixel per cell, the top-left corner of its square, compared with the exact
                // highlight grey and selection blue; any other colour reads as plain.
                const platform::Color corner = picture->Pixel(
                    static_cast<int>(mAt.SquareLeft(column)), static_cast<int>(mAt.SquareTop(row)));
                states += corner == platform::Color::RGB(0xCC, 0xCC, 0xCC)   ? 'h'
                          : corner == platform::Color::RGB(0x3C, 0x76, 0xC0) ? 's'
                                                                             : '.';
            }
            rows.push_back(states);
        }
        return rows;
    }

    std::vector<std::string> SelectedDays() const {
        std::vector<std::string> days;
        // Reads a copy of the selection in the order it holds its entries and keeps only the day
        // part of each date.
        for (const auto& [key, date] : mWindow->Calendar->SelectedDatesCopy()) {
            days.push_back(date.SQLDate());
        }
        return days;
    }

    std::shared_ptr<CalendarTestWindow> mWindow;
    // Geometry of the last probed paint; it goes stale after ShowMonth until PaintNow runs.
    CalendarGeometry mAt;
    // Every event the control raised since construction or the last clear, in order.
    std::vector<std::string> mEvents;
};

// August 2026 with no highlight and no selection: six rows of seven plain cells.
const Rows kNothing = {".......", ".......", ".......", ".......", ".......", "......."};

TEST_F(CalendarMouseTest, HoverHighlightsTheCellUnderThePointer) {
    // The cell size that the expected pictures and pixel offsets assume.
    ASSERT_EQ(mAt.CellWidth, 25);
    Hover({1, 2});
    EXPECT_EQ(Drawn(), (Rows{".......", "..h....", ".......", ".......", ".......", "......."}));
    // Moving to another cell moves the highlight, and only one cell is drawn highlighted.
    Hover({4, 6});
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".......", "......h", "......."}));
    // Into the day bar: the highlight goes.
    EventSimulator::Move(Calendar(), 30, static_cast<int>(mAt.TitleHeight + 2));
    // The move to TitleHeight + 2 lands in the day bar below the title, which holds no cell.
    EXPECT_EQ(Drawn(), kNothing);
    // Hovering raises no event.
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(CalendarMouseTest, LeavingAndComingBackToTheSameCellLeavesItUnhighlighted) {
    Hover({2, 2});
    EventSimulator::Exit(Calendar());
    EXPECT_EQ(Drawn(), kNothing);
    Hover({2, 2});
    // After Exit, hovering the same cell again does not bring its highlight back; only moving to a
    // different cell does.
    EXPECT_EQ(Drawn(), kNothing);
    Hover({2, 3});
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", "...h...", ".......", ".......", "......."}));
}

TEST_F(CalendarMouseTest, AClickSelectsThatDayAloneAndRaisesChanged) {
    // The click drops both of these, the day outside the shown month and the day in it.
    Calendar().SelectedDatesAdd(Date::FromFields(2026, 1, 5));
    Calendar().SelectedDatesAdd(Date::FromFields(2026, 8, 3));
    ClickCell({2, 3});
    // A single Changed for the whole press and release.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed"}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-12"}));
    // The run date follows the new selection.
    EXPECT_EQ(Calendar().GetSelectionRunDate().SQLDate(), "2026-08-12");
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", "...s...", ".......", ".......", "......."}));
}

TEST_F(CalendarMouseTest, AClickSelectsTheClickedDayAlsoWhenNoHoverCameFirst) {
    Calendar().SelectedDatesAdd(Date::FromFields(2026, 8, 3));
    // The pointer arrives unseen.
    EventSimulator::Click(Calendar(), X({2, 3}), Y({2, 3}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-12"}));
    // Another day clicked where the pointer rests after the hover of an earlier day.
    Hover({1, 1});
    // The click lands on {3, 5}, the 21st, while the last hover was on {1, 1}: the click point,
    // not the hover, decides the day.
    EventSimulator::Click(Calendar(), X({3, 5}), Y({3, 5}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-21"}));
    // The same day again, the pointer not having moved.
    EventSimulator::Click(Calendar(), X({3, 5}), Y({3, 5}));
    // Clicking the selected day again keeps it and still raises Changed, which makes three in all.
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-21"}));
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed", "Changed", "Changed"}));
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".....s.", ".......", "......."}));

    // Without single selection the click selects the one clicked day as well.
    Calendar().SingleSelection = false;
    Hover({0, 4});
    // With SingleSelection off, a click without a drag still selects one day, here {4, 2}, the
    // 25th.
    EventSimulator::Click(Calendar(), X({4, 2}), Y({4, 2}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-25"}));
}

TEST_F(CalendarMouseTest, ADragWithSingleSelectionSelectsTheDayUnderThePointer) {
    Hover({1, 3});
    EventSimulator::Press(Calendar(), X({1, 3}), Y({1, 3}));  // the 5th
    EventSimulator::Drag(Calendar(), X({2, 0}), Y({2, 0}));
    // A move of one pixel within the 9th changes nothing.
    EventSimulator::Drag(Calendar(), X({2, 0}) + 1, Y({2, 0}));  // the 9th
    // While dragging, only the cell under the pointer is highlighted, not the run from the 5th.
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", "h......", ".......", ".......", "......."}));
    EventSimulator::Release(Calendar(), X({2, 0}), Y({2, 0}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-09"}));
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed"}));

    // Dragged off the cells, the pressed day alone stays highlighted and is selected.
    EventSimulator::Press(Calendar(), X({3, 1}), Y({3, 1}));
    // Neither drag target is a cell, so the highlight falls back to the pressed cell {3, 1}, the
    // 17th, while the earlier selection of the 9th is still drawn.
    EventSimulator::Drag(Calendar(), CalendarTestWindow::kWidth - 2, Y({3, 1}));    // right of 6
    EventSimulator::Drag(Calendar(), X({3, 1}), CalendarTestWindow::kHeight + 40);  // below
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", "s......", ".h.....", ".......", "......."}));
    EventSimulator::Release(Calendar(), X({3, 1}), CalendarTestWindow::kHeight + 40);
    // The release off the cells still selects the pressed day.
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-17"}));
}

TEST_F(CalendarMouseTest, ADragSelectsTheRunBetweenTwoCells) {
    Calendar().SingleSelection = false;
    Hover({2, 5});
    EventSimulator::Press(Calendar(), X({2, 5}), Y({2, 5}));
    // Dragging backwards from the 14th to the 5th highlights both ends and every day between,
    // wrapping from row 1 into row 2.
    EventSimulator::Drag(Calendar(), X({1, 3}), Y({1, 3}));
    EXPECT_EQ(Drawn(), (Rows{".......", "...hhhh", "hhhhhh.", ".......", ".......", "......."}));
    EventSimulator::Release(Calendar(), X({1, 3}), Y({1, 3}));
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed"}));
    // The days come out in date order, although the drag ran from the later day to the earlier
    // one.
    EXPECT_EQ(SelectedDays(),
              (std::vector<std::string>{"2026-08-05", "2026-08-06", "2026-08-07", "2026-08-08",
                                        "2026-08-09", "2026-08-10", "2026-08-11", "2026-08-12",
                                        "2026-08-13", "2026-08-14"}));
    EXPECT_EQ(Drawn(), (Rows{".......", "...ssss", "ssssss.", ".......", ".......", "......."}));

    // Back to the pressed cell: that cell alone.
    EventSimulator::Press(Calendar(), X({4, 4}), Y({4, 4}));
    EventSimulator::Drag(Calendar(), X({4, 6}), Y({4, 6}));
    // Coming back to the pressed cell before the release shrinks the run to that cell alone, the
    // 27th.
    EventSimulator::Drag(Calendar(), X({4, 4}), Y({4, 4}));
    EventSimulator::Release(Calendar(), X({4, 4}), Y({4, 4}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-27"}));
}

TEST_F(CalendarMouseTest, SingleSelectionRunsOfThreeDays) {
    Calendar().SingleSelectionCount = 3;
    // A run of three from Saturday the 8th wraps onto the next row's Sunday and Monday.
    Hover({1, 6});  // a Saturday: and the next Sunday and Monday
    EXPECT_EQ(Drawn(), (Rows{".......", "......h", "hh.....", ".......", ".......", "......."}));
    // From the grid's last cell the run is cut where the grid ends, which leaves one cell.
    Hover({5, 6});  // the grid's last cell
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".......", ".......", "......h"}));
    EventSimulator::Click(Calendar(), X({5, 6}), Y({5, 6}));
    // The click selects exactly what was highlighted, 5 September alone.
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-09-05"}));
}

TEST_F(CalendarMouseTest, CtrlTogglesSingleDaysInArbitrarySelectionMode) {
    RVCalendarControl& calendar = Calendar();
    calendar.ArbitrarySelectionMode = true;
    ClickCell({2, 3});  // the 12th
    mEvents.clear();
    const auto ctrlClick = [&](Cell cell) {
        // The handlers are called directly here, with the input state set before each press.
        platform::InputState::SetFromEvent(false, true, false, true, false);
        // The press must be taken for the release to act; an ASSERT inside the lambda returns only
        // from the lambda.
        ASSERT_TRUE(calendar.Event_MouseDown(X(cell), Y(cell)));
        calendar.Event_MouseUp(X(cell), Y(cell));
    };
    // Ctrl on the 14th adds it beside the 12th.
    ctrlClick({2, 5});
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-12", "2026-08-14"}));
    // Ctrl on the 12th removes it.
    ctrlClick({2, 3});
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-14"}));
    // Ctrl toggles raise no Changed.
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".....s.", ".......", ".......", "......."}));

    // A Ctrl-drag adds the highlighted days and removes none.
    calendar.SingleSelection = false;
    // The input state still holds the Ctrl setting, so the drag from the 16th to the 18th adds
    // those three days to the 14th.
    ASSERT_TRUE(calendar.Event_MouseDown(X({3, 0}), Y({3, 0})));
    calendar.Event_MouseDrag(X({3, 2}), Y({3, 2}));
    calendar.Event_MouseUp(X({3, 2}), Y({3, 2}));
    EXPECT_EQ(SelectedDays(),
              (std::vector<std::string>{"2026-08-14", "2026-08-16", "2026-08-17", "2026-08-18"}));
    // Unlike a toggle, this Ctrl-drag raises Changed once.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed"}));
}

TEST_F(CalendarMouseTest, CtrlMakesNoDifferenceOutsideArbitrarySelectionMode) {
    RVCalendarControl& calendar = Calendar();
    ClickCell({2, 3});
    Hover({2, 5});
    platform::InputState::SetFromEvent(false, true, false, true, false);
    // Same input state as the Ctrl toggles, but without ArbitrarySelectionMode the press replaces
    // the selection with the 14th.
    ASSERT_TRUE(calendar.Event_MouseDown(X({2, 5}), Y({2, 5})));
    calendar.Event_MouseUp(X({2, 5}), Y({2, 5}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-14"}));
    // One Changed for each click.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Changed", "Changed"}));
}

TEST_F(CalendarMouseTest, TheTrianglesStepTheMonthAcrossYearEnds) {
    RVCalendarControl& calendar = Calendar();
    // December first, so one step forward crosses into the next year.
    calendar.ShowMonth(12, 2026);
    PaintNow();
    EXPECT_TRUE(mEvents.empty());  // ShowMonth raises nothing
    // Halfway down the title bar; x 3 and kWidth - 3 hit the left and right triangles.
    const int y = static_cast<int>(mAt.TitleHeight / 2);
    const int left = 3;
    const int right = CalendarTestWindow::kWidth - 3;
    EventSimulator::Click(calendar, right, y);
    EXPECT_EQ(mEvents, (std::vector<std::string>{"MonthChanged 1/2027"}));
    PaintNow();
    // January 2027 starts on a Friday, so its grid opens on Sunday 27 December; the repaint just
    // before builds that grid.
    EXPECT_EQ(calendar.FindCellForDate(Date::FromFields(2026, 12, 27)), "0,0");
    EventSimulator::Click(calendar, left, y);
    EXPECT_EQ(calendar.GetMonth(), 12);
    EXPECT_EQ(calendar.GetYear(), 2026);

    // The release decides: left to right steps forward, a release elsewhere does nothing.
    mEvents.clear();
    // Press left and release right gives one forward step; press left and release mid-title, or
    // press right and release on a cell, does nothing.
    EventSimulator::Press(calendar, left, y);
    EventSimulator::Release(calendar, right, y);
    EventSimulator::Press(calendar, left, y);
    EventSimulator::Release(calendar, CalendarTestWindow::kWidth / 2, y);
    EventSimulator::Press(calendar, right, y);
    EventSimulator::Release(calendar, right, Y({2, 2}));
    EXPECT_EQ(mEvents, (std::vector<std::string>{"MonthChanged 1/2027"}));

    // Without triangles the ends of the title bar are title text.
    calendar.NavigationBarVisible = false;
    // With the bar hidden, clicks at both ends step nothing and raise no event.
    EventSimulator::Click(calendar, right, y);
    EventSimulator::Click(calendar, left, y);
    EXPECT_EQ(calendar.GetMonth(), 1);
    EXPECT_EQ(mEvents.size(), 1U);
}

TEST_F(CalendarMouseTest, TheStepKeepsSelectionAndHighlight) {
    ClickCell({2, 3});
    // {3, 3} is the 19th.
    Hover({3, 3});
    mEvents.clear();
    const int y = static_cast<int>(mAt.TitleHeight / 2);
    // Forward to September and back again, with no PaintNow, so the August probe still holds on
    // return.
    EventSimulator::Click(Calendar(), CalendarTestWindow::kWidth - 3, y);
    EventSimulator::Click(Calendar(), 3, y);
    EXPECT_EQ(mEvents, (std::vector<std::string>{"MonthChanged 9/2026", "MonthChanged 8/2026"}));
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-12"}));
    // Both the selected 12th and the highlighted 19th survive the round trip.
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", "...s...", "...h...", ".......", "......."}));
}

TEST_F(CalendarMouseTest, PressesInTheBarsChangeNothing) {
    RVCalendarControl& calendar = Calendar();
    Calendar().SelectedDatesAdd(Date::FromFields(2026, 8, 3));
    const int titleY = static_cast<int>(mAt.TitleHeight / 2);
    const int dayBarY = static_cast<int>(mAt.TitleHeight + mAt.DayBarHeight / 2);
    for (const int y : {titleY, dayBarY}) {
        // x 90 is mid-bar, away from the triangles; a drag across a cell followed by a release
        // back in the bar changes nothing.
        EventSimulator::Press(calendar, 90, y);
        EventSimulator::Drag(calendar, X({2, 2}), Y({2, 2}));
        EventSimulator::Release(calendar, 91, y);
    }
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(calendar.GetMonth(), 8);
    EXPECT_EQ(SelectedDays(), (std::vector<std::string>{"2026-08-03"}));
}

TEST_F(CalendarMouseTest, AContextualClickOnADayRaisesShortcutMenuClick) {
    RVCalendarControl& calendar = Calendar();
    // A right-click on a cell raises ShortcutMenuClick with the key in row,column form and the
    // click point; the right-clicks in the title bar and in the day bar raise nothing.
    EventSimulator::Click(calendar, X({2, 4}), Y({2, 4}), EventSimulator::Button::Right);
    EventSimulator::Click(calendar, 90, 3, EventSimulator::Button::Right);
    EventSimulator::Click(calendar, 90, static_cast<int>(mAt.TitleHeight + 3),
                          EventSimulator::Button::Right);
    EXPECT_EQ(mEvents,
              (std::vector<std::string>{"ShortcutMenuClick 2,4 " + std::to_string(X({2, 4})) + "," +
                                        std::to_string(Y({2, 4}))}));
    // With this input state set directly, the press on a cell is declined and selects nothing.
    platform::InputState::SetFromEvent(false, false, false, true, true);
    EXPECT_FALSE(calendar.Event_MouseDown(X({2, 4}), Y({2, 4})));
    EXPECT_TRUE(SelectedDays().empty());
}

TEST_F(CalendarMouseTest, APressOffTheCellsIsNotTaken) {
    RVCalendarControl& calendar = Calendar();
    platform::InputState::SetFromEvent(false, false, false, true, false);
    // Presses right of the grid and below it are declined; a press on a cell and one at 3,3 in the
    // title bar are taken.
    EXPECT_FALSE(calendar.Event_MouseDown(CalendarTestWindow::kWidth - 2, Y({1, 1})));
    EXPECT_FALSE(calendar.Event_MouseDown(X({1, 1}), CalendarTestWindow::kHeight + 5));
    EXPECT_TRUE(calendar.Event_MouseDown(X({1, 1}), Y({1, 1})));
    EXPECT_TRUE(calendar.Event_MouseDown(3, 3));
}

// ---- keys and sizes that name no cell ----

TEST_F(CalendarMouseTest, AHoverKeyOfARowThatIsGoneIsNeverUsed) {
    RVCalendarControl& calendar = Calendar();
    // The hover leaves the key 5,3 behind before the Exit and the switch to a shorter month.
    Hover({5, 3});  // row 5 of August
    EventSimulator::Exit(calendar);
    // March 2026 begins on a Sunday and has 31 days, so its grid has five rows.
    calendar.ShowMonth(3, 2026);  // 5 rows
    PaintNow();
    // By March's probe, row 5 lies below the grid, and the old key must light nothing.
    Hover({5, 3});  // below the last row now
    Hover({4, 3});
    // Five texts now, because PaintNow reprobed the shorter grid.
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".......", "...h..."}));
    EventSimulator::Move(calendar, 30, 2);  // the title bar
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".......", "......."}));

    // A pressed cell that is gone by the release selects what is highlighted.
    calendar.ShowMonth(8, 2026);
    PaintNow();
    Hover({5, 1});
    EventSimulator::Press(calendar, X({5, 1}), Y({5, 1}));
    // The pressed key 5,1 has no March cell once the month changes under the held press.
    calendar.ShowMonth(3, 2026);
    PaintNow();
    // The drag and the release lie far below the cells; with the pressed cell gone nothing is
    // highlighted, so nothing is selected.
    EventSimulator::Drag(calendar, X({1, 1}), 1000);
    EventSimulator::Release(calendar, X({1, 1}), 1000);
    EXPECT_TRUE(SelectedDays().empty());
    calendar.highlightCells("9,9", "5,1");  // neither key names a cell of March
    EXPECT_EQ(Drawn(), (Rows{".......", ".......", ".......", ".......", "......."}));
}

TEST_F(CalendarMouseTest, KeysThatNameNoCellHighlightNothing) {
    RVCalendarControl& calendar = Calendar();
    // Empty, negative, past the last row or column, and non-numeric keys.
    for (const char* key : {"", "-1,-1", "2,-3", "-2,3", "6,0", "0,7", "x"}) {
        // A run of three from a key that names no cell highlights nothing.
        calendar.highlightCellRange(key, 3);
        EXPECT_EQ(Drawn(), kNothing) << key;
    }
    calendar.highlightCells("", "x");
    EXPECT_EQ(Drawn(), kNothing);
}

// The window is shown but never painted, so no cell grid exists.
TEST(CalendarUnpaintedTest, MouseBeforeTheFirstPaintFindsNoCell) {
    auto window = platform::Window::Make<CalendarTestWindow>();
    window->Show();
    RVCalendarControl& calendar = *window->Calendar;
    std::vector<std::string> events;
    calendar.Changed = [&] { events.push_back("Changed"); };
    calendar.ShortcutMenuClick = [&](const std::string& cell, int64_t, int64_t) {
        events.push_back(cell);
    };
    // The origin, a point that would lie inside the grid, and a point outside the control.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{50, 100}, std::pair{-20, -20}}) {
        EventSimulator::Move(calendar, x, y);
        EventSimulator::Click(calendar, x, y);
        EventSimulator::Click(calendar, x, y, EventSimulator::Button::Right);
    }
    EventSimulator::Exit(calendar);
    // The highlight and selection calls must also do nothing without a grid.
    calendar.highlightCellRange("", 3);
    calendar.highlightCells("0,0", "3,3");
    calendar.resetHighlightTable();
    calendar.selectHighlightedCells();
    // FindCellAtPoint reports no cell as "-1,-1".
    EXPECT_EQ(calendar.FindCellAtPoint(50, 100), "-1,-1");
    // Across all of this, Changed fires exactly once and ShortcutMenuClick never.
    EXPECT_EQ(events, (std::vector<std::string>{"Changed"}));
    window->Close();
}

TEST(CalendarUnpaintedTest, ATinyCalendarTakesNoCellPress) {
    auto window = platform::Window::Make<CalendarTestWindow>();
    window->Show();
    RVCalendarControl& calendar = *window->Calendar;
    // With these bounds no press, move or drag along the control's height lands on a cell.
    calendar.Bounds(0, 56, 6, 100);
    EventSimulator::Paint(calendar);
    std::vector<std::string> events;
    calendar.Changed = [&] { events.push_back("Changed"); };
    for (int y = 0; y < 100; y += 3) {
        EventSimulator::Move(calendar, 2, y);
        EventSimulator::Press(calendar, 2, y);
        EventSimulator::Drag(calendar, 4, y + 1);
        EventSimulator::Release(calendar, 4, y + 1);
    }
    EXPECT_EQ(calendar.FindCellAtPoint(2, 90), "-1,-1");
    EXPECT_TRUE(events.empty());
    window->Close();
}

}  // namespace
