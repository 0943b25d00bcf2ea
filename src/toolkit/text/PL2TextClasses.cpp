/*
 * Makes the text views known to the rest of the program. install supplies a factory to the coding
 * registry for each of three class names. It also adds two named hooks that reset process-wide
 * state: the drag-scroll pace and the click-to-edit field's active cell.
 */
#include "toolkit/text/PL2TextClasses.h"

#include "toolkit/events/PL2ProcessStateHook.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2DragScroll.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"

namespace toolkit {

void PL2TextClasses::install() {
    PL2CodingFactory::supplyDefaultFactory("PL2TextField", &PL2TextField::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2StaticTextView", &PL2StaticTextView::createInstance);
    PL2CodingFactory::supplyDefaultFactory("PL2ClickToEditField",
                                           &PL2ClickToEditField::createInstance);
    PL2ProcessStateHook::add("PL2DragScroll", &PL2DragScroll::reset);
    PL2ProcessStateHook::add("PL2ClickToEditField", &PL2ClickToEditField::resetActiveCell);
}

}  // namespace toolkit
