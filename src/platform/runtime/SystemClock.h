#pragma once

#include "platform/runtime/Clock.h"

namespace platform {

// The real clock: the local wall-clock time, and countdowns on the event loop.
class SystemClock final : public Clock {
public:
    Date Now() override;
    int64_t Microseconds() override;
    std::unique_ptr<Countdown> StartCountdown(int64_t milliseconds,
                                              std::function<void()> expired) override;
};

}  // namespace platform
