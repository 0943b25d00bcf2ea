/*
 * Registers this layer's button and toolbar classes by name in the coding factory's default list,
 * and hooks the push button's cancel and default search into the key handling of the views.
 * Nothing here files the classes; the factories wait in the default list until the application's
 * set-up.
 */
#include "toolkit/buttons/PL2ButtonClasses.h"

#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/buttons/PL2ToolbarHostCell.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/views/PL2ButtonKeyHook.h"

namespace toolkit {

void PL2ButtonClasses::install() {
    // For the three button views shown, each name given here is the one their typeNameForCoder
    // returns.
    PL2CodingFactory::supplyDefaultFactory("PL2PushButtonView", &PL2PushButtonView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2StateButtonView",
                                           &PL2StateButtonView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2WebLinkView", &PL2WebLinkView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2PictureButtonView",
                                           &PL2PictureButtonView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ToolbarButtonCell",
                                           &PL2ToolbarButtonCell::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ToolbarHostCell",
                                           &PL2ToolbarHostCell::createInstance);
    // The cancel search is passed first and the default search second.
    PL2ButtonKeyHook::install(&PL2PushButtonView::performCancelButtonNearView,
                              &PL2PushButtonView::performDefaultButtonNearView);
}

}  // namespace toolkit
