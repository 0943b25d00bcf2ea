/*
 * Keeps a host surface's views in a shared list, answers the host's surface questions for them,
 * and routes the host's events to them. Focus is held by the host, not by the manager: reads and
 * writes go through mSurface(), so without a live host they answer nil or do nothing. Points
 * reaching the manager are in the views' coordinates. PL2ViewRouting, built over the same mView,
 * remembers the press, hover and menu views. It picks the target for presses, drags, moves, the
 * wheel and menus, and the manager's own virtual handler runs only when routing reports nothing
 * handled. Archiving is driven by one static field table shared by encode and decode.
 */
#include "toolkit/views/PL2ViewManager.h"

#include <unordered_set>

#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

using platform::Object;

}  // namespace

// The frame starts as an empty rect rather than nil, so bounds(), position() and the resize
// handlers can dereference mBounds before setSurface is called.
PL2ViewManager::PL2ViewManager() : mBounds(std::make_shared<PL2Rect>()) {}

PL2ViewManager::~PL2ViewManager() = default;

std::shared_ptr<Object> PL2ViewManager::createInstance() {
    return Make();
}

// The list and the host.

void PL2ViewManager::setSurface(const std::shared_ptr<PL2Surface>& host) {
    // The link is weak, so the manager never keeps its host alive; a nil host is refused before
    // anything changes.
    if (!host) {
        throw platform::NilObjectException("A host for the manager.");
    }
    mSurfaceLink = host;
    mBounds = host->PL2Surface_Bounds(PL2CoordinateKind::Frame);
}

std::shared_ptr<PL2Rect> PL2ViewManager::bounds() const {
    // Only the size carries over: a frame at 10, 20 sized 300 by 200 gives 0, 0, 300, 200.
    return std::make_shared<PL2Rect>(0, 0, mBounds->width, mBounds->height);
}

std::shared_ptr<PL2Point> PL2ViewManager::position() const {
    return mBounds->position();
}

void PL2ViewManager::resize(int64_t width, int64_t height) {
    mBounds->width = width;
    mBounds->height = height;
}

bool PL2ViewManager::containsPoint(int64_t x, int64_t y) const {
    // The host point is moved into the views' coordinates first: with the frame's left 10 and top
    // 20, host point (15, 25) is tested as (5, 5). Hidden views count too.
    const int64_t inX = PL2Arithmetic::Subtract(x, mBounds->left);
    const int64_t inY = PL2Arithmetic::Subtract(y, mBounds->top);
    for (const auto& view : mView) {
        if (view->containsPoint(inX, inY)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<PL2Region> PL2ViewManager::getOccupiedRegion(bool visibleOnly) const {
    // With an empty list, or no visible view under visibleOnly, the region stays empty.
    auto region = std::make_shared<PL2Region>();
    for (const auto& view : mView) {
        if (!visibleOnly || view->Visible) {
            region->append(view->bounds(PL2CoordinateKind::Frame));
        }
    }
    return region;
}

void PL2ViewManager::PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) {
    // The view takes the manager's current active state, which DoActivate and DoDeactivate keep up
    // to date.
    AppendListed(view, mActive, "A view to attach to a view manager.");
}

void PL2ViewManager::PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) {
    // An unlisted view is left alone, including its focus.
    if (IndexOf(view) < 0) {
        return;
    }
    // Detaching has done so already; a caller that drops the view without detaching it must not
    // leave the focus behind either.
    view->relinquishFocus();
    // Looked up again: a LostFocus handler may have changed the list.
    Unlist(view);
}

void PL2ViewManager::PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                                         const std::shared_ptr<PL2View>& oldView) {
    // The host is passed as a lambda that reads the weak link only when SwapListed calls it, so it
    // yields whatever host exists at that moment, which may be none.
    SwapListed(
        newView, oldView, [this] { return mSurface(); }, "A view to put in a view manager.");
}

// Focus.

std::shared_ptr<PL2View> PL2ViewManager::FocusView() const {
    const auto host = mSurface();
    return host ? host->PL2Surface_focusView() : nullptr;
}

void PL2ViewManager::FocusView(const std::shared_ptr<PL2View>& view) {
    if (const auto host = mSurface()) {
        host->PL2Surface_ChangeFocus(view, PL2FocusChangeKind::Focus);
    }
}

std::shared_ptr<PL2View> PL2ViewManager::PL2Surface_focusView() const {
    // With UseFocusView the host's answer is returned even when that view is not in this list;
    // otherwise the first listed view the host calls focused wins.
    if (UseFocusView) {
        return FocusView();
    }
    const auto host = mSurface();
    if (!host) {
        return nullptr;
    }
    for (const auto& view : mView) {
        if (host->PL2Surface_isFocusView(view)) {
            return view;
        }
    }
    return nullptr;
}

bool PL2ViewManager::PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const {
    if (UseFocusView) {
        // The nil check keeps a nil view from matching a nil focus view when the host has none.
        return view && Object::Same(view, FocusView());
    }
    const auto host = mSurface();
    return host && host->PL2Surface_isFocusView(view);
}

std::shared_ptr<PL2View> PL2ViewManager::FocusSuccessor(const std::shared_ptr<PL2View>& from,
                                                        bool forward) const {
    // The walk stays in each candidate's own surface and stops at a missing surface or sibling, at
    // the starting view, at a view that accepts focus, or at a view seen before. Example: order A
    // (focus), B (refuses), C (accepts): B is recorded and becomes the candidate, then C is
    // returned.
    std::unordered_set<const PL2View*> met{from.get()};
    std::shared_ptr<PL2View> candidate = from;
    for (;;) {
        const auto surface = candidate->parent(false);
        if (!surface) {
            return nullptr;
        }
        auto next = surface->PL2Surface_FindViewSibling(candidate, forward, true);
        if (!next || Object::Same(next, from) || next->doesAcceptFocus()) {
            return next;
        }
        // A chain that comes round again without passing the focus view would never end.
        if (!met.insert(next.get()).second) {
            return nullptr;
        }
        candidate = std::move(next);
    }
}

void PL2ViewManager::changeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    if (kind == PL2FocusChangeKind::Focus) {
        // The host is not asked again when view already has the focus.
        if (!Object::Same(view, FocusView())) {
            FocusView(view);
        }
        return;
    }
    // Kinds other than Focus, Next and Previous are ignored.
    if (kind != PL2FocusChangeKind::Next && kind != PL2FocusChangeKind::Previous) {
        return;
    }
    const auto focus = FocusView();
    // With no focus view there is no place to move from, so Next and Previous do nothing.
    if (!focus) {
        return;
    }
    const auto successor = FocusSuccessor(focus, kind == PL2FocusChangeKind::Next);
    // Through no view first, so the focus view loses the focus even when the order brings it
    // back to it; past the end of the order no view has it.
    FocusView(nullptr);
    if (successor) {
        FocusView(successor);
    }
}

// The host's questions, passed up.

void PL2ViewManager::PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    if (const auto host = mSurface()) {
        host->PL2Surface_ChangeFocus(view, kind);
    }
}

std::shared_ptr<PL2Rect> PL2ViewManager::PL2Surface_Bounds(int64_t kind) const {
    const auto host = mSurface();
    return host ? host->PL2Surface_Bounds(kind) : nullptr;
}

void PL2ViewManager::PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) {
    if (const auto host = mSurface()) {
        host->PL2Surface_ChangeMouseCursor(cursor);
    }
}

std::shared_ptr<PL2Point> PL2ViewManager::PL2Surface_MousePosition(int64_t kind) const {
    const auto host = mSurface();
    // Kinds outside Frame through Host are answered with nil without asking the host.
    if (!host || kind < PL2CoordinateKind::Frame || kind > PL2CoordinateKind::Host) {
        return nullptr;
    }
    auto point = host->PL2Surface_MousePosition(kind);
    // Only frame coordinates are moved, by the frame's left and top; the other kinds come back as
    // the host gave them.
    if (point && kind == PL2CoordinateKind::Frame) {
        point->offset(mBounds->left, mBounds->top, nullptr);
    }
    return point;
}

std::shared_ptr<PL2Surface> PL2ViewManager::PL2Surface_RootSurface() const {
    const auto host = mSurface();
    return host ? host->PL2Surface_RootSurface() : nullptr;
}

void PL2ViewManager::PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                                           const std::shared_ptr<platform::Picture>& picture) {
    const auto host = mSurface();
    if (!host) {
        return;
    }
    // area is clipped to bounds(), which starts at 0, 0, and moved by the frame's left and top;
    // when nothing is left, the host gets no update.
    if (const auto part =
            Plinth2ViewEngine::PL2ClipArea(area, bounds(), mBounds->left, mBounds->top)) {
        host->PL2Surface_UpdateRect(part, picture);
    }
}

// Dispatchers.

void PL2ViewManager::DoActivate() {
    // The flag is set before the views hear Activate, so a view attached by one of their handlers
    // is appended already active.
    mActive = true;
    // Returning false lets the walk reach every view.
    mRouting.EachView([](PL2View& view) {
        view.DoActivate();
        return false;
    });
    Activate();
}

bool PL2ViewManager::DoCancelClose(bool appQuitting) {
    bool refused = false;
    // refused holds the last view's answer; a true answer ends the walk, and the manager's
    // CancelClose is then never asked.
    mRouting.EachView([&](PL2View& view) { return refused = view.DoCancelClose(appQuitting); });
    return refused || CancelClose(appQuitting);
}

void PL2ViewManager::DoClose() {
    // The order matters: the menu view is forgotten and the hover ends, so the hovered view hears
    // its exit, and the focus is cleared while the host is still linked. Only then is the host
    // dropped, so that calls made while views detach reach no host.
    mRouting.ForgetMenu();
    mRouting.EndHover();
    if (FocusView()) {
        FocusView(nullptr);
    }
    mSurfaceLink.reset();
    while (!mView.empty()) {
        // Taken out as itself, so a Close handler that changes the list cannot make the walk
        // drop another view in its place.
        const std::shared_ptr<PL2View> view = mView.front();
        view->detach(false, true);
        // If detach left the view listed, this takes it out, so the front view leaves the list
        // before the next pass.
        PL2Surface_DetachView(view);
    }
    Close();
}

bool PL2ViewManager::DoConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) {
    // No view under the point gives nullopt and the manager's own handler; a view's answer, even
    // false, is final.
    if (const auto built = mRouting.BuildMenu(base, x, y)) {
        return *built;
    }
    return ConstructContextualMenu(base, x, y);
}

bool PL2ViewManager::DoContextualMenuAction(platform::MenuItem& item) {
    return mRouting.MenuAction(item) || ContextualMenuAction(item);
}

void PL2ViewManager::DoCreated() {
    Created();
}

void PL2ViewManager::DoDeactivate() {
    mActive = false;
    mRouting.EachView([](PL2View& view) {
        view.DoDeactivate();
        return false;
    });
    Deactivate();
}

bool PL2ViewManager::DoDragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    // Drag enter, over and exit reach only the manager; of a drag only the drop is routed to a
    // view.
    return DragEnter(object, action);
}

void PL2ViewManager::DoDragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    DragExit(object, action);
}

bool PL2ViewManager::DoDragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                                int64_t action) {
    return DragOver(x, y, object, action);
}

void PL2ViewManager::DoDropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
    // A hovered view gets the drop whatever it does with it; the manager's handler runs only when
    // nothing is hovered.
    if (const std::shared_ptr<PL2View> over = mRouting.Hovered()) {
        over->DoDropObject(object, action);
        return;
    }
    DropObject(object, action);
}

void PL2ViewManager::DoEnableMenuItems() {
    mRouting.EachView([](PL2View& view) {
        view.DoEnableMenuItems();
        return false;
    });
    EnableMenuItems();
}

bool PL2ViewManager::doesAcceptFocus() const {
    // An empty list never accepts the focus.
    for (size_t i = 0; i < mView.size(); ++i) {
        if (mView[i]->doesAcceptFocus()) {
            return true;
        }
    }
    return false;
}

void PL2ViewManager::DoGotFocus() {
    GotFocus();
    // The window coming back keeps the user's place: only a window without a focus view gives
    // the focus to its first view.
    if (!mView.empty() && !FocusView()) {
        // The front of the list is the bottom view.
        const std::shared_ptr<PL2View> first = mView.front();
        first->changeFocus(PL2FocusChangeKind::Focus);
    }
}

bool PL2ViewManager::DoKeyDown(const std::string& key) {
    const auto focus = FocusView();
    if (!focus) {
        // Without a focus view only the manager sees the key, and Tab does not move the focus.
        return KeyDown(key);
    }
    if (focus->DoKeyDown(key) || KeyDown(key)) {
        return true;
    }
    // Read again because the key handlers may have moved or removed the focus. Tab goes Previous
    // with Shift held and Next otherwise, and counts as handled.
    const auto stillFocused = FocusView();
    if (!stillFocused || key != platform::Key::Text(platform::Key::Tab)) {
        return false;
    }
    changeFocus(stillFocused, platform::InputState::ShiftKey() ? PL2FocusChangeKind::Previous
                                                               : PL2FocusChangeKind::Next);
    return true;
}

void PL2ViewManager::DoLostFocus() {
    LostFocus();
}

void PL2ViewManager::DoMaximize() {
    Maximize();
}

void PL2ViewManager::DoMinimize() {
    Minimize();
}

bool PL2ViewManager::DoMouseDown(int64_t x, int64_t y) {
    // The manager sees the press only when no visible view is under the point or that view refuses
    // it.
    return mRouting.Press(x, y) || MouseDown(x, y);
}

void PL2ViewManager::DoMouseDrag(int64_t x, int64_t y) {
    // While a drag object exists its tracking takes every drag, and neither the views nor the
    // manager see it.
    if (const auto drag = Plinth2ViewEngine::PL2CurrentDragObject()) {
        drag->ContinueDragTracking();
        return;
    }
    // Routing answers true whenever a view holds the capture, even one whose dragging was
    // cancelled, so the manager then gets no drag.
    if (!mRouting.Drag(x, y)) {
        MouseDrag(x, y);
    }
}

void PL2ViewManager::DoMouseEnter() {
    MouseEnter();
}

void PL2ViewManager::DoMouseExit() {
    // The hovered view hears its exit before the manager does.
    mRouting.EndHover();
    MouseExit();
}

void PL2ViewManager::DoMouseMove(int64_t x, int64_t y) {
    DoTrackMouseMovement(x, y);
}

void PL2ViewManager::DoMouseUp(int64_t x, int64_t y) {
    // With no captured view the manager gets the release and the hover is not tracked again; after
    // a captured release the hover is re-tracked at that point.
    if (!mRouting.Release(x, y)) {
        MouseUp(x, y);
        return;
    }
    DoTrackMouseMovement(x, y);
}

bool PL2ViewManager::DoMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
    return mRouting.Wheel(x, y, deltaX, deltaY) || MouseWheel(x, y, deltaX, deltaY);
}

void PL2ViewManager::DoMoved() {
    Moved();
}

void PL2ViewManager::DoOpen() {
    Open();
}

void PL2ViewManager::DoPaint(PL2Graphics& g) {
    Paint(g);
}

bool PL2ViewManager::DoPaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    // The answer is true whatever the composite drew.
    Plinth2ViewEngine::PL2CompositeRect(g, mView, area, nullptr);
    return true;
}

void PL2ViewManager::DoResized(const std::shared_ptr<PL2Rect>& oldBounds) {
    // false marks the finished resize, unlike DoResizing's true; views are arranged before the
    // subclass handler, which then sees them in place.
    Plinth2ViewEngine::PL2ArrangeLockedViews(oldBounds, mBounds, false, mView);
    Resized(oldBounds);
}

void PL2ViewManager::DoResizing(const std::shared_ptr<PL2Rect>& oldBounds) {
    Plinth2ViewEngine::PL2ArrangeLockedViews(oldBounds, mBounds, true, mView);
    Resizing(oldBounds);
}

void PL2ViewManager::DoRestore() {
    Restore();
}

void PL2ViewManager::DoTrackMouseMovement(int64_t x, int64_t y) {
    // The manager's MouseMove runs only when no visible view is under the pointer, which also ends
    // any hover.
    if (!mRouting.Track(x, y)) {
        MouseMove(x, y);
    }
}

// Archiving.

const PL2ArchiveFields<PL2ViewManager>& PL2ViewManager::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ViewManager>;
    // Built once on first use; its order is the archive order for both directions.
    static const Fields fields{
        Fields::Object(
            "msurface", true, [](const PL2ViewManager& manager) { return manager.mSurface(); },
            [](PL2ViewManager& manager, const platform::Variant& read) {
                // Decoding does not touch mBounds, so the frame keeps its current value until
                // setSurface.
                manager.mSurfaceLink = read.ObjectAs<PL2Surface>();
            }),
        Fields::ObjectArray(
            "mview", false, [](const PL2ViewManager& manager) { return manager.mView; },
            [](PL2ViewManager& manager, const platform::Variant& read) {
                // A nil entry rejects the whole array before mView is replaced, leaving the list
                // as it was.
                const auto views = read.ArrayOf<PL2View>();
                for (const auto& view : views) {
                    if (!view) {
                        throw platform::TypeMismatchException("A manager's list holds nil.");
                    }
                }
                manager.mView = views;
            }),
        Fields::Boolean("usefocusview", &PL2ViewManager::UseFocusView),
    };
    return fields;
}

void PL2ViewManager::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ViewManager::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
