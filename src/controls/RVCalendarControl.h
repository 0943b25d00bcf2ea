#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "controls/CalendarGrid.h"
#include "controls/CalendarMetrics.h"
#include "controls/CalendarSelection.h"
#include "platform/desktop/Canvas.h"
#include "platform/runtime/Handler.h"
#include "platform/values/Color.h"
#include "platform/values/Date.h"

namespace platform {
class Graphics;
}

namespace controls {

// A month calendar drawn on a canvas: a title bar with the month and year and two navigation
// triangles, a bar of day letters, and a grid of 5 or 6 weeks from Sunday that also shows the
// neighbouring months' days. It keeps the selected days, which the owner reads back, and the
// marked days, which it underlines. The grid is rebuilt at every paint, so after a change made by
// code the cells show the new state once the control has been painted.
//
// Cells are named by cell keys (CalendarCellKey): "row,column", "-1,-1" for none.
// None of the operations raises an event; only the mouse raises Changed, MonthChanged and
// ShortcutMenuClick.
class RVCalendarControl : public platform::Canvas {
public:
    RVCalendarControl() = default;

    // Ctrl-click toggles single days and Ctrl adds a drag's days to the selection.
    bool ArbitrarySelectionMode = false;
    platform::Color BackgroundColor;
    platform::Color BorderColor;
    bool BorderVisible = false;
    // Font and size that set the day bar's height; empty becomes "System" at the first paint
    // that shows the bar. A size of 0 is the default size.
    std::string DayBarFont;
    int64_t DayBarFontSize = 0;
    bool DayBarVisible = false;
    bool NavigationBarVisible = false;
    // The mouse highlights a run of SingleSelectionCount days (at least one) from the cell under
    // it, instead of the days between the pressed cell and the cell under it.
    bool SingleSelection = false;
    int64_t SingleSelectionCount = 0;
    // Font and size of the day numbers and the day letters; an empty font is used as it is.
    // They hide the control's own font, which the calendar does not draw with.
    std::string TextFont;
    int64_t TextSize = 0;
    // Font and size of the title; empty becomes "System" at the first paint that shows the bar.
    std::string TitleFont;
    int64_t TitleFontSize = 0;
    bool TitleVisible = false;

    // After a click or drag rebuilt the selection from the highlighted cells.
    platform::Handler<void()> Changed;
    // After the navigation triangles showed another month.
    platform::Handler<void()> MonthChanged;
    // A contextual click on a day cell: its key and the click position.
    platform::Handler<void(const std::string& cell, int64_t x, int64_t y)> ShortcutMenuClick;

    // Whether the owner handles the event of that name.
    bool IsEventImplemented(const std::string& name) const;

    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    // Empties the selection and the marks, shows January 2003 and raises Open.
    void Event_Open() override;
    void Event_Paint(platform::Graphics& g) override;

    // Rebuilds the grid for the shown month, at the current clock time.
    virtual void createCellArray();
    virtual std::string createCellString(int64_t row, int64_t column) const;
    // A click on the day bar or the title text does nothing.
    virtual void DoClickDayBar(int64_t x, int64_t y);
    virtual void DoClickTitleBar(int64_t x, int64_t y);
    virtual void DoContextualMenuClick(int64_t x, int64_t y);
    // Steps the shown month by the triangle at x and raises MonthChanged when it changed.
    virtual void DoNavigationClick(int64_t x, int64_t y);
    // Asks for a repaint later.
    virtual void Draw();
    virtual void DrawCell(platform::Graphics& g, int64_t row, int64_t column);
    virtual void DrawThemeDayBar(platform::Graphics& g);
    virtual void DrawThemeNavigationButtons(platform::Graphics& g);
    virtual void DrawThemeTitleBar(platform::Graphics& g);
    // The key of the cell at the point, from the sizes of the last paint; "-1,-1" for none.
    virtual std::string FindCellAtPoint(int64_t x, int64_t y) const;
    // The key of the first cell of the last painted grid on the day of d, or empty text.
    virtual std::string FindCellForDate(const platform::Date& d) const;
    // A copy of the date of the cell; OutOfBoundsException when the key names no cell of the
    // last painted grid.
    virtual platform::Date FindDateForCell(const std::string& key) const;
    virtual int64_t GetColumn(const std::string& key) const;
    // "Sunday" for 1 to "Saturday" for 7; empty text otherwise.
    virtual std::string getLabelForDayOfWeek(int64_t day) const;
    // "January" for 1 to "December" for 12; empty text otherwise.
    virtual std::string getLabelForMonth(int64_t month) const;
    virtual int64_t GetMonth() const;
    virtual int64_t GetRow(const std::string& key) const;
    // The earliest selected date, or now when nothing is selected.
    virtual platform::Date GetSelectionRunDate() const;
    virtual int64_t GetSelectionRunLength() const;
    virtual int64_t GetYear() const;
    // Highlights only the run of max(1, count) cells from the key's cell on; nothing when the key
    // names no cell of the grid.
    virtual void highlightCellRange(const std::string& key, int64_t count);
    // Highlights only the cells from one cell to the other, whichever comes first; from the one
    // cell to the last when only one key names a cell.
    virtual void highlightCells(const std::string& fromKey, const std::string& toKey);
    // Adds count days from d on (at d's clock time) to the selection, showing d's month first.
    // At most kMaxRangeDays days are added.
    virtual void highlightRange(const platform::Date& d, int64_t count);
    virtual bool isPointWithinCells(int64_t x, int64_t y) const;
    virtual bool isPointWithinDayBar(int64_t x, int64_t y) const;
    virtual bool isPointWithinNavigation(int64_t x, int64_t y) const;
    virtual bool isPointWithinTitle(int64_t x, int64_t y) const;
    virtual void MarkDate(const platform::Date& d, bool redraw);
    virtual bool PointWithinCell(int64_t a, int64_t b, int64_t c, int64_t d) const;
    virtual void resetHighlightTable();
    virtual void ResetMarkedDates(bool redraw);
    virtual void SelectedDatesAdd(const platform::Date& d);
    // Selects every date, then asks for a repaint.
    virtual void SelectedDatesAddList(const std::vector<platform::Date>& dates);
    // The selected days: short-date text and a date of the caller's own, in selection order.
    virtual std::vector<CalendarSelection::Entry> SelectedDatesCopy() const;
    virtual bool SelectedDatesFound(const platform::Date& d) const;
    virtual void SelectedDatesRemove(const platform::Date& d);
    // Makes the selection from the highlighted cells, clears the highlight and raises Changed.
    virtual void selectHighlightedCells();
    // Shows month of year from the next paint on; a month outside 1 to 12 moves the year.
    virtual void ShowMonth(int64_t month, int64_t year);

    static constexpr int64_t kMaxRangeDays = 36'525;

private:
    // Where a press began.
    static constexpr int64_t kNoPress = 0;

    virtual int64_t MouseDownDaybarLoc() const;
    virtual int64_t MouseDownNavigationLoc() const;
    virtual int64_t MouseDownSelectionLoc() const;
    virtual int64_t MouseDownTitlebarLoc() const;

    // The title bar with its text and triangles; the day bar with its letters.
    void DrawTitle(platform::Graphics& g);
    void DrawDayLetters(platform::Graphics& g);
    // Shows month of year, moving a month outside 1 to 12 into the year before or after.
    void SetMonth(int64_t month, int64_t year);
    // The grid cell that a key names, or {-1, -1}. Only a key as createCellString makes it names
    // a cell: an empty or malformed key names none.
    CalendarGrid::Cell CellOf(const std::string& key) const;
    // Clears the hover's highlight of the cell that mLastOverCell names, if it is one.
    void ClearLastOverCell();
    // The highlight of the pointer over the cell of key: the run from it, or the cell itself.
    void HighlightUnderPointer(const std::string& key, CalendarGrid::Cell cell);
    void ToggleSelected(CalendarGrid::Cell cell);

    CalendarGrid mGrid;
    CalendarMetrics mMetrics;
    CalendarSelection mSelectedDates;
    std::set<std::string> mMarkedDates;
    std::string mLastOverCell;
    std::string mMouseDownCell;
    int64_t mMouseDownLoc = kNoPress;
    int64_t mMonth = 0;
    int64_t mYear = 0;
};

}  // namespace controls
