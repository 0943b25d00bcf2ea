/*
 * Runs the shared work on lists of views: hit tests walk a list from last to first, name searches
 * walk it from first to last, and both can descend into views that are PL2Surface. Compositing
 * paints each visible view into its own clipped context and scales the context's transparency by
 * the view's opacity. Pinned views are moved and sized after their surface changes size, and then
 * told of it. Two function-local statics hold process-wide state, the debug bounding-box flag and
 * the current drag object, each read and written through its own pair of static methods.
 */
#include "toolkit/views/Plinth2ViewEngine.h"

#include <algorithm>

#include "platform/desktop/Graphics.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2GraphicsStateGuard.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

namespace {

// A function-local static is built on its first call, so the flag exists whenever any caller reads
// it, including callers that run during static initialisation elsewhere.
bool& DebugBoundingBox() {
    static bool on = false;
    return on;
}

// Shared by the getter and the setter below. It stays nil until the setter is called.
std::shared_ptr<PL2DragObject>& CurrentDrag() {
    static std::shared_ptr<PL2DragObject> drag;
    return drag;
}

// Every walk below calls this before it reads a member of a list entry, so a nil entry raises
// NilObjectException instead of being dereferenced.
const PL2View& Checked(const std::shared_ptr<PL2View>& view) {
    if (!view) {
        throw platform::NilObjectException("A list of views holds nil.");
    }
    return *view;
}

// newSize / 2 - size / 2 in double, truncated toward zero.
int64_t Centred(int64_t newSize, int64_t size) {
    // Doing the halves in double keeps the odd half. Centred(11, 12) gives 5.5 - 6 = -0.5,
    // truncated to 0, where integer halves would give 5 - 6 = -1. Centred(101, 20) gives 50.5 - 10
    // = 40.5, which becomes 40.
    return platform::ValueConversion::DoubleToInteger(static_cast<double>(newSize) / 2.0 -
                                                      static_cast<double>(size) / 2.0);
}

}  // namespace

// The point is checked only when a view passes the visibility test. An empty list, or a list whose
// views are all hidden under visibleOnly, therefore answers nil even for a nil point.
std::shared_ptr<PL2View> Plinth2ViewEngine::PL2FindViewAtPoint(
    const Views& views, const std::shared_ptr<PL2Point>& point, bool visibleOnly, bool deep,
    int64_t extra) {
    // Reverse order, because later views are painted over earlier ones, so the last view holding
    // the point is the one on top.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const std::shared_ptr<PL2View>& view = *it;
        if (visibleOnly && !Checked(view).Visible) {
            continue;
        }
        if (!point) {
            throw platform::NilObjectException("A point to hit.");
        }
        if (!Checked(view).containsPoint(point->x, point->y)) {
            continue;
        }
        // Only surfaces are searched further. Any other view that holds the point is the answer at
        // once.
        const auto surface = std::dynamic_pointer_cast<PL2Surface>(view);
        if (deep && surface) {
            // Makes the point local to the surface. For example, a host point (45, 25) in a
            // surface whose left is 30 and top is 10 becomes (15, 15).
            const auto inside =
                std::make_shared<PL2Point>(PL2Arithmetic::Subtract(point->x, view->left()),
                                           PL2Arithmetic::Subtract(point->y, view->top()));
            // The search stops at the first view that holds the point. The surface's answer is
            // returned as it is, so views lower in this list are never tried, even when the
            // surface finds nothing.
            return surface->PL2Surface_FindViewAtPoint(inside, visibleOnly, deep, extra);
        }
        return view;
    }
    return nullptr;
}

std::shared_ptr<PL2View> Plinth2ViewEngine::PL2FindViewByName(const Views& views,
                                                              const std::string& name, bool deep,
                                                              bool visibleOnly) {
    // The walk is depth first in list order. A view's own name is compared before anything it
    // hosts, and a hidden view under visibleOnly is skipped together with its contents.
    for (const std::shared_ptr<PL2View>& view : views) {
        if (visibleOnly && !Checked(view).Visible) {
            continue;
        }
        if (Checked(view).Name == name) {
            return view;
        }
        // The descent happens for every surface. deep is only passed on to the surface's own
        // search.
        if (const auto surface = std::dynamic_pointer_cast<PL2Surface>(view)) {
            if (auto found = surface->PL2Surface_FindViewByName(name, deep, visibleOnly)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<PL2View> Plinth2ViewEngine::PL2FindViewSibling(const std::shared_ptr<PL2View>& view,
                                                               bool forward, bool /*wrap*/) {
    if (!view) {
        return nullptr;
    }
    // The neighbour comes from the view's own focus links. A surface is never returned itself; its
    // first focus view is returned instead, and that may be nil.
    auto sibling = forward ? view->nextFocusView() : view->previousFocusView();
    if (const auto surface = std::dynamic_pointer_cast<PL2Surface>(sibling)) {
        return surface->PL2Surface_FirstFocusView();
    }
    return sibling;
}

void Plinth2ViewEngine::PL2CompositeRect(PL2Graphics& g, const Views& views,
                                         const std::shared_ptr<PL2Rect>& area,
                                         const std::shared_ptr<PL2Point>& offset) {
    // Painting changes no view and no list, so the list stands still while it is painted.
    for (const std::shared_ptr<PL2View>& view : views) {
        // Hidden views and views with an empty frame are skipped before area is looked at. A nil
        // area therefore throws only once a paintable view is reached.
        if (!Checked(view).Visible) {
            continue;
        }
        auto frame = view->bounds(PL2CoordinateKind::Frame);
        if (frame->empty()) {
            continue;
        }
        if (!area) {
            throw platform::NilObjectException("An area to paint.");
        }
        if (!frame->intersects(area)) {
            continue;
        }
        // clip is taken before frame is moved by offset, so clip stays in area's coordinates,
        // while the context below is placed at the moved frame.
        const auto clip = area->intersection(frame);
        if (clip->empty()) {
            continue;
        }
        if (offset) {
            frame->offset(offset->x, offset->y);
        }
        // The guard holds the clipped context's drawing state for the length of this iteration, so
        // one view's changes to it do not reach the next view, and they are undone even if DoPaint
        // throws.
        PL2Graphics context = g.Clip(frame->left, frame->top, frame->width, frame->height);
        const PL2GraphicsStateGuard guard(context);
        // The clipped context starts at its host's transparency, which the view's opacity scales.
        const bool translucent = view->Opacity < 1;
        // Example: a host transparency of 80 and an opacity of 0.5 push 40. A negative opacity
        // pushes 0. An opacity of 1 or more pushes nothing and leaves the host's value as it is.
        if (translucent) {
            context.pushTransparency(std::clamp(context.context()->Transparency(), 0.0, 100.0) *
                                     std::max(view->Opacity, 0.0));
        }
        view->DoPaint(context, clip);
        if (translucent) {
            context.popTransparency();
        }
    }
}

// Example: area (0, 0, 50, 50) and within (20, 20, 100, 100) meet in (20, 20, 30, 30). A move of
// (5, 5) then gives (25, 25, 30, 30). The empty check also catches rectangles that intersects
// accepts but that share no area.
std::shared_ptr<PL2Rect> Plinth2ViewEngine::PL2ClipArea(const std::shared_ptr<PL2Rect>& area,
                                                        const std::shared_ptr<PL2Rect>& within,
                                                        int64_t dx, int64_t dy) {
    if (!area) {
        throw platform::NilObjectException("An area to draw again.");
    }
    if (!area->intersects(within)) {
        return nullptr;
    }
    auto part = area->intersection(within);
    if (part->empty()) {
        return nullptr;
    }
    part->offset(dx, dy);
    return part;
}

bool Plinth2ViewEngine::PL2DebugBoundingBox() {
    return DebugBoundingBox();
}

void Plinth2ViewEngine::PL2DebugBoundingBox(bool on) {
    DebugBoundingBox() = on;
}

std::shared_ptr<PL2DragObject> Plinth2ViewEngine::PL2CurrentDragObject() {
    return CurrentDrag();
}

void Plinth2ViewEngine::PL2CurrentDragObject(std::shared_ptr<PL2DragObject> drag) {
    CurrentDrag() = std::move(drag);
}

bool Plinth2ViewEngine::PL2ArrangeLockedViews(const std::shared_ptr<PL2Rect>& oldBounds,
                                              const std::shared_ptr<PL2Rect>& newBounds,
                                              bool resizing, const Views& views) {
    // Collected first, so a handler that changes the surface's list changes no part of the walk.
    Views locked;
    // Every view must have a pinning, locked or not. A nil pinning throws even when no view is
    // locked.
    for (const std::shared_ptr<PL2View>& view : views) {
        if (!Checked(view).Pinning) {
            throw platform::NilObjectException("A view without pinning.");
        }
        if (view->Pinning->isLocked()) {
            locked.push_back(view);
        }
    }
    // The function answers false before it looks at the bounds, so nil bounds are accepted when no
    // view is locked.
    if (locked.empty()) {
        return false;
    }
    if (!oldBounds || !newBounds) {
        throw platform::NilObjectException("The surface's bounds before and after.");
    }
    // Example: a width going from 200 to 260 gives dw = 60. A view pinned left and right with a
    // width of 100 becomes 160 wide. A view pinned right only, at left 150, moves to 210. A view
    // centred horizontally with a width of 100 moves to Centred(260, 100) = 80.
    const int64_t dw = PL2Arithmetic::Subtract(newBounds->width, oldBounds->width);
    const int64_t dh = PL2Arithmetic::Subtract(newBounds->height, oldBounds->height);
    for (const std::shared_ptr<PL2View>& view : locked) {
        const auto oldFrame = view->bounds(PL2CoordinateKind::Frame);
        const PL2Pinning& pin = *view->Pinning;
        // Stretching takes precedence over following the bottom, and following the bottom takes
        // precedence over centring. A view pinned to the top alone keeps its place. The horizontal
        // branches below follow the same order.
        if ((pin.Top && pin.Bottom) || pin.Height) {
            view->height(PL2Arithmetic::Add(view->height(), dh));
        } else if (!pin.Top && pin.Bottom) {
            view->top(PL2Arithmetic::Add(view->top(), dh));
        } else if (!pin.Top && pin.Center_Vertical) {
            view->top(Centred(newBounds->height, view->height()));
        }
        if ((pin.Left && pin.Right) || pin.Width) {
            view->width(PL2Arithmetic::Add(view->width(), dw));
        } else if (pin.Right && !pin.Left) {
            view->left(PL2Arithmetic::Add(view->left(), dw));
        } else if (!pin.Left && pin.Center_Horizontal) {
            view->left(Centred(newBounds->width, view->width()));
        }
        // After a resize every locked view gets DoResized. While a resize is in progress, only a
        // view whose frame differs from its frame before this call gets DoResizing.
        if (!resizing) {
            view->DoResized(oldFrame);
        } else if (!view->bounds(PL2CoordinateKind::Frame)->equal(oldFrame)) {
            view->DoResizing(oldFrame);
        }
    }
    return true;
}

void Plinth2ViewEngine::PL2AutoSizeRectForString(const std::string& s,
                                                 const std::shared_ptr<PL2Rect>& rect,
                                                 PL2Graphics* g) {
    if (!rect) {
        throw platform::NilObjectException("A rectangle to size.");
    }
    if (g != nullptr) {
        rect->width = g->StringWidth(s);
        rect->height = g->TextHeight();
        return;
    }
    // Without g, a fresh graphics object measures the string in "System" at size 0. Only width and
    // height are written, so rect's left and top stay as they were.
    PL2Graphics measuring;
    measuring.TextSize(0);
    measuring.TextFont("System");
    rect->width = measuring.StringWidth(s);
    rect->height = measuring.TextHeight();
}

}  // namespace toolkit
