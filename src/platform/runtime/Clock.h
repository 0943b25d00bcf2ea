#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/values/Date.h"

namespace platform {

// The one source of "now" and of timer countdowns. Nothing reads the real clock directly, so a
// test can install a ManualClock and let thirty seconds pass in a microsecond.
class Clock {
public:
    // A running countdown; destroying it cancels it.
    class Countdown {
    public:
        virtual ~Countdown() = default;
    };

    virtual ~Clock() = default;

    virtual Date Now() = 0;
    // A steady count of microseconds, for measuring intervals.
    virtual int64_t Microseconds() = 0;
    // Sixtieths of a second, from Microseconds.
    int64_t Ticks() { return Microseconds() * 60 / 1'000'000; }

    // Calls expired once, milliseconds from now, on the GUI thread.
    virtual std::unique_ptr<Countdown> StartCountdown(int64_t milliseconds,
                                                      std::function<void()> expired) = 0;

    static Clock& Current();
    // Installs clock; nullptr puts the system clock back.
    static void Install(std::shared_ptr<Clock> clock);
};

}  // namespace platform
