/*
 * Registers the four container-layer classes with the coding factory under their archive type
 * names, so a decoder meeting one of those names can build an instance. Each name must match the
 * class's typeNameForCoder, as "PL2ButtonView" does.
 */
#include "toolkit/containers/PL2ContainerClasses.h"

#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/geometry/PL2CodingFactory.h"

namespace toolkit {

void PL2ContainerClasses::install() {
    PL2CodingFactory::supplyDefaultFactory("PL2ButtonView", &PL2ButtonView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ContainerView", &PL2ContainerView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ScrollbarView", &PL2ScrollbarView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ScrollingView", &PL2ScrollingView::createInstance);
}

}  // namespace toolkit
