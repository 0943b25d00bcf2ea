/*
 * Opens the window that MakeWindow supplies and, after the shot delay, checks BeforeShot, saves
 * the picture to the PNG path and quits with 0 only when both succeeded. The timers are kept in
 * mTimers so they stay alive until they fire.
 */
#include "support/ScreenshotApplication.h"

#include "platform/desktop/EventSimulator.h"

namespace testing_support {

void ScreenshotApplication::Event_Open() {
    mWindow = MakeWindow();
    mWindow->Show();
    After(mShotDelay, [this] {
        const bool expected = BeforeShot();
        const bool saved = platform::EventSimulator::Screenshot(*mWindow, mPngPath);
        Result = saved && expected ? 0 : 1;
        Quit(Result);
    });
}

void ScreenshotApplication::After(int64_t milliseconds, std::function<void()> action) {
    auto timer = std::make_unique<platform::Timer>();
    timer->SetPeriod(milliseconds);
    timer->Action = std::move(action);
    timer->SetMode(platform::Timer::Mode::Single);
    mTimers.push_back(std::move(timer));
}

}  // namespace testing_support
