#include "platform/desktop/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace platform {

Screen::Area Screen::Available() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

bool Screen::HoldsTitleBar(int left, int top, int width) {
    // A title bar's height, and as much of its length as a user needs to find and grab it.
    constexpr int kTitleHeight = 20;
    constexpr int kGrip = 100;
    const int needed = std::min(std::max(width, 1), kGrip);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const int shown = std::min(left + width, area.right() + 1) - std::max(left, area.left());
        if (top >= area.top() && top + kTitleHeight <= area.bottom() + 1 && shown >= needed) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
