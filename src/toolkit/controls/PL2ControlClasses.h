#pragma once

namespace toolkit {

// The picture view, pop-up menu, colour well, bar chart and progress bar, as the class registry
// meets them.
class PL2ControlClasses {
public:
    // Supplies the factories of this layer's classes to the registry's default list, to be filed
    // by the application's set-up. Runs before the set-up.
    static void install();
};

}  // namespace toolkit
