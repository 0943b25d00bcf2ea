/*
 * Hosts a single child view inside a toolbar item and acts as that child's surface: the child
 * lives both in mEmbeddedView and as the only entry of mViewList, and Embed is the one place that
 * changes the two together. Mouse, contextual-menu and close events are offered to the child
 * first, in its own coordinates (cell coordinates minus the child's left and top), and the cell's
 * own handlers run only for what the child leaves. MouseDown_EmbeddedView carries a press's owner
 * to its drags and release, and mMouseOverEmbedded pairs each enter with one exit. Requests about
 * the wider window go to the cell's own surface, and size changes of the child resize the cell and
 * are reported upward.
 */
#include "toolkit/buttons/PL2ToolbarHostCell.h"

#include <string>

#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/buttons/PL2ToolbarCaption.h"
#include "toolkit/buttons/PL2ToolbarValidation.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

// The line, below the cell's top, about which the embedded view is centred, less 5.
constexpr double kEmbeddedMiddle = 28;
// With kEmbeddedMiddle, a view 22 high gets a top of 28 - 11 - 5 = 12.
constexpr double kEmbeddedLift = 5;

// Nil both for a nil view and for a view that is no surface, so callers use it as the test for
// looking deeper.
std::shared_ptr<PL2Surface> AsSurface(const std::shared_ptr<PL2View>& view) {
    return std::dynamic_pointer_cast<PL2Surface>(view);
}

}  // namespace

std::shared_ptr<platform::Object> PL2ToolbarHostCell::createInstance() {
    return Make<PL2ToolbarHostCell>();
}

void PL2ToolbarHostCell::AutoSizeForEmbeddedView() {
    const int64_t embeddedWidth = mEmbeddedView ? mEmbeddedView->width() : 0;
    const int64_t captionWidth = PL2ToolbarCaption::Width(Caption, TextFont, TextSize);
    // A view 80 wide under a caption measuring 50 makes the cell 80 wide; with no embedded view
    // the caption's width alone counts.
    width(PL2Arithmetic::MaxThroughDouble(embeddedWidth, captionWidth));
    height(kHeight);
    if (!mEmbeddedView) {
        return;
    }
    const int64_t x = PL2Arithmetic::CentredStart(width(), embeddedWidth);
    // The half-height subtraction centres the view about the middle line; DoubleToInteger turns
    // the result, which is fractional for odd heights, into a coordinate.
    const int64_t y = platform::ValueConversion::DoubleToInteger(
        kEmbeddedMiddle - static_cast<double>(mEmbeddedView->height()) / 2.0 - kEmbeddedLift);
    mEmbeddedView->move(x, y, false);
}

void PL2ToolbarHostCell::validate() {
    if (!mEmbeddedView) {
        Enabled = false;
        return;
    }
    const auto& table = mEmbeddedView->eventHandlerTable();
    // Falling back to any target and any handler means any target or binding on the embedded view
    // counts, not just one for Action.
    auto target = table->targetForEvent(PL2EventCode::Action);
    if (!target) {
        target = table->anyTarget();
    }
    auto binding = table->findEventHandler(PL2EventCode::Action);
    if (!binding) {
        binding = table->anyHandler();
    }
    // false here where the button cell passes true.
    Enabled = PL2ToolbarValidation::Enabled(Self(), target, binding, false);
}

void PL2ToolbarHostCell::DoTrackMouseMovement(int64_t x, int64_t y) {
    const auto over = PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(x, y), true, false, 0);
    // A non-nil result implies an embedded view, since FindViewAtPoint finds nothing without one.
    if (over) {
        // The flag makes DoMouseEnter fire once per visit rather than on every move.
        if (!mMouseOverEmbedded) {
            mEmbeddedView->DoMouseEnter();
            mMouseOverEmbedded = true;
        }
        mEmbeddedView->DoMouseMove(PL2Arithmetic::Subtract(x, mEmbeddedView->left()),
                                   PL2Arithmetic::Subtract(y, mEmbeddedView->top()));
        return;
    }
    if (mMouseOverEmbedded) {
        mMouseOverEmbedded = false;
        // The flag can still be set after the embedded view was dropped, so the exit is sent only
        // to a view that is still there.
        if (mEmbeddedView) {
            mEmbeddedView->DoMouseExit();
        }
    }
    MouseMove(x, y);
}

// The surface.

void PL2ToolbarHostCell::PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) {
    if (!view) {
        throw platform::NilObjectException("A view to embed in a toolbar cell.");
    }
    // Embedding before DoOpen means the view is already in the view list while it opens.
    Embed(view);
    view->Active(mActive);
    view->DoOpen();
}

std::shared_ptr<PL2Rect> PL2ToolbarHostCell::PL2Surface_Bounds(int64_t kind) const {
    // Accepts exactly the kinds from Frame through Host; anything outside that range throws rather
    // than returning nil.
    if (kind < PL2CoordinateKind::Frame || kind > PL2CoordinateKind::Host) {
        throw platform::TypeMismatchException("A toolbar cell has no rectangle of kind " +
                                              std::to_string(kind) + ".");
    }
    return bounds(kind);
}

std::shared_ptr<PL2DragObject> PL2ToolbarHostCell::PL2Surface_CreateDragObject(
    const std::shared_ptr<PL2Rect>& area, int64_t action) {
    const auto surface = mSurface();
    return surface ? surface->PL2Surface_CreateDragObject(area, action) : nullptr;
}

void PL2ToolbarHostCell::PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) {
    // Any view other than the embedded one is ignored, so detaching a stranger changes nothing.
    if (mEmbeddedView && platform::Object::Same(view, mEmbeddedView)) {
        Embed(nullptr);
    }
}

std::shared_ptr<PL2View> PL2ToolbarHostCell::PL2Surface_FindViewAtPoint(
    const std::shared_ptr<PL2Point>& point, bool visibleOnly, bool deep, int64_t extra) const {
    // containsPoint is checked in cell coordinates; a point (30, 20) over a view at (10, 12)
    // becomes (20, 8) for the nested surface.
    if (!mEmbeddedView || !mEmbeddedView->containsPoint(point->x, point->y)) {
        return nullptr;
    }
    const auto surface = AsSurface(mEmbeddedView);
    if (!surface) {
        return mEmbeddedView;
    }
    const auto local = point->offsetCopy(PL2Arithmetic::Subtract(0, mEmbeddedView->left()),
                                         PL2Arithmetic::Subtract(0, mEmbeddedView->top()));
    return surface->PL2Surface_FindViewAtPoint(local, visibleOnly, deep, extra);
}

std::shared_ptr<PL2View> PL2ToolbarHostCell::PL2Surface_FindViewByName(const std::string& name,
                                                                       bool deep,
                                                                       bool visibleOnly) const {
    if (!mEmbeddedView) {
        return nullptr;
    }
    // The embedded view's own name is checked whatever deep says; deep only allows looking inside
    // it.
    if (mEmbeddedView->Name == name) {
        return mEmbeddedView;
    }
    const auto surface = AsSurface(mEmbeddedView);
    return deep && surface ? surface->PL2Surface_FindViewByName(name, deep, visibleOnly) : nullptr;
}

std::shared_ptr<PL2View> PL2ToolbarHostCell::PL2Surface_FindViewSibling(
    const std::shared_ptr<PL2View>& view, bool /*forward*/, bool /*wrap*/) const {
    // forward and wrap make no difference because only one view can be listed.
    if (!mEmbeddedView || platform::Object::Same(view, mEmbeddedView)) {
        return nullptr;
    }
    return mEmbeddedView;
}

std::shared_ptr<PL2View> PL2ToolbarHostCell::PL2Surface_focusView() const {
    const auto surface = AsSurface(mEmbeddedView);
    return surface ? surface->PL2Surface_focusView() : nullptr;
}

std::shared_ptr<PL2Point> PL2ToolbarHostCell::PL2Surface_MousePosition(int64_t kind) const {
    const auto surface = mSurface();
    if (!surface || !mEmbeddedView) {
        return nullptr;
    }
    // The point is shifted by adding the embedded view's left and top.
    auto point = surface->PL2Surface_MousePosition(kind);
    if (point) {
        point->offset(mEmbeddedView->left(), mEmbeddedView->top(), nullptr);
    }
    return point;
}

std::shared_ptr<PL2Surface> PL2ToolbarHostCell::PL2Surface_RootSurface() const {
    const auto surface = mSurface();
    return surface ? surface->PL2Surface_RootSurface() : nullptr;
}

void PL2ToolbarHostCell::PL2Surface_SubviewDidChangeBounds(
    const std::shared_ptr<PL2View>& /*view*/, const std::shared_ptr<PL2Rect>& /*oldFrame*/,
    bool /*resized*/, bool /*moved*/) {
    // Frames are taken before and after resizing so that only a real change is reported; an
    // embedded view growing from 80 to 120 wide under a 50-wide caption reports resized and not
    // moved, with the old frame.
    const auto before = bounds(PL2CoordinateKind::Frame);
    AutoSizeForEmbeddedView();
    const auto after = bounds(PL2CoordinateKind::Frame);
    const auto surface = mSurface();
    if (before->equal(after) || !surface) {
        return;
    }
    const bool resized = before->width != after->width || before->height != after->height;
    const bool moved = before->left != after->left || before->top != after->top;
    surface->PL2Surface_SubviewDidChangeBounds(Self(), before, resized, moved);
}

void PL2ToolbarHostCell::PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                                             const std::shared_ptr<PL2View>& oldView) {
    // Nothing happens unless oldView is the current embedded view, and that check comes before the
    // nil check on newView.
    if (!mEmbeddedView || !platform::Object::Same(oldView, mEmbeddedView)) {
        return;
    }
    if (!newView) {
        throw platform::NilObjectException("A view to embed in a toolbar cell.");
    }
    // Embed comes first so the list already holds newView when oldView is closed and newView is
    // attached and opened.
    Embed(newView);
    oldView->DoClose();
    oldView->detach(false, true);
    newView->attach(SelfSurface(), true);
    newView->DoOpen();
}

// Archiving.

const PL2ArchiveFields<PL2ToolbarHostCell>& PL2ToolbarHostCell::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ToolbarHostCell>;
    // Decoding goes through Embed, so the view list matches the embedded view that was read back.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::String("caption", &PL2ToolbarHostCell::Caption),
        Fields::Object(
            "membeddedview", false,
            [](const PL2ToolbarHostCell& cell) { return cell.mEmbeddedView; },
            [](PL2ToolbarHostCell& cell, const platform::Variant& read) {
                cell.Embed(read.ObjectAs<PL2View>());
            }),
        Fields::String("textfont", &PL2ToolbarHostCell::TextFont),
        Fields::Integer("textsize", &PL2ToolbarHostCell::TextSize),
    };
    return fields;
}

void PL2ToolbarHostCell::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ToolbarHostCell::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

// Events.

bool PL2ToolbarHostCell::Event_CancelClose(bool appQuitting) {
    // A true answer cancels the close, so the embedded view's veto stops the cell's own
    // CancelClose from being asked.
    if (mEmbeddedView && mEmbeddedView->DoCancelClose(appQuitting)) {
        return true;
    }
    return CancelClose(appQuitting);
}

bool PL2ToolbarHostCell::Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x,
                                                       int64_t y) {
    // Only a contextual click inside the embedded view goes to it, and its coordinates are made
    // local to it first.
    if (mEmbeddedView && mEmbeddedView->containsPoint(x, y)) {
        return mEmbeddedView->DoConstructContextualMenu(
            base, PL2Arithmetic::Subtract(x, mEmbeddedView->left()),
            PL2Arithmetic::Subtract(y, mEmbeddedView->top()));
    }
    return ConstructContextualMenu(base, x, y);
}

bool PL2ToolbarHostCell::Event_ContextualMenuAction(platform::MenuItem& item) {
    if (mEmbeddedView && mEmbeddedView->DoContextualMenuAction(item)) {
        return true;
    }
    return ContextualMenuAction(item);
}

void PL2ToolbarHostCell::Event_Created() {
    TextFont = PL2ToolbarCaption::ThemeTextFont();
    TextSize = PL2ToolbarCaption::ThemeTextSize();
}

bool PL2ToolbarHostCell::Event_MouseDown(int64_t x, int64_t y) {
    // Every press is offered to the embedded view, even one outside it; the flag routes the drags
    // and the release of a press it took.
    if (mEmbeddedView &&
        mEmbeddedView->DoMouseDown(PL2Arithmetic::Subtract(x, mEmbeddedView->left()),
                                   PL2Arithmetic::Subtract(y, mEmbeddedView->top()))) {
        MouseDown_EmbeddedView = true;
        return true;
    }
    return MouseDown(x, y);
}

void PL2ToolbarHostCell::Event_MouseDrag(int64_t x, int64_t y) {
    // Without an embedded view no drag goes anywhere, not even to the cell's own MouseDrag.
    if (!mEmbeddedView) {
        return;
    }
    if (!MouseDown_EmbeddedView) {
        MouseDrag(x, y);
        return;
    }
    // Once the embedded view cancels, the remaining drags of that gesture are skipped.
    if (mEmbeddedView->CancelDragging) {
        return;
    }
    bool cancel = false;
    mEmbeddedView->DoMouseDrag(PL2Arithmetic::Subtract(x, mEmbeddedView->left()),
                               PL2Arithmetic::Subtract(y, mEmbeddedView->top()), cancel);
    if (cancel) {
        mEmbeddedView->CancelDragging = true;
    }
}

void PL2ToolbarHostCell::Event_MouseUp(int64_t x, int64_t y) {
    if (!mEmbeddedView) {
        return;
    }
    if (!MouseDown_EmbeddedView) {
        MouseUp(x, y);
        return;
    }
    mEmbeddedView->DoMouseUp(PL2Arithmetic::Subtract(x, mEmbeddedView->left()),
                             PL2Arithmetic::Subtract(y, mEmbeddedView->top()));
    // Cleared only after DoMouseUp, so the next press starts unowned.
    MouseDown_EmbeddedView = false;
}

bool PL2ToolbarHostCell::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    g.TextFont(TextFont);
    g.TextSize(TextSize);
    // The caption is drawn first so the embedded view composites over it.
    PL2ToolbarCaption::Draw(g, *this, Caption, false);
    if (mEmbeddedView) {
        // The embedded view is painted only where it meets the part being redrawn, which comes
        // in the surface's coordinates.
        auto dirty = area->copy();
        dirty->offset(PL2Arithmetic::Subtract(0, left()), PL2Arithmetic::Subtract(0, top()));
        Plinth2ViewEngine::PL2CompositeRect(
            g, mViewList, bounds(PL2CoordinateKind::Local)->intersection(dirty), nullptr);
    }
    return true;
}

void PL2ToolbarHostCell::Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) {
    // Stretching before the cell's own event means a Resized handler already sees the embedded
    // view at the new width.
    StretchEmbeddedView();
    Resized(oldFrame);
}

void PL2ToolbarHostCell::Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) {
    StretchEmbeddedView();
    Resizing(oldFrame);
}

void PL2ToolbarHostCell::Event_ViewWillRelease() {
    // The local copy keeps the view alive through Embed(nullptr), so Release can still reach it;
    // detaching comes before forgetting it.
    const auto embedded = mEmbeddedView;
    if (!embedded) {
        return;
    }
    embedded->detach(false, true);
    Embed(nullptr);
    // The cell owned it: it goes for good with the cell.
    embedded->Release();
}

void PL2ToolbarHostCell::Embed(const std::shared_ptr<PL2View>& view) {
    // The view list holds at most this one view and is rebuilt each time, so the two members
    // cannot drift apart.
    mEmbeddedView = view;
    mViewList.clear();
    if (view) {
        mViewList.push_back(view);
    }
}

void PL2ToolbarHostCell::StretchEmbeddedView() {
    if (mEmbeddedView) {
        // Only the width follows the cell; the view's height and top-left stay as they were.
        mEmbeddedView->resize(width(), mEmbeddedView->height(), false);
    }
}

}  // namespace toolkit
