/*
 * Keeps one process-wide redraw callback. install replaces it, and a Scope swaps one in and puts
 * the previous one back when it is destroyed.
 */
#include "toolkit/events/PL2DisplayHook.h"

#include <utility>

namespace toolkit {

namespace {

std::function<void()>& Installed() {
    static std::function<void()> redraw;
    return redraw;
}

}  // namespace

void PL2DisplayHook::displayAllIfNeeded() {
    // A copy runs, so a redraw that replaces the hook keeps running.
    if (const std::function<void()> redraw = Installed()) {
        redraw();
    }
}

void PL2DisplayHook::install(std::function<void()> redraw) {
    Installed() = std::move(redraw);
}

PL2DisplayHook::Scope::Scope(std::function<void()> redraw)
    : mPrevious(std::exchange(Installed(), std::move(redraw))) {}

PL2DisplayHook::Scope::~Scope() {
    Installed() = std::move(mPrevious);
}

}  // namespace toolkit
