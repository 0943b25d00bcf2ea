/*
 * Clear paints the application palette's window colour, and pixel access reports no kept pixels,
 * so callers paint single pixels instead.
 */
#include "platform/desktop/PaintTargetQt.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

void PaintTargetQt::Clear(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, QGuiApplication::palette().color(QPalette::Window));
}

std::optional<Color> PaintTargetQt::ReadPixel(int, int) {
    return std::nullopt;
}

bool PaintTargetQt::WritePixel(int, int, Color) {
    return false;
}

}  // namespace platform
