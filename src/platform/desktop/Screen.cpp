#include "platform/desktop/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

// A title bar's height, and as much of its length as a user needs to find and grab it.
constexpr int kTitleHeight = 20;
constexpr int kGrip = 100;

bool HoldsTitleBarOn(const QRect& area, int left, int top, int width) {
    const int needed = std::min(std::max(width, 1), kGrip);
    const int shown = std::min(left + width, area.right() + 1) - std::max(left, area.left());
    return top >= area.top() && top + kTitleHeight <= area.bottom() + 1 && shown >= needed;
}

Screen::Area AreaOf(const QRect& area) {
    return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace

Screen::Area Screen::Available() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? AreaOf(screen->availableGeometry()) : Area{};
}

Screen::Area Screen::AvailableAt(int left, int top, int width) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (HoldsTitleBarOn(screen->availableGeometry(), left, top, width)) {
            return AreaOf(screen->availableGeometry());
        }
    }
    return Available();
}

bool Screen::HoldsTitleBar(int left, int top, int width) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return HoldsTitleBarOn(screen->availableGeometry(), left, top, width);
    });
}

Screen::Margins Screen::FrameDecorations() {
    const auto marginsOf = [](const QMargins& frame) {
        return Margins{frame.left() + frame.right(), frame.top() + frame.bottom()};
    };
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        const QMargins frame = window->isVisible() ? window->frameMargins() : QMargins();
        if (!frame.isNull()) {
            return marginsOf(frame);
        }
    }
    // Some desktops frame a window as it is made, before it shows.
    QWindow probe;
    probe.create();
    const QMargins made = probe.frameMargins();
    probe.destroy();
    if (!made.isNull() || QGuiApplication::platformName() == "minimal") {
        return marginsOf(made);
    }
    // Before a window manager has framed a window of ours: a title bar and thin borders, as
    // window managers commonly draw them. Without one, a window that has to be cut to the screen
    // is cut this much more.
    constexpr int kBorders = 8;
    constexpr int kTitleBar = 32;
    return {kBorders, kTitleBar + kBorders / 2};
}

}  // namespace platform
