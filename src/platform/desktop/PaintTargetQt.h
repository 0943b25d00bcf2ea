#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <optional>

#include "platform/values/Color.h"

namespace platform {

// The surface under a GraphicsQt: a widget being painted, a picture or a printer page. Every
// drawing operation brackets itself with Begin and End.
class PaintTargetQt {
public:
    virtual ~PaintTargetQt() = default;

    // A painter ready for one operation, or nullptr when the surface is gone (a paint that has
    // ended, a picture that was released).
    virtual QPainter* Begin() = 0;
    virtual void End() {}

    // The device fonts are sized and measured for.
    virtual const QPaintDevice& MeasuringDevice() = 0;

    // Makes the area blank: transparent on a picture, the window colour on a widget.
    virtual void Clear(QPainter& painter, const QRectF& area);

    // Pixel access in surface coordinates, for surfaces that keep their pixels.
    virtual std::optional<Color> ReadPixel(int x, int y);
    // False when the surface keeps no pixels; the pixel is then painted.
    virtual bool WritePixel(int x, int y, Color color);
};

}  // namespace platform
