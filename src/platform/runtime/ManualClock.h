#pragma once

#include <cstdint>
#include <list>

#include "platform/runtime/Clock.h"

namespace platform {

// A clock that moves only when told to. Advancing it fires every countdown that falls due on the
// way, in order of due time (then of starting), with Now() at the moment each falls due.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::FromFields(2026, 1, 1, 12, 0, 0));
    ~ManualClock() override;

    Date Now() override;
    int64_t Microseconds() override { return mElapsedMicroseconds; }
    std::unique_ptr<Countdown> StartCountdown(int64_t milliseconds,
                                              std::function<void()> expired) override;

    void SetNow(Date now);
    void AdvanceMilliseconds(int64_t milliseconds);
    int PendingCountdowns() const { return static_cast<int>(mPending.size()); }

private:
    struct Pending {
        int64_t dueMicroseconds;
        uint64_t order;
        std::function<void()> expired;
        class ManualCountdown* owner;
    };
    friend class ManualCountdown;
    void Cancel(ManualCountdown* countdown);

    Date mStart;
    int64_t mElapsedMicroseconds = 0;
    uint64_t mNextOrder = 0;
    std::list<Pending> mPending;
};

}  // namespace platform
