/*
 * Implements the base view: a rectangle kept in mBounds, a weak link to the hosting surface, focus
 * and responder links, a handler table for target/action bindings, and user data. Events arrive
 * through the Do* dispatchers. Once Release sets mReleased, these drop every event, and many also
 * drop events while the view is disabled; otherwise they call the overridable Event_* hooks.
 * setNeedsDisplay queues redraws in one static list, and displayAllIfNeeded merges them per root
 * surface. PL2Object_Action answers property and view messages itself, passes the rest to
 * Event_HandleMessage, and forwards unhandled ones to the surface; archiving uses one static field
 * table.
 */
#include "toolkit/views/PL2View.h"

#include <algorithm>
#include <unordered_set>

#include "platform/desktop/Application.h"
#include "platform/desktop/InputState.h"
#include "platform/values/Color.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2ThemeHolder.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventDataSpecifier.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2PropertyFields.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

using platform::FourCharCode;
using platform::Variant;

// Categories answered in PL2Object_Action: property get, check and set, and view enable, disable
// and auto-size.
constexpr const char* kPropertyCategory = "pl2o_property";
constexpr const char* kViewCategory = "pl2view";

// A decoded object of class T, or keep when nothing was stored.
template <typename T>
std::shared_ptr<T> DecodedOr(const Variant& decoded, std::shared_ptr<T> keep) {
    // Nil keeps the current object, so a key missing from the archive leaves the constructor's
    // default in place.
    return decoded.IsNil() ? std::move(keep) : decoded.ObjectAs<T>();
}

}  // namespace

// Every view starts with a clear background, its own pinning and handler table, and a default
// PL2Rect as its bounds.
PL2View::PL2View()
    : backgroundColor(PL2Color::clearColor()),
      Pinning(std::make_shared<PL2Pinning>()),
      EventHandlerTable(std::make_shared<PL2EventHandlerTable>()),
      mBounds(std::make_shared<PL2Rect>()) {}

PL2View::~PL2View() = default;

std::shared_ptr<platform::Object> PL2View::createInstance() {
    return Make<PL2View>();
}

// shared_from_this needs the view to be owned by a shared_ptr already; the const cast lets const
// methods such as hasFocus pass the view on.
std::shared_ptr<PL2View> PL2View::Self() const {
    // Views are shared: a surface or binding told of one may change it.
    return std::const_pointer_cast<PL2View>(
        std::static_pointer_cast<const PL2View>(shared_from_this()));
}

// Geometry.

int64_t PL2View::left() const {
    return mBounds->left;
}
// The geometry setters change only mBounds: unlike move and resize, they send no Event_Resized, no
// surface notice and no redraw.
void PL2View::left(int64_t value) {
    mBounds->left = value;
}
int64_t PL2View::top() const {
    return mBounds->top;
}
void PL2View::top(int64_t value) {
    mBounds->top = value;
}
int64_t PL2View::width() const {
    return mBounds->width;
}
void PL2View::width(int64_t value) {
    mBounds->width = value;
}
int64_t PL2View::height() const {
    return mBounds->height;
}
void PL2View::height(int64_t value) {
    mBounds->height = value;
}

std::shared_ptr<PL2Rect> PL2View::frame() const {
    // A copy, so callers may change it without moving the view.
    return mBounds->copy();
}

std::shared_ptr<PL2Point> PL2View::position() const {
    return mBounds->position();
}

// Each kind returns a new rectangle: Frame copies mBounds, Root offsets it by the surface's root
// origin, Host uses the surface's host origin, and Local is (0, 0, width, height). Any other kind
// gives null.
std::shared_ptr<PL2Rect> PL2View::bounds(int64_t kind) const {
    switch (kind) {
        case PL2CoordinateKind::Frame:
            return mBounds->copy();
        // Without a surface, Root is just the frame. E.g. frame (10, 20, 50, 30) under a surface
        // whose root rectangle starts at (100, 0) gives (110, 20, 50, 30).
        case PL2CoordinateKind::Root: {
            auto rect = mBounds->copy();
            if (const auto surface = mSurface()) {
                const auto origin = surface->PL2Surface_Bounds(PL2CoordinateKind::Root);
                if (!origin) {
                    throw platform::NilObjectException("The surface has no root rectangle.");
                }
                rect->offset(origin->left, origin->top);
            }
            return rect;
        }
        // Unlike Root, Host has nothing to fall back on without a surface and returns null.
        case PL2CoordinateKind::Host: {
            const auto surface = mSurface();
            if (!surface) {
                return nullptr;
            }
            auto rect = surface->PL2Surface_Bounds(PL2CoordinateKind::Host);
            if (!rect) {
                throw platform::NilObjectException("The surface has no window rectangle.");
            }
            // Only the surface's host origin is kept; the size becomes the view's, and then the
            // view's position is added.
            rect->width = width();
            rect->height = height();
            rect->offset(position());
            return rect;
        }
        case PL2CoordinateKind::Local:
            return std::make_shared<PL2Rect>(0, 0, mBounds->width, mBounds->height);
        default:
            return nullptr;
    }
}

void PL2View::move(int64_t x, int64_t y, bool notify) {
    // The old frame is copied before the change, so the surface can compare old and new.
    const auto oldFrame = bounds(PL2CoordinateKind::Frame);
    mBounds->top = y;
    mBounds->left = x;
    // Unlike resize, a move notifies even when the view stays in place, and it calls no
    // Event_Moved.
    if (const auto surface = notify ? mSurface() : nullptr) {
        surface->PL2Surface_SubviewDidChangeBounds(Self(), oldFrame, false, true);
    }
}

void PL2View::resize(int64_t newWidth, int64_t newHeight, bool notify) {
    const auto oldFrame = mBounds->copy();
    mBounds->width = newWidth;
    mBounds->height = newHeight;
    // The new size is kept even on a released view; only the hook and the notice are skipped, as
    // they are for an unchanged size.
    if (mBounds->equal(oldFrame) || mReleased) {
        return;
    }
    // Event_Resized is called directly, not through DoResized, and before the surface hears of the
    // change.
    Event_Resized(oldFrame);
    if (const auto surface = notify ? mSurface() : nullptr) {
        surface->PL2Surface_SubviewDidChangeBounds(Self(), oldFrame, true, false);
    }
}

bool PL2View::containsPoint(int64_t x, int64_t y) const {
    // Tests against the frame, not the local rectangle, so x and y must be in the frame's
    // coordinates.
    return mBounds->containsPoint(x, y);
}

// Hosting.

std::shared_ptr<PL2Surface> PL2View::mSurface() const {
    // A released view reports no surface, so each caller that tests the link does nothing.
    return mReleased ? nullptr : mSurfaceLink.lock();
}

void PL2View::mSurface(const std::shared_ptr<PL2Surface>& surface) {
    // Held weakly, so the view never keeps its surface alive.
    mSurfaceLink = surface;
}

void PL2View::attach(const std::shared_ptr<PL2Surface>& surface, bool quiet) {
    // A released view cannot be attached again.
    if (mReleased) {
        return;
    }
    // Moving to another surface first gives up any focus held under the old root; re-attaching to
    // the same surface keeps it.
    if (const auto current = mSurface(); current && !platform::Object::Same(current, surface)) {
        relinquishFocus();
    }
    mSurface(surface);
    // A quiet attach or a null surface only sets the link: the surface is not told and nothing is
    // redrawn.
    if (!surface || quiet) {
        return;
    }
    surface->PL2Surface_AttachView(Self());
    setNeedsDisplay();
}

void PL2View::detach(bool update, bool quiet) {
    if (mReleased) {
        return;
    }
    // Event_Close runs on every detach of an unreleased view, even one with no surface.
    Event_Close();
    const auto surface = mSurface();
    if (!surface) {
        return;
    }
    // Focus is given up while the link still stands, because relinquishFocus finds the root
    // through it.
    relinquishFocus();
    if (!quiet) {
        surface->PL2Surface_DetachView(Self());
    }
    if (update) {
        // The old frame is redrawn on the surface, covering where the view was.
        surface->PL2Surface_UpdateRect(bounds(PL2CoordinateKind::Frame), nullptr);
    }
    // The link is cleared last, after every step that needs the surface.
    mSurfaceLink.reset();
}

void PL2View::removeFromSuperview() {
    // Tells the surface and gives up the focus, but does not redraw the area the view covered.
    detach(false, false);
}

std::shared_ptr<PL2Surface> PL2View::parent(bool root) const {
    const auto surface = mSurface();
    // With root false, or with no surface, the direct surface is returned.
    if (!root || !surface) {
        return surface;
    }
    return surface->PL2Surface_RootSurface();
}

bool PL2View::isDescendantOfView(const std::shared_ptr<PL2Surface>& surface) const {
    // A view counts as its own descendant when the given surface is this very object.
    if (platform::Object::Same(this, surface.get())) {
        return true;
    }
    // Walks up through each parent surface until one is null.
    for (auto above = parent(false); above; above = above->PL2Surface_ParentSurface()) {
        if (platform::Object::Same(above, surface)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<PL2ViewHost> PL2View::viewHost(bool root) const {
    return parent(root);
}

// Focus and the responder chain.

void PL2View::changeFocus(int64_t kind) {
    if (const auto surface = mSurface()) {
        surface->PL2Surface_ChangeFocus(Self(), kind);
    }
}

void PL2View::relinquishFocus() {
    // The search starts at the root, where the focus view is kept.
    const auto root = parent(true);
    if (!root) {
        return;
    }
    const std::shared_ptr<PL2View> self = Self();
    // A view that is also a surface gives up focus held anywhere beneath it; a plain view gives up
    // only its own.
    const auto hosting = std::dynamic_pointer_cast<PL2Surface>(self);
    const auto inside = [&](const std::shared_ptr<PL2View>& view) {
        return hosting ? view->isDescendantOfView(hosting) : platform::Object::Same(view, self);
    };
    std::unordered_set<const PL2View*> lost;
    // The root's focus view is read again after each step, because a handler may move it.
    for (auto focus = root->PL2Surface_focusView(); focus && inside(focus);
         focus = root->PL2Surface_focusView()) {
        // A LostFocus handler that hands the focus round inside the view again would never let
        // the walk end; neither would a root that keeps the view after it was given up.
        if (!lost.insert(focus.get()).second) {
            return;
        }
        // If the root still reports the same view as focused after being asked to let go, the walk
        // stops.
        root->PL2Surface_ChangeFocus(focus, PL2FocusChangeKind::GiveUp);
        if (root->PL2Surface_isFocusView(focus)) {
            return;
        }
        // LostFocus goes through DoLostFocus after the root has moved the focus, and unlike
        // DoGotFocus it also reaches a disabled view.
        focus->DoLostFocus();
    }
}

bool PL2View::hasFocus() const {
    const auto surface = mSurface();
    // False when the view is detached or released, since mSurface is then null.
    return surface && surface->PL2Surface_isFocusView(Self());
}

bool PL2View::doesAcceptFocus() const {
    // A disabled view refuses focus whatever CanFocus says.
    return Enabled && CanFocus;
}

bool PL2View::doesHandleContextualClick() const {
    // Base views decline contextual clicks, so DoMouseDown drops them unless a subclass overrides
    // this.
    return false;
}

std::shared_ptr<PL2View> PL2View::nextFocusView() const {
    // The focus links are weak: once a linked view is gone, these return null.
    return mNextFocusView.lock();
}
void PL2View::nextFocusView(const std::shared_ptr<PL2View>& view) {
    mNextFocusView = view;
}
std::shared_ptr<PL2View> PL2View::previousFocusView() const {
    return mPreviousFocusView.lock();
}
void PL2View::previousFocusView(const std::shared_ptr<PL2View>& view) {
    mPreviousFocusView = view;
}

std::shared_ptr<PL2Responder> PL2View::nextResponder() const {
    // An explicitly set responder wins while it lives; otherwise the chain goes on to the surface,
    // if that is a responder.
    if (auto explicitNext = mNextResponder.lock()) {
        return explicitNext;
    }
    return std::dynamic_pointer_cast<PL2Responder>(mSurface());
}

void PL2View::nextResponder(const std::shared_ptr<PL2Responder>& responder) {
    mNextResponder = responder;
}

// Theme, user data, bindings.

std::shared_ptr<PL2Theme> PL2View::theme() const {
    // Lookup order: the view's own theme, then the surface's, then the application's if it holds
    // one; otherwise null.
    if (mTheme) {
        return mTheme;
    }
    if (const auto surface = mSurface()) {
        return surface->theme();
    }
    const auto* holder = dynamic_cast<const PL2ThemeHolder*>(platform::Application::Current());
    return holder ? holder->theme() : nullptr;
}

void PL2View::theme(std::shared_ptr<PL2Theme> value) {
    mTheme = std::move(value);
}

Variant PL2View::UserData(const Variant& key, const Variant& fallback) const {
    // Until a value is set there is no dictionary, and every key gives the fallback.
    return mUserData ? mUserData->Lookup(key, fallback) : fallback;
}

void PL2View::SetUserData(const Variant& key, const Variant& value) {
    if (!mUserData) {
        // The dictionary is created on first set.
        mUserData = platform::Dictionary::Make();
    }
    mUserData->Value(key, value);
}

void PL2View::addTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode,
                        const std::string& category, int64_t selector,
                        std::vector<std::shared_ptr<PL2EventData>> data) {
    // Each addTarget and removeTarget overload passes straight to the handler table, which Release
    // empties.
    EventHandlerTable->addTarget(target, eventCode, category, selector, std::move(data));
}

void PL2View::addTarget(const std::shared_ptr<PL2Object>& target, PL2TargetActionDelegate action,
                        int64_t eventCode) {
    EventHandlerTable->addTarget(target, std::move(action), eventCode);
}

void PL2View::addTarget(const Variant& target, int64_t eventCode, const std::string& methodName) {
    EventHandlerTable->addTarget(target, eventCode, methodName);
}

void PL2View::removeTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode) {
    EventHandlerTable->removeTarget(target, eventCode);
}

void PL2View::Release() {
    // Release runs only once; later calls return at once.
    if (mReleased) {
        return;
    }
    // Focus is given up before the flag is set, because afterwards mSurface returns null and
    // relinquishFocus could not reach the root.
    relinquishFocus();
    Event_ViewWillRelease();
    // From here on, the Do* dispatchers, setNeedsDisplay, attach and detach all do nothing.
    mReleased = true;
    // A delegate may hold what the view's owners hold; a view given up lets its bindings go.
    EventHandlerTable->removeAllEventHandlers();
    // Event_Disposed runs after mReleased is set, so calls it makes back into the view are
    // ignored.
    Event_Disposed();
}

// Redraw.

std::vector<std::weak_ptr<PL2View>>& PL2View::needsDisplay() {
    // One queue serves all views. It holds weak links, so a queued view can still be destroyed,
    // and it grows until displayAllIfNeeded empties it.
    static std::vector<std::weak_ptr<PL2View>> queue;
    return queue;
}

void PL2View::setNeedsDisplay() {
    if (!mReleased) {
        // A view may be queued many times; displayAllIfNeeded keeps only the first entry.
        needsDisplay().push_back(Self());
    }
}

void PL2View::displayAllIfNeeded() {
    std::vector<std::shared_ptr<PL2View>> views;
    std::unordered_set<const PL2View*> seen;
    for (const std::weak_ptr<PL2View>& queued : needsDisplay()) {
        // Dead links and repeats are dropped and the first order is kept, e.g. the queue [A, B, A,
        // expired] gives [A, B].
        if (auto view = queued.lock(); view && seen.insert(view.get()).second) {
            views.push_back(std::move(view));
        }
    }
    // Emptied first, so views queued while the updates are drawn stay for the next call.
    needsDisplay().clear();

    std::vector<std::pair<std::shared_ptr<PL2Surface>, std::shared_ptr<PL2Region>>> roots;
    for (const auto& view : views) {
        // Views with no surface or no root are skipped, since there is nowhere to draw them.
        const auto surface = view->parent(false);
        const auto root = surface ? surface->PL2Surface_RootSurface() : nullptr;
        if (!root) {
            continue;
        }
        // Roots are matched by identity through Object::Same, with a linear search.
        auto known = std::find_if(roots.begin(), roots.end(), [&root](const auto& entry) {
            return platform::Object::Same(entry.first, root);
        });
        if (known == roots.end()) {
            known = roots.insert(roots.end(), {root, std::make_shared<PL2Region>()});
        }
        // Each view's rectangle in root coordinates is added to its root's region, so one update
        // covers every queued view under that root.
        known->second->append(view->bounds(PL2CoordinateKind::Root));
    }
    for (const auto& [root, region] : roots) {
        // A region of views without area would give a huge negative box: such a root gets none.
        if (!region->empty()) {
            // Each root gets one update: getRect of its merged region.
            root->PL2Surface_UpdateRect(region->getRect(), nullptr);
        }
    }
}

void PL2View::refresh() {
    const auto surface = mSurface();
    if (!surface) {
        return;
    }
    auto area = bounds(PL2CoordinateKind::Local);
    // Nothing is sent when there is no surface or the local area is empty, e.g. for a width of 0.
    if (area->empty()) {
        return;
    }
    // The local rectangle shifted by left and top matches the frame.
    area->offset(left(), top());
    surface->PL2Surface_UpdateRect(area, nullptr);
}

void PL2View::refreshRect(const std::shared_ptr<PL2Rect>& area,
                          const std::shared_ptr<platform::Picture>& picture) {
    const auto surface = mSurface();
    if (!surface) {
        return;
    }
    // PL2ClipArea is given the local bounds and the view's offset; when it returns null, nothing
    // is sent.
    if (const auto part =
            Plinth2ViewEngine::PL2ClipArea(area, bounds(PL2CoordinateKind::Local), left(), top())) {
        surface->PL2Surface_UpdateRect(part, picture);
    }
}

std::shared_ptr<platform::Picture> PL2View::BitmapForCaching(int64_t pictureWidth,
                                                             int64_t pictureHeight) const {
    const auto surface = mSurface();
    // Borrowed from the surface; null without one.
    return surface ? surface->BitmapForCaching(pictureWidth, pictureHeight) : nullptr;
}

// Dispatchers.

void PL2View::DoActivate() {
    if (!mReleased) {
        // mActive is set before Event_Activate, so the hook already sees the view as active.
        mActive = true;
        Event_Activate();
    }
}

bool PL2View::DoCancelClose(bool appQuitting) {
    // A released view never cancels a close.
    return !mReleased && Event_CancelClose(appQuitting);
}

void PL2View::DoClose() {
    if (!mReleased) {
        Event_Close();
    }
}

bool PL2View::DoConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) {
    return !mReleased && Enabled && Event_ConstructContextualMenu(base, x, y);
}

bool PL2View::DoContextualMenuAction(platform::MenuItem& item) {
    return !mReleased && Enabled && Event_ContextualMenuAction(item);
}

void PL2View::DoDeactivate() {
    if (!mReleased) {
        mActive = false;
        Event_Deactivate();
    }
}

bool PL2View::DoDragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    // mDragOver is set only when an enabled view's Event_DragEnter accepts the drag; the later
    // drag dispatchers all check isDragWithin first.
    if (mReleased || !Enabled || !Event_DragEnter(object, action)) {
        return false;
    }
    mDragOver = true;
    return true;
}

void PL2View::DoDragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    // The flag is cleared before Event_DragExit runs.
    if (!mReleased && isDragWithin()) {
        mDragOver = false;
        Event_DragExit(object, action);
    }
}

bool PL2View::DoDragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                         int64_t action) {
    return !mReleased && isDragWithin() && Event_DragOver(x, y, object, action);
}

void PL2View::DoDropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    if (!mReleased && isDragWithin()) {
        // A drop ends the drag the same way an exit does: the flag is cleared before the hook
        // runs.
        mDragOver = false;
        Event_DropObject(object, action);
    }
}

void PL2View::DoEnableMenuItems() {
    if (!mReleased && Enabled) {
        Event_EnableMenuItems();
    }
}

void PL2View::DoGotFocus() {
    // Handlers bound to GotFocus run before the view's own Event_GotFocus.
    if (mReleased || !Enabled) {
        return;
    }
    EventHandlerTable->triggerEventHandler(PL2EventCode::GotFocus, Self(), nullptr);
    Event_GotFocus();
}

bool PL2View::DoKeyDown(const std::string& key) {
    if (mReleased || !Enabled) {
        return false;
    }
    // The view's own handler comes first; only a key it declines is tried as a cancel key, then as
    // a default button key.
    if (Event_KeyDown(key)) {
        return true;
    }
    if (PL2ButtonKeyHook::isCancelButtonKey(key)) {
        // Cancel is checked first, so a key that matches both presses the cancel button.
        return PL2ButtonKeyHook::performCancelButtonNearView(Self());
    }
    if (PL2ButtonKeyHook::isDefaultButtonKey(key)) {
        return PL2ButtonKeyHook::performDefaultButtonNearView(Self());
    }
    return false;
}

void PL2View::DoLostFocus() {
    if (mReleased) {
        return;
    }
    // Unlike DoGotFocus, this also runs on a disabled view, so a view disabled while focused still
    // hears that it lost the focus.
    EventHandlerTable->triggerEventHandler(PL2EventCode::LostFocus, Self(), nullptr);
    Event_LostFocus();
}

void PL2View::DoMaximize() {
    if (!mReleased) {
        Event_Maximize();
    }
}

void PL2View::DoMinimize() {
    if (!mReleased) {
        Event_Minimize();
    }
}

bool PL2View::DoMouseDown(int64_t x, int64_t y) {
    if (mReleased || !Enabled) {
        return false;
    }
    // A contextual click is refused before any state is reset, unless the view handles contextual
    // clicks.
    if (platform::InputState::ContextualClick() && !doesHandleContextualClick()) {
        return false;
    }
    // Each press starts with no synthetic mouse up pending and no cancelled drag.
    mMouseUpCalled = false;
    CancelDragging = false;
    return Event_MouseDown(x, y);
}

void PL2View::DoMouseDrag(int64_t x, int64_t y, bool& cancel) {
    if (mReleased || !Enabled) {
        return;
    }
    // Once a drag is cancelled, each later drag event only reports the cancel back to the caller.
    if (CancelDragging) {
        cancel = true;
        return;
    }
    Event_MouseDrag(x, y);
    // When a handler sets CancelDragging during a drag, a mouse up is sent at once at the drag
    // point; mMouseUpCalled then makes DoMouseUp swallow the real release once.
    if (CancelDragging && !mMouseUpCalled) {
        DoMouseUp(x, y);
        mMouseUpCalled = true;
    }
}

void PL2View::DoMouseEnter() {
    if (!mReleased && Enabled) {
        Event_MouseEnter();
    }
}

void PL2View::DoMouseExit() {
    if (!mReleased && Enabled) {
        Event_MouseExit();
    }
}

void PL2View::DoMouseMove(int64_t x, int64_t y) {
    if (!mReleased && Enabled) {
        Event_MouseMove(x, y);
    }
}

void PL2View::DoMouseUp(int64_t x, int64_t y) {
    if (mReleased || !Enabled) {
        return;
    }
    // The real release that follows a synthetic one is swallowed, and the flag is cleared.
    if (mMouseUpCalled) {
        mMouseUpCalled = false;
        return;
    }
    Event_MouseUp(x, y);
}

bool PL2View::DoMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
    return !mReleased && Enabled && Event_MouseWheel(x, y, deltaX, deltaY);
}

void PL2View::DoMoved() {
    if (!mReleased) {
        Event_Moved();
    }
}

void PL2View::DoOpen() {
    if (!mReleased) {
        Event_Open();
    }
}

bool PL2View::DoPaint(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    if (mReleased) {
        return false;
    }
    // Without an area, only Event_Paint runs: no background fill and no Event_PaintRect.
    if (!area) {
        Event_Paint(g);
    } else {
        // The background is filled only when one is set and its alpha is not 0.
        if (backgroundColor && backgroundColor->alpha != 0) {
            g.foreColor(backgroundColor->colorValue());
            g.FillRect(0, 0, width(), height());
        }
        // When Event_PaintRect returns false, Event_Paint runs instead; the debug frame is drawn
        // only after a PaintRect that returned true.
        if (!Event_PaintRect(g, area)) {
            Event_Paint(g);
        } else if (Plinth2ViewEngine::PL2DebugBoundingBox()) {
            g.foreColor(platform::Color::FromValue(0xFF0000));
            g.DrawRect(0, 0, g.Width, g.Height);
        }
    }
    // needsUpdate is cleared on every paint of an unreleased view, with or without an area.
    needsUpdate = false;
    return true;
}

void PL2View::DoResized(const std::shared_ptr<PL2Rect>& oldFrame) {
    if (!mReleased) {
        Event_Resized(oldFrame);
    }
}

void PL2View::DoResizing(const std::shared_ptr<PL2Rect>& oldFrame) {
    if (!mReleased) {
        Event_Resizing(oldFrame);
    }
}

void PL2View::DoRestore() {
    if (!mReleased) {
        Event_Restore();
    }
}

// Properties and messages.

const PL2PropertyFields<PL2View>& PL2View::StandardProperties() {
    using Fields = PL2PropertyFields<PL2View>;
    // The geometry setters change the frame alone: the surface is not told and nothing is
    // redrawn.
    static const Fields fields{
        Fields::Integer(
            "height", [](PL2View& view) { return view.height(); },
            [](PL2View& view, int64_t value) { view.height(value); }),
        Fields::Integer(
            "left", [](PL2View& view) { return view.left(); },
            [](PL2View& view, int64_t value) { view.left(value); }),
        Fields::Integer(
            "top", [](PL2View& view) { return view.top(); },
            [](PL2View& view, int64_t value) { view.top(value); }),
        Fields::Integer(
            "width", [](PL2View& view) { return view.width(); },
            [](PL2View& view, int64_t value) { view.width(value); }),
        Fields::Redrawn(Fields::Boolean("visible", &PL2View::Visible)),
        Fields::Redrawn(Fields::Double("opacity", &PL2View::Opacity)),
    };
    return fields;
}

bool PL2View::DoPropertyCheck(const platform::VariantArray& keys) {
    // A released view, or an empty key list, answers false.
    if (mReleased || keys.empty()) {
        return false;
    }
    platform::VariantArray remaining;
    for (const Variant& key : keys) {
        // Keys in the standard table count as known; the rest go to Event_PropertyCheck, e.g.
        // ["left", "caption"] asks the subclass only about "caption".
        if (!StandardProperties().Find(key)) {
            remaining.push_back(key);
        }
    }
    // True when no keys remain, or when the subclass knows all of the remaining ones.
    return remaining.empty() || Event_PropertyCheck(remaining);
}

bool PL2View::DoPropertyGet(const platform::VariantArray& keys,
                            const platform::DictionaryRef& result) {
    if (mReleased || keys.empty()) {
        return false;
    }
    platform::VariantArray remaining;
    for (const Variant& key : keys) {
        const auto* field = StandardProperties().Find(key);
        if (!field) {
            remaining.push_back(key);
            continue;
        }
        // A null result dictionary throws only when a standard key is asked for; subclass-only
        // keys pass it on unchecked.
        if (!result) {
            throw platform::NilObjectException("A dictionary for the properties.");
        }
        // Standard values are written before the subclass fills in the rest.
        result->Value(key, field->Get(*this));
    }
    return remaining.empty() || Event_PropertyGet(remaining, result);
}

bool PL2View::DoPropertySet(const platform::DictionaryRef& values) {
    // A null dictionary throws even on a released view, because this check comes before mReleased.
    if (!values) {
        throw platform::NilObjectException("The properties to set.");
    }
    if (mReleased || values->Count() == 0) {
        return false;
    }
    const auto remaining = platform::Dictionary::Make();
    // However many of them were set, the view is queued once.
    bool redraw = false;
    for (const auto& [key, value] : *values) {
        if (const auto* field = StandardProperties().Find(key)) {
            // Setters run in the dictionary's order. E.g. {"left": 5, "visible": false} sets left
            // without a redraw and visible with one, and the view is queued once.
            field->Set(*this, value);
            redraw = redraw || field->Redraws;
        } else {
            remaining->Value(key, value);
        }
    }
    // Subclass keys are set before the redraw is queued, and the returned result depends only on
    // them.
    const bool result = remaining->Count() == 0 || Event_PropertySet(remaining);
    if (redraw) {
        setNeedsDisplay();
    }
    return result;
}

void PL2View::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                               const std::shared_ptr<PL2Message>& message) {
    // A null message throws even on a released view.
    if (!message) {
        throw platform::NilObjectException("A message to deliver.");
    }
    if (mReleased) {
        return;
    }
    // Only getp and hasp read the parameters through this, so other selectors do not need them
    // here.
    const auto keysOf = [&message] {
        if (!message->params) {
            throw platform::NilObjectException("The message has no parameters.");
        }
        return message->params->Keys();
    };
    if (message->category == kPropertyCategory) {
        switch (message->selector) {
            case FourCharCode("getp"): {
                const auto found = platform::Dictionary::Make();
                // The reply is the filled dictionary even when DoPropertyGet returns false, since
                // its return value is not used.
                DoPropertyGet(keysOf(), found);
                message->reply = found;
                message->result = PL2MessageResult::Handled;
                return;
            }
            case FourCharCode("hasp"):
                // The reply is DoPropertyCheck's boolean.
                message->reply = DoPropertyCheck(keysOf());
                message->result = PL2MessageResult::Handled;
                return;
            case FourCharCode("setp"):
                // DoPropertySet's return value is dropped; the message is marked handled either
                // way.
                DoPropertySet(message->params);
                message->result = PL2MessageResult::Handled;
                return;
            default:
                break;
        }
    } else if (message->category == kViewCategory) {
        switch (message->selector) {
            case FourCharCode("eanb"):
            case FourCharCode("disb"): {
                // A view already in the asked state answers too: passed on, the request would
                // enable or disable whatever surface above it answers next.
                const bool enable = message->selector == FourCharCode("eanb");
                if (Enabled != enable) {
                    Enabled = enable;
                    setNeedsDisplay();
                }
                message->result = PL2MessageResult::Handled;
                return;
            }
            case FourCharCode("atsz"):
                // AutoSize is called directly, and no redraw is queued here.
                AutoSize();
                message->result = PL2MessageResult::Handled;
                return;
            default:
                break;
        }
    }
    // Every message not answered above, including unknown selectors in the two categories, reaches
    // Event_HandleMessage.
    Event_HandleMessage(sender, message);
    // Any result other than Handled or Refused sends the message on to the surface.
    if (message->result == PL2MessageResult::Handled ||
        message->result == PL2MessageResult::Refused) {
        return;
    }
    const auto surface = mSurface();
    if (!surface) {
        return;
    }
    const auto target = std::dynamic_pointer_cast<PL2Object>(surface);
    if (!target) {
        // A surface that is not a PL2Object cannot take the message, so the call throws.
        throw platform::IllegalCastException("The view's surface takes no messages.");
    }
    // The view is passed as the forwarder, together with the original sender.
    Plinth2Engine::PL2ForwardMessage(std::static_pointer_cast<PL2Object>(Self()), sender, target,
                                     message);
}

std::shared_ptr<PL2EventDataSpecifier> PL2View::dataSpecifierForProperty(
    const std::string& propertyKey, const std::string& dataKey) {
    auto specifier = std::make_shared<PL2EventDataSpecifier>();
    specifier->target(Self());
    specifier->propertyKey = propertyKey;
    // An empty data key leaves messageDataKey at its default.
    if (!dataKey.empty()) {
        specifier->messageDataKey = dataKey;
    }
    return specifier;
}

// Archiving.

const PL2ArchiveFields<PL2View>& PL2View::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2View>;
    // Static; this order is the archive order, and PL2TestView's table appends its keys after
    // these.
    static const Fields fields{
        Fields::Boolean("enabled", &PL2View::Enabled),
        Fields::Object(
            "eventhandlertable", false, [](const PL2View& view) { return view.EventHandlerTable; },
            [](PL2View& view, const Variant& read) {
                // A key missing from the archive keeps the table, bounds, pinning or colour from
                // the constructor.
                view.EventHandlerTable = DecodedOr(read, view.EventHandlerTable);
            }),
        Fields::Object(
            "bounds", false, [](const PL2View& view) { return view.mBounds; },
            [](PL2View& view, const Variant& read) {
                view.mBounds = DecodedOr(read, view.mBounds);
            }),
        Fields::Object(
            "surface", true, [](const PL2View& view) { return view.mSurface(); },
            [](PL2View& view, const Variant& read) { view.mSurface(read.ObjectAs<PL2Surface>()); }),
        Fields::Dictionary("userdata", &PL2View::mUserData),
        Fields::String("name", &PL2View::Name),
        Fields::Double("opacity", &PL2View::Opacity),
        Fields::Object(
            "pinning", false, [](const PL2View& view) { return view.Pinning; },
            [](PL2View& view, const Variant& read) {
                // Unlike these fields, the surface link is set from whatever is read, so a missing
                // or unusable value clears it.
                view.Pinning = DecodedOr(read, view.Pinning);
            }),
        Fields::Boolean("visible", &PL2View::Visible),
        Fields::Object(
            "background_color", false, [](const PL2View& view) { return view.backgroundColor; },
            [](PL2View& view, const Variant& read) {
                view.backgroundColor = DecodedOr(read, view.backgroundColor);
            }),
    };
    return fields;
}

void PL2View::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2View::initWithCoder(PL2Decoder& coder) {
    // Decoding writes into an existing view; fields read through DecodedOr keep their constructed
    // values when absent.
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
