/*
 * Paints a month calendar on a canvas and turns mouse input into highlighted and selected days.
 * Each paint rebuilds the CalendarGrid for mMonth and mYear, with selected flags taken from the
 * CalendarSelection. It also recomputes the CalendarMetrics that the hit tests read, so points map
 * to cells only after a paint. Cells are named by CalendarCellKey strings, and CellOf turns a key
 * back into a grid cell or {-1, -1}. A press records the region it began in, and drags and hovers
 * set highlight flags. The release then turns the highlights into the selection, toggles one cell,
 * or steps the month from the title bar.
 */
#include "controls/RVCalendarControl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/CalendarCellKey.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/SystemColors.h"
#include "platform/runtime/Clock.h"
#include "platform/values/RuntimeException.h"

namespace controls {

namespace {

using platform::Color;

constexpr Color kBarGrey = Color::RGB(0xCC, 0xCC, 0xCC);
constexpr Color kDayLetterColor = Color::RGB(0x55, 0x55, 0x55);
constexpr Color kSelectedColor = Color::RGB(0x3C, 0x76, 0xC0);
constexpr Color kSelectedTextColor = Color::RGB(0xFF, 0xFF, 0xFF);
constexpr Color kOtherMonthTextColor = Color::RGB(0x80, 0x80, 0x80);

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The measured height of "#", plus room above and below.
int64_t BarHeight(platform::Graphics& g, double wrapWidth) {
    // Example: a measured height of 14.5 gives 20.5, which is cut to 20.
    return CalendarMetrics::Truncate(g.StringHeight("#", wrapWidth) + 6);
}

}  // namespace

// An event counts as implemented only when its handler is set; any other name gives false.
bool RVCalendarControl::IsEventImplemented(const std::string& name) const {
    if (name == "Changed") {
        return static_cast<bool>(Changed);
    }
    if (name == "MonthChanged") {
        return static_cast<bool>(MonthChanged);
    }
    if (name == "Open") {
        return static_cast<bool>(Open);
    }
    if (name == "ShortcutMenuClick") {
        return static_cast<bool>(ShortcutMenuClick);
    }
    return false;
}

// ---- opening and painting ----

void RVCalendarControl::Event_Open() {
    // Opening clears both the selection and the marked dates and shows month 1 of year 2003,
    // before the base canvas opening runs.
    mSelectedDates.Clear();
    mMarkedDates.clear();
    mYear = 2003;
    mMonth = 1;
    Canvas::Event_Open();
}

void RVCalendarControl::Draw() {
    // Draw paints nothing itself: it only invalidates, and the grid and metrics are rebuilt in
    // Event_Paint.
    Invalidate();
}

void RVCalendarControl::Event_Paint(platform::Graphics& g) {
    if (!Visible()) {
        return;
    }
    const int64_t width = Width();
    const int64_t height = Height();

    int64_t titleHeight = 0;
    // The navigation squares sit in the title bar, so the bar is measured when either the title or
    // the navigation is visible. With neither, its height stays 0 and WithinTitle is false for
    // every y of 0 or more.
    if (TitleVisible || NavigationBarVisible) {
        // An empty font name is replaced in the property itself, so DrawTitle later sets the same
        // font that was measured here.
        if (TitleFont.empty()) {
            TitleFont = "System";
        }
        g.TextFont(TitleFont);
        g.TextSize(static_cast<double>(TitleFontSize));
        titleHeight = BarHeight(g, 100);
    }
    int64_t dayBarHeight = 0;
    if (DayBarVisible) {
        if (DayBarFont.empty()) {
            DayBarFont = "System";
        }
        g.TextFont(DayBarFont);
        g.TextSize(static_cast<double>(DayBarFontSize));
        dayBarHeight = BarHeight(g, static_cast<double>(width));
    }

    // The rebuild has to come before Compute, because the row count (5 or 6) depends on the month.
    // Highlight flags of cells that exist before and after the rebuild survive it.
    createCellArray();
    mMetrics.Compute(width, height, titleHeight, dayBarHeight, mGrid.RowCount());

    g.ForeColor(BackgroundColor);
    g.FillRect(0, 0, static_cast<double>(width - 1), static_cast<double>(height - 1));
    if (BorderVisible) {
        g.ForeColor(BorderColor);
        g.DrawRect(0, 0, static_cast<double>(width), static_cast<double>(height - 1));
    }
    // A bar whose measured height is under one pixel is not drawn at all.
    if (titleHeight >= 1) {
        DrawTitle(g);
    }
    if (dayBarHeight >= 1) {
        DrawDayLetters(g);
    }
    for (int64_t row = 0; row < mGrid.RowCount(); ++row) {
        for (int64_t column = 0; column < CalendarGrid::kColumns; ++column) {
            DrawCell(g, row, column);
        }
    }
}

void RVCalendarControl::DrawTitle(platform::Graphics& g) {
    const auto h = static_cast<double>(mMetrics.TitleHeight());
    const auto w = static_cast<double>(Width());
    DrawThemeTitleBar(g);
    const std::string title = getLabelForMonth(mMonth) + " - " + std::to_string(mYear);
    g.TextFont(TitleFont);
    g.TextSize(static_cast<double>(TitleFontSize));
    g.ForeColor(platform::SystemColors::Text());
    g.DrawString(title, w / 2 - g.StringWidth(title) / 2,
                 h / 2 - g.StringHeight(title, w) / 2 + g.TextAscent());
    if (!NavigationBarVisible) {
        return;
    }
    DrawThemeNavigationButtons(g);
    g.ForeColor(platform::SystemColors::Text());
    // Worked for h = 20: inset is 20 / 3.3 = 6.06, cut to 6, and half is 10. These give the left
    // arrow's coordinates inside the left square.
    const auto inset = static_cast<double>(CalendarMetrics::Truncate(h / 3.3));
    const auto half = static_cast<double>(CalendarMetrics::Truncate(h / 2));
    g.FillPolygon({0, inset, half, h - inset, inset, h - inset, h - inset});
    // d = w - h shifts the same arithmetic into the right square, with inset and h - inset trading
    // places in x so that the arrow faces the other way.
    const double d = w - h;
    g.FillPolygon({0, d + h - inset, half, d + inset, h - inset, d + inset, inset});
}

void RVCalendarControl::DrawDayLetters(platform::Graphics& g) {
    DrawThemeDayBar(g);
    g.ForeColor(kDayLetterColor);
    // The letters come from row 0's dates, and row 0 always starts on a Sunday. A column with no
    // date gets an empty label, and substr(0, 1) of an empty label is also empty.
    const auto cellWidth = static_cast<double>(mMetrics.CellWidth());
    const auto top = static_cast<double>(mMetrics.TitleHeight());
    const auto barHeight = static_cast<double>(mMetrics.DayBarHeight());
    for (int64_t column = 0; column < CalendarGrid::kColumns; ++column) {
        g.TextSize(static_cast<double>(TextSize));
        g.TextFont(TextFont);
        const auto date = mGrid.DateAt(0, column);
        const std::string letter =
            (date ? getLabelForDayOfWeek(date->DayOfWeek()) : std::string()).substr(0, 1);
        const int64_t xOffset =
            CalendarMetrics::Truncate(cellWidth / 2 - g.StringWidth(letter) / 2);
        const int64_t y = CalendarMetrics::Truncate(
            barHeight / 2 - g.StringHeight(letter, cellWidth) / 2 + top + g.TextAscent());
        // Each letter is centred in its column: the column's left edge plus half the spare width.
        g.DrawString(letter, static_cast<double>(column * mMetrics.CellWidth() + xOffset),
                     static_cast<double>(y));
    }
}

void RVCalendarControl::DrawThemeTitleBar(platform::Graphics& g) {
    const auto h = static_cast<double>(mMetrics.TitleHeight());
    g.ForeColor(platform::SystemColors::WindowFill());
    // The title fill starts h pixels from the left, so it leaves the left navigation square alone.
    g.FillRect(h, 0, Width() - h, h);
}

void RVCalendarControl::DrawThemeNavigationButtons(platform::Graphics& g) {
    const auto h = static_cast<double>(mMetrics.TitleHeight());
    g.ForeColor(platform::SystemColors::WindowFill());
    g.FillRect(0, 0, h, h);
    g.FillRect(Width() - h, 0, h, h);
}

void RVCalendarControl::DrawThemeDayBar(platform::Graphics& g) {
    g.ForeColor(kBarGrey);
    // The day bar fill leaves one pixel free at the left and at the right, and ends one pixel
    // above the bottom of the bar.
    g.FillRect(1, static_cast<double>(mMetrics.TitleHeight()), Width() - 2,
               static_cast<double>(mMetrics.DayBarHeight() - 1));
}

void RVCalendarControl::DrawCell(platform::Graphics& g, int64_t row, int64_t column) {
    const auto date = mGrid.DateAt(row, column);
    // A cell with no date, which is any cell outside the grid, draws nothing.
    if (!date) {
        return;
    }
    const auto w = static_cast<double>(mMetrics.CellWidth());
    const auto v = static_cast<double>(mMetrics.CellHeight());
    const int64_t m = mMetrics.CellMargin();
    const auto margin = static_cast<double>(m);

    g.TextSize(static_cast<double>(TextSize));
    g.TextFont(TextFont);
    const std::string text = std::to_string(date->Day());
    // Example: with a cell 30 wide, margin 4 and text 12 wide, the offset is 15 - 6 - 2 = 7 pixels
    // from the square's left edge.
    const int64_t xOffset = CalendarMetrics::Truncate(w / 2 - g.StringWidth(text) / 2 - margin / 2);
    const int64_t yOffset =
        CalendarMetrics::Truncate(g.TextAscent() + v / 2 - g.StringHeight(text, w) / 2 - margin);
    // The square is inset by the margin from the cell's corner, and the rows start below both
    // bars.
    const int64_t left = column * mMetrics.CellWidth() + m;
    const int64_t top =
        row * mMetrics.CellHeight() + mMetrics.TitleHeight() + mMetrics.DayBarHeight() + m;

    bool drawnSelected = false;
    // A highlight outranks selection: a cell that is both is painted grey, and only a selected
    // cell with no highlight gets the selected text colour.
    if (mGrid.Highlighted(row, column)) {
        g.ForeColor(kBarGrey);
    } else if (mGrid.Selected(row, column)) {
        g.ForeColor(kSelectedColor);
        drawnSelected = true;
    } else {
        g.ForeColor(BackgroundColor);
    }
    // The side is the larger of the two inner sizes, so the fill is square. Example: a cell of 30
    // by 26 with margin 4 gives max(20, 16) = 20.
    const int64_t side =
        std::max(mMetrics.CellWidth() - 2 * m - 2, mMetrics.CellHeight() - 2 * m - 2);
    g.FillRect(static_cast<double>(left), static_cast<double>(top), static_cast<double>(side),
               static_cast<double>(side));

    // Marks are looked up by SQL-date text, so the time of day plays no part. The underline is
    // turned off again after the string, so that it does not carry over into later text.
    g.Underline(mMarkedDates.contains(date->SQLDate()));
    // Days of the neighbouring months are drawn in grey whether they are selected or not.
    if (date->Month() == mMonth) {
        g.ForeColor(drawnSelected ? kSelectedTextColor : platform::SystemColors::Text());
    } else {
        g.ForeColor(kOtherMonthTextColor);
    }
    g.DrawString(text, static_cast<double>(left + xOffset), static_cast<double>(top + yOffset));
    g.Underline(false);
}

// ---- model ----

void RVCalendarControl::createCellArray() {
    // Every cell date takes the clock time of now, and selected flags are read from the current
    // selection through the callback.
    mGrid.Build(mMonth, mYear, platform::Clock::Current().Now(),
                [this](const platform::Date& d) { return SelectedDatesFound(d); });
}

std::string RVCalendarControl::createCellString(int64_t row, int64_t column) const {
    return CalendarCellKey::Make(row, column);
}

int64_t RVCalendarControl::GetRow(const std::string& key) const {
    return CalendarCellKey::Row(key);
}

int64_t RVCalendarControl::GetColumn(const std::string& key) const {
    return CalendarCellKey::Column(key);
}

CalendarGrid::Cell RVCalendarControl::CellOf(const std::string& key) const {
    const CalendarGrid::Cell cell{GetRow(key), GetColumn(key)};
    // A key is accepted only when its cell is in the current grid and rebuilding a key from that
    // row and column gives the same text. Anything else, kNone included, gives {-1, -1}.
    if (!mGrid.Contains(cell.Row, cell.Column) || createCellString(cell.Row, cell.Column) != key) {
        return {};
    }
    return cell;
}

void RVCalendarControl::ShowMonth(int64_t month, int64_t year) {
    SetMonth(month, year);
    Draw();
}

void RVCalendarControl::SetMonth(int64_t month, int64_t year) {
    // Months outside 1 to 12 move the year, so navigation always finds its way back.
    const int64_t monthIndex = month - 1;
    // This is floor division by 12. For month 0 of year y, monthIndex is -1 and yearShift is -((11
    // + 1) / 12) = -1, which gives month 12 of year y - 1. For month 13, the index is 12 and the
    // shift is 1, which gives month 1 of year y + 1.
    const int64_t yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    mMonth = monthIndex - yearShift * 12 + 1;
    mYear = year + yearShift;
}

int64_t RVCalendarControl::GetMonth() const {
    return mMonth;
}

int64_t RVCalendarControl::GetYear() const {
    return mYear;
}

std::string RVCalendarControl::FindCellForDate(const platform::Date& d) const {
    const auto cell = mGrid.FindDay(d);
    // The result is empty when no cell of the shown weeks has that day.
    return cell ? createCellString(cell->Row, cell->Column) : std::string();
}

platform::Date RVCalendarControl::FindDateForCell(const std::string& key) const {
    const auto date = mGrid.DateAt(GetRow(key), GetColumn(key));
    if (!date) {
        // The exception is thrown when the key's row and column are outside the current grid.
        throw platform::OutOfBoundsException("The calendar has no cell " + key);
    }
    return *date;
}

void RVCalendarControl::SelectedDatesAdd(const platform::Date& d) {
    // Adding and removing one date does not redraw; callers call Draw when they are done.
    mSelectedDates.Add(d);
}

void RVCalendarControl::SelectedDatesAddList(const std::vector<platform::Date>& dates) {
    for (const platform::Date& date : dates) {
        SelectedDatesAdd(date);
    }
    // A whole list is added before the single redraw.
    Draw();
}

void RVCalendarControl::SelectedDatesRemove(const platform::Date& d) {
    mSelectedDates.Remove(d);
}

bool RVCalendarControl::SelectedDatesFound(const platform::Date& d) const {
    return mSelectedDates.Found(d);
}

std::vector<CalendarSelection::Entry> RVCalendarControl::SelectedDatesCopy() const {
    return mSelectedDates.Entries();
}

platform::Date RVCalendarControl::GetSelectionRunDate() const {
    // With nothing selected, the run date is the current time. The run length is simply the number
    // of selected days.
    return mSelectedDates.Earliest().value_or(platform::Clock::Current().Now());
}

int64_t RVCalendarControl::GetSelectionRunLength() const {
    return mSelectedDates.Count();
}

void RVCalendarControl::MarkDate(const platform::Date& d, bool redraw) {
    // Marks are kept as SQL-date text, so any date of the same day matches a mark in DrawCell.
    mMarkedDates.insert(d.SQLDate());
    if (redraw) {
        Draw();
    }
}

void RVCalendarControl::ResetMarkedDates(bool redraw) {
    mMarkedDates.clear();
    if (redraw) {
        Draw();
    }
}

std::string RVCalendarControl::getLabelForDayOfWeek(int64_t day) const {
    // 1 is Sunday and 7 is Saturday; any other value gives an empty label.
    return day >= 1 && day <= 7 ? kDayNames[static_cast<size_t>(day - 1)] : "";
}

std::string RVCalendarControl::getLabelForMonth(int64_t month) const {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month - 1)] : "";
}

// ---- regions ----

bool RVCalendarControl::isPointWithinTitle(int64_t /*x*/, int64_t y) const {
    return mMetrics.WithinTitle(y);
}

bool RVCalendarControl::isPointWithinNavigation(int64_t x, int64_t y) const {
    return NavigationBarVisible && mMetrics.WithinNavigation(x, y, Width());
}

bool RVCalendarControl::isPointWithinDayBar(int64_t /*x*/, int64_t y) const {
    return mMetrics.WithinDayBar(y);
}

bool RVCalendarControl::isPointWithinCells(int64_t /*x*/, int64_t y) const {
    return mMetrics.WithinCells(y);
}

bool RVCalendarControl::PointWithinCell(int64_t /*a*/, int64_t /*b*/, int64_t /*c*/,
                                        int64_t /*d*/) const {
    return false;
}

std::string RVCalendarControl::FindCellAtPoint(int64_t x, int64_t y) const {
    const CalendarMetrics::Cell cell = mMetrics.CellAt(x, y, mGrid.RowCount());
    if (!mGrid.Contains(cell.Row, cell.Column)) {
        // CellAt gives {-1, -1} off the grid, which Contains rejects, and kNone is returned in its
        // place.
        return std::string(CalendarCellKey::kNone);
    }
    return createCellString(cell.Row, cell.Column);
}

int64_t RVCalendarControl::MouseDownNavigationLoc() const {
    // These four codes tell apart the regions a press can start in. Event_MouseDown stores one in
    // mMouseDownLoc, and drag and release compare against it.
    return 1;
}

int64_t RVCalendarControl::MouseDownSelectionLoc() const {
    return 2;
}

int64_t RVCalendarControl::MouseDownDaybarLoc() const {
    return 3;
}

int64_t RVCalendarControl::MouseDownTitlebarLoc() const {
    return 4;
}

// ---- highlight and selection ----

void RVCalendarControl::resetHighlightTable() {
    mGrid.ClearHighlights();
}

void RVCalendarControl::highlightCellRange(const std::string& key, int64_t count) {
    mGrid.HighlightRun(CellOf(key), count);
    Draw();
}

void RVCalendarControl::highlightCells(const std::string& fromKey, const std::string& toKey) {
    const CalendarGrid::Cell from = CellOf(fromKey);
    const CalendarGrid::Cell to = CellOf(toKey);
    // HighlightBetween puts the two cells in order itself. When only one key is valid, the
    // highlight runs from that cell to the last one.
    mGrid.HighlightBetween(from, to);
    // When both keys give the same cell, including when both are invalid and give {-1, -1},
    // Refresh is used instead of Draw.
    if (from.Row == to.Row && from.Column == to.Column) {
        Refresh();
    } else {
        Draw();
    }
}

void RVCalendarControl::highlightRange(const platform::Date& d, int64_t count) {
    // The month is switched first, so the rebuilt grid shows d's month when the days are drawn.
    if (d.Year() != mYear || d.Month() != mMonth) {
        ShowMonth(d.Month(), d.Year());
    }
    std::vector<platform::Date> days;
    // A count of 0 or less gives no days, and a count above kMaxRangeDays is capped.
    const int64_t length = std::clamp<int64_t>(count, 0, kMaxRangeDays);
    days.reserve(static_cast<size_t>(length));
    for (int64_t i = 0; i < length; ++i) {
        // WithDayOfMonth rolls into the next month. Example: 30 April with count 3 gives 30 April,
        // 1 May and 2 May.
        days.push_back(CalendarGrid::WithDayOfMonth(d, d.Day() + i));
    }
    resetHighlightTable();
    // Highlights are cleared, and the days join the existing selection without replacing it.
    SelectedDatesAddList(days);
}

void RVCalendarControl::selectHighlightedCells() {
    // A press with Ctrl held in arbitrary selection mode adds the highlighted cells to the
    // selection. Otherwise the selection is cleared and rebuilt from the highlighted visible
    // cells, and every other visible cell is unselected.
    const bool additive = platform::InputState::CtrlKey() && ArbitrarySelectionMode;
    if (!additive) {
        mSelectedDates.Clear();
    }
    for (int64_t row = 0; row < mGrid.RowCount(); ++row) {
        for (int64_t column = 0; column < CalendarGrid::kColumns; ++column) {
            const bool highlighted = mGrid.Highlighted(row, column);
            const platform::Date date = *mGrid.DateAt(row, column);
            if (additive) {
                if (highlighted) {
                    mGrid.Selected(row, column, true);
                    SelectedDatesAdd(date);
                }
            } else {
                mGrid.Selected(row, column, highlighted);
                if (highlighted) {
                    SelectedDatesAdd(date);
                } else {
                    SelectedDatesRemove(date);
                }
            }
            // Every highlight in the grid is cleared, whichever branch ran.
            mGrid.Highlighted(row, column, false);
        }
    }
    Draw();
    Changed();
}

void RVCalendarControl::ToggleSelected(CalendarGrid::Cell cell) {
    const auto date = mGrid.DateAt(cell.Row, cell.Column);
    if (!date) {
        return;
    }
    // The cell's selected flag is flipped and mirrored in the selection, and its highlight is
    // dropped.
    const bool selected = !mGrid.Selected(cell.Row, cell.Column);
    mGrid.Selected(cell.Row, cell.Column, selected);
    if (selected) {
        SelectedDatesAdd(*date);
    } else {
        SelectedDatesRemove(*date);
    }
    mGrid.Highlighted(cell.Row, cell.Column, false);
    Draw();
}

void RVCalendarControl::ClearLastOverCell() {
    // When mLastOverCell is empty or no longer names a cell, CellOf gives {-1, -1}, the write is
    // ignored, and only the redraw happens.
    const CalendarGrid::Cell cell = CellOf(mLastOverCell);
    mGrid.Highlighted(cell.Row, cell.Column, false);
    Draw();
}

// ---- mouse ----

bool RVCalendarControl::Event_MouseDown(int x, int y) {
    // A contextual click goes only to the shortcut menu; mMouseDownLoc is left unchanged.
    if (platform::InputState::ContextualClick()) {
        DoContextualMenuClick(x, y);
        return false;
    }
    if (AcceptFocus()) {
        SetFocus();
        Refresh();
    }
    // The navigation squares lie inside the title region, so they are told apart only after the
    // title test.
    if (isPointWithinTitle(x, y)) {
        mMouseDownLoc =
            isPointWithinNavigation(x, y) ? MouseDownNavigationLoc() : MouseDownTitlebarLoc();
        return true;
    }
    if (isPointWithinDayBar(x, y)) {
        mMouseDownLoc = MouseDownDaybarLoc();
        return true;
    }
    // The selection region is recorded even when the point hits no cell, so a later release still
    // runs the selection branch.
    mMouseDownLoc = MouseDownSelectionLoc();
    const std::string key = FindCellAtPoint(x, y);
    const CalendarGrid::Cell cell = CellOf(key);
    if (!mGrid.Contains(cell.Row, cell.Column)) {
        return false;
    }
    // The press cell is the anchor for drags and the cell a Ctrl release toggles.
    mMouseDownCell = key;
    // The press highlights what a hover over its cell highlights: the pointer can come to the
    // cell unseen, while the window is inactive or after a click left it resting there.
    if (key != mLastOverCell) {
        ClearLastOverCell();
    }
    HighlightUnderPointer(key, cell);
    return true;
}

void RVCalendarControl::Event_MouseDrag(int x, int y) {
    // Only a press that began in the cells area drags a highlight.
    if (mMouseDownLoc != MouseDownSelectionLoc()) {
        return;
    }
    const std::string key = FindCellAtPoint(x, y);
    const CalendarGrid::Cell cell = CellOf(key);
    // Off the grid, the highlight shrinks back to the press cell. In single-selection mode it is a
    // run starting at the pointer cell. Otherwise it spans from the press cell to the pointer
    // cell.
    if (!mGrid.Contains(cell.Row, cell.Column)) {
        highlightCellRange(mMouseDownCell, 1);
    } else if (SingleSelection) {
        highlightCellRange(key, SingleSelectionCount);
    } else {
        highlightCells(mMouseDownCell, key);
    }
}

void RVCalendarControl::Event_MouseUp(int x, int y) {
    if (mMouseDownLoc == MouseDownNavigationLoc()) {
        // A navigation press acts only if the release is still in the title; a release in the
        // title but outside the squares goes to DoClickTitleBar.
        if (isPointWithinTitle(x, y)) {
            if (isPointWithinNavigation(x, y)) {
                DoNavigationClick(x, y);
            } else {
                DoClickTitleBar(x, y);
            }
        }
    } else if (mMouseDownLoc == MouseDownDaybarLoc()) {
        if (isPointWithinDayBar(x, y)) {
            DoClickDayBar(x, y);
        }
    } else if (mMouseDownLoc == MouseDownSelectionLoc()) {
        const bool toggling = platform::InputState::CtrlKey() && ArbitrarySelectionMode;
        // Toggling needs the release on the same cell as the press. In that case mMouseDownCell is
        // kept; in every other case the highlights become the selection and the press cell is
        // forgotten.
        if (toggling && FindCellAtPoint(x, y) == mMouseDownCell) {
            ToggleSelected(CellOf(mMouseDownCell));
        } else {
            selectHighlightedCells();
            mMouseDownCell.clear();
        }
    }
}

void RVCalendarControl::Event_MouseMove(int x, int y) {
    // Hover highlighting is tracked only while the window is active.
    if (!Active()) {
        return;
    }
    // Leaving the cells area removes the hover highlight. In single-selection mode the whole run
    // highlight is also removed.
    if (!isPointWithinCells(x, y) && !mLastOverCell.empty()) {
        ClearLastOverCell();
        mLastOverCell.clear();
        if (SingleSelection) {
            resetHighlightTable();
            Draw();
        }
    }
    if (isPointWithinTitle(x, y) || isPointWithinDayBar(x, y)) {
        return;
    }
    const std::string key = FindCellAtPoint(x, y);
    // A move within the cell last hovered does nothing, so small moves cause no redraw.
    if (key == mLastOverCell) {
        return;
    }
    ClearLastOverCell();
    const CalendarGrid::Cell cell = CellOf(key);
    if (mGrid.Contains(cell.Row, cell.Column)) {
        HighlightUnderPointer(key, cell);
    }
}

void RVCalendarControl::HighlightUnderPointer(const std::string& key, CalendarGrid::Cell cell) {
    // In single-selection mode the hover highlights a run of SingleSelectionCount cells from this
    // cell; otherwise it highlights just this cell. Both record the cell as the last one hovered.
    if (SingleSelection) {
        highlightCellRange(key, SingleSelectionCount);
    } else {
        mGrid.Highlighted(cell.Row, cell.Column, true);
        Draw();
    }
    mLastOverCell = key;
}

void RVCalendarControl::Event_MouseExit() {
    // The hover highlight is removed on exit, but mLastOverCell keeps its key.
    if (!mLastOverCell.empty()) {
        ClearLastOverCell();
    }
    if (SingleSelection) {
        resetHighlightTable();
        Draw();
    }
}

void RVCalendarControl::DoNavigationClick(int64_t x, int64_t /*y*/) {
    // The month before the click is kept so that MonthChanged fires only on a real change.
    // Stepping from month 12 to month 1 also counts as a change, because the month numbers differ.
    const int64_t month = mMonth;
    const int64_t h = mMetrics.TitleHeight();
    // The squares are title-height wide at each end: right of Width() - h steps forward, left of h
    // steps back.
    if (x > Width() - h) {
        SetMonth(mMonth + 1, mYear);
    } else if (x < h) {
        SetMonth(mMonth - 1, mYear);
    }
    Draw();
    if (mMonth != month && MonthChanged) {
        MonthChanged();
    }
}

void RVCalendarControl::DoClickDayBar(int64_t /*x*/, int64_t /*y*/) {}

void RVCalendarControl::DoClickTitleBar(int64_t /*x*/, int64_t /*y*/) {}

void RVCalendarControl::DoContextualMenuClick(int64_t x, int64_t y) {
    const std::string key = FindCellAtPoint(x, y);
    // The shortcut menu event needs both a point on a cell and a handler, and gets the cell key
    // with the point.
    if (key != CalendarCellKey::kNone && ShortcutMenuClick) {
        ShortcutMenuClick(key, x, y);
    }
}

}  // namespace controls
