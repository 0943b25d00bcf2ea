/*
 * Binds a Window to Qt widgets: a top-level widget carrying the frame and menu bar, and a content
 * widget below the bar that holds the controls. Frame events (close, activation, state, moves,
 * resizes, keys, background presses) go from the widgets through EventBoundary and WindowEvents to
 * the Window's private handlers, while the Apply methods push the Window's title, flags, limits,
 * geometry and menu bar the other way. The widgets reach their owner only through a WindowQt
 * pointer that destruction clears before the deferred deletion. RunModal spins a nested event loop
 * that Closed ends.
 */
#include "platform/desktop/WindowQt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "platform/desktop/Application.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/KeyEventQt.h"
#include "platform/desktop/MenuBarQt.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {

// The top-level widget: the window frame's events go to the window.
class TopWidget : public QWidget {
public:
    // Detach sets mQt to null, after which the widget passes nothing on.
    explicit TopWidget(WindowQt& qt) : mQt(&qt) {}
    void Detach() { mQt = nullptr; }
    void LayOut();

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignored so Qt never hides the widget itself; Window::Close decides, and a CancelClose
        // that refuses leaves the window shown.
        event->ignore();
        if (Window* owner = OwnerWindow()) {
            EventBoundary::Run([owner] { owner->Close(); });
        }
    }
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Window* OwnerWindow() const { return mQt != nullptr ? mQt->Owner() : nullptr; }

    WindowQt* mQt;
};

// The content area, holding the controls.
class ContentWidget : public QWidget {
public:
    explicit ContentWidget(TopWidget& top, WindowQt& qt) : QWidget(&top), mQt(&qt) {
        // The background never takes the keyboard focus, so a press on it leaves the focus with
        // the control that holds it.
        setFocusPolicy(Qt::NoFocus);
    }
    void Detach() { mQt = nullptr; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    WindowQt* mQt;
};

}  // namespace

// Keeps the window's private operations for the widgets above.
class WindowEvents {
public:
    static void Activation(Window& window, bool active) {
        if (active) {
            window.Activated();
        } else {
            window.Deactivated();
        }
    }
    // Minimised is tested first, so a state carrying both flags counts as minimised.
    static void State(Window& window, Qt::WindowStates states) {
        if (states.testFlag(Qt::WindowMinimized)) {
            window.StateChanged(Window::State::Minimized);
        } else if (states.testFlag(Qt::WindowMaximized)) {
            window.StateChanged(Window::State::Maximized);
        } else {
            window.StateChanged(Window::State::Normal);
        }
    }
    static void Moved(Window& window, int left, int top) { window.MovedTo(left, top); }
    static void Resized(Window& window, int width, int height) { window.ApplySize(width, height); }
    static bool Key(Window& window, const std::string& key) {
        bool used = false;
        window.KeyPressed(key, used);
        return used;
    }
    static bool MouseDown(Window& window, int x, int y) {
        // false is the fallback handed to EventBoundary::Answer.
        return EventBoundary::Answer<bool>([&] { return window.Event_MouseDown(x, y); }, false);
    }
};

namespace {

void TopWidget::LayOut() {
    if (mQt == nullptr) {
        return;
    }
    // Menu bars span the top at MenuBarHeight; the content fills the rest, its height held at zero
    // or more.
    const int barHeight = mQt->MenuBarHeight();
    const QList<QMenuBar*> bars = findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly);
    for (QMenuBar* bar : bars) {
        bar->setGeometry(0, 0, width(), barHeight);
    }
    if (QWidget* content = mQt->Content()) {
        content->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    }
}

void TopWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    Window* owner = OwnerWindow();
    if (owner == nullptr) {
        return;
    }
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // Activation goes to Activated or Deactivated; a window state change goes to StateChanged
        // with the state Qt reports.
        EventBoundary::Run([&] { WindowEvents::Activation(*owner, active); });
    } else if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates states = windowState();
        EventBoundary::Run([&] { WindowEvents::State(*owner, states); });
    }
}

void TopWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A hidden window is where the program put it; the desktop's moves while it is made may
    // not know its frame yet.
    if (Window* owner = OwnerWindow(); owner != nullptr && isVisible() && !isMinimized()) {
        // frameGeometry's corner is the frame's, title bar included, matching Window's Left and
        // Top.
        const QPoint place = frameGeometry().topLeft();
        EventBoundary::Run([&] { WindowEvents::Moved(*owner, place.x(), place.y()); });
    }
}

void TopWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // LayOut runs first so the content widget has its new size before ApplySize moves anchored
    // controls; the size handed on is the content's, menu bar taken off, and a minimised window
    // hands none on.
    LayOut();
    if (Window* owner = OwnerWindow(); owner != nullptr && !isMinimized()) {
        const int contentHeight = std::max(0, height() - mQt->MenuBarHeight());
        const int contentWidth = width();
        EventBoundary::Run([&] { WindowEvents::Resized(*owner, contentWidth, contentHeight); });
    }
}

void TopWidget::keyPressEvent(QKeyEvent* event) {
    Window* owner = OwnerWindow();
    const std::optional<std::string> key = KeyEventQt::Text(*event);
    // A key for which KeyEventQt gives no text, or one reaching a detached widget, stays
    // unaccepted so Qt passes it on; so does a key the window did not use.
    if (owner == nullptr || !key) {
        event->ignore();
        return;
    }
    ControlQt::NoteInput(*event);
    bool used = false;
    EventBoundary::Run([&] { used = WindowEvents::Key(*owner, *key); });
    if (!used) {
        event->ignore();
    }
}

void ContentWidget::mousePressEvent(QMouseEvent* event) {
    Window* owner = mQt != nullptr ? mQt->Owner() : nullptr;
    if (owner == nullptr) {
        event->ignore();
        return;
    }
    ControlQt::NoteInput(*event, event->button() == Qt::RightButton);
    // The position is in the content widget's coordinates, the window coordinates controls use; a
    // press the window does not take stays unaccepted.
    const QPoint point = event->position().toPoint();
    if (!WindowEvents::MouseDown(*owner, point.x(), point.y())) {
        event->ignore();
    }
}

}  // namespace

WindowQt::WindowQt(Window& owner) : mOwner(&owner) {
    // TopWidget has no parent, so it is a top-level window; ContentWidget is its child.
    auto* top = new TopWidget(*this);
    mTop = top;
    mContent = new ContentWidget(*top, *this);
    // Off, so a Qt close never deletes the widget; its lifetime follows this object.
    mTop->setAttribute(Qt::WA_DeleteOnClose, false);
}

WindowQt::~WindowQt() {
    // Ends a running modal loop first, so RunModal returns.
    Closed();
    if (auto* top = static_cast<TopWidget*>(mTop.data())) {
        // A top widget already gone is skipped. Both widgets are detached before deleteLater, so
        // events arriving until the event loop deletes them reach no freed WindowQt, and a widget
        // whose own handler is running is not deleted under it.
        top->Detach();
        static_cast<ContentWidget*>(mContent.data())->Detach();
        top->hide();
        top->deleteLater();
    }
}

WindowQt* WindowQt::Of(const Window& window) {
    return window.mQt.get();
}

void WindowQt::ApplyTitle() {
    mTop->setWindowTitle(QString::fromStdString(mOwner->Title()));
}

void WindowQt::ApplyFlags() {
    // CustomizeWindowHint makes the added hints the only buttons; Document and Floating become
    // windows, MovableModal, Modal and Sheet dialogs, and Plain drops title and frame.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (mOwner->FrameKind()) {
        case Window::Frame::Document:
        case Window::Frame::Floating:
            flags |= Qt::Window;
            break;
        case Window::Frame::MovableModal:
        case Window::Frame::Modal:
        case Window::Frame::Sheet:
            flags |= Qt::Dialog;
            break;
        case Window::Frame::Plain:
            flags = Qt::Window | Qt::FramelessWindowHint;
            break;
    }
    if (mOwner->CloseBox()) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (mOwner->MinimizeBox()) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (mOwner->MaximizeBox() && mOwner->Resizable()) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides a shown widget, so it is shown again.
    const bool visible = mTop->isVisible();
    mTop->setWindowFlags(flags);
    if (visible) {
        mTop->show();
    }
}

void WindowQt::ApplyLimits() {
    const int bar = MenuBarHeight();
    // Qt's limits apply to the top widget, so the menu bar height is added to the content limits;
    // a window that cannot be resized is fixed at its present size.
    if (mOwner->Resizable()) {
        mTop->setMinimumSize(mOwner->MinWidth(), mOwner->MinHeight() + bar);
        mTop->setMaximumSize(mOwner->MaxWidth(), mOwner->MaxHeight() + bar);
    } else {
        mTop->setFixedSize(mOwner->Width(), mOwner->Height() + bar);
    }
}

void WindowQt::ApplyGeometry() {
    if (mOwner->IsMinimized()) {
        return;
    }
    const int bar = MenuBarHeight();
    // Limits first, so the resize is not clamped by stale ones.
    ApplyLimits();
    mTop->resize(mOwner->Width(), mOwner->Height() + bar);
    // A move places the frame, so that the title bar lies where the window was put; a window
    // nothing has placed yet is left to the window manager.
    if (mOwner->mPlaced) {
        mTop->move(mOwner->mLeft, mOwner->mTop);
    }
    static_cast<TopWidget*>(mTop.data())->LayOut();
}

void WindowQt::ApplyMenuBar() {
    // Deleting a null widget does nothing, so a first bar takes the same path.
    delete mMenuBarWidget;
    mMenuBar.reset();
    if (const auto root = mOwner->MenuBar()) {
        // The window draws its own menu bar. Told before the bar is made, the desktop does not
        // first look for a menu bar of its own on the session bus.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        mMenuBarWidget = new QMenuBar(mTop);
        mMenuBar = std::make_unique<MenuBarQt>(*mMenuBarWidget, root);
        mMenuBarWidget->show();
    }
    // The bar's height changes the top widget's height and where the content sits.
    ApplyGeometry();
}

int WindowQt::MenuBarHeight() const {
    return mMenuBarWidget ? mMenuBarWidget->sizeHint().height() : 0;
}

void WindowQt::Show() {
    if (mMenuBar) {
        mMenuBar->Sync();
    }
    if (mOwner->mPlaced && !mTop->isVisible()) {
        // A window made with its place would have its inside, not its frame, put there.
        mTop->winId();
        if (QWindow* handle = mTop->windowHandle()) {
            handle->setFramePosition(QPoint(mOwner->mLeft, mOwner->mTop));
        }
    }
    mTop->show();
    Activate(*mTop);
}

bool WindowQt::Hide() {
    const bool heldKeyboard = mTop->isActiveWindow();
    mTop->hide();
    // Whether the window held the keyboard, so the caller can hand it on.
    return heldKeyboard;
}

void WindowQt::RunModal(Window* parent) {
    // Application modal even within a parent, which only sets the place. Example: parent frame at
    // x 100, 1000 wide, y 50, 700 high, content 400×300: Left 400, Top 50 + 400 / 3 = 183.
    mTop->setWindowModality(Qt::ApplicationModal);
    if (parent != nullptr) {
        const QRect around = WindowQt::Of(*parent)->Top()->frameGeometry();
        mOwner->SetLeft(around.x() + (around.width() - mOwner->Width()) / 2);
        mOwner->SetTop(around.y() + (around.height() - mOwner->Height()) / 3);
    }
    mOwner->Show();
    // A window closed by then would leave a loop started now with nothing to quit it, so this
    // returns.
    if (mOwner->IsClosed()) {
        return;
    }
    QEventLoop loop;
    // mModalLoop points at the loop on this stack only while it runs; Closed quits it.
    mModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    mModalLoop = nullptr;
}

void WindowQt::GivingKeyboardBack(const std::function<void()>& modal) {
    // The keyboard is handed back afterwards only if some application window held it before modal
    // ran.
    const bool heldKeyboard = QApplication::activeWindow() != nullptr;
    modal();
    if (heldKeyboard) {
        GiveKeyboardBack();
    }
}

void WindowQt::GiveKeyboardBack() {
    const Application* application = Application::Current();
    const QWidget* active = QApplication::activeWindow();
    // Nothing to do when a visible window already holds the keyboard.
    if (application == nullptr || (active != nullptr && active->isVisible())) {
        return;
    }
    // Most recently activated first: the window that held the keyboard before the one that went
    // leads those still shown, whichever of several windows went first.
    for (int index = 0; index < application->WindowCount(); ++index) {
        const WindowQt* qt = Of(*application->Window(index));
        if (qt != nullptr && qt->mTop && qt->mTop->isVisible() && !qt->mTop->isMinimized()) {
            Activate(*qt->mTop);
            return;
        }
    }
}

void WindowQt::Activate(QWidget& top) {
    top.raise();
    top.activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Activation arrives asynchronously from the window system; make it immediate so focus and
    // activation are known when this returns.
    QApplication::setActiveWindow(&top);
#endif
}

void WindowQt::Closed() {
    // Only a running modal loop is quit; otherwise this does nothing.
    if (mModalLoop) {
        mModalLoop->quit();
    }
}

}  // namespace platform
