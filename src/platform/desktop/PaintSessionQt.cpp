/*
 * Lends a begun painter as a GraphicsQt through a detachable target, and the destructor detaches
 * that target.
 */
#include "platform/desktop/PaintSessionQt.h"

#include "platform/desktop/GraphicsQt.h"
#include "platform/desktop/PainterTargetQt.h"

namespace platform {

PaintSessionQt::PaintSessionQt(QPainter& painter, double width, double height)
    : PaintSessionQt(painter, 0, 0, width, height) {}

// mTarget is declared before mContext, so it already exists when the context is built over it.
PaintSessionQt::PaintSessionQt(QPainter& painter, double x, double y, double width, double height)
    : mTarget(std::make_shared<PainterTargetQt>(painter)),
      mContext(std::make_shared<GraphicsQt>(mTarget, QRectF(x, y, width, height))) {}

PaintSessionQt::~PaintSessionQt() {
    mTarget->Detach();
}

}  // namespace platform
