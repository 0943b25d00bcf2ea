/*
 * Picks the device that text is measured against: the painter's own while painting, else the
 * shared measuring picture's image.
 */
#include "platform/PainterTargetQt.h"

#include "platform/Picture.h"
#include "platform/PictureQt.h"

namespace platform {

const QPaintDevice& PainterTargetQt::MeasuringDevice() {
    if (mPainter != nullptr && mPainter->device() != nullptr) {
        return *mPainter->device();
    }
    return Picture::Measuring()->Qt().Image();
}

}  // namespace platform
