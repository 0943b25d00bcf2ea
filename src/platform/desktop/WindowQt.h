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
    void Hide();
    // Shows the window modal (within parent when given) and returns once it has closed.
    void RunModal(Window* parent);
    // Runs modal, which returns once a modal window or box has closed, then gives the keyboard
    // back to the window that was active before it: without a window manager nothing else does,
    // and the keys typed next would reach no window.
    static void GivingKeyboardBack(const std::function<void()>& modal);
    // The window has closed: a modal loop waiting for it ends.
    void Closed();

    // Called by the widgets.
    Window* Owner() const { return mOwner; }

private:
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
