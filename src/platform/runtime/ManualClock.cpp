/*
 * Keeps virtual time as a start date plus elapsed microseconds, with a list of pending countdowns,
 * each tagged with its due time and start order. StartCountdown adds an entry and returns a
 * ManualCountdown that removes it if destroyed first. AdvanceMilliseconds fires the earliest due
 * entry one at a time. Destroying the clock detaches every remaining owner, so none reaches back
 * into it.
 */
#include "platform/runtime/ManualClock.h"

#include <algorithm>

namespace platform {

class ManualCountdown final : public Clock::Countdown {
public:
    explicit ManualCountdown(ManualClock* clock) : mClock(clock) {}
    // A countdown destroyed before firing takes its entry off the list; once fired, or after the
    // clock has gone, mClock is null and nothing is touched.
    ~ManualCountdown() override {
        if (mClock != nullptr) {
            mClock->Cancel(this);
        }
    }
    void Detach() { mClock = nullptr; }

private:
    ManualClock* mClock;
};

ManualClock::ManualClock(Date start) : mStart(start) {}

ManualClock::~ManualClock() {
    for (Pending& pending : mPending) {
        pending.owner->Detach();
    }
}

Date ManualClock::Now() {
    return Date(mStart.TotalSeconds() + static_cast<double>(mElapsedMicroseconds) / 1e6);
}

void ManualClock::SetNow(Date now) {
    // Moves the start so that Now() reads now while elapsed time, and so every due time, stays
    // put; elapsed 2,000,000 µs and now at 100 s give a start of 98 s.
    mStart = Date(now.TotalSeconds() - static_cast<double>(mElapsedMicroseconds) / 1e6);
}

std::unique_ptr<Clock::Countdown> ManualClock::StartCountdown(int64_t milliseconds,
                                                              std::function<void()> expired) {
    auto countdown = std::make_unique<ManualCountdown>(this);
    // A negative wait counts as zero; 5 ms started at 1,000 µs falls due at 6,000 µs, and the
    // order breaks ties between equal due times.
    mPending.push_back(Pending{mElapsedMicroseconds + std::max<int64_t>(milliseconds, 0) * 1000,
                               mNextOrder++, std::move(expired), countdown.get()});
    return countdown;
}

void ManualClock::Cancel(ManualCountdown* countdown) {
    mPending.remove_if([countdown](const Pending& pending) { return pending.owner == countdown; });
}

void ManualClock::AdvanceMilliseconds(int64_t milliseconds) {
    const int64_t target = mElapsedMicroseconds + milliseconds * 1000;
    while (true) {
        // Searched afresh on each pass because an action may start or cancel countdowns.
        auto next = std::min_element(mPending.begin(), mPending.end(),
                                     [](const Pending& a, const Pending& b) {
                                         return a.dueMicroseconds != b.dueMicroseconds
                                                    ? a.dueMicroseconds < b.dueMicroseconds
                                                    : a.order < b.order;
                                     });
        if (next == mPending.end() || next->dueMicroseconds > target) {
            break;
        }
        // max keeps elapsed time from moving backwards, so Now() during the action is the due time
        // or later.
        mElapsedMicroseconds = std::max(mElapsedMicroseconds, next->dueMicroseconds);
        // The countdown is spent once it fires; its owner may start a new one from the action.
        std::function<void()> expired = std::move(next->expired);
        // Detached first, so if the action drops its countdown, the destructor will not try to
        // cancel an entry that is already gone.
        next->owner->Detach();
        mPending.erase(next);
        // Runs after the entry is erased, so a countdown started here is a new entry and fires in
        // this same advance if it falls due by target.
        expired();
    }
    // Time ends at target even when nothing fired.
    mElapsedMicroseconds = target;
}

}  // namespace platform
