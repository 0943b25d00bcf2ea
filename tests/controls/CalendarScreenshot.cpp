// Shows the journal's calendar on August 2026 in a plain window on a real display, with the 12th
// selected, the 5th and 3 September marked and the pointer resting on the 20th, saves a
// screenshot to the PNG named by the first argument, prints where a selected, a hovered and a
// plain square lie in it, and quits. Run by calendar_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>

#include "CalendarTestWindow.h"
#include "controls/RVCalendarControl.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "platform/values/Date.h"
#include "support/CalendarGeometry.h"
#include "support/ScreenshotApplication.h"

namespace {

using calendar_testing::CalendarGeometry;
using calendar_testing::CalendarTestWindow;
using platform::Date;

class CalendarScreenshot : public testing_support::ScreenshotApplication {
public:
    CalendarScreenshot() : ScreenshotApplication(1200) {}

protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        mWindow = platform::Window::Make<CalendarTestWindow>();
        controls::RVCalendarControl& calendar = *mWindow->Calendar;
        calendar.ShowMonth(8, 2026);
        calendar.SelectedDatesAdd(Date::FromFields(2026, 8, 12));
        calendar.MarkDate(Date::FromFields(2026, 8, 5), false);
        calendar.MarkDate(Date::FromFields(2026, 9, 3), true);
        // Once painted, the pointer comes to rest on the 20th (row 3, column 4).
        After(500, [this] {
            controls::RVCalendarControl& shown = *mWindow->Calendar;
            const CalendarGeometry at = CalendarGeometry::Probe(shown);
            platform::EventSimulator::Move(shown, at.CentreX(4), at.CentreY(3));
        });
        return mWindow;
    }

    // Where the check finds each state: the window position of a square's corner.
    bool BeforeShot() override {
        const controls::RVCalendarControl& shown = *mWindow->Calendar;
        const CalendarGeometry at = CalendarGeometry::Probe(shown);
        const auto corner = [&](const char* state, int64_t row, int64_t column) {
            std::cout << state << " " << shown.Left() + at.SquareLeft(column) << " "
                      << shown.Top() + at.SquareTop(row) << "\n";
        };
        corner("selected", 2, 3);
        corner("hovered", 3, 4);
        corner("plain", 1, 4);
        return true;
    }

private:
    std::shared_ptr<CalendarTestWindow> mWindow;
};

}  // namespace

int main(int argc, char** argv) {
    return testing_support::ScreenshotApplication::Main<CalendarScreenshot>(argc, argv);
}
