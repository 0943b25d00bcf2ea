/*
 * Registers the factories of the three view classes with the coding registry's default list. It
 * also makes PL2View::displayAllIfNeeded the redraw that runs after menu items and timers act, so
 * views queued by setNeedsDisplay get drawn.
 */
#include "toolkit/views/PL2ViewClasses.h"

#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace toolkit {

void PL2ViewClasses::install() {
    PL2CodingFactory::supplyDefaultFactory("PL2View", &PL2View::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2TestView", &PL2TestView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ViewManager", &PL2ViewManager::createInstance);
    PL2DisplayHook::install(&PL2View::displayAllIfNeeded);
}

}  // namespace toolkit
