/*
 * Backs the clock with the host. Now reads the local date and time into a Date. Microseconds reads
 * a steady clock that does not jump when the wall clock is changed. Each countdown is a
 * single-shot event-loop timer owned by the returned object.
 */
#include "platform/runtime/SystemClock.h"

#include <QDateTime>
#include <QTimer>
#include <chrono>

namespace platform {

namespace {

class EventLoopCountdown final : public Clock::Countdown {
public:
    EventLoopCountdown(int64_t milliseconds, std::function<void()> expired) {
        mTimer.setSingleShot(true);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [action = std::move(expired)] { action(); });
        // The wait is clamped to 0 through INT32_MAX milliseconds, the range the timer's int
        // accepts; destroying the countdown destroys the timer with it.
        mTimer.start(static_cast<int>(std::clamp<int64_t>(milliseconds, 0, INT32_MAX)));
    }

private:
    QTimer mTimer;
};

}  // namespace

Date SystemClock::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime time = now.time();
    return Date::FromFields(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                            time.second() + time.msec() / 1000.0);
}

int64_t SystemClock::Microseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<Clock::Countdown> SystemClock::StartCountdown(int64_t milliseconds,
                                                              std::function<void()> expired) {
    return std::make_unique<EventLoopCountdown>(milliseconds, std::move(expired));
}

}  // namespace platform
