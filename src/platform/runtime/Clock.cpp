/*
 * Keeps the installed clock in a function-local static, created as a SystemClock on first use.
 * Install replaces it, so a reference from Current can dangle afterwards.
 */
#include "platform/runtime/Clock.h"

#include "platform/runtime/SystemClock.h"

namespace platform {

namespace {
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

Clock& Clock::Current() {
    return *Installed();
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace platform
