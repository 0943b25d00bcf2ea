/*
 * Turns the program's font names and pixel sizes into QFonts. FontInPixels picks the family, falls
 * back to the application font's size for a size of 0 or less, and converts pixels to points at a
 * given resolution. Both Resolve overloads feed it a resolution: the primary screen's, or the
 * paint device's.
 */
#include "platform/desktop/FontsQt.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

constexpr double kSmallSystemScale = 0.85;

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 dpi is assumed.
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

QFont FontInPixels(const std::string& name, double size, bool bold, bool italic, bool underline,
                   double dpi) {
    QFont font = QGuiApplication::font();
    double pixels = size;
    if (name == "SmallSystem") {
        // SmallSystem keeps the application family; with no size it takes 85 % of the system size,
        // so 16 px gives 13.6 px.
        pixels = size > 0 ? size : FontsQt::SystemSize() * kSmallSystemScale;
    } else if (name == "Times") {
        // The family list is cleared first, so the application font's families do not stay ahead
        // of the one set here.
        font.setFamilies({});
        font.setFamily("Times");
        font.setStyleHint(QFont::Serif);
    } else if (name == "Helvetica") {
        font.setFamilies({});
        font.setFamily("Helvetica");
        font.setStyleHint(QFont::SansSerif);
    } else if (!name.empty() && name != "System") {
        font.setFamilies({});
        font.setFamily(QString::fromStdString(name));
        font.setStyleHint(QFont::AnyStyle);
    }
    if (pixels <= 0) {
        pixels = FontsQt::SystemSize();
    }
    // Points are pixels × 72 / dpi: 12 px at 96 dpi gives 9 pt, which the device draws back as 12
    // px.
    font.setPointSizeF(pixels * 72.0 / dpi);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace

QFont FontsQt::Resolve(const std::string& name, double size, bool bold, bool italic,
                       bool underline) {
    return FontInPixels(name, size, bold, italic, underline, ScreenDpi());
}

QFont FontsQt::Resolve(const std::string& name, double size, bool bold, bool italic, bool underline,
                       const QPaintDevice& device) {
    const int dpi = device.logicalDpiY();
    // A device that reports no resolution falls back to the screen's.
    return FontInPixels(name, size, bold, italic, underline, dpi > 0 ? dpi : ScreenDpi());
}

double FontsQt::SystemSize() {
    const QFont font = QGuiApplication::font();
    // A pixel-sized application font is already in pixels; a point-sized one is converted, so 9 pt
    // at 96 dpi gives 12 px.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return font.pointSizeF() * ScreenDpi() / 72.0;
}

}  // namespace platform
