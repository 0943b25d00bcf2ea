/*
 * Builds a window holding one calendar control with a fixed look, fonts and single-day selection,
 * ready for tests to drive.
 */
#include "CalendarTestWindow.h"

namespace calendar_testing {

void CalendarTestWindow::Layout() {
    Title("Calendar");
    // The window is 220 x 312, which leaves room around and above the 180 x 212 calendar.
    SetSize(kWidth + 40, kHeight + 100);
}

void CalendarTestWindow::CreateControls() {
    Calendar = AddControl<controls::RVCalendarControl>("CalView");
    // With its top at 56, the calendar ends at 268, inside the 312-high window.
    Calendar->Bounds(0, 56, kWidth, kHeight);
    Calendar->TitleVisible = true;
    Calendar->NavigationBarVisible = true;
    Calendar->DayBarVisible = true;
    Calendar->BorderVisible = false;
    Calendar->BorderColor = platform::Color::RGB(0, 0, 0);
    Calendar->BackgroundColor = platform::Color::RGB(0xFE, 0xFF, 0xFE);
    Calendar->TitleFont = "System";
    Calendar->DayBarFont = "System";
    Calendar->TextFont = "System";
    Calendar->SingleSelection = true;
    Calendar->SingleSelectionCount = 0;
    Calendar->ArbitrarySelectionMode = false;
    Calendar->AcceptFocus(false);
}

}  // namespace calendar_testing
