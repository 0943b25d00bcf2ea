// Shows the journal's calendar on August 2026 in a plain window on a real display, with the 12th
// selected, the 5th and 3 September marked and the pointer resting on the 20th, saves a
// screenshot to the PNG named by the first argument, prints where a selected, a hovered and a
// plain square lie in it, and quits. Run by calendar_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>

#include "CalendarGeometry.h"
#include "CalendarTestWindow.h"
#include "controls/RVCalendarControl.h"
#include "platform/Application.h"
#include "platform/Date.h"
#include "platform/EventSimulator.h"
#include "platform/Timer.h"
#include "platform/Window.h"

namespace {

using calendar_testing::CalendarGeometry;
using calendar_testing::CalendarTestWindow;
using platform::Date;

class ScreenshotApplication : public platform::Application {
public:
    explicit ScreenshotApplication(std::string path) : mPath(std::move(path)) {}
    int Result = 1;

    void Event_Open() override {
        mWindow = platform::Window::Make<CalendarTestWindow>();
        controls::RVCalendarControl& calendar = *mWindow->Calendar;
        calendar.ShowMonth(8, 2026);
        calendar.SelectedDatesAdd(Date::FromFields(2026, 8, 12));
        calendar.MarkDate(Date::FromFields(2026, 8, 5), false);
        calendar.MarkDate(Date::FromFields(2026, 9, 3), true);
        mWindow->Show();
        // Once painted, the pointer comes to rest on the 20th (row 3, column 4).
        mHover.SetPeriod(500);
        mHover.Action = [this] {
            controls::RVCalendarControl& shown = *mWindow->Calendar;
            const CalendarGeometry at = CalendarGeometry::Probe(shown);
            platform::EventSimulator::Move(shown, at.CentreX(4), at.CentreY(3));
        };
        mHover.SetMode(platform::Timer::Mode::Single);
        mShot.SetPeriod(1200);
        mShot.Action = [this] {
            // Where the check finds each state: the window position of a square's corner.
            const controls::RVCalendarControl& shown = *mWindow->Calendar;
            const CalendarGeometry at = CalendarGeometry::Probe(shown);
            const auto corner = [&](const char* state, int64_t row, int64_t column) {
                std::cout << state << " " << shown.Left() + at.SquareLeft(column) << " "
                          << shown.Top() + at.SquareTop(row) << "\n";
            };
            corner("selected", 2, 3);
            corner("hovered", 3, 4);
            corner("plain", 1, 4);
            Result = platform::EventSimulator::Screenshot(*mWindow, mPath) ? 0 : 1;
            Quit(Result);
        };
        mShot.SetMode(platform::Timer::Mode::Single);
    }

private:
    std::string mPath;
    std::shared_ptr<CalendarTestWindow> mWindow;
    platform::Timer mHover;
    platform::Timer mShot;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " screenshot.png\n";
        return 2;
    }
    auto application = std::make_shared<ScreenshotApplication>(argv[1]);
    platform::Application::Install(application);
    char* programOnly[] = {argv[0], nullptr};
    const int code = application->Run(1, programOnly);
    const int result = application->Result;
    platform::Application::Install(nullptr);
    return code != 0 ? code : result;
}
