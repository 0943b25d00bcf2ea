/*
 * Connects the application to Qt. An event filter on qApp sees each key press before its widget
 * does, turns it into a shortcut text and offers it to the active menu bar; Qt's application-state
 * changes raise the owner's Activate and Deactivate. The constructor uses qApp, so one is made
 * only once a QApplication exists.
 */
#include "platform/desktop/ApplicationQt.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/desktop/Application.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/KeyEventQt.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

ApplicationQt::ApplicationQt(Application& owner) : mOwner(owner) {
    qApp->installEventFilter(this);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             EventBoundary::Run([this] { mOwner.Event_Activate(); });
                         } else if (state == Qt::ApplicationInactive) {
                             EventBoundary::Run([this] { mOwner.Event_Deactivate(); });
                         }
                     });
}

ApplicationQt::~ApplicationQt() {
    // The QApplication may already be gone when this is destroyed.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

bool ApplicationQt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        // A release clears the remembered press, so the next press is never taken for propagation.
        mLastPress = nullptr;
    } else if (event->type() == QEvent::KeyPress) {
        // Returning true stops delivery, so a key that chose a menu item does not also reach the
        // widget.
        return Shortcut(watched, *static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool ApplicationQt::Shortcut(QObject* watched, QKeyEvent& event) {
    auto* receiver = qobject_cast<QWidget*>(watched);
    // While a modal widget is open, keys go to it and shortcuts do nothing.
    if (receiver == nullptr || QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    // Qt redelivers an unaccepted press to the receiver's ancestors and the filter sees each
    // delivery; the same event, key and time arriving at an ancestor of the last receiver is that
    // redelivery, and it is left alone so the shortcut runs once.
    if (&event == mLastPress && event.key() == mLastKey && event.timestamp() == mLastTimestamp &&
        mLastReceiver && receiver->isAncestorOf(mLastReceiver)) {
        return false;
    }
    mLastPress = &event;
    mLastKey = event.key();
    mLastTimestamp = event.timestamp();
    mLastReceiver = receiver;
    const std::optional<std::string> shortcut = KeyEventQt::Shortcut(event);
    if (!shortcut) {
        return false;
    }
    ControlQt::NoteInput(event);
    // Stays false if anything inside the boundary throws.
    bool handled = false;
    EventBoundary::Run([&] {
        // The window the key was typed in has the keyboard, so it is the one in front, whatever
        // the desktop has said so far: its word that another window is active can come late, and
        // without a window manager none comes. The shortcut acts on that window.
        for (const auto& window : mOwner.mWindows) {
            const WindowQt* qt = WindowQt::Of(*window);
            if (qt != nullptr && qt->Top() == receiver->window()) {
                mOwner.KeyTypedIn(*window);
                break;
            }
        }
        if (const auto item = mOwner.ItemForShortcut(*shortcut)) {
            handled = mOwner.ChooseMenuItem(*item);
        }
    });
    return handled;
}

}  // namespace platform
