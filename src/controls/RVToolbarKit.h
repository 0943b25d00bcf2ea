#pragma once

#include <string>

namespace controls {

// The font of toolbar labels.
class RVToolbarKit {
public:
    // "System", the desktop's user-interface font.
    static std::string RVToolbarLabelTextFont();
    // 0, the default size of that font.
    static double RVToolbarLabelTextSize();
};

}  // namespace controls
