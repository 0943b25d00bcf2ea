/*
 * Registers a default factory for each control class of this layer under its archive type name, so
 * the registry can create a blank instance of that class when a decoder names it.
 */
#include "toolkit/controls/PL2ControlClasses.h"

#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/controls/PL2ColorWellView.h"
#include "toolkit/controls/PL2PictureView.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/geometry/PL2CodingFactory.h"

namespace toolkit {

void PL2ControlClasses::install() {
    // These names repeat what typeNameForCoder answers for the picture view, pop-up menu, colour
    // well and progress bar, so changing one of them means changing the other.
    PL2CodingFactory::supplyDefaultFactory("PL2PictureView", &PL2PictureView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2PopupMenuView", &PL2PopupMenuView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ColorWellView", &PL2ColorWellView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ChartBarControl",
                                           &PL2ChartBarControl::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ProgressBarView",
                                           &PL2ProgressBarView::createInstance);
}

}  // namespace toolkit
