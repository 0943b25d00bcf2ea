/*
 * Measures on the painter's device while attached, and on the shared 1 x 1 measuring picture once
 * detached or deviceless.
 */
#include "platform/desktop/PainterTargetQt.h"

#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"

namespace platform {

const QPaintDevice& PainterTargetQt::MeasuringDevice() {
    if (mPainter != nullptr && mPainter->device() != nullptr) {
        return *mPainter->device();
    }
    return Picture::Measuring()->Qt().Image();
}

}  // namespace platform
