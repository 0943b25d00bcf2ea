/*
 * Keeps a process-wide list of named reset functions in the order their names were first added.
 * When add is called with a known name, it swaps the function in place, so that name keeps its
 * position. resetAll walks a copy of the list and skips empty functions.
 */
#include "toolkit/events/PL2ProcessStateHook.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace toolkit {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    // The list is built on first use, so an add made during another file's static initialisation
    // still finds it.
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}

}  // namespace

void PL2ProcessStateHook::add(const std::string& name, std::function<void()> reset) {
    auto& resets = Resets();
    const auto known = std::find_if(resets.begin(), resets.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (known != resets.end()) {
        known->second = std::move(reset);
    } else {
        resets.emplace_back(name, std::move(reset));
    }
}

void PL2ProcessStateHook::resetAll() {
    // A copy, so that a reset that adds another cannot disturb the walk.
    const auto resets = Resets();
    for (const auto& [name, reset] : resets) {
        // An empty function is skipped, since calling it would throw std::bad_function_call.
        if (reset) {
            reset();
        }
    }
}

}  // namespace toolkit
