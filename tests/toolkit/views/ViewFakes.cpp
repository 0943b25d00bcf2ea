/*
 * Provides test doubles for the view toolkit that write one shared log, each entry prefixed by the
 * writer's Name. RecordingSurface stands in for a host: it logs what views ask of it and either
 * keeps its own Views list or hands list work to a PL2ViewManager when Manager is set. NestingView
 * is a view that is also a surface, keeping children in mView and passing focus, focus queries and
 * redraws up to its parent surface. Both surfaces search their children through Plinth2ViewEngine
 * over the list they expose.
 */
#include "ViewFakes.h"

#include <algorithm>

#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2ViewManager.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace view_fakes {

namespace {

using toolkit::PL2Rect;
using toolkit::PL2View;

// A null view is logged as "nil" rather than dereferenced.
std::string NameOf(const std::shared_ptr<PL2View>& view) {
    return view ? view->Name : "nil";
}

// Erase-remove takes out every copy of the pointer; a view not in the list leaves it unchanged.
void Drop(std::vector<std::shared_ptr<PL2View>>& views, const std::shared_ptr<PL2View>& view) {
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

// A view of class View called name at the frame, made silently.
template <typename View>
std::shared_ptr<View> Placed(const std::shared_ptr<Log>& log, const std::string& name, int64_t left,
                             int64_t top, int64_t width, int64_t height) {
    auto view = PL2View::Make<View>(log);
    view->Name = name;
    view->left(left);
    view->top(top);
    view->width(width);
    view->height(height);
    return view;
}

// Returns the first view in list order that accepts focus, or nullptr for an empty list or when
// none does. Entries must be non-null, since each is dereferenced.
std::shared_ptr<PL2View> FirstAccepting(const std::vector<std::shared_ptr<PL2View>>& views) {
    for (const auto& view : views) {
        if (view->doesAcceptFocus()) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

// For example, Point(3, -4) gives "3,-4".
std::string Point(int64_t x, int64_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Describe(const std::shared_ptr<PL2Rect>& rect) {
    return rect ? rect->description() : "nil";
}

std::shared_ptr<LoggingView> LoggingView::Make(const std::shared_ptr<Log>& log,
                                               const std::string& name, int64_t left, int64_t top,
                                               int64_t width, int64_t height) {
    return Placed<LoggingView>(log, name, left, top, width, height);
}

std::string MenuText(const platform::MenuItem& item) {
    return item.Text();
}

std::string MessageCategory(const toolkit::PL2Message& message) {
    return message.category;
}

// The colour is set before the fill so the 1×1 pixel at the origin takes it.
void Mark(toolkit::PL2Graphics& g) {
    g.foreColor(platform::Color::RGB(1, 2, 3));
    g.FillRect(0, 0, 1, 1);
}

// RecordingSurface

std::shared_ptr<platform::Picture> RecordingSurface::BitmapForCaching(int64_t width,
                                                                      int64_t height) const {
    // Width and height are narrowed to int for Picture::Make, so values outside int range do not
    // carry over.
    Note("BitmapForCaching " + Point(width, height));
    return platform::Picture::Make(static_cast<int>(width), static_cast<int>(height));
}

void RecordingSurface::PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) {
    Note("AttachView " + NameOf(view));
    // With a Manager, Views is left untouched, and the view list is then read from the Manager
    // instead.
    if (Manager) {
        Manager->PL2Surface_AttachView(view);
    } else {
        Views.push_back(view);
    }
}

// Every kind shares Width and Height and differs only in origin; with RootLeft 10 and other fields
// at their defaults, Root gives 10,0,200,100. Any kind other than these three yields nullptr.
std::shared_ptr<PL2Rect> RecordingSurface::PL2Surface_Bounds(int64_t kind) const {
    switch (kind) {
        case toolkit::PL2CoordinateKind::Frame:
            return std::make_shared<PL2Rect>(Left, Top, Width, Height);
        case toolkit::PL2CoordinateKind::Root:
            return std::make_shared<PL2Rect>(RootLeft, RootTop, Width, Height);
        case toolkit::PL2CoordinateKind::Host:
            return std::make_shared<PL2Rect>(HostLeft, HostTop, Width, Height);
        default:
            return nullptr;
    }
}

// Kind 0 stores the focus without sending focus events. Kind 1 clears it only when the view is the
// current focus. A kind-1 request for another view, and every other kind, goes to Manager when one
// is set; without one, only the log entry remains.
void RecordingSurface::PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    Note("ChangeFocus " + NameOf(view) + " " + std::to_string(kind));
    if (kind == 0) {
        // Focus is weak, so the surface does not keep the view alive; once the view is gone,
        // focusView returns null.
        Focus = view;
    } else if (kind == 1 && PL2Surface_isFocusView(view)) {
        Focus.reset();
    } else if (Manager) {
        Manager->changeFocus(view, kind);
    }
}

void RecordingSurface::PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) {
    Note("ChangeMouseCursor " + std::to_string(static_cast<int>(cursor)));
}

void RecordingSurface::PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) {
    Note("DetachView " + NameOf(view));
    if (Manager) {
        Manager->PL2Surface_DetachView(view);
    } else {
        Drop(Views, view);
    }
}

// Searches whichever list getViewList returns, so it searches the Manager's list when one is set.
std::shared_ptr<PL2View> RecordingSurface::PL2Surface_FindViewAtPoint(
    const std::shared_ptr<toolkit::PL2Point>& point, bool visibleOnly, bool deep,
    int64_t extra) const {
    return toolkit::Plinth2ViewEngine::PL2FindViewAtPoint(PL2Surface_getViewList(), point,
                                                          visibleOnly, deep, extra);
}

std::shared_ptr<PL2View> RecordingSurface::PL2Surface_FindViewByName(const std::string& name,
                                                                     bool deep,
                                                                     bool visibleOnly) const {
    return toolkit::Plinth2ViewEngine::PL2FindViewByName(PL2Surface_getViewList(), name, deep,
                                                         visibleOnly);
}

std::shared_ptr<PL2View> RecordingSurface::PL2Surface_FindViewSibling(
    const std::shared_ptr<PL2View>& view, bool forward, bool wrap) const {
    return toolkit::Plinth2ViewEngine::PL2FindViewSibling(view, forward, wrap);
}

std::shared_ptr<PL2View> RecordingSurface::PL2Surface_FirstFocusView() const {
    return FirstAccepting(PL2Surface_getViewList());
}

const std::vector<std::shared_ptr<PL2View>>& RecordingSurface::PL2Surface_getViewList() const {
    // Returns a reference, so the caller sees later attaches and detaches to the same list.
    return Manager ? Manager->PL2Surface_getViewList() : Views;
}

bool RecordingSurface::PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const {
    // The null check matters: with Focus expired, lock() yields null, and a null view would
    // otherwise count as the focus.
    return view && view == Focus.lock();
}

std::shared_ptr<toolkit::PL2Point> RecordingSurface::PL2Surface_MousePosition(
    int64_t /*kind*/) const {
    // The kind is ignored, so every coordinate kind gets the same point; the result is null while
    // Mouse is unset.
    return Mouse ? Mouse->copy() : nullptr;
}

std::shared_ptr<toolkit::PL2Surface> RecordingSurface::PL2Surface_RootSurface() const {
    // shared_from_this in a const method yields a pointer to const, so it is cast back to a
    // non-const RecordingSurface to be returned as a PL2Surface.
    return std::const_pointer_cast<RecordingSurface>(
        std::static_pointer_cast<const RecordingSurface>(shared_from_this()));
}

void RecordingSurface::PL2Surface_SubviewDidChangeBounds(const std::shared_ptr<PL2View>& view,
                                                         const std::shared_ptr<PL2Rect>& oldFrame,
                                                         bool resized, bool moved) {
    // A shrink-and-move might log "host SubviewDidChangeBounds A 0,0,10,10 resized moved".
    Note("SubviewDidChangeBounds " + NameOf(view) + " " + Describe(oldFrame) +
         (resized ? " resized" : "") + (moved ? " moved" : ""));
}

void RecordingSurface::PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                                           const std::shared_ptr<PL2View>& oldView) {
    Note("SwapView " + NameOf(newView) + " " + NameOf(oldView));
    // Without a Manager, a swap is only logged and Views stays as it was.
    if (Manager) {
        Manager->PL2Surface_SwapView(newView, oldView);
    }
}

void RecordingSurface::PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                                             const std::shared_ptr<platform::Picture>& picture) {
    // The picture's content is not recorded, only whether one came.
    Note("UpdateRect " + Describe(area) + (picture ? " with a picture" : ""));
}

void RecordingSurface::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                                        const std::shared_ptr<toolkit::PL2Message>& message) {
    // The message is dereferenced, so it must be non-null.
    Note("message " + message->category);
}

// NestingView

std::shared_ptr<NestingView> NestingView::Make(const std::shared_ptr<Log>& log,
                                               const std::string& name, int64_t left, int64_t top,
                                               int64_t width, int64_t height) {
    return Placed<NestingView>(log, name, left, top, width, height);
}

void NestingView::Host(const std::shared_ptr<PL2View>& view) {
    // The view is linked to this surface before it is listed in mView.
    view->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(Self()), true);
    mView.push_back(view);
}

std::shared_ptr<PL2Rect> NestingView::PL2Surface_Bounds(int64_t kind) const {
    // Frame is answered with local bounds, so a child sees this surface's content starting at its
    // own corner rather than at its place in the parent; other kinds go straight to bounds.
    if (kind == toolkit::PL2CoordinateKind::Frame) {
        return bounds(toolkit::PL2CoordinateKind::Local);
    }
    return bounds(kind);
}

void NestingView::PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    // Focus requests go to the direct parent surface; with no parent, the request is dropped.
    if (const auto surface = parent(false)) {
        surface->PL2Surface_ChangeFocus(view, kind);
    }
}

void NestingView::PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) {
    // Detaching only removes the view from mView and logs nothing.
    Drop(mView, view);
}

std::shared_ptr<PL2View> NestingView::PL2Surface_FirstFocusView() const {
    return FirstAccepting(mView);
}

std::shared_ptr<PL2View> NestingView::PL2Surface_focusView() const {
    // The focus is owned by the parent chain; without a parent there is none.
    const auto surface = parent(false);
    return surface ? surface->PL2Surface_focusView() : nullptr;
}

bool NestingView::PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const {
    const auto surface = parent(false);
    return surface && surface->PL2Surface_isFocusView(view);
}

std::shared_ptr<toolkit::PL2Surface> NestingView::PL2Surface_RootSurface() const {
    // With no root above it, the view is its own root.
    if (auto root = parent(true)) {
        return root;
    }
    return std::dynamic_pointer_cast<toolkit::PL2Surface>(Self());
}

void NestingView::PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                                        const std::shared_ptr<platform::Picture>& picture) {
    const auto surface = parent(false);
    // A redraw with no parent surface to receive it is dropped.
    if (!surface) {
        return;
    }
    // A null clip result means the area misses this view's content, so nothing is passed up.
    if (const auto part = toolkit::Plinth2ViewEngine::PL2ClipArea(
            area, bounds(toolkit::PL2CoordinateKind::Local), left(), top())) {
        surface->PL2Surface_UpdateRect(part, picture);
    }
}

}  // namespace view_fakes
