#include "platform/desktop/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

Screen::Area Screen::Available() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace platform
