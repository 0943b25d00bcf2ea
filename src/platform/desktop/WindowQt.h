#pragma once

#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

class MenuBarQt;
class Window;

// The Qt side of a window: a top-level widget holding the menu bar and, below it, the content
// widget in which every control sits at its window coordinates.
class WindowQt {
public:
    explicit WindowQt(Window& owner);
    ~WindowQt();
    WindowQt(const WindowQt&) = delete;
    WindowQt& operator=(const WindowQt&) = delete;

    static WindowQt* Of(const Window& window);

    QWidget* Top() const { return mTop; }
    QWidget* Content() const { return mContent; }

    // Brings the widgets in line with the window's settings.
    void ApplyTitle();
    void ApplyFlags();
    void ApplyLimits();
    void ApplyGeometry();
    void ApplyMenuBar();
    int MenuBarHeight() const;

    void Show();
    // Hides the window; true when it held the keyboard, which the caller then gives back.
    bool Hide();
    // Shows the window modal (within parent when given) and returns once it has closed.
    void RunModal(Window* parent);
    // Runs modal, which returns once a box of the desktop's own has closed, then gives the
    // keyboard back when one of the program's windows held it before the box.
    static void GivingKeyboardBack(const std::function<void()>& modal);
    // Once a window or box that held the keyboard has gone, however it went, gives the keyboard
    // to the shown window activated most recently, the one that held it before, unless a shown
    // window holds it already: without a window manager nothing else does, and the keys typed
    // next would reach no window.
    static void GiveKeyboardBack();
    // The window has closed: a modal loop waiting for it ends.
    void Closed();

    // Called by the widgets.
    Window* Owner() const { return mOwner; }

private:
    // Activates top now, so that the keyboard's holder is known when this returns.
    static void Activate(QWidget& top);

    Window* mOwner;
    QPointer<QWidget> mTop;
    QPointer<QWidget> mContent;
    QPointer<QMenuBar> mMenuBarWidget;
    std::unique_ptr<MenuBarQt> mMenuBar;
    QPointer<QEventLoop> mModalLoop;
};

// For the drawing side: the content widget of a window.
inline QWidget* WidgetOf(const Window& window) {
    WindowQt* qt = WindowQt::Of(window);
    return qt != nullptr ? qt->Content() : nullptr;
}

}  // namespace platform
