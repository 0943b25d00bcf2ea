#pragma once

#include <memory>

#include "controls/RVCalendarControl.h"
#include "platform/desktop/Window.h"

namespace calendar_testing {

// A plain window with one calendar set up as the journal's main window sets it up: 180 x 212,
// title, triangles and day bar on, no frame, fonts "System" at the default size, a click selects
// one day, no keyboard focus.
class CalendarTestWindow : public platform::Window {
public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 212;

    std::shared_ptr<controls::RVCalendarControl> Calendar;

protected:
    void Layout() override;
    void CreateControls() override;
};

}  // namespace calendar_testing
