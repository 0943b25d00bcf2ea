#pragma once

#include <functional>
#include <string>

namespace toolkit {

// The process-wide state of the toolkit's layers above this one (the text fields' drag-scrolling
// pace, the shared editor of in-place labels), as the application lets it go when it quits: each
// layer adds the reset of its state under a name of its own, and resetAll runs every reset added.
class PL2ProcessStateHook {
public:
    // Adds reset under name, replacing what was added under that name.
    static void add(const std::string& name, std::function<void()> reset);
    // Runs the resets in the order their names were first added.
    static void resetAll();
};

}  // namespace toolkit
