#pragma once

namespace toolkit {

// The classes of views that hold views, scroll and press, as the class registry meets them.
class PL2ContainerClasses {
public:
    // Supplies the factories of this layer's classes to the registry's default list, to be filed
    // by the application's set-up. Runs before the set-up.
    static void install();
};

}  // namespace toolkit
