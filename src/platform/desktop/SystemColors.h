#pragma once

#include "platform/values/Color.h"

namespace platform {

// The desktop's colours that self-drawn controls paint with.
class SystemColors {
public:
    // The background of windows.
    static Color WindowFill();
    // Text on that background.
    static Color Text();
};

}  // namespace platform
