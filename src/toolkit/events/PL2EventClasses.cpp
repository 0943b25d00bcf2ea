/*
 * Registers a factory under each event-binding class name, so decoding can build tables, handlers
 * and the three event-data kinds from their archived type names. Each name matches the class's
 * typeNameForCoder.
 */
#include "toolkit/events/PL2EventClasses.h"

#include "toolkit/events/PL2EventData.h"
#include "toolkit/events/PL2EventDataSpecifier.h"
#include "toolkit/events/PL2EventDataValue.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2CodingFactory.h"

namespace toolkit {

// This only supplies the factories; no name can be built until
// PL2CodingFactory::initializeDefaultObjects runs.
void PL2EventClasses::supplyFactories() {
    PL2CodingFactory::supplyDefaultFactory("PL2EventHandlerTable",
                                           &PL2EventHandlerTable::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2EventHandler", &PL2EventHandler::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2EventData", &PL2EventData::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2EventDataSpecifier",
                                           &PL2EventDataSpecifier::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2EventDataValue", &PL2EventDataValue::createInstance);
}

}  // namespace toolkit
