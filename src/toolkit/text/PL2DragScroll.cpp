/*
 * Keeps one scroll pace in static state that every caller shares: pointerInside sets the next
 * step, dueStep hands out a step at most once per interval and then grows it, and reset restores
 * the state of a new run.
 */
#include "toolkit/text/PL2DragScroll.h"

#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/values/ValueConversion.h"

namespace toolkit {

namespace {

constexpr int64_t kInsideStep = 5;
constexpr int64_t kSmallestLaterStep = 50;
constexpr int64_t kIntervalTicks = 10;

struct Pace {
    int64_t Step = 0;
    int64_t LastTick = 0;
    bool Started = false;
};

Pace& Shared() {
    static Pace pace;
    return pace;
}

}  // namespace

void PL2DragScroll::pointerInside() {
    Shared().Step = kInsideStep;
}

std::optional<int64_t> PL2DragScroll::dueStep() {
    Pace& pace = Shared();
    const int64_t now = platform::Clock::Current().Ticks();
    if (!pace.Started) {
        pace.Started = true;
        pace.LastTick = now;
    }
    if (now - pace.LastTick <= kIntervalTicks) {
        return std::nullopt;
    }
    const int64_t step = pace.Step;
    pace.LastTick = now;
    // The old step is returned and the next one is stored, half as large again but never under 50,
    // so 5 gives 50 and then 75.
    pace.Step = platform::ValueConversion::DoubleToInteger(
        std::max(static_cast<double>(step) + static_cast<double>(step) / 2.0,
                 static_cast<double>(kSmallestLaterStep)));
    return step;
}

void PL2DragScroll::reset() {
    Shared() = Pace();
}

}  // namespace toolkit
