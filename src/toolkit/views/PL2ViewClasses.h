#pragma once

namespace toolkit {

// The view classes as the layers below them meet them: the class registry, which learns their
// factories, and the toolkit's menu items and timers, which redraw the views after they act.
class PL2ViewClasses {
public:
    // Supplies the factories of "PL2View", "PL2TestView" and "PL2ViewManager" to the registry's
    // default list, to be filed by the application's set-up, and installs
    // PL2View::displayAllIfNeeded as the redraw of menu items and timers. Runs before the set-up.
    static void install();
};

}  // namespace toolkit
