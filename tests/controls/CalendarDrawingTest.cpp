/*
 * Checks how the calendar control paints, first through recorded drawing calls and then through
 * real pixels. The layout tests paint into a RecordingGraphics the size of the control. They look
 * up the recorded calls by name, numbers and text through CallsAt and StringCall, so every
 * expected rectangle and string position follows from the fixture's 16-pixel line height and
 * 12-pixel ascent. The pixel tests show the control in a CalendarTestWindow and paint it into a
 * Picture. They take square positions from CalendarGeometry::Probe instead of fixed numbers and
 * compare colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CalendarTestWindow.h"
#include "controls/RVCalendarControl.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/SystemColors.h"
#include "platform/desktop/Window.h"
#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "support/CalendarGeometry.h"
#include "support/RecordingGraphics.h"

namespace {

using calendar_testing::CalendarGeometry;
using calendar_testing::CalendarTestWindow;
using controls::RVCalendarControl;
using platform::Color;
using platform::Date;
using platform::EventSimulator;
using testing_support::RecordingGraphics;
using Call = RecordingGraphics::Call;
using Numbers = std::vector<double>;

// Colours the tests compare against: the fixture's background, the grey of the day bar and of
// highlighted squares, the blue of selected squares, the white of numbers on them, and the grey of
// days from neighbouring months.
constexpr Color kBackground = Color::RGB(0xFE, 0xFF, 0xFE);
constexpr Color kGrey = Color::RGB(0xCC, 0xCC, 0xCC);
constexpr Color kBlue = Color::RGB(0x3C, 0x76, 0xC0);
constexpr Color kWhite = Color::RGB(0xFF, 0xFF, 0xFF);
constexpr Color kOtherMonth = Color::RGB(0x80, 0x80, 0x80);

// The calls that drew at the given place, with the given numbers.
std::vector<Call> CallsAt(const RecordingGraphics& g, const std::string& name,
                          const Numbers& numbers) {
    std::vector<Call> found;
    for (const Call& call : g.CallsNamed(name)) {
        // Every number must match in count and order, so a rectangle of another size at the same
        // corner is not returned; an empty result means nothing drew there.
        if (call.Numbers == numbers) {
            found.push_back(call);
        }
    }
    return found;
}

// Returns the occurrence-th DrawString of exactly this text, counting from 0 in drawing order; the
// post-decrement lets occurrence 1 skip the first match. The result points at one static Call that
// each successful lookup overwrites, and nullptr means there were fewer matches than asked.
const Call* StringCall(const RecordingGraphics& g, const std::string& text, size_t occurrence = 0) {
    for (const Call& call : g.Calls()) {
        if (call.Name == "DrawString" && call.Text == text && occurrence-- == 0) {
            static Call found;
            found = call;
            return &found;
        }
    }
    return nullptr;
}

// The main window's calendar, drawn with fonts in which "#" is 16 pixels high, so both bars are
// 22 pixels high and the cells 25 pixels wide.
class CalendarLayoutTest : public ::testing::Test {
protected:
    CalendarLayoutTest() : mGraphics(180, 212) {
        mCalendar.Bounds(0, 0, 180, 212);
        mCalendar.TitleVisible = true;
        mCalendar.NavigationBarVisible = true;
        mCalendar.DayBarVisible = true;
        mCalendar.BackgroundColor = kBackground;
        mCalendar.TextFont = "System";
        mCalendar.Event_Open();
        // These measures drive the expected string positions: a bar's text starts at half the bar
        // (11) minus half the line height (8), and its baseline sits the ascent (12) lower.
        mGraphics.Measures().LineHeight = 16;
        mGraphics.Measures().Ascent = 12;
    }

    // Forgetting first leaves only this paint's calls, so a test that paints twice checks the
    // second paint alone.
    void Paint() {
        mGraphics.Forget();
        mCalendar.Event_Paint(mGraphics);
    }

    RVCalendarControl mCalendar;
    RecordingGraphics mGraphics;
};

TEST_F(CalendarLayoutTest, BarsTrianglesAndCellsOfTheMainWindowsCalendar) {
    mCalendar.ShowMonth(8, 2026);  // 6 rows
    Paint();
    const Color fill = platform::SystemColors::WindowFill();
    const Color text = platform::SystemColors::Text();

    // The background fill is 179 by 211, one less than the bounds, and the check after it requires
    // it to be the first recorded call.
    const auto background = CallsAt(mGraphics, "FillRect", {0, 0, 179, 211});
    ASSERT_EQ(background.size(), 1U);
    EXPECT_EQ(background[0].ForeColor, kBackground);
    EXPECT_EQ(mGraphics.Calls().front().Name, "FillRect");  // nothing before the background

    // The title bar is the 180 width minus a 22-pixel navigation square at each end, so it has
    // left 22 and width 158; both squares use the same window fill.
    const auto titleBar = CallsAt(mGraphics, "FillRect", {22, 0, 158, 22});
    ASSERT_EQ(titleBar.size(), 1U);
    EXPECT_EQ(titleBar[0].ForeColor, fill);
    for (const Numbers& square : {Numbers{0, 0, 22, 22}, Numbers{158, 0, 22, 22}}) {
        const auto found = CallsAt(mGraphics, "FillRect", square);
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].ForeColor, fill);
    }
    // Exactly two polygons, the left and right triangles, in that order; only the first one's
    // colour is checked.
    const auto polygons = mGraphics.CallsNamed("FillPolygon");
    ASSERT_EQ(polygons.size(), 2U);
    EXPECT_EQ(polygons[0].Numbers, (Numbers{0, 6, 11, 16, 6, 16, 16}));
    EXPECT_EQ(polygons[1].Numbers, (Numbers{0, 174, 11, 164, 16, 164, 6}));
    EXPECT_EQ(polygons[0].ForeColor, text);

    const Call* title = StringCall(mGraphics, "August - 2026");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->ForeColor, text);
    EXPECT_EQ(title->TextFont, "System");
    // The expected x is the centre 90 minus half of 13 characters at 7 each, which is 44.5; the y
    // is 11 - 8 + 12 = 15.
    EXPECT_DOUBLE_EQ(title->Numbers[0], 90 - 13 * 7 / 2.0);
    EXPECT_DOUBLE_EQ(title->Numbers[1], 11 - 8 + 12);

    const auto dayBar = CallsAt(mGraphics, "FillRect", {1, 22, 178, 21});
    ASSERT_EQ(dayBar.size(), 1U);
    EXPECT_EQ(dayBar[0].ForeColor, kGrey);
    // Strings above y 44 belong to the two 22-pixel bars. Joining them in drawing order checks
    // that the title comes first and the seven weekday letters follow, starting with Sunday, each
    // single letter in dark grey.
    std::string letters;
    for (const Call& call : mGraphics.CallsNamed("DrawString")) {
        if (call.Numbers[1] < 44) {
            letters += call.Text;
            if (call.Text.size() == 1) {
                EXPECT_EQ(call.ForeColor, Color::RGB(0x55, 0x55, 0x55));
            }
        }
    }
    EXPECT_EQ(letters, "August - 2026SMTWTFS");
    const Call* monday = StringCall(mGraphics, "M");
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(monday->Numbers[0], 25 + 9);  // 12.5 - 3.5, truncated
    // The letter's y uses the title's formula one bar lower: 11 - 8 + 22 + 12 = 37.
    EXPECT_EQ(monday->Numbers[1], 11 - 8 + 22 + 12);

    // Cells of 25 x 28 with a margin of 4 and squares of 18.
    const auto topLeft = CallsAt(mGraphics, "FillRect", {4, 48, 18, 18});
    // Row 0 starts under both bars plus the margin, 44 + 4 = 48; the cell height is (212 - 44) / 6
    // = 28, the margin 28 / 7 = 4 and the square 28 - 10 = 18.
    ASSERT_EQ(topLeft.size(), 1U);
    EXPECT_EQ(topLeft[0].ForeColor, kBackground);
    // Row 5 and column 6 land at 6 * 25 + 4 = 154 and 48 + 5 * 28 = 188, the last cell of the
    // six-row grid.
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {154, 188, 18, 18}).size(), 1U);  // 5,6
    const Call* first = StringCall(mGraphics, "26");                           // Sunday 26 July
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ForeColor, kOtherMonth);
    EXPECT_EQ(first->Numbers[0], 4 + 3);    // 12.5 - 7 - 2, truncated
    EXPECT_EQ(first->Numbers[1], 48 + 14);  // 12 + 14 - 8 - 4
    // The first "1" in drawing order is 1 August, since July's days in row 0 run from 26 to 31 and
    // longer numbers do not match exactly.
    const Call* firstOfMonth = StringCall(mGraphics, "1");
    ASSERT_NE(firstOfMonth, nullptr);
    EXPECT_EQ(firstOfMonth->ForeColor, text);
    EXPECT_FALSE(firstOfMonth->Underline);

    EXPECT_TRUE(mGraphics.CallsNamed("DrawRect").empty());  // no frame
}

TEST_F(CalendarLayoutTest, FiveRowsGiveTallerCellsWithSquaresReachingIntoTheNext) {
    mCalendar.ShowMonth(1, 2003);
    Paint();
    EXPECT_NE(StringCall(mGraphics, "January - 2003"), nullptr);
    // 168 / 5 = 33 high, a margin of 33 / 7 = 4 and squares of 33 - 10 = 23.
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {4, 48, 23, 23}).size(), 1U);
    // Row 1, column 1 sits at 25 + 4 and 48 + 33; the first column's 23-pixel square, starting at
    // x 4, ends at 27, past its 25-pixel cell.
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {29, 81, 23, 23}).size(), 1U);  // 1,1
}

TEST_F(CalendarLayoutTest, SquaresAndNumbersShowEachCellsState) {
    mCalendar.ShowMonth(8, 2026);
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 8, 12));  // 2,3
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 8, 20));  // 3,4, also highlighted
    mCalendar.SelectedDatesAdd(Date::FromFields(2026, 9, 3));   // 5,4, the next month
    // A mark carrying an 18:00 time still underlines 5 August, and 27 July marks a previous-month
    // day in row 0.
    mCalendar.MarkDate(Date::FromFields(2026, 8, 5, 18, 0), false);
    mCalendar.MarkDate(Date::FromFields(2026, 7, 27), false);
    // The first paint comes before highlightCellRange; because Paint forgets earlier calls, only
    // the second paint is checked.
    Paint();
    mCalendar.highlightCellRange("3,4", 2);  // 20 and 21 August
    Paint();

    // Left and Top are the expected square corner, column * 25 + 4 and 48 + row * 28; for example,
    // 12 August at 2,3 gives 79 and 104.
    struct Case {
        const char* Day;
        size_t Occurrence;
        double Left;
        double Top;
        Color Square;
        Color Number;
        bool Underline;
    };
    const Color text = platform::SystemColors::Text();
    const Case cases[] = {
        {"12", 0, 79, 104, kBlue, kWhite, false},
        {"20", 0, 104, 132, kGrey, text, false},        // highlighted and selected
        {"21", 0, 129, 132, kGrey, text, false},        // highlighted
        {"3", 1, 104, 188, kBlue, kOtherMonth, false},  // selected day of the next month
        {"5", 0, 79, 76, kBackground, text, true},      // marked
        {"27", 0, 29, 48, kBackground, kOtherMonth, true},
        {"6", 0, 104, 76, kBackground, text, false},
    };
    // Occurrence 1 for "3" skips 3 August to reach 3 September in row 5, and each number's x must
    // fall inside its 18-pixel square.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Day);
        const auto square = CallsAt(mGraphics, "FillRect", {c.Left, c.Top, 18, 18});
        ASSERT_EQ(square.size(), 1U);
        EXPECT_EQ(square[0].ForeColor, c.Square);
        const Call* number = StringCall(mGraphics, c.Day, c.Occurrence);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->ForeColor, c.Number);
        EXPECT_EQ(number->Underline, c.Underline);
        EXPECT_GT(number->Numbers[0], c.Left);
        EXPECT_LT(number->Numbers[0], c.Left + 18);
    }
    EXPECT_FALSE(mGraphics.Underline());  // left off after the last cell
}

TEST_F(CalendarLayoutTest, BarsFollowTheirVisibility) {
    mCalendar.ShowMonth(8, 2026);
    mCalendar.TitleVisible = false;
    mCalendar.NavigationBarVisible = false;
    Paint();
    EXPECT_TRUE(mGraphics.CallsNamed("FillPolygon").empty());
    EXPECT_EQ(StringCall(mGraphics, "August - 2026"), nullptr);
    // Without the title and navigation, the day bar moves to the top and keeps its 1-pixel inset
    // and height of 21.
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {1, 0, 178, 21}).size(), 1U);  // day bar on top
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {4, 26, 18, 18}).size(), 0U);
    // (212 - 22) / 6 = 31 high, margin 4, squares 21.
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {4, 26, 21, 21}).size(), 1U);

    mCalendar.TitleVisible = true;  // a title without triangles
    Paint();
    EXPECT_TRUE(mGraphics.CallsNamed("FillPolygon").empty());
    EXPECT_EQ(CallsAt(mGraphics, "FillRect", {22, 0, 158, 22}).size(), 1U);
    // The left navigation square is absent, while the title bar keeps its left 22 and width 158.
    EXPECT_TRUE(CallsAt(mGraphics, "FillRect", {0, 0, 22, 22}).empty());

    mCalendar.TitleVisible = false;  // triangles bring the title with them
    mCalendar.NavigationBarVisible = true;
    mCalendar.DayBarVisible = false;
    Paint();
    EXPECT_EQ(mGraphics.CallsNamed("FillPolygon").size(), 2U);
    EXPECT_NE(StringCall(mGraphics, "August - 2026"), nullptr);
    // With the day bar hidden, neither its fill nor any weekday letter is drawn; "S" is the Sunday
    // letter.
    EXPECT_TRUE(CallsAt(mGraphics, "FillRect", {1, 22, 178, 21}).empty());
    EXPECT_EQ(StringCall(mGraphics, "S"), nullptr);

    mCalendar.BorderVisible = true;
    mCalendar.BorderColor = Color::RGB(10, 20, 30);
    Paint();
    // The frame is one DrawRect, 180 by 211, in the border colour, drawn only once BorderVisible
    // is set.
    const auto frame = CallsAt(mGraphics, "DrawRect", {0, 0, 180, 211});
    ASSERT_EQ(frame.size(), 1U);
    EXPECT_EQ(frame[0].ForeColor, Color::RGB(10, 20, 30));
}

TEST_F(CalendarLayoutTest, EmptyBarFontsBecomeSystemAndAHiddenCalendarPaintsNothing) {
    mCalendar.TitleFont = "";
    mCalendar.DayBarFont = "";
    mCalendar.TextFont = "";
    Paint();
    // Painting replaces the empty title and day-bar fonts with "System" but leaves the empty text
    // font, and day numbers are then drawn with it.
    EXPECT_EQ(mCalendar.TitleFont, "System");
    EXPECT_EQ(mCalendar.DayBarFont, "System");
    EXPECT_EQ(mCalendar.TextFont, "");
    const Call* day = StringCall(mGraphics, "15");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->TextFont, "");

    // Point 23,45 hits cell 0,0 with the sizes of this visible paint.
    EXPECT_EQ(mCalendar.FindCellAtPoint(23, 45), "0,0");
    mCalendar.Visible(false);
    // The larger line height would change the sizes if the hidden paint measured anything; the hit
    // test after it shows it did not.
    mGraphics.Measures().LineHeight = 30;
    Paint();
    EXPECT_TRUE(mGraphics.Calls().empty());
    EXPECT_EQ(mCalendar.FindCellAtPoint(23, 45), "0,0");  // the sizes of the last visible paint
}

TEST_F(CalendarLayoutTest, ATinyCalendarPaintsWithoutCells) {
    // None of these sizes leaves room for cells: 5 and 0 pixels give cells of zero width, and a
    // height of 30 is less than the 44 pixels of both bars, so each hit test gives "-1,-1".
    for (const auto& [width, height] : {std::pair{5, 5}, std::pair{0, 0}, std::pair{180, 30}}) {
        mCalendar.Bounds(0, 0, width, height);
        Paint();
        EXPECT_EQ(mCalendar.FindCellAtPoint(1, 29), "-1,-1");
        EXPECT_EQ(mCalendar.FindCellAtPoint(0, 1000), "-1,-1");
    }
}

// ---- pixels ----

// The largest difference of one channel.
int Distance(Color a, Color b) {
    return std::max(
        {std::abs(a.Red - b.Red), std::abs(a.Green - b.Green), std::abs(a.Blue - b.Blue)});
}

// All three channels must be below 0x60; this is the test for pixels an underline changes on
// ordinary rows.
bool IsDark(Color c) {
    return c.Red < 0x60 && c.Green < 0x60 && c.Blue < 0x60;
}

// The main window's calendar in a window, painted into a picture.
class CalendarPixelTest : public ::testing::Test {
protected:
    // The window is shown on construction and closed on destruction, so each test gets a fresh
    // window and calendar.
    CalendarPixelTest() : mWindow(platform::Window::Make<CalendarTestWindow>()) { mWindow->Show(); }
    ~CalendarPixelTest() override { mWindow->Close(); }

    RVCalendarControl& Calendar() { return *mWindow->Calendar; }

    // Each call paints into a new picture of the window's size, so an earlier picture keeps the
    // state it was painted in.
    std::shared_ptr<platform::Picture> Picture() {
        auto picture =
            platform::Picture::Make(CalendarTestWindow::kWidth, CalendarTestWindow::kHeight);
        Calendar().Event_Paint(*picture->Graphics());
        return picture;
    }

    // The pixels of the cell's square, without its outer edge.
    std::vector<Color> SquarePixels(const platform::Picture& picture, const CalendarGeometry& at,
                                    int64_t row, int64_t column) {
        // Covers SquareSide pixels in each direction from the square's top-left corner, row by
        // row, so front() is the top-left pixel and back() the bottom-right one.
        std::vector<Color> pixels;
        for (int64_t y = at.SquareTop(row); y < at.SquareTop(row) + at.SquareSide(); ++y) {
            for (int64_t x = at.SquareLeft(column); x < at.SquareLeft(column) + at.SquareSide();
                 ++x) {
                pixels.push_back(picture.Pixel(static_cast<int>(x), static_cast<int>(y)));
            }
        }
        return pixels;
    }

    std::shared_ptr<CalendarTestWindow> mWindow;
};

TEST_F(CalendarPixelTest, AMonthWithSelectedHoveredAndMarkedDays) {
    RVCalendarControl& calendar = Calendar();
    calendar.ShowMonth(8, 2026);
    calendar.SelectedDatesAdd(Date::FromFields(2026, 8, 12));  // 2,3
    // This picture is taken before the hover and the marks and is the reference for the underline
    // comparison below.
    auto unmarked = Picture();
    // The geometry is probed after that paint, and the asserts stop the test when cells or squares
    // are smaller than the pixel checks assume.
    const CalendarGeometry at = CalendarGeometry::Probe(calendar);
    ASSERT_GE(at.CellWidth, 20);
    ASSERT_GE(at.SquareSide(), 12);

    EventSimulator::Move(calendar, at.CentreX(4), at.CentreY(3));  // hover over 20 August
    calendar.MarkDate(Date::FromFields(2026, 8, 5), false);        // 1,3
    calendar.MarkDate(Date::FromFields(2026, 9, 3), true);         // 5,4, the next month
    auto picture = Picture();

    const Color fill = platform::SystemColors::WindowFill();
    const Color text = platform::SystemColors::Text();
    EXPECT_EQ(picture->Pixel(90, 1), fill);  // title bar
    EXPECT_EQ(picture->Pixel(1, 1), fill);   // navigation square
    // Half the title height lands inside both navigation squares, where the triangles show the
    // text colour.
    const auto half = static_cast<int>(at.TitleHeight / 2);
    EXPECT_EQ(picture->Pixel(half, half), text);  // left triangle
    EXPECT_EQ(
        picture->Pixel(static_cast<int>(CalendarTestWindow::kWidth - at.TitleHeight / 2), half),
        text);
    // One pixel below the title bar and two in from the left falls inside the day bar's inset
    // fill.
    EXPECT_EQ(picture->Pixel(2, static_cast<int>(at.TitleHeight + 1)), kGrey);  // day bar
    EXPECT_EQ(picture->Pixel(CalendarTestWindow::kWidth - 2, CalendarTestWindow::kHeight - 2),
              kBackground);

    struct Case {
        const char* Day;
        int64_t Row;
        int64_t Column;
        Color Square;
        Color Number;
    };
    const Case cases[] = {
        {"12 August, selected", 2, 3, kBlue, kWhite},
        {"20 August, hovered", 3, 4, kGrey, text},
        {"6 August, plain", 1, 4, kBackground, text},
        {"26 July, previous month", 0, 0, kBackground, kOtherMonth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Day);
        const auto pixels = SquarePixels(*picture, at, c.Row, c.Column);
        EXPECT_EQ(pixels.front(), c.Square);  // the corner shows the square's colour
        EXPECT_EQ(pixels.back(), c.Square);
        // Text is smoothed: the glyphs lean to the number's colour and reach it at their cores.
        const auto glyph = std::count_if(pixels.begin(), pixels.end(), [&](Color p) {
            return Distance(p, c.Number) < Distance(p, c.Square);
        });
        // At least ten pixels must lean to the number's colour, and the nearest must be within 8
        // per channel of it, so a wrong number colour fails even with smoothed text.
        EXPECT_GE(glyph, 10);
        int nearest = 255;
        for (const Color p : pixels) {
            nearest = std::min(nearest, Distance(p, c.Number));
        }
        EXPECT_LE(nearest, 8) << "the day number's own colour";
    }

    // The marks add an underline below the number and change nothing else.
    struct Mark {
        const char* Day;
        int64_t Row;
        int64_t Column;
        bool Marked;
    };
    const Mark marks[] = {{"5 August", 1, 3, true},
                          {"3 September", 5, 4, true},
                          {"6 August", 1, 4, false},
                          {"12 August", 2, 3, false}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.Day);
        std::set<int64_t> changedRows;
        int changed = 0;
        // The scan covers the whole cell under both bars, not only its square, and counts each
        // pixel that differs from the unmarked picture.
        const int64_t top = at.TitleHeight + at.DayBarHeight + m.Row * at.CellHeight;
        for (int64_t y = top; y < top + at.CellHeight; ++y) {
            for (int64_t x = m.Column * at.CellWidth; x < (m.Column + 1) * at.CellWidth; ++x) {
                const int px = static_cast<int>(x);
                const int py = static_cast<int>(y);
                if (picture->Pixel(px, py) != unmarked->Pixel(px, py)) {
                    changedRows.insert(y);
                    ++changed;
                    // On row 5 a changed pixel must not be the background colour; on other rows it
                    // must be dark.
                    EXPECT_TRUE(m.Row == 5 ? picture->Pixel(px, py) != kBackground
                                           : IsDark(picture->Pixel(px, py)));
                }
            }
        }
        // A mark must change at least 5 pixels on at most 2 rows. 6 and 12 August are unmarked,
        // and 12 August stays selected in both pictures, so their cells must match exactly.
        if (m.Marked) {
            EXPECT_GE(changed, 5) << "an underline as wide as the number";
            EXPECT_LE(changedRows.size(), 2U) << "a line, not a new glyph";
        } else {
            EXPECT_EQ(changed, 0);
        }
    }
}

}  // namespace
