#pragma once

namespace toolkit {

// The archivable classes of the event bindings, as the class registry learns them.
class PL2EventClasses {
public:
    // Supplies the factories of "PL2EventHandlerTable", "PL2EventHandler", "PL2EventData",
    // "PL2EventDataSpecifier" and "PL2EventDataValue" to the registry's default list, to be
    // filed by its initializeDefaultObjects.
    static void supplyFactories();
};

}  // namespace toolkit
