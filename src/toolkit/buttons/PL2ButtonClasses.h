#pragma once

namespace toolkit {

// The buttons and toolbar cells as the layers below them meet them: the class registry, which
// learns their factories, and the view core, whose Escape and Return push the cancel and default
// push buttons.
class PL2ButtonClasses {
public:
    // Supplies the factories of this layer's classes to the registry's default list, to be filed
    // by the application's set-up, and installs the push button's search as the view core's
    // default and cancel push. Runs before the set-up.
    static void install();
};

}  // namespace toolkit
