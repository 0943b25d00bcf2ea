/*
 * Builds a repeating or single timer from the clock's one-shot countdowns; each start replaces the
 * held countdown and drops the old one.
 */
#include "platform/runtime/Timer.h"

#include "platform/runtime/EventBoundary.h"

namespace platform {

void Timer::SetPeriod(int64_t milliseconds) {
    mPeriod = milliseconds;
    if (mMode != Mode::Off) {
        Start();
    }
}

void Timer::SetMode(Mode mode) {
    mMode = mode;
    if (mode == Mode::Off) {
        mCountdown.reset();
    } else {
        Start();
    }
}

void Timer::Reset() {
    if (mMode != Mode::Off) {
        Start();
    }
}

void Timer::Start() {
    mCountdown = Clock::Current().StartCountdown(mPeriod, [this] { Expired(); });
}

void Timer::Expired() {
    if (mMode == Mode::Single) {
        mMode = Mode::Off;
        mCountdown.reset();
    } else {
        // The next period starts before the action runs, so a handler that changes mode or period
        // overrides it.
        Start();
    }
    EventBoundary::Run([this] { Event_Action(); });
}

}  // namespace platform
