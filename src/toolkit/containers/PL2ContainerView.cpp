/*
 * Implements a view that keeps an ordered list of subviews, mView, and serves as their surface.
 * Attaching, swapping and unlisting go through the list helpers of its base. mRouting is built
 * over the same list and decides which subview gets presses, drags, the wheel, hover, drag and
 * drop and contextual menus. Each Event_ method first offers its event to the subviews, through
 * mRouting or a walk over the list, and raises the container's own hook of the same name only when
 * no subview took it. Painting layers the background, the own PaintRect and the subviews that meet
 * the dirty area. encodeWithCoder and initWithCoder share one static field table.
 */
#include "toolkit/containers/PL2ContainerView.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2DecodedArray.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

using platform::Object;

// Subtracts the view's left to turn a surface x into the view's own; for example, x 130 with left
// 100 gives 30.
int64_t LocalX(int64_t x, const PL2View& view) {
    return PL2Arithmetic::Subtract(x, view.left());
}

int64_t LocalY(int64_t y, const PL2View& view) {
    return PL2Arithmetic::Subtract(y, view.top());
}

}  // namespace

std::shared_ptr<Object> PL2ContainerView::createInstance() {
    return Make<PL2ContainerView>();
}

// The list.

std::vector<std::shared_ptr<PL2View>> PL2ContainerView::subviews() const {
    // Returned by value, so each caller that loops over it walks a copy that detaching or swapping
    // cannot change under the loop.
    return mView;
}

void PL2ContainerView::initWithContentView(const std::shared_ptr<PL2View>& view) {
    if (!view) {
        throw platform::NilObjectException("A view to attach to a container.");
    }
    // The view is attached with this container as its surface. The nil check comes first because
    // attach is called on the view itself.
    view->attach(SelfSurface(), false);
}

void PL2ContainerView::removeAllSubviews() {
    // Looping over the copy from subviews() keeps the iteration valid if detaching changes mView.
    for (const auto& view : subviews()) {
        view->detach(false, false);
    }
}

bool PL2ContainerView::containsPoint(int64_t x, int64_t y) const {
    // With OverrideMouseEvents set, subviews are never asked and only PL2View's frame test
    // decides.
    if (!OverrideMouseEvents) {
        // Subview frames are in the container's own coordinates, so the point is moved first. For
        // example, with the container at left 100, x 130 is tested as 30. Any subview in the list
        // that holds it answers true; the loop does not filter by visibility.
        const int64_t inX = LocalX(x, *this);
        const int64_t inY = LocalY(y, *this);
        for (const auto& view : mView) {
            if (view->containsPoint(inX, inY)) {
                return true;
            }
        }
    }
    return PL2View::containsPoint(x, y);
}

// True at the first subview that handles contextual clicks. The container's own answer is never
// consulted, so with no subviews the result is false.
bool PL2ContainerView::doesHandleContextualClick() const {
    for (const auto& view : subviews()) {
        if (view->doesHandleContextualClick()) {
            return true;
        }
    }
    return false;
}

void PL2ContainerView::highlighted(bool value) {
    // The base flag is set first, then each subview's. Subviews that are containers pass the value
    // further down.
    PL2View::highlighted(value);
    for (const auto& view : subviews()) {
        view->highlighted(value);
    }
}

// The surface.

void PL2ContainerView::PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) {
    // The view is listed on top with the container's active state, then activated at once.
    AppendListed(view, mActive, "A view to attach to a container.");
    view->DoActivate();
}

std::shared_ptr<PL2Rect> PL2ContainerView::PL2Surface_Bounds(int64_t kind) const {
    // Only kinds from Frame to Host reach bounds(); any other kind raises before the lookup.
    if (kind < PL2CoordinateKind::Frame || kind > PL2CoordinateKind::Host) {
        throw platform::TypeMismatchException("A container has no rectangle of kind " +
                                              std::to_string(kind) + ".");
    }
    return bounds(kind);
}

void PL2ContainerView::PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) {
    // Detaching has done so already; a caller that drops the view without detaching it must
    // not leave the focus behind either.
    if (view && IndexOf(view) >= 0) {
        view->relinquishFocus();
    }
    // Routing drops its capture, hover and menu references to the view before the view leaves the
    // list, so no later event is routed to a removed view. The IndexOf check above must run before
    // Unlist, because an unlisted view is no longer found.
    mRouting.Forget(view);
    Unlist(view);
}

// The container holds no focus of its own; it reports its surface's focus view, or nil while it is
// placed on nothing.
std::shared_ptr<PL2View> PL2ContainerView::PL2Surface_focusView() const {
    const auto surface = mSurface();
    return surface ? surface->PL2Surface_focusView() : nullptr;
}

void PL2ContainerView::PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                                           const std::shared_ptr<PL2View>& oldView) {
    // The surface is passed as a lambda, so SelfSurface is only computed if SwapListed asks for
    // it.
    SwapListed(
        newView, oldView, [this] { return SelfSurface(); }, "A view to put in a container.");
}

// Events passed to every subview.

void PL2ContainerView::Event_Activate() {
    // The callback returns false so that EachView does not stop. Every subview is activated before
    // the container's own Activate.
    mRouting.EachView([](PL2View& view) {
        view.DoActivate();
        return false;
    });
    Activate();
}

void PL2ContainerView::Event_Deactivate() {
    mRouting.EachView([](PL2View& view) {
        view.DoDeactivate();
        return false;
    });
    Deactivate();
}

bool PL2ContainerView::Event_CancelClose(bool appQuitting) {
    // The first subview that cancels ends the walk and returns true, and the container's own
    // CancelClose is then not raised.
    if (mRouting.EachView(
            [appQuitting](PL2View& view) { return view.DoCancelClose(appQuitting); })) {
        return true;
    }
    return CancelClose(appQuitting);
}

void PL2ContainerView::Event_EnableMenuItems() {
    mRouting.EachView([](PL2View& view) {
        view.DoEnableMenuItems();
        return false;
    });
    EnableMenuItems();
}

void PL2ContainerView::Event_Close() {
    // The menu subview and hover are cleared and the focus given up before the own Close is
    // raised.
    mRouting.ForgetMenu();
    mRouting.EndHover();
    relinquishFocus();
    Close();
}

// Menus.

bool PL2ContainerView::Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x,
                                                     int64_t y) {
    // An empty result means no subview built the menu, and the container's own
    // ConstructContextualMenu runs. A present result is that subview's answer, even when it is
    // false.
    if (const auto built = mRouting.BuildMenu(base, x, y)) {
        return *built;
    }
    return ConstructContextualMenu(base, x, y);
}

bool PL2ContainerView::Event_ContextualMenuAction(platform::MenuItem& item) {
    // Short-circuits, so the own ContextualMenuAction runs only when routing did not handle the
    // item.
    return mRouting.MenuAction(item) || ContextualMenuAction(item);
}

// Drag and drop, to the hovered subview.

bool PL2ContainerView::Event_DragEnter(const std::shared_ptr<PL2DragObject>& object,
                                       int64_t action) {
    // The hovered subview alone gets the drag enter; with no hovered subview, the container's own
    // DragEnter answers.
    const std::shared_ptr<PL2View> over = mRouting.Hovered();
    return over ? over->DoDragEnter(object, action) : DragEnter(object, action);
}

void PL2ContainerView::Event_DragExit(const std::shared_ptr<PL2DragObject>& object,
                                      int64_t action) {
    if (const std::shared_ptr<PL2View> over = mRouting.Hovered()) {
        over->DoDragExit(object, action);
    } else {
        DragExit(object, action);
    }
}

bool PL2ContainerView::Event_DragOver(int64_t x, int64_t y,
                                      const std::shared_ptr<PL2DragObject>& object,
                                      int64_t action) {
    const std::shared_ptr<PL2View> over = mRouting.Hovered();
    // The point is moved into the hovered subview's own coordinates. For example, x 130 with
    // over->left() 100 reaches it as 30.
    return over ? over->DoDragOver(LocalX(x, *over), LocalY(y, *over), object, action)
                : DragOver(x, y, object, action);
}

void PL2ContainerView::Event_DropObject(const std::shared_ptr<PL2DragObject>& object,
                                        int64_t action) {
    if (const std::shared_ptr<PL2View> over = mRouting.Hovered()) {
        over->DoDropObject(object, action);
    } else {
        DropObject(object, action);
    }
}

bool PL2ContainerView::Event_KeyDown(const std::string& key) {
    // Keys reach a focused subview from the root; a container placed on nothing hears none.
    return mSurface() && KeyDown(key);
}

// The mouse.

bool PL2ContainerView::Event_MouseDown(int64_t x, int64_t y) {
    // Press is where routing captures a subview. While OverrideMouseEvents is set, routing is
    // never asked, so nothing is captured and later drags and the release fall to the container as
    // well.
    return (!OverrideMouseEvents && mRouting.Press(x, y)) || MouseDown(x, y);
}

void PL2ContainerView::Event_MouseDrag(int64_t x, int64_t y) {
    // The own MouseDrag runs when the override is on or routing did not take the drag.
    if (OverrideMouseEvents || !mRouting.Drag(x, y)) {
        MouseDrag(x, y);
    }
}

void PL2ContainerView::Event_MouseUp(int64_t x, int64_t y) {
    // The hover stays as it was until the next move.
    if (OverrideMouseEvents || !mRouting.Release(x, y)) {
        MouseUp(x, y);
    }
}

void PL2ContainerView::Event_MouseMove(int64_t x, int64_t y) {
    if (OverrideMouseEvents) {
        MouseMove(x, y);
        return;
    }
    // Goes through the virtual DoTrackMouseMovement, so a subclass can change how hover is
    // tracked.
    DoTrackMouseMovement(x, y);
}

void PL2ContainerView::DoTrackMouseMovement(int64_t x, int64_t y) {
    if (!mRouting.Track(x, y)) {
        MouseMove(x, y);
    }
}

void PL2ContainerView::Event_MouseExit() {
    // Hover only ends when routing is in use, but the own MouseExit is raised either way.
    if (!OverrideMouseEvents) {
        mRouting.EndHover();
    }
    MouseExit();
}

bool PL2ContainerView::Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
    // Like the press: the own MouseWheel runs only if routing is bypassed or declines.
    return (!OverrideMouseEvents && mRouting.Wheel(x, y, deltaX, deltaY)) ||
           MouseWheel(x, y, deltaX, deltaY);
}

// Painting and size.

bool PL2ContainerView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    // The background layers go fill, then picture, then gradient, each painted over the one
    // before. The gradient spans the graphics' Width and Height rather than the container's
    // width() and height().
    if (hasBackColor) {
        g.foreColor(backColor);
        g.FillRect(std::make_shared<PL2Rect>(0, 0, width(), height()));
    }
    if (backgroundImage) {
        g.DrawPicture(backgroundImage, 0, 0, width(), height());
    }
    if (backgroundGradient) {
        g.FillGradientRect(0, 0, g.Width, g.Height, backgroundGradient->StartColor,
                           backgroundGradient->EndColor, false);
    }
    // Layer 0 is the own painting under the subviews; PaintLayer -1 also runs layer 1 below.
    if (PaintLayer == 0 || PaintLayer == -1) {
        PaintRect(g, area, 0);
    }
    // Only the subviews that meet the part being redrawn are painted: the area comes in the
    // surface's coordinates, the subviews' frames are in the container's own.
    auto dirty = area->copy();
    // The dirty area is moved into the container's own coordinates and cut to its bounds. For
    // example, an area at (120, 50) with the container at left 100 and top 40 becomes (20, 10).
    dirty->offset(PL2Arithmetic::Subtract(0, left()), PL2Arithmetic::Subtract(0, top()));
    Plinth2ViewEngine::PL2CompositeRect(
        g, mView, bounds(PL2CoordinateKind::Local)->intersection(dirty), nullptr);
    if (PaintLayer == 1 || PaintLayer == -1) {
        PaintRect(g, area, 1);
    }
    // Always reports the rectangle as painted.
    return true;
}

void PL2ContainerView::ArrangeSubviews(const std::shared_ptr<PL2Rect>& oldFrame, bool resizing) {
    // With AutoArrangeLockedViews off, resizing leaves every subview where it is.
    if (AutoArrangeLockedViews) {
        Plinth2ViewEngine::PL2ArrangeLockedViews(oldFrame, bounds(PL2CoordinateKind::Frame),
                                                 resizing, mView);
    }
}

void PL2ContainerView::Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) {
    // The flag is set before arranging, so windowIsResizing() reads true inside Resizing;
    // Event_Resized clears it first.
    mWindowIsResizing = true;
    ArrangeSubviews(oldFrame, true);
    Resizing(oldFrame);
}

void PL2ContainerView::Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) {
    mWindowIsResizing = false;
    ArrangeSubviews(oldFrame, false);
    Resized(oldFrame);
}

void PL2ContainerView::Event_ViewWillRelease() {
    ViewWillRelease();
    while (!mView.empty()) {
        // Taken out as itself: a Close handler that changes the list cannot make the loop drop
        // another view in its place.
        const std::shared_ptr<PL2View> view = mView.front();
        view->detach(false, true);
        // Each pass unlists the front view it took, so the loop moves on to the next view.
        Unlist(view);
        // The container owned it: it goes for good with the container.
        view->Release();
    }
}

// Archiving.

const PL2ArchiveFields<PL2ContainerView>& PL2ContainerView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ContainerView>;
    // A function-local static, so the table is built on first use. Its entry order is the archive
    // order that both directions follow.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("autoarrangelockedviews", &PL2ContainerView::AutoArrangeLockedViews),
        Fields::Color("backcolor", &PL2ContainerView::backColor),
        Fields::Boolean("hasbackcolor", &PL2ContainerView::hasBackColor),
        Fields::ObjectArray(
            "mview", false,
            [](const PL2ContainerView& container) { return container.archivedSubviews(); },
            [](const PL2ContainerView& container) { return container.mView; },
            [](PL2ContainerView& container, const platform::Variant& read) {
                // Decoding replaces mView outright; the label names the value in any error raised.
                container.mView = PL2DecodedArray::Of<PL2View>(read, "a container's subviews");
            }),
        Fields::Boolean("overridemouseevents", &PL2ContainerView::OverrideMouseEvents),
        Fields::Integer("paintlayer", &PL2ContainerView::PaintLayer),
    };
    return fields;
}

void PL2ContainerView::encodeWithCoder(PL2Encoder& coder) const {
    // Encoding and decoding both use ArchiveFields(), so the read order always matches the write
    // order.
    ArchiveFields().Encode(*this, coder);
}

void PL2ContainerView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
