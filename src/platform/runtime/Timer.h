#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A timer on the GUI thread, counting down on the installed Clock. Each firing raises
// Event_Action inside an event boundary, so an exception there is reported and the timer goes on.
class Timer {
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    Timer() = default;
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Run by Event_Action unless a subclass handles the firing itself.
    Handler<void()> Action;

    int64_t Period() const { return mPeriod; }
    // Restarts a running countdown with the new period.
    void SetPeriod(int64_t milliseconds);
    Mode GetMode() const { return mMode; }
    // Switching on (or to the other running mode) starts a fresh countdown; Off stops it.
    void SetMode(Mode mode);
    // Starts the countdown again from the full period, if the timer is on.
    void Reset();

    // One firing: runs Action.
    virtual void Event_Action() { Action(); }

private:
    void Start();
    void Expired();

    int64_t mPeriod = 1000;
    Mode mMode = Mode::Off;
    std::unique_ptr<Clock::Countdown> mCountdown;
};

}  // namespace platform
