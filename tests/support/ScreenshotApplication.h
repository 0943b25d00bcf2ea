#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Timer.h"
#include "support/ScreenshotProgram.h"

namespace testing_support {

// The application of a program that photographs one window: it opens the window, and once the
// window has shown for a while, saves a picture of it and quits with the result. Base is the
// application class the program runs as (the toolkit's, for a program that shows toolkit views);
// its own Open runs first.
template <typename Base>
class ScreenshotApplicationOf : public Base {
public:
    // shotDelay: the milliseconds from showing the window to the picture.
    explicit ScreenshotApplicationOf(int64_t shotDelay = 1500) : mShotDelay(shotDelay) {}

    // 0 once the picture is saved and the program's own check held; 1 until then.
    int Result = 1;

    void Event_Open() final {
        Base::Event_Open();
        mWindow = MakeWindow();
        mWindow->Show();
        After(mShotDelay, [this] {
            const bool expected = BeforeShot();
            const bool saved = platform::EventSimulator::Screenshot(*mWindow, mPngPath);
            Result = saved && expected ? 0 : 1;
            this->Quit(Result);
        });
    }

    // The main of such a program; its one argument is the PNG path.
    template <typename ApplicationType>
    static int Main(int argc, char** argv) {
        return ScreenshotProgram::Main(argc, argv, {"screenshot.png"},
                                       [](const std::vector<std::string>& arguments) {
                                           auto application = std::make_shared<ApplicationType>();
                                           application->mPngPath = arguments[0];
                                           return application;
                                       });
    }

protected:
    // The window to photograph, made but not shown yet.
    virtual std::shared_ptr<platform::Window> MakeWindow() = 0;
    // Runs just before the shot; false, after saying why on the standard error, when the window
    // is not as the program expects.
    virtual bool BeforeShot() { return true; }

    // Runs action once, milliseconds after the window shows.
    void After(int64_t milliseconds, std::function<void()> action) {
        auto timer = std::make_unique<platform::Timer>();
        timer->SetPeriod(milliseconds);
        timer->Action = std::move(action);
        timer->SetMode(platform::Timer::Mode::Single);
        mTimers.push_back(std::move(timer));
    }

    // Where the picture goes; Main sets it from the program's argument.
    std::string mPngPath;
    int64_t mShotDelay;

private:
    std::shared_ptr<platform::Window> mWindow;
    std::vector<std::unique_ptr<platform::Timer>> mTimers;
};

// The same on the desktop's plain application.
class ScreenshotApplication : public ScreenshotApplicationOf<platform::Application> {
public:
    using ScreenshotApplicationOf::ScreenshotApplicationOf;
};

}  // namespace testing_support
