/*
 * Implements a view that scrolls a document of views kept in a view manager (mViewList) under two
 * scroll bars. mDocumentArea holds the document's size and its origin relative to the view; that
 * origin is always the negated Value of the bars. Geometry builds a PL2ScrollGeometry from the
 * view's size, the document rectangle and the thickness of each shown bar, and from it come the
 * bars' ranges, the fitted origin, the visible rectangles and the scroll distances.
 * SetupScrollbars pushes the document rectangle into the bars; FollowBar and the wheel pull bar
 * values back into the origin. Mouse events try a bar under the pointer first, then the view's own
 * handlers, then the document in document coordinates, and mActiveScroller and mAbsorbMouseEvent
 * remember who owns a press.
 */
#include "toolkit/containers/PL2ScrollingView.h"

#include <algorithm>

#include "platform/values/RuntimeException.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2ViewManager.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

using platform::Object;
using Arithmetic = PL2Arithmetic;

// The fixed thickness SetupScrollbars gives both bars, and the room AutoResizeDocument gives up
// for a bar.
constexpr int64_t kBarThickness = PL2ScrollGeometry::kBarThickness;
// The colour of the frame drawn when border is set.
constexpr uint32_t kBorderColour = 0xCCCCCC;

// A bar's own space: (x, y) of the view less the bar's corner.
int64_t BarX(int64_t x, const PL2View& bar) {
    return Arithmetic::Subtract(x, bar.left());
}

int64_t BarY(int64_t y, const PL2View& bar) {
    return Arithmetic::Subtract(y, bar.top());
}

// A bar counts only if it exists and is Visible; after Event_ViewWillRelease neither bar exists.
bool Shows(const std::shared_ptr<PL2ScrollbarView>& bar) {
    return bar && bar->Visible;
}

}  // namespace

std::shared_ptr<Object> PL2ScrollingView::createInstance() {
    return Make<PL2ScrollingView>();
}

void PL2ScrollingView::Event_Created() {
    // Before the manager, which reads the view's bounds as its host.
    mDocumentArea = std::make_shared<PL2Rect>();
    mViewList = PL2ViewManager::Make();
    mViewList->setSurface(SelfSurface());
    // LineStep is set without layout; SetupScrollbars and the Value calls below lay the bars out
    // once they have their size.
    const auto makeBar = [](int64_t orientation) {
        auto bar = PL2View::Make<PL2ScrollbarView>();
        bar->LineStep(false, 1);
        // The scrolling view draws its bars itself, after following them.
        bar->SelfRefresh = false;
        bar->Orientation = orientation;
        return bar;
    };
    mHorizontalScrollbar = makeBar(1);
    mVerticalScrollbar = makeBar(0);
    // Gives the bars their ranges and places before both values are set to 0, so each bar's spots
    // are laid out at its final size.
    SetupScrollbars();
    mHorizontalScrollbar->Value(true, 0);
    mVerticalScrollbar->Value(true, 0);
    // The view's own Created handler runs only after the document and both bars exist.
    Created();
}

// The document's origin in the view. Subtracting it turns view coordinates into document ones:
// with the origin at -40, view x 10 is document x 50.
int64_t PL2ScrollingView::contentLeft() const {
    return mDocumentArea->left;
}

int64_t PL2ScrollingView::contentTop() const {
    return mDocumentArea->top;
}

// The document's geometry.

std::shared_ptr<PL2Area> PL2ScrollingView::documentSize() const {
    // A new PL2Area is built from the width and height, so changing it leaves the document's size
    // alone.
    return std::make_shared<PL2Area>(mDocumentArea->width, mDocumentArea->height);
}

std::shared_ptr<PL2Point> PL2ScrollingView::scrollOffset() const {
    return mDocumentArea->position();
}

// Moves the origin alone; the bars are not updated and nothing is redrawn.
void PL2ScrollingView::scrollOffset(const std::shared_ptr<PL2Point>& origin) {
    mDocumentArea->position(origin);
}

// Each bar's thickness counts only while it is shown, so hidden bars give the document their room.
PL2ScrollGeometry PL2ScrollingView::Geometry() const {
    return PL2ScrollGeometry(width(), height(), *mDocumentArea,
                             Shows(mHorizontalScrollbar) ? mHorizontalScrollbar->height() : 0,
                             Shows(mVerticalScrollbar) ? mVerticalScrollbar->width() : 0);
}

std::shared_ptr<PL2Rect> PL2ScrollingView::visibleRect() const {
    return std::make_shared<PL2Rect>(Geometry().visibleRect());
}

std::shared_ptr<PL2Rect> PL2ScrollingView::documentVisibleRect() const {
    return std::make_shared<PL2Rect>(Geometry().documentVisibleRect());
}

// Before Event_Created, or after release, this returns silently. Otherwise a nil view throws, and
// the document takes the view's size.
void PL2ScrollingView::initWithContentView(const std::shared_ptr<PL2View>& view) {
    if (!mViewList) {
        return;
    }
    if (!view) {
        throw platform::NilObjectException("A view to show in a scrolling view.");
    }
    view->attach(SelfSurface(), false);
    setDocumentSize(std::make_shared<PL2Area>(view->width(), view->height()));
}

// Lets the geometry settle the rectangle for the new size, then refreshes the bars' ranges and
// values from it.
void PL2ScrollingView::setDocumentSize(const std::shared_ptr<PL2Area>& size) {
    if (!mViewList) {
        return;
    }
    *mDocumentArea = Geometry().resized(size->width(), size->height());
    SetupScrollbars();
}

// The vertical step comes first; both are stored without layout, since SetupScrollbars lays the
// bars out.
void PL2ScrollingView::setLineStep(int64_t vertical, int64_t horizontal) {
    if (!mViewList) {
        return;
    }
    mVerticalScrollbar->LineStep(false, vertical);
    mHorizontalScrollbar->LineStep(false, horizontal);
    SetupScrollbars();
}

// The geometry is taken before the bars' Visible flags are updated, so it reserves room for the
// bars that showed before this call.
void PL2ScrollingView::SetupScrollbars() {
    if (!mViewList) {
        return;
    }
    const int64_t w = width();
    const int64_t h = height();
    const PL2Rect& document = *mDocumentArea;
    PL2ScrollbarView& across = *mHorizontalScrollbar;
    PL2ScrollbarView& down = *mVerticalScrollbar;
    const PL2ScrollGeometry geometry = Geometry();
    // A hidden bar keeps the range it had.
    const auto setRange = [](PL2ScrollbarView& bar, const PL2ScrollGeometry::Bar& range) {
        bar.Visible = range.shows;
        if (range.shows) {
            bar.Maximum(false, range.maximum);
            bar.Minimum(false, 0);
            bar.PageStep(false, range.pageStep);
        }
    };
    setRange(across, geometry.acrossBar());
    setRange(down, geometry.downBar());
    const bool needsAcross = across.Visible;
    const bool needsDown = down.Visible;
    // The horizontal bar sits along the bottom at its current height. It stops one bar's thickness
    // short of the right edge when the vertical bar or the grow box takes the corner.
    across.move(0, Arithmetic::SaturatedSubtract(h, across.height()), false);
    across.resize(needsDown || useGrowBox ? Arithmetic::SaturatedSubtract(w, kBarThickness) : w,
                  kBarThickness, false);
    down.move(Arithmetic::SaturatedSubtract(w, down.width()), 0, false);
    down.resize(kBarThickness,
                needsAcross || useGrowBox ? Arithmetic::SaturatedSubtract(h, kBarThickness) : h,
                false);
    // The origin is negated into each bar's value, for example left -30 becomes 30, and the setter
    // clamps it to the range set above.
    across.Value(true, Arithmetic::SaturatedSubtract(0, document.left));
    down.Value(true, Arithmetic::SaturatedSubtract(0, document.top));
}

// Replaces the rectangle with the one the geometry fits to the view. The bars are left as they
// are.
void PL2ScrollingView::AdjustDocumentLocationToFit() {
    if (!mViewList) {
        return;
    }
    *mDocumentArea = Geometry().fitted();
}

// The size is the view's, raised to the minimum and then lowered to the maximum, so the maximum
// wins a conflict: view 300, minimum 400 and maximum 350 give 350.
void PL2ScrollingView::AutoResizeDocument() {
    if (!documentAutoSize || !mViewList) {
        return;
    }
    PL2Rect& document = *mDocumentArea;
    const auto before = document.copy();
    // A missing minimum is the view's own size, so a maximum alone still limits it.
    int64_t w = width();
    int64_t h = height();
    if (minDocumentSize) {
        w = std::max(w, minDocumentSize->width());
        h = std::max(h, minDocumentSize->height());
    }
    if (maxDocumentSize) {
        w = std::min(w, maxDocumentSize->width());
        h = std::min(h, maxDocumentSize->height());
    }
    document.width = w;
    document.height = h;
    const auto& content = mViewList->PL2Surface_getViewList();
    // The engine rearranges the document's locked views for the change from the old rectangle to
    // the resized one.
    Plinth2ViewEngine::PL2ArrangeLockedViews(before, mDocumentArea, false, content);

    // The content's extent is measured after that first arrangement. Content wider than the view
    // brings a horizontal bar, which takes its thickness off the height, but never below the
    // minimum; taller content takes it off the width.
    const auto extent = mViewList->getOccupiedRegion(true);
    const auto sized = document.copy();
    const bool wider = width() < extent->width();
    const bool taller = height() < extent->height();
    const auto lessBar = [](int64_t size, const std::shared_ptr<PL2Area>& minimum,
                            int64_t (PL2Area::*side)() const) {
        const int64_t less = Arithmetic::Subtract(size, kBarThickness);
        return minimum ? std::max(less, ((*minimum).*side)()) : less;
    };
    if (wider) {
        document.height = lessBar(document.height, minDocumentSize, &PL2Area::height);
    }
    if (taller) {
        document.width = lessBar(document.width, minDocumentSize, &PL2Area::width);
    }
    // The second arrangement starts from the size just set, and runs only if a bar took room.
    if (!document.equal(sized)) {
        Plinth2ViewEngine::PL2ArrangeLockedViews(sized, mDocumentArea, false, content);
    }
}

void PL2ScrollingView::autoSizeDocumentForContent() {
    if (!mViewList) {
        return;
    }
    // The document is sized to reach the content's right and bottom edges, for example 300 wide
    // for content spanning x 20 to 300; both are floored at 0.
    const auto extent = mViewList->getOccupiedRegion(true)->getRect();
    // The document starts at its (0, 0): content left of or above it cannot be scrolled to.
    *mDocumentArea = PL2Rect(0, 0, std::max<int64_t>(extent->right(), 0),
                             std::max<int64_t>(extent->bottom(), 0));
    // With auto-sizing, this size becomes the minimum, so AutoResizeDocument never shrinks the
    // document below its content.
    if (documentAutoSize) {
        minDocumentSize = std::make_shared<PL2Area>(mDocumentArea->width, mDocumentArea->height);
    }
    SetupScrollbars();
}

void PL2ScrollingView::scrollRectToVisible(const std::shared_ptr<PL2Rect>& rect, int64_t /*mode*/,
                                           bool /*flag*/) {
    if (!mViewList) {
        return;
    }
    // Only the document's top moves; the mode and the flag are not used.
    const int64_t distance = Geometry().distanceToShow(rect);
    if (distance == 0) {
        return;
    }
    mDocumentArea->top = Arithmetic::Subtract(mDocumentArea->top, distance);
    SetupScrollbars();
    viewDidScroll();
    setNeedsDisplay();
}

void PL2ScrollingView::scrollToTop(bool flag) {
    // Shows the document's first row.
    scrollRectToVisible(std::make_shared<PL2Rect>(0, 0, width(), 1), 1, flag);
}

void PL2ScrollingView::scrollToBottom(bool flag) {
    // A document without rows has no last row to show.
    if (mDocumentArea->height < 1) {
        return;
    }
    // The last row is at height - 1: row 499 of a document 500 high.
    scrollRectToVisible(
        std::make_shared<PL2Rect>(0, Arithmetic::Subtract(mDocumentArea->height, 1), width(), 1), 3,
        flag);
}

// The bars lie in the view's own space, hence the subtraction of the corner. A point on a shown
// bar counts even where PL2View::containsPoint would refuse it.
bool PL2ScrollingView::containsPoint(int64_t x, int64_t y) const {
    return BarAt(Arithmetic::Subtract(x, left()), Arithmetic::Subtract(y, top())) ||
           PL2View::containsPoint(x, y);
}

// The surface.

std::shared_ptr<PL2Responder> PL2ScrollingView::firstResponder() const {
    // Forwards to the surface, or answers nil when there is none.
    const auto surface = mSurface();
    return surface ? surface->firstResponder() : nullptr;
}

std::shared_ptr<PL2Rect> PL2ScrollingView::PL2Surface_Bounds(int64_t kind) const {
    std::shared_ptr<PL2Rect> rect;
    // Frame answers the local bounds, Root and Host pass through, kind 1 answers nil, and any
    // other kind throws. Any rectangle returned is then shifted by the document's origin.
    switch (kind) {
        case PL2CoordinateKind::Frame:
            rect = bounds(PL2CoordinateKind::Local);
            break;
        case PL2CoordinateKind::Root:
        case PL2CoordinateKind::Host:
            rect = bounds(kind);
            break;
        case 1:
            return nullptr;
        default:
            throw platform::TypeMismatchException("A scrolling view has no rectangle of kind " +
                                                  std::to_string(kind) + ".");
    }
    if (!rect || !mViewList) {
        return nullptr;
    }
    rect->offset(mDocumentArea->left, mDocumentArea->top);
    return rect;
}

// Events.

std::shared_ptr<PL2ScrollbarView> PL2ScrollingView::BarAt(int64_t x, int64_t y) const {
    // The vertical bar is tried first, so it wins where the two bars overlap.
    for (const auto& bar : {mVerticalScrollbar, mHorizontalScrollbar}) {
        if (Shows(bar) && bar->containsPoint(x, y)) {
            return bar;
        }
    }
    return nullptr;
}

// Runs one delivery to a bar. Only if the bar's Value changed is the matching origin set to its
// negation, listeners told and a redraw queued; this is the bars' only redraw, as their
// SelfRefresh is off.
template <typename Deliver>
void PL2ScrollingView::FollowBar(const std::shared_ptr<PL2ScrollbarView>& bar, Deliver deliver) {
    const int64_t before = bar->Value();
    deliver();
    if (bar->Value() == before) {
        return;
    }
    const int64_t origin = Arithmetic::Subtract(0, bar->Value());
    (Object::Same(bar, mVerticalScrollbar) ? mDocumentArea->top : mDocumentArea->left) = origin;
    viewDidScroll();
    setNeedsDisplay();
}

// The document is activated before the view's own handler runs; deactivation follows the same
// order.
void PL2ScrollingView::Event_Activate() {
    mViewList->DoActivate();
    Activate();
}

void PL2ScrollingView::Event_Deactivate() {
    mViewList->DoDeactivate();
    Deactivate();
}

void PL2ScrollingView::Event_Close() {
    // The document's views stay in the tree, but a closed view's content must not keep the focus.
    relinquishFocus();
    Close();
}

bool PL2ScrollingView::Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x,
                                                     int64_t y) {
    // The view's own menu comes first; the document is asked, in document coordinates, only if the
    // view declines.
    return ConstructContextualMenu(base, x, y) ||
           mViewList->DoConstructContextualMenu(base, Arithmetic::Subtract(x, contentLeft()),
                                                Arithmetic::Subtract(y, contentTop()));
}

bool PL2ScrollingView::Event_ContextualMenuAction(platform::MenuItem& item) {
    return ContextualMenuAction(item) || mViewList->DoContextualMenuAction(item);
}

// Only a press that the bar takes stays with it as mActiveScroller. Any change the press made to
// the bar still scrolls the document. Other presses fall through to the view and then to the
// document.
bool PL2ScrollingView::Event_MouseDown(int64_t x, int64_t y) {
    mAbsorbMouseEvent = false;
    if (const auto bar = BarAt(x, y)) {
        mActiveScroller = bar;
        bool taken = false;
        FollowBar(bar, [&] { taken = bar->DoMouseDown(BarX(x, *bar), BarY(y, *bar)); });
        if (taken) {
            return true;
        }
    }
    mActiveScroller.reset();
    if (!bounds(PL2CoordinateKind::Local)->containsPoint(x, y)) {
        return false;
    }
    // The view's own handler claims the press; mAbsorbMouseEvent then sends its drags and release
    // to the view as well.
    if (MouseDown(x, y)) {
        mAbsorbMouseEvent = true;
        return true;
    }
    return mViewList->DoMouseDown(Arithmetic::Subtract(x, contentLeft()),
                                  Arithmetic::Subtract(y, contentTop()));
}

void PL2ScrollingView::Event_MouseDrag(int64_t x, int64_t y) {
    if (mAbsorbMouseEvent) {
        MouseDrag(x, y);
        return;
    }
    if (const auto bar = mActiveScroller) {
        bool cancel = false;
        // The bar may ask for the drag to stop, which is passed on as CancelDragging.
        FollowBar(bar, [&] { bar->DoMouseDrag(BarX(x, *bar), BarY(y, *bar), cancel); });
        if (cancel) {
            CancelDragging = true;
        }
        return;
    }
    if (autoDragScroll) {
        const auto visible = visibleRect();
        const auto before = mDocumentArea->copy();
        PL2Rect& document = *mDocumentArea;
        const int64_t across = mHorizontalScrollbar->LineStep();
        const int64_t down = mVerticalScrollbar->LineStep();
        // A pointer past the right edge pulls the document left by one horizontal LineStep to show
        // more of its right side; the other edges work the same way. The fitted result scrolls
        // only if the rectangle actually changed, and the drag still reaches the document.
        if (x > visible->right()) {
            document.left = Arithmetic::SaturatedSubtract(document.left, across);
        } else if (x < visible->left) {
            document.left = Arithmetic::SaturatedAdd(document.left, across);
        }
        if (y > visible->bottom()) {
            document.top = Arithmetic::SaturatedSubtract(document.top, down);
        } else if (y < visible->top) {
            document.top = Arithmetic::SaturatedAdd(document.top, down);
        }
        AdjustDocumentLocationToFit();
        if (!document.equal(before)) {
            SetupScrollbars();
            viewDidScroll();
            setNeedsDisplay();
        }
    }
    mViewList->DoMouseDrag(Arithmetic::Subtract(x, contentLeft()),
                           Arithmetic::Subtract(y, contentTop()));
}

void PL2ScrollingView::Event_MouseUp(int64_t x, int64_t y) {
    if (mAbsorbMouseEvent) {
        MouseUp(x, y);
        return;
    }
    // The release goes to the bar holding the press, and then the bar lets go of it.
    if (const auto bar = mActiveScroller) {
        FollowBar(bar, [&] { bar->DoMouseUp(BarX(x, *bar), BarY(y, *bar)); });
        mActiveScroller.reset();
        return;
    }
    mViewList->DoMouseUp(Arithmetic::Subtract(x, contentLeft()),
                         Arithmetic::Subtract(y, contentTop()));
}

// mActiveScroller also records hovering over a bar. Moving onto a bar ends the document's hover,
// and moving back off restarts it before tracking resumes.
void PL2ScrollingView::Event_MouseMove(int64_t x, int64_t y) {
    if (const auto bar = BarAt(x, y)) {
        // From the document onto a bar: the document's hover ends.
        if (!mActiveScroller) {
            mViewList->DoMouseExit();
        }
        bar->DoMouseMove(BarX(x, *bar), BarY(y, *bar));
        mActiveScroller = bar;
        return;
    }
    if (mActiveScroller) {
        mViewList->DoMouseEnter();
        mActiveScroller.reset();
    }
    if (bounds(PL2CoordinateKind::Local)->containsPoint(x, y)) {
        mViewList->DoTrackMouseMovement(Arithmetic::Subtract(x, contentLeft()),
                                        Arithmetic::Subtract(y, contentTop()));
    }
}

// The document hears the exit before the view's own handler.
void PL2ScrollingView::Event_MouseExit() {
    mViewList->DoMouseExit();
    MouseExit();
}

bool PL2ScrollingView::Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
    if (!bounds(PL2CoordinateKind::Local)->containsPoint(x, y)) {
        return false;
    }
    mActiveScroller.reset();
    // The document gets the wheel first. Only if it declines do the bars scroll.
    if (mViewList->DoMouseWheel(Arithmetic::Subtract(x, contentLeft()),
                                Arithmetic::Subtract(y, contentTop()), deltaX, deltaY)) {
        return true;
    }
    // The bars hold the origin in their range.
    const auto scroll = [](PL2ScrollbarView& bar, int64_t& origin, int64_t delta) {
        origin = Arithmetic::SaturatedSubtract(
            origin, Arithmetic::SaturatedMultiply(bar.LineStep(), delta));
        bar.Value(true, Arithmetic::SaturatedSubtract(0, origin));
        origin = Arithmetic::SaturatedSubtract(0, bar.Value());
    };
    if (Shows(mHorizontalScrollbar)) {
        scroll(*mHorizontalScrollbar, mDocumentArea->left, deltaX);
    }
    if (Shows(mVerticalScrollbar)) {
        scroll(*mVerticalScrollbar, mDocumentArea->top, deltaY);
    }
    // The content moved under a still pointer, so hover is tracked again at the same spot.
    mViewList->DoTrackMouseMovement(Arithmetic::Subtract(x, contentLeft()),
                                    Arithmetic::Subtract(y, contentTop()));
    viewDidScroll();
    setNeedsDisplay();
    return true;
}

// Paints in layers: the back colour, the background hook, the document's views, the border, the
// bars and finally the overlay hook. Each layer covers the ones before it.
bool PL2ScrollingView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    if (hasBackColor) {
        g.foreColor(backColor);
        g.FillRect(0, 0, width(), height());
    }
    // The dirty area comes in the surface's coordinates; the bars lie in the view's own.
    auto local = area->copy();
    local->offset(Arithmetic::Subtract(0, left()), Arithmetic::Subtract(0, top()));
    if (customBackground) {
        PaintBackground(g, local);
    }
    if (mViewList) {
        // Only the document's views that meet the part being redrawn are painted.
        const PL2ScrollGeometry geometry = Geometry();
        // The dirty area, turned into document coordinates and cut to what is visible, is
        // composited at the current scroll offset.
        const auto dirty = std::make_shared<PL2Rect>(geometry.toDocument(*local));
        if (auto visible =
                std::make_shared<PL2Rect>(geometry.documentVisibleRect())->intersection(dirty);
            !visible->empty()) {
            Plinth2ViewEngine::PL2CompositeRect(g, mViewList->PL2Surface_getViewList(), visible,
                                                scrollOffset());
        }
    }
    if (border) {
        g.foreColor(platform::Color::FromValue(kBorderColour));
        g.DrawRect(0, 0, g.Width, g.Height);
    }
    if (mViewList) {
        // The bars are composited with the view-space dirty area and no offset, over the border.
        Plinth2ViewEngine::PL2CompositeRect(g, {mVerticalScrollbar, mHorizontalScrollbar}, local,
                                            nullptr);
    }
    if (customOverlay) {
        PaintOverlay(g, local);
    }
    return true;
}

// The document is resized first, then the bars are set up, then the origin is fitted to the new
// size.
void PL2ScrollingView::FitToSize() {
    if (documentAutoSize) {
        AutoResizeDocument();
    }
    SetupScrollbars();
    AdjustDocumentLocationToFit();
    viewDidScroll();
}

void PL2ScrollingView::Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) {
    FitToSize();
    Resized(oldFrame);
}

void PL2ScrollingView::Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) {
    FitToSize();
    Resizing(oldFrame);
}

// The view's own handler runs while the document and bars still exist. The list of views is copied
// before the manager closes. After the resets, the methods that check mViewList return early.
void PL2ScrollingView::Event_ViewWillRelease() {
    ViewWillRelease();
    const std::vector<std::shared_ptr<PL2View>> views = mViewList->PL2Surface_getViewList();
    mViewList->DoClose();
    // The document owned them: they go for good with the scrolling view.
    for (const auto& view : views) {
        view->Release();
    }
    mActiveScroller.reset();
    mViewList.reset();
    mHorizontalScrollbar.reset();
    mVerticalScrollbar.reset();
}

// Archiving.

const PL2ArchiveFields<PL2ScrollingView>& PL2ScrollingView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ScrollingView>;
    // Built once; its order is the archive's key order.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("autodragscroll", &PL2ScrollingView::autoDragScroll),
        Fields::Color("backcolor", &PL2ScrollingView::backColor),
        Fields::Boolean("border", &PL2ScrollingView::border),
        Fields::Boolean("custombackground", &PL2ScrollingView::customBackground),
        Fields::Boolean("customoverlay", &PL2ScrollingView::customOverlay),
        Fields::Boolean("documentautosize", &PL2ScrollingView::documentAutoSize),
        Fields::Boolean("hasbackcolor", &PL2ScrollingView::hasBackColor),
        Fields::Object(
            "maxdocumentsize", false,
            [](const PL2ScrollingView& view) { return view.maxDocumentSize; },
            [](PL2ScrollingView& view, const platform::Variant& read) {
                // A missing or nil entry clears the maximum; the minimum below is read the same
                // way.
                view.maxDocumentSize = read.ObjectAs<PL2Area>();
            }),
        // The document rectangle and the content manager are never nil: an archive without them
        // keeps those made at creation.
        Fields::Object(
            "mdocumentarea", false, [](const PL2ScrollingView& view) { return view.mDocumentArea; },
            [](PL2ScrollingView& view, const platform::Variant& read) {
                if (auto document = read.ObjectAs<PL2Rect>()) {
                    view.mDocumentArea = std::move(document);
                }
            }),
        Fields::Object(
            "mindocumentsize", false,
            [](const PL2ScrollingView& view) { return view.minDocumentSize; },
            [](PL2ScrollingView& view, const platform::Variant& read) {
                view.minDocumentSize = read.ObjectAs<PL2Area>();
            }),
        Fields::Object(
            "mviewlist", false, [](const PL2ScrollingView& view) { return view.mViewList; },
            [](PL2ScrollingView& view, const platform::Variant& read) {
                if (auto manager = read.ObjectAs<PL2ViewManager>()) {
                    view.mViewList = std::move(manager);
                }
            }),
        Fields::Boolean("usegrowbox", &PL2ScrollingView::useGrowBox),
    };
    return fields;
}

void PL2ScrollingView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ScrollingView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
