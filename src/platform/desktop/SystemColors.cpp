/*
 * Reads colours from the application palette's Active group and converts their red, green and blue
 * into program Colors, with WindowFill using the Window role and Text using WindowText.
 */
#include "platform/desktop/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

Color FromPalette(QPalette::ColorRole role) {
    const QColor color = QGuiApplication::palette().color(QPalette::Active, role);
    return Color::RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                      static_cast<uint8_t>(color.blue()));
}

}  // namespace

Color SystemColors::WindowFill() {
    return FromPalette(QPalette::Window);
}

Color SystemColors::Text() {
    return FromPalette(QPalette::WindowText);
}

}  // namespace platform
