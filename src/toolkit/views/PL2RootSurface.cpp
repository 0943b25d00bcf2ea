/*
 * Connects a platform canvas to a tree of toolkit views. Make builds the root and its
 * PL2ViewManager, then points each canvas event handler at a member of the root through weak
 * bindings. Each canvas or window event goes to the manager's matching dispatcher inside Drained,
 * which then flushes the redraws the views queued. The root keeps the pointer's last position, a
 * weak record of the focus view and a weak explicit next responder; the focus record is reported
 * only while its view is unreleased and below this root. Make must be used, since the bindings
 * call shared_from_this and so need a root already owned by a shared pointer.
 */
#include "toolkit/views/PL2RootSurface.h"

#include <type_traits>

#include "platform/desktop/Application.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2MenuItem.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace toolkit {

PL2RootSurface::PL2RootSurface(std::shared_ptr<platform::Canvas> canvas)
    : mCanvas(std::move(canvas)) {}

PL2RootSurface::~PL2RootSurface() = default;

std::shared_ptr<PL2RootSurface> PL2RootSurface::Make(
    const std::shared_ptr<platform::Canvas>& canvas) {
    // A nil canvas is refused before anything is built, so every later member can use mCanvas
    // without a check.
    if (!canvas) {
        throw platform::NilObjectException("A canvas for the root surface.");
    }
    auto root = std::make_shared<PL2RootSurface>(canvas);
    // The manager gets its surface before any canvas handler is bound, so no event can reach a
    // manager without one.
    root->mManager = PL2ViewManager::Make();
    root->mManager->UseFocusView = true;
    root->mManager->setSurface(root);
    // Bound calls shared_from_this, which only works here, after make_shared has given the root an
    // owner.
    canvas->Paint = root->Bound(&PL2RootSurface::CanvasPaint);
    canvas->MouseDown = root->Bound(&PL2RootSurface::CanvasMouseDown);
    canvas->MouseDrag = root->Bound(&PL2RootSurface::CanvasMouseDrag);
    canvas->MouseUp = root->Bound(&PL2RootSurface::CanvasMouseUp);
    canvas->MouseMove = root->Bound(&PL2RootSurface::CanvasMouseMove);
    canvas->MouseEnter = root->Bound(&PL2RootSurface::CanvasMouseEnter);
    canvas->MouseExit = root->Bound(&PL2RootSurface::CanvasMouseExit);
    canvas->MouseWheel = root->Bound(&PL2RootSurface::CanvasMouseWheel);
    canvas->KeyDown = root->Bound(&PL2RootSurface::CanvasKeyDown);
    canvas->ConstructContextualMenu = root->Bound(&PL2RootSurface::CanvasConstructContextualMenu);
    canvas->ContextualMenuAction = root->Bound(&PL2RootSurface::CanvasContextualMenuAction);
    canvas->GotFocus = root->Bound(&PL2RootSurface::CanvasGotFocus);
    canvas->LostFocus = root->Bound(&PL2RootSurface::CanvasLostFocus);
    return root;
}

template <typename Result, typename... Args>
std::function<Result(Args...)> PL2RootSurface::Bound(Result (PL2RootSurface::*handler)(Args...)) {
    // Weak: the canvas's handlers must not keep the root, which holds the canvas, alive.
    std::weak_ptr<PL2RootSurface> weak =
        std::static_pointer_cast<PL2RootSurface>(shared_from_this());
    // handler and weak are captured by value, so the lambda outlives this call.
    return [weak, handler](Args... args) -> Result {
        if (const auto root = weak.lock()) {
            return ((*root).*handler)(args...);
        }
        // Once the root is gone, the handler answers a value-initialised Result: false for the
        // bool handlers, nothing for the void ones.
        return Result();
    };
}

std::shared_ptr<PL2Surface> PL2RootSurface::Self() const {
    return std::const_pointer_cast<PL2RootSurface>(
        std::static_pointer_cast<const PL2RootSurface>(shared_from_this()));
}

template <typename Dispatch>
auto PL2RootSurface::Drained(Dispatch dispatch) {
    // The branch is chosen at compile time, so a void dispatch and one that answers share a single
    // helper.
    if constexpr (std::is_void_v<decltype(dispatch())>) {
        dispatch();
        PL2View::displayAllIfNeeded();
    } else {
        // The answer is kept before the drain, so redraws queued by the dispatch are flushed even
        // though the caller gets the answer afterwards.
        const auto answer = dispatch();
        PL2View::displayAllIfNeeded();
        return answer;
    }
}

// The canvas's events.

void PL2RootSurface::CanvasPaint(platform::Graphics& g) {
    // The platform's context lives for this paint, which is as long as the drawing context does.
    PL2Graphics context(std::shared_ptr<platform::Graphics>(std::shared_ptr<void>(), &g));
    // The background is filled over the whole canvas before the manager paints, so areas no view
    // covers show the theme's content colour.
    context.foreColor(PL2Theme::contentAreaBackgroundColor());
    context.FillRect(0, 0, context.Width, context.Height);
    mManager->DoPaintRect(context, std::make_shared<PL2Rect>(0, 0, context.Width, context.Height));
}

bool PL2RootSurface::CanvasMouseDown(int x, int y) {
    // The position is noted before dispatch, so PL2Surface_MousePosition asked during the handler
    // reports this event's point; the same holds for drag, up, move and wheel.
    Track(x, y);
    return Drained([&] { return mManager->DoMouseDown(x, y); });
}

void PL2RootSurface::CanvasMouseDrag(int x, int y) {
    Track(x, y);
    Drained([&] { mManager->DoMouseDrag(x, y); });
}

void PL2RootSurface::CanvasMouseUp(int x, int y) {
    Track(x, y);
    Drained([&] { mManager->DoMouseUp(x, y); });
}

void PL2RootSurface::CanvasMouseMove(int x, int y) {
    Track(x, y);
    Drained([&] { mManager->DoMouseMove(x, y); });
}

void PL2RootSurface::CanvasMouseEnter() {
    Drained([&] { mManager->DoMouseEnter(); });
}

void PL2RootSurface::CanvasMouseExit() {
    Drained([&] { mManager->DoMouseExit(); });
}

bool PL2RootSurface::CanvasMouseWheel(int x, int y, int deltaX, int deltaY) {
    Track(x, y);
    return Drained([&] { return mManager->DoMouseWheel(x, y, deltaX, deltaY); });
}

bool PL2RootSurface::CanvasKeyDown(const std::string& key) {
    // For example, an unused Tab gives used false, yet the canvas is told true; any other unused
    // key answers false.
    const bool used = Drained([&] { return mManager->DoKeyDown(key); });
    // Tab moves the focus among the views, never out of the canvas.
    return used || key == platform::Key::Text(platform::Key::Tab);
}

bool PL2RootSurface::CanvasConstructContextualMenu(platform::MenuItem& base, int x, int y) {
    return Drained([&] {
        const bool built = mManager->DoConstructContextualMenu(base, x, y);
        // Items that enable themselves (toolkit menu items) do so before the menu shows, as
        // they do before a menu of the bar opens. They act on this window's focus, where the
        // click was, though another window may be in front: the press reaches the window before
        // the desktop's word that it is active does, and without a window manager no word comes.
        for (int i = 0; i < base.Count(); ++i) {
            // Every item is enabled, but only toolkit items get this root as their responder host
            // first.
            const auto item = base.Item(i);
            if (const auto toolkitItem = std::dynamic_pointer_cast<PL2MenuItem>(item)) {
                toolkitItem->responderHost(shared_from_this());
            }
            item->Event_EnableMenu();
        }
        return built;
    });
}

// The || short-circuits: the item's own Event_Action runs only when the manager reports that no
// view handled the choice.
bool PL2RootSurface::CanvasContextualMenuAction(platform::MenuItem& item) {
    // An item that no view handled acts by itself, as a toolkit menu item sends its selector.
    return Drained([&] { return mManager->DoContextualMenuAction(item) || item.Event_Action(); });
}

void PL2RootSurface::CanvasGotFocus() {
    Drained([&] { mManager->DoGotFocus(); });
}

void PL2RootSurface::CanvasLostFocus() {
    Drained([&] { mManager->DoLostFocus(); });
}

void PL2RootSurface::Track(int x, int y) {
    mMouseX = x;
    mMouseY = y;
}

// The window's events.

void PL2RootSurface::WindowOpened() {
    Drained([&] { mManager->DoOpen(); });
}

bool PL2RootSurface::WindowCancelClose(bool appQuitting) {
    return Drained([&] { return mManager->DoCancelClose(appQuitting); });
}

void PL2RootSurface::WindowClosed() {
    // The list is copied before DoClose, so the views released below are exactly those the manager
    // held before closing, whatever closing does to its list.
    const std::vector<std::shared_ptr<PL2View>> views = mManager->PL2Surface_getViewList();
    mManager->DoClose();
    for (const auto& view : views) {
        // Closing is not drained: the views are released at once, and the focus record is dropped
        // after them.
        view->Release();
    }
    mFocusView.reset();
}

void PL2RootSurface::WindowActivated() {
    Drained([&] { mManager->DoActivate(); });
}

void PL2RootSurface::WindowDeactivated() {
    Drained([&] { mManager->DoDeactivate(); });
}

void PL2RootSurface::WindowMoved() {
    Drained([&] { mManager->DoMoved(); });
}

void PL2RootSurface::Resize(void (PL2ViewManager::*arrange)(const std::shared_ptr<PL2Rect>&)) {
    // Each step arranges from the size the last one left, so the views follow a change once,
    // however many of the window's size events report it.
    const auto oldBounds = mManager->bounds();
    mManager->resize(mCanvas->Width(), mCanvas->Height());
    Drained([&] { ((*mManager).*arrange)(oldBounds); });
}

void PL2RootSurface::WindowResizing() {
    Resize(&PL2ViewManager::DoResizing);
}

void PL2RootSurface::WindowResized() {
    Resize(&PL2ViewManager::DoResized);
    // After the final resize the whole canvas is marked for drawing, since every view may have
    // moved.
    mCanvas->Invalidate();
}

void PL2RootSurface::WindowMinimized() {
    Drained([&] { mManager->DoMinimize(); });
}

void PL2RootSurface::WindowMaximized() {
    Drained([&] { mManager->DoMaximize(); });
}

void PL2RootSurface::WindowRestored() {
    Drained([&] { mManager->DoRestore(); });
}

void PL2RootSurface::WindowEnableMenuItems() {
    Drained([&] { mManager->DoEnableMenuItems(); });
}

// The surface.

std::shared_ptr<platform::Picture> PL2RootSurface::BitmapForCaching(int64_t width,
                                                                    int64_t height) const {
    // Zero or a negative side gives nil, never a picture; the sizes are narrowed to int for the
    // platform.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return platform::Picture::Make(static_cast<int>(width), static_cast<int>(height));
}

std::shared_ptr<PL2Responder> PL2RootSurface::firstResponder() const {
    // Without a live focus view inside the tree, the search starts at the root itself.
    if (auto focus = PL2Surface_focusView()) {
        return focus;
    }
    return std::dynamic_pointer_cast<PL2Responder>(Self());
}

std::shared_ptr<PL2Rect> PL2RootSurface::PL2Surface_Bounds(int64_t kind) const {
    switch (kind) {
        case PL2CoordinateKind::Frame:
        case PL2CoordinateKind::Root:
            return std::make_shared<PL2Rect>(0, 0, mCanvas->Width(), mCanvas->Height());
        case PL2CoordinateKind::Host:
            // For example, a 300 by 200 canvas placed at 10, 20 in the window gives 10, 20, 300,
            // 200.
            return std::make_shared<PL2Rect>(mCanvas->Left(), mCanvas->Top(), mCanvas->Width(),
                                             mCanvas->Height());
        case 1:
            return nullptr;
        default:
            throw platform::TypeMismatchException("A surface has no rectangle of kind " +
                                                  std::to_string(kind) + ".");
    }
}

void PL2RootSurface::PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    switch (kind) {
        case PL2FocusChangeKind::Focus: {
            const auto loser = PL2Surface_focusView();
            // A view outside the tree is not the root's to focus.
            if (platform::Object::Same(loser, view) || (view && !InTree(*view))) {
                return;
            }
            // No view has the focus while the loser hears of it.
            mFocusView.reset();
            if (loser) {
                loser->DoLostFocus();
                // The loser's handler may have moved the focus on; then the view does not get it.
                if (PL2Surface_focusView()) {
                    return;
                }
            }
            // The view is checked again, because the loser's LostFocus may have taken it out of
            // the tree; a nil view leaves the focus empty with no GotFocus.
            if (view && InTree(*view)) {
                mFocusView = view;
                view->DoGotFocus();
            }
            return;
        }
        case PL2FocusChangeKind::GiveUp:
            // A view that does not hold the focus cannot give it up, and no focus event is sent
            // either way.
            if (view && PL2Surface_isFocusView(view)) {
                mFocusView.reset();
            }
            return;
        case PL2FocusChangeKind::Next:
        case PL2FocusChangeKind::Previous:
            // The manager finds the neighbour in the focus order and asks again with kind Focus.
            mManager->changeFocus(view, kind);
            return;
        // Unknown kinds are ignored, never thrown.
        default:
            return;
    }
}

void PL2RootSurface::PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) {
    mCanvas->MouseCursor(cursor);
}

// Only the manager's own list is searched, bottom first, so the first accepting view in list order
// wins, not one nested deeper.
std::shared_ptr<PL2View> PL2RootSurface::PL2Surface_FirstFocusView() const {
    for (const auto& view : mManager->PL2Surface_getViewList()) {
        if (view->doesAcceptFocus()) {
            return view;
        }
    }
    return nullptr;
}

bool PL2RootSurface::InTree(const PL2View& view) const {
    // The released test comes first, so a released view is never asked about its ancestors.
    return !view.released() && view.isDescendantOfView(Self());
}

std::shared_ptr<PL2View> PL2RootSurface::PL2Surface_focusView() const {
    auto focus = mFocusView.lock();
    // A view that left the tree, or was given up, keeps no keys.
    if (!focus || !InTree(*focus)) {
        return nullptr;
    }
    return focus;
}

bool PL2RootSurface::PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const {
    // The nil check means a nil view is never reported as the focus, even when no view has it.
    return view && platform::Object::Same(view, PL2Surface_focusView());
}

std::shared_ptr<PL2Point> PL2RootSurface::PL2Surface_MousePosition(int64_t kind) const {
    switch (kind) {
        case PL2CoordinateKind::Frame:
        case PL2CoordinateKind::Root:
            return std::make_shared<PL2Point>(mMouseX, mMouseY);
        case PL2CoordinateKind::Host:
            // For example, a pointer at 5, 7 on a canvas placed at 10, 20 gives 15, 27.
            return std::make_shared<PL2Point>(mMouseX + mCanvas->Left(), mMouseY + mCanvas->Top());
        default:
            return nullptr;
    }
}

std::shared_ptr<PL2Surface> PL2RootSurface::PL2Surface_RootSurface() const {
    return Self();
}

void PL2RootSurface::PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& /*area*/,
                                           const std::shared_ptr<platform::Picture>& /*picture*/) {
    // The whole canvas is marked, whatever the area, and the picture is unused, since painting
    // redraws every view.
    mCanvas->Invalidate();
}

std::shared_ptr<PL2Theme> PL2RootSurface::theme() const {
    // The theme is looked up at every call, so a change of the current theme reaches every view at
    // the next paint.
    return Plinth2Theme::currentTheme();
}

std::shared_ptr<PL2Responder> PL2RootSurface::nextResponder() const {
    if (auto explicitNext = mNextResponder.lock()) {
        return explicitNext;
    }
    // The application is reached through platform::Object's shared_from_this; an application that
    // is missing, not an Object or not a PL2Responder gives nil.
    auto* application = dynamic_cast<platform::Object*>(platform::Application::Current());
    return application ? std::dynamic_pointer_cast<PL2Responder>(application->shared_from_this())
                       : nullptr;
}

void PL2RootSurface::nextResponder(const std::shared_ptr<PL2Responder>& responder) {
    // The responder is held weakly, so this root never keeps it alive.
    mNextResponder = responder;
}

}  // namespace toolkit
