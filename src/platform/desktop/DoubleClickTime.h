#pragma once

#include <optional>

namespace platform {

// The longest time between two clicks of a double click, asked afresh at every click.
class DoubleClickTime {
public:
    // The desktop's setting in milliseconds, or the override.
    static int Milliseconds();
    // Test hook: from now on Milliseconds() answers `milliseconds`; nullopt goes back to the
    // desktop's setting.
    static void Override(std::optional<int> milliseconds);
};

}  // namespace platform
