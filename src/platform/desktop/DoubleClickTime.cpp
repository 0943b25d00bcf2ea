/*
 * Gives the longest gap for a double click: a test's override when one is set, 500 ms when no GUI
 * application is running, and otherwise the desktop's own setting.
 */
#include "platform/desktop/DoubleClickTime.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

namespace {

std::optional<int> gOverride;

constexpr int kWithoutDesktop = 500;

}  // namespace

int DoubleClickTime::Milliseconds() {
    if (gOverride) {
        return *gOverride;
    }
    // This also covers no application at all, or a QCoreApplication only; the style hints need a
    // GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kWithoutDesktop;
    }
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void DoubleClickTime::Override(std::optional<int> milliseconds) {
    gOverride = milliseconds;
}

}  // namespace platform
