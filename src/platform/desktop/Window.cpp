/*
 * Keeps a window's title, bounds, limits, frame settings and state in its own fields, and passes
 * them to the WindowQt object whenever it exists. Setters called before Construct are stored, and
 * Construct applies them once. Construct builds the Qt side, creates the controls, links their tab
 * order, then raises each control's Open and finally the window's Open. Handlers run through
 * EventBoundary; Moved, Resizing and Resized are raised only after mConstructed is set. Closing
 * runs CancelClose, then Close, then tells the Application. A size change moves or stretches
 * controls locked to the right or bottom edge.
 */
#include "platform/desktop/Window.h"

#include <QApplication>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/desktop/Control.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/WindowPlacer.h"
#include "platform/desktop/WindowQt.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/runtime/ModalPresenter.h"

namespace platform {

namespace {
// Left and Top report this while the window is minimized; mLeft and mTop stay as they were.
constexpr int kMinimizedPosition = -32000;
}

Window::Window() = default;

Window::~Window() {
    // Each control's Qt side is reset here in the body, so it goes before the window's own mQt,
    // which is destroyed only afterwards with the other members.
    for (const auto& control : mControls) {
        control->mQt.reset();
    }
}

void Window::Construct() {
    // Settings made before the desktop's window exists are applied once, below.
    Layout();
    if (Application* application = Application::Current()) {
        application->DesktopReady();
    }
    mQt = std::make_unique<WindowQt>(*this);
    mQt->ApplyTitle();
    mQt->ApplyFlags();
    mQt->ApplyMenuBar();
    CreateControls();
    ApplyTabOrder();
    AddMenuHandlers();
    mConstructed = true;
    if (Application* application = Application::Current()) {
        application->WindowOpened(shared_from_this());
    }
    // Controls open in creation order, the window last.
    const std::vector<std::shared_ptr<Control>> controls = mControls;
    for (const auto& control : controls) {
        EventBoundary::Run([&] { control->Event_Open(); });
    }
    EventBoundary::Run([this] { Event_Open(); });
    // Reached only if mShowWhenOpen was set, as Visible does before construction, and no Open
    // handler has already shown or closed the window.
    if (mShowWhenOpen && !mVisible && !mClosed) {
        Show();
    }
}

void Window::Adopt(const std::shared_ptr<Control>& control, const std::string& name) {
    control->mName = name;
    control->mWindow = weak_from_this();
    if (QWidget* widget = ControlQt::WidgetOf(*control)) {
        // Uses mQt without a check, so a control that has a widget can be adopted only once the Qt
        // side exists.
        widget->setParent(mQt->Content());
        control->ApplyGeometry();
        control->ApplyState();
    }
    mControls.push_back(control);
    // After construction a single control opens at once. Inside a group, CreateControlGroup opens
    // all of the group's controls at the end, and before construction Construct opens them.
    if (mConstructed && !mCreatingGroup) {
        ApplyTabOrder();
        EventBoundary::Run([&] { control->Event_Open(); });
    }
}

void Window::CreateControlGroup(const std::function<void()>& create) {
    // Before the window has opened, its own opening raises every control's Open.
    if (!mConstructed || mCreatingGroup) {
        create();
        return;
    }
    // Controls made by create are appended after this index; a nested group only adds to the outer
    // one, which opens them all.
    const size_t first = mControls.size();
    mCreatingGroup = true;
    try {
        create();
    } catch (...) {
        // Cleared also when create throws, so later Adopt calls open their controls again.
        mCreatingGroup = false;
        throw;
    }
    mCreatingGroup = false;
    ApplyTabOrder();
    const std::vector<std::shared_ptr<Control>> group(mControls.begin() + first, mControls.end());
    for (const auto& control : group) {
        EventBoundary::Run([&] { control->Event_Open(); });
    }
}

// The window's own controls by their TabIndex; after a tab panel, the controls on its pages by
// theirs. Equal places keep the order of creation.
void Window::ApplyTabOrder() {
    const auto byTabIndex = [](const std::shared_ptr<Control>& a,
                               const std::shared_ptr<Control>& b) {
        return a->TabIndex() < b->TabIndex();
    };
    std::vector<std::shared_ptr<Control>> own;
    // Only controls with no Panel start a tab stop; a control whose Panel is another control
    // follows right after that control.
    std::copy_if(mControls.begin(), mControls.end(), std::back_inserter(own),
                 [](const std::shared_ptr<Control>& control) { return !control->Panel(); });
    std::stable_sort(own.begin(), own.end(), byTabIndex);
    std::vector<QWidget*> chain;
    for (const auto& control : own) {
        chain.push_back(ControlQt::WidgetOf(*control));
        std::vector<std::shared_ptr<Control>> onPages;
        std::copy_if(mControls.begin(), mControls.end(), std::back_inserter(onPages),
                     [&](const std::shared_ptr<Control>& c) { return c->Panel() == control; });
        std::stable_sort(onPages.begin(), onPages.end(), byTabIndex);
        for (const auto& page : onPages) {
            chain.push_back(ControlQt::WidgetOf(*page));
        }
    }
    // Controls without a widget are dropped, so only existing widgets are linked.
    chain.erase(std::remove(chain.begin(), chain.end(), nullptr), chain.end());
    // Each pair sets the next stop: with chain A, B, C the calls are (A, B) and (B, C).
    for (size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void Window::Title(const std::string& title) {
    mTitle = title;
    if (mQt) {
        mQt->ApplyTitle();
    }
}

int Window::Left() const {
    return IsMinimized() ? kMinimizedPosition : mLeft;
}

int Window::Top() const {
    return IsMinimized() ? kMinimizedPosition : mTop;
}

void Window::SetLeft(int left) {
    const bool moved = left != mLeft;
    // The first call applies even an unchanged value, so that mPlaced is set and the geometry is
    // passed on; Moved is raised only for a real change.
    if (!moved && mPlaced) {
        return;
    }
    mLeft = left;
    mPlaced = true;
    if (mQt) {
        mQt->ApplyGeometry();
    }
    if (moved) {
        RaiseMoved();
    }
}

void Window::SetTop(int top) {
    const bool moved = top != mTop;
    if (!moved && mPlaced) {
        return;
    }
    mTop = top;
    mPlaced = true;
    if (mQt) {
        mQt->ApplyGeometry();
    }
    if (moved) {
        RaiseMoved();
    }
}

void Window::SetWidth(int width) {
    SetSize(width, mHeight);
}

void Window::SetHeight(int height) {
    SetSize(mWidth, height);
}

void Window::SetSize(int width, int height) {
    ApplySize(width, height);
    if (mQt) {
        mQt->ApplyGeometry();
    }
}

void Window::ApplySize(int width, int height) {
    // When a minimum exceeds its maximum, the maximum wins: minimum 300, maximum 200 and width 250
    // give 200.
    width = std::clamp(width, std::min(mMinWidth, mMaxWidth), mMaxWidth);
    height = std::clamp(height, std::min(mMinHeight, mMaxHeight), mMaxHeight);
    if (width == mWidth && height == mHeight) {
        return;
    }
    const int dx = width - mWidth;
    const int dy = height - mHeight;
    mWidth = width;
    mHeight = height;
    // Before construction nothing is moved and no event is raised.
    if (mConstructed) {
        for (const auto& control : mControls) {
            int left = control->mLeft;
            int top = control->mTop;
            int controlWidth = control->mWidth;
            int controlHeight = control->mHeight;
            // Locked right, a control moves by dx; locked left as well, it grows by dx instead. A
            // window going from 400 to 450 wide turns a control of width 100 locked on both sides
            // into one of width 150. Bottom and dy work the same way.
            if (control->mLockRight) {
                (control->mLockLeft ? controlWidth : left) += dx;
            }
            if (control->mLockBottom) {
                (control->mLockTop ? controlHeight : top) += dy;
            }
            control->Bounds(left, top, controlWidth, controlHeight);
        }
        // Raised back to back, once for each real change of size.
        EventBoundary::Run([this] { Event_Resizing(); });
        EventBoundary::Run([this] { Event_Resized(); });
    }
}

void Window::MinWidth(int width) {
    mMinWidth = width;
    if (mQt) {
        mQt->ApplyLimits();
    }
}

void Window::MinHeight(int height) {
    mMinHeight = height;
    if (mQt) {
        mQt->ApplyLimits();
    }
}

void Window::MaxWidth(int width) {
    mMaxWidth = width;
    if (mQt) {
        mQt->ApplyLimits();
    }
}

void Window::MaxHeight(int height) {
    mMaxHeight = height;
    if (mQt) {
        mQt->ApplyLimits();
    }
}

void Window::Resizable(bool resizable) {
    mResizable = resizable;
    if (mQt) {
        mQt->ApplyFlags();
        // Limits are passed on again, since whether the window can be resized changes how they
        // apply.
        mQt->ApplyLimits();
    }
}

void Window::CloseBox(bool closeBox) {
    mCloseBox = closeBox;
    if (mQt) {
        mQt->ApplyFlags();
    }
}

void Window::MinimizeBox(bool minimizeBox) {
    mMinimizeBox = minimizeBox;
    if (mQt) {
        mQt->ApplyFlags();
    }
}

void Window::MaximizeBox(bool maximizeBox) {
    mMaximizeBox = maximizeBox;
    if (mQt) {
        mQt->ApplyFlags();
    }
}

void Window::FrameKind(Frame frame) {
    mFrame = frame;
    if (mQt) {
        mQt->ApplyFlags();
    }
}

void Window::MenuBar(std::shared_ptr<MenuItem> menuBar) {
    mMenuBar = std::move(menuBar);
    if (mQt) {
        mQt->ApplyMenuBar();
    }
}

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    mMenuHandlers[itemName] = std::move(handler);
}

const std::function<bool()>* Window::MenuHandler(const std::string& itemName) const {
    const auto found = mMenuHandlers.find(itemName);
    // Null both for an unknown name and for a name whose handler is empty.
    return found != mMenuHandlers.end() && found->second ? &found->second : nullptr;
}

void Window::Visible(bool visible) {
    // Before construction, only remembered; Construct shows the window when this was true.
    if (!mConstructed) {
        mShowWhenOpen = visible;
        return;
    }
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void Window::Show() {
    if (mClosed || !mQt) {
        return;
    }
    // Only the first show places the window through WindowPlacer; later shows keep where it is.
    if (!mShownOnce) {
        mShownOnce = true;
        WindowPlacer(*this).PlaceOnScreen();
    }
    mVisible = true;
    mQt->Show();
    // Activated first raises Deactivate on the previous front window, then this window's Activate.
    Activated();
}

void Window::PlaceAt(int left, int top) {
    mLeft = left;
    mTop = top;
    mPlaced = true;
    // Unlike SetLeft and SetTop, raises no Moved and does not check mQt, so it needs the Qt side
    // to exist.
    mQt->ApplyGeometry();
}

void Window::Hide() {
    mVisible = false;
    // The keyboard is given back only after Deactivate has run, and only if the Qt window held it.
    const bool heldKeyboard = mQt && mQt->Hide();
    Deactivated();
    if (heldKeyboard) {
        WindowQt::GiveKeyboardBack();
    }
}

void Window::ShowModal() {
    // Needs the window to be owned by a shared_ptr. The reference keeps it alive until this
    // returns, whatever handlers in the modal loop drop. A window still open afterwards is closed.
    const auto keepAlive = shared_from_this();
    ModalPresenter::Current().ShowModalWindow(*this, nullptr);
    if (!mClosed) {
        Close();
    }
}

void Window::ShowModalWithin(Window& parent) {
    const auto keepAlive = shared_from_this();
    ModalPresenter::Current().ShowModalWindow(*this, &parent);
    if (!mClosed) {
        Close();
    }
}

bool Window::Close() {
    return CloseWith(false);
}

bool Window::CloseForQuit() {
    return CloseWith(true);
}

bool Window::CloseWith(bool appQuitting) {
    if (mClosed || mClosing) {
        // A window past its CancelClose is on its way out: a quit from its Close handler goes on.
        return mClosed || mCloseAccepted;
    }
    // Guards against reentry: a Close called from CancelClose finds mClosing set with
    // mCloseAccepted still false, and so returns false.
    mClosing = true;
    if (EventBoundary::Answer<bool>([&] { return Event_CancelClose(appQuitting); }, false)) {
        mClosing = false;
        return false;
    }
    // Set before the Close handler, so a Close or quit started from inside that handler counts
    // this window as closing.
    mCloseAccepted = true;
    mVisible = false;
    mActive = false;
    const bool heldKeyboard = mQt && mQt->Hide();
    EventBoundary::Run([this] { Event_Close(); });
    // mClosed is set only after the Close handler, so the handler still sees an open window.
    mClosed = true;
    mClosing = false;
    if (mQt) {
        mQt->Closed();
    }
    EventBoundary::ReleaseAfterHandlers(shared_from_this());
    Application* application = Application::Current();
    if (application != nullptr) {
        application->WindowClosed(*this);
    }
    // A quit closes every window, and gives the keyboard back itself should one refuse.
    if (heldKeyboard && (application == nullptr || !application->Quitting())) {
        WindowQt::GiveKeyboardBack();
    }
    return true;
}

void Window::Minimize() {
    if (mState == State::Minimized) {
        return;
    }
    // A window that is not visible keeps its Qt window as it is; only the state and the event
    // change.
    if (mQt && mVisible) {
        mQt->Top()->showMinimized();
    }
    StateChanged(State::Minimized);
}

void Window::Maximize() {
    if (mState == State::Maximized) {
        return;
    }
    // The normal bounds are saved only when leaving Normal; maximizing from Minimized keeps the
    // ones saved earlier.
    if (mState == State::Normal) {
        mNormalLeft = mLeft;
        mNormalTop = mTop;
        mNormalWidth = mWidth;
        mNormalHeight = mHeight;
    }
    if (mQt && mVisible) {
        mQt->Top()->showMaximized();
    }
    StateChanged(State::Maximized);
}

void Window::Restore() {
    if (mState == State::Normal) {
        return;
    }
    const bool wasMaximized = mState == State::Maximized;
    if (mQt && mVisible) {
        mQt->Top()->showNormal();
    }
    StateChanged(State::Normal);
    // Restoring from Maximized brings back the saved bounds: the position directly, the size
    // through SetSize, which clamps it and moves locked controls.
    if (wasMaximized) {
        mLeft = mNormalLeft;
        mTop = mNormalTop;
        SetSize(mNormalWidth, mNormalHeight);
    }
}

void Window::StateChanged(State state) {
    if (state == mState) {
        return;
    }
    // Saves the normal bounds for any change from Normal to Maximized; after Maximize this saves
    // the same fields again.
    if (state == State::Maximized && mState == State::Normal) {
        mNormalLeft = mLeft;
        mNormalTop = mTop;
        mNormalWidth = mWidth;
        mNormalHeight = mHeight;
    }
    mState = state;
    switch (state) {
        case State::Minimized:
            EventBoundary::Run([this] { Event_Minimize(); });
            break;
        case State::Maximized:
            EventBoundary::Run([this] { Event_Maximize(); });
            break;
        case State::Normal:
            EventBoundary::Run([this] { Event_Restore(); });
            break;
    }
}

void Window::MovedTo(int left, int top) {
    // Records a position reported from outside; unlike SetLeft, it passes nothing to the Qt
    // window.
    if (left == mLeft && top == mTop) {
        return;
    }
    mLeft = left;
    mTop = top;
    RaiseMoved();
}

// A window placed by its own layout step is not yet made: like a resize there, the move is
// not announced to handlers that expect the controls to exist.
void Window::RaiseMoved() {
    if (mConstructed) {
        EventBoundary::Run([this] { Event_Moved(); });
    }
}

void Window::Activated() {
    if (Application* application = Application::Current()) {
        const auto front = application->FrontWindow();
        if (front && front.get() != this) {
            front->Deactivated();
        }
        application->WindowActivated(*this);
    }
    // Activate is raised once for each activation: a second call while active only tells the
    // Application again, and a closed window never gets it.
    if (!mActive && !mClosed) {
        mActive = true;
        EventBoundary::Run([this] { Event_Activate(); });
    }
}

void Window::Deactivated() {
    if (mActive) {
        mActive = false;
        EventBoundary::Run([this] { Event_Deactivate(); });
    }
}

void Window::KeyPressed(const std::string& key, bool& used) {
    used = EventBoundary::Answer<bool>([&] { return Event_KeyDown(key); }, false);
    if (used) {
        return;
    }
    // Only reached when KeyDown did not use the key; used then reports whether a default or cancel
    // button was pushed.
    const char32_t code = Key::Code(key);
    if (code == Key::Return || code == Key::Enter) {
        used = PushDefaultButton();
    } else if (code == Key::Escape) {
        used = PushCancelButton();
    }
}

Window::ScreenPoint Window::ToScreen(int x, int y) const {
    // Maps from the content area, where controls are placed; needs mQt.
    const QPoint screen = mQt->Content()->mapToGlobal(QPoint(x, y));
    return {screen.x(), screen.y()};
}

void Window::ClearFocus() {
    if (mQt) {
        if (QWidget* focused = mQt->Top()->focusWidget()) {
            focused->clearFocus();
        }
    }
}

std::shared_ptr<Control> Window::FocusedControl() const {
    QWidget* holder = ControlQt::KeyboardHolder();
    // Null when the keyboard holder is in another top-level window, or belongs to no control, or
    // when that control is no longer owned by a shared_ptr.
    if (!mQt || holder == nullptr || holder->window() != mQt->Top()) {
        return nullptr;
    }
    Control* control = ControlQt::ControlOf(holder);
    return control != nullptr ? control->weak_from_this().lock() : nullptr;
}

std::shared_ptr<Control> Window::ControlAt(int index) const {
    if (index < 0 || index >= ControlCount()) {
        return nullptr;
    }
    // The index counts controls in creation order.
    return mControls[static_cast<size_t>(index)];
}

std::shared_ptr<Control> Window::FindControl(const std::string& name) const {
    for (const auto& control : mControls) {
        if (control->Name() == name) {
            return control;
        }
    }
    return nullptr;
}

bool Window::PushDefaultButton() {
    // The first matching button in creation order is pushed; any later matching ones are ignored.
    for (const auto& control : mControls) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        if (button != nullptr && button->Default() && button->EffectivelyVisible() &&
            button->EffectivelyEnabled()) {
            button->Push();
            return true;
        }
    }
    return false;
}

bool Window::PushCancelButton() {
    for (const auto& control : mControls) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        if (button != nullptr && button->Cancel() && button->EffectivelyVisible() &&
            button->EffectivelyEnabled()) {
            button->Push();
            return true;
        }
    }
    return false;
}

}  // namespace platform
