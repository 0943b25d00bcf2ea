#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/containers/PL2HostingView.h"
#include "toolkit/containers/PL2ScrollGeometry.h"
#include "toolkit/views/PL2ContentSurface.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Area;
class PL2ScrollbarView;
class PL2ViewManager;

// A view that shows a document larger than itself behind two scroll bars 16 pixels thick, along
// its bottom and right edges, each shown only while the document does not fit. The document is
// the views of a content view manager; its origin and size are one rectangle: a document point
// (dx, dy) lies at (dx + left, dy + top) of the view, so the origin is 0 or negative once
// scrolled, and each bar's Value is minus the origin on its axis.
//
// It is the surface of the document's views: their frames are in document coordinates, their
// redraw requests are cut to the part of the document in view and passed up in its surface's
// coordinates, and their rectangles in root and window coordinates include the origin. Two
// answers do not apply the origin, as they never have: the hit test by point
// (PL2Surface_FindViewAtPoint asks the content about the point as given) and the mouse
// position of kind 0 (moved by the view's own position only).
//
// Closing it takes the focus from every view of the document. Presses go to a visible bar under
// the pointer, then to the view's own MouseDown, then to the document; the document follows a
// bar that moved. A drag past the visible part scrolls the document one line a drag when
// autoDragScroll is set; the wheel goes to the document, else scrolls by the bars' line steps. It
// paints, in order: the back colour, PaintBackground, the document's views that meet the area being
// redrawn, the border, the bars, PaintOverlay. Once released (ViewWillRelease closes the content,
// releases the document's views and lets the content manager and the bars go), its operations do
// nothing and answer nil.
class PL2ScrollingView : public PL2ContentSurface<PL2HostingView> {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // A drag beyond the visible part scrolls the document.
    bool autoDragScroll = false;
    // Fills the whole view while hasBackColor is set.
    platform::Color backColor = platform::Color::FromValue(0xFFFFFF);
    // A frame in 0xCCCCCC after the document.
    bool border = false;
    // PaintBackground is raised before the document is painted.
    bool customBackground = false;
    // PaintOverlay is raised after the bars are painted.
    bool customOverlay = false;
    // The document is sized from the view when the view is resized.
    bool documentAutoSize = false;
    bool hasBackColor = false;
    // The limits of automatic document sizing; nil: none.
    std::shared_ptr<PL2Area> maxDocumentSize;
    std::shared_ptr<PL2Area> minDocumentSize;
    // Both bars stop 16 pixels short of the bottom-right corner, even when only one shows.
    bool useGrowBox = false;

    // The document's size as a new area.
    std::shared_ptr<PL2Area> documentSize() const;
    // The document origin as a new point.
    std::shared_ptr<PL2Point> scrollOffset() const;
    // Stores the origin as it is (nil: 0, 0); the bars and the display follow only later.
    void scrollOffset(const std::shared_ptr<PL2Point>& origin);
    // The view less the visible bars, in its own coordinates: (0, 0, w, h).
    std::shared_ptr<PL2Rect> visibleRect() const;
    // The part of the document in view, in document coordinates.
    std::shared_ptr<PL2Rect> documentVisibleRect() const;

    // Attaches view as document content and makes the document its size. NilObjectException
    // for a nil view.
    void initWithContentView(const std::shared_ptr<PL2View>& view);
    // The document takes that size; the vertical origin is held in range against the view's full
    // height; the bars are set up. No redraw, no event.
    void setDocumentSize(const std::shared_ptr<PL2Area>& size);
    // The bars' line steps, vertical first; then the bars are set up.
    void setLineStep(int64_t vertical, int64_t horizontal);
    // Which bars show, their ranges, page steps, places and values, from the view's size and the
    // document. No redraw, no event.
    void SetupScrollbars();
    // Pulls the origin back so that the document's end is not above the visible part's and the
    // origin is not past 0. The bars and the display are the caller's.
    void AdjustDocumentLocationToFit();
    // With documentAutoSize: the document takes the view's size within minDocumentSize (the
    // view's size when there is none) and maxDocumentSize, less room for the bars the visible
    // content will need; pinned content follows.
    void AutoResizeDocument();
    // The document becomes (0, 0) to the far edges of the visible content; with
    // documentAutoSize that size becomes minDocumentSize. The bars are set up.
    void autoSizeDocumentForContent();
    // Scrolls vertically just far enough to show rect (document coordinates); nothing when it
    // shows already or only lies beside the visible columns. mode and flag mean nothing.
    void scrollRectToVisible(const std::shared_ptr<PL2Rect>& rect, int64_t mode, bool flag);
    // Scrolls to show the first row; the last row (nothing for a document without rows).
    void scrollToTop(bool flag);
    void scrollToBottom(bool flag);

    // The bars, nil once released.
    const std::shared_ptr<PL2ScrollbarView>& horizontalScrollbar() const {
        return mHorizontalScrollbar;
    }
    const std::shared_ptr<PL2ScrollbarView>& verticalScrollbar() const {
        return mVerticalScrollbar;
    }
    // The content manager, nil once released.
    const std::shared_ptr<PL2ViewManager>& contentManager() const { return mViewList; }

    // (x, y) in the surface's coordinates: on a visible bar or in the frame (both edges).
    bool containsPoint(int64_t x, int64_t y) const override;

    // The surface. The list operations and the focus view are the content manager's; the hit
    // test by point asks it about the point as given, not moved by the document origin.
    // The first responder of the surface the view is placed on; nil without one.
    std::shared_ptr<PL2Responder> firstResponder() const override;
    // Kind 0: (left, top) of the document origin with the view's size; 2 and 3: the view's own
    // rectangle moved by the origin; 1: nil. TypeMismatchException for other kinds.
    std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const override;

    // The view's keys, then "autodragscroll", "backcolor", "border", "custombackground",
    // "customoverlay", "documentautosize", "hasbackcolor", "maxdocumentsize",
    // "mdocumentarea", "mindocumentsize", "mviewlist" (owned) and "usegrowbox". The bars are
    // not archived; a content manager read back replaces the one made at creation.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ScrollingView"; }

protected:
    void Event_Activate() override;
    // Takes the focus from every view of the document (relinquishFocus), as a container does.
    void Event_Close() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) override;
    bool Event_ContextualMenuAction(platform::MenuItem& item) override;
    // Makes the document rectangle, the content manager and the two bars.
    void Event_Created() override;
    void Event_Deactivate() override;
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseExit() override;
    void Event_MouseMove(int64_t x, int64_t y) override;
    void Event_MouseUp(int64_t x, int64_t y) override;
    bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    void Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) override;
    void Event_ViewWillRelease() override;

    // The view's own events besides the view's.
    // Before the document is painted, while customBackground is set.
    virtual void PaintBackground(PL2Graphics& /*g*/, const std::shared_ptr<PL2Rect>& /*area*/) {}
    // After the bars are painted, while customOverlay is set.
    virtual void PaintOverlay(PL2Graphics& /*g*/, const std::shared_ptr<PL2Rect>& /*area*/) {}
    // The document moved, or the view was resized.
    virtual void viewDidScroll() {}

    int64_t contentLeft() const override;
    int64_t contentTop() const override;
    PL2ViewManager* content() const override { return mViewList.get(); }

private:
    // The document's arithmetic with the view's present size and bars.
    PL2ScrollGeometry Geometry() const;
    // The visible bar holding (x, y) of the view, vertical first; nil over neither.
    std::shared_ptr<PL2ScrollbarView> BarAt(int64_t x, int64_t y) const;
    // Runs deliver on bar with (x, y) made the bar's; when that changed the bar's Value, the
    // document follows it, viewDidScroll is raised and the view is queued for drawing.
    template <typename Deliver>
    void FollowBar(const std::shared_ptr<PL2ScrollbarView>& bar, Deliver deliver);
    // The resize handlers' steps; then Resized or Resizing is raised.
    void FitToSize();

    bool mAbsorbMouseEvent = false;
    std::shared_ptr<PL2ScrollbarView> mActiveScroller;
    std::shared_ptr<PL2Rect> mDocumentArea;
    std::shared_ptr<PL2ScrollbarView> mHorizontalScrollbar;
    std::shared_ptr<PL2ScrollbarView> mVerticalScrollbar;
    std::shared_ptr<PL2ViewManager> mViewList;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ScrollingView>& ArchiveFields();
};

}  // namespace toolkit
