#pragma once

#include <QPainter>
#include <memory>

#include "platform/desktop/Graphics.h"

namespace platform {

class PainterTargetQt;

// Lends a begun painter to program code for one paint as a Graphics. When the session ends,
// the context (and every Clip of it) stays valid but draws nothing.
class PaintSessionQt {
public:
    // A context over (0, 0, width, height) of the painter's coordinates.
    PaintSessionQt(QPainter& painter, double width, double height);
    // A context with its origin at (x, y), clipped to width x height there.
    PaintSessionQt(QPainter& painter, double x, double y, double width, double height);
    ~PaintSessionQt();
    PaintSessionQt(const PaintSessionQt&) = delete;
    PaintSessionQt& operator=(const PaintSessionQt&) = delete;

    const std::shared_ptr<Graphics>& Context() const { return mContext; }

private:
    std::shared_ptr<PainterTargetQt> mTarget;
    std::shared_ptr<Graphics> mContext;
};

}  // namespace platform
