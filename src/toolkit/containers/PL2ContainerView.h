#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/containers/PL2HostingView.h"
#include "toolkit/views/PL2ListSurface.h"
#include "toolkit/views/PL2ViewRouting.h"

namespace platform {
class Picture;
}

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Gradient;

// A view that nests views, its subviews, in any depth: it is their surface, their frames lie in
// its own coordinates, bottom first in its list, and it passes what needs the world outside
// (focus, redraws, host coordinates) to the surface it is placed on. It paints a background
// (colour, picture, gradient, each over the one before) under its subviews, of which it paints
// only those that meet the area being redrawn, moves and sizes its pinned subviews when it is
// resized, and never takes the focus itself.
//
// Its events reach its subviews by five rules: a press, the wheel and a contextual menu go to
// the topmost visible subview under the point, which captures the press's drags and release
// wherever they go; the chosen menu item goes to the subview that built the menu; hover, enter,
// exit and the drag-and-drop events go to the subview under the pointer; activation, closing
// queries and menu enabling go to every subview in list order. Points reach a subview in its
// own coordinates. What no subview takes raises the container's own event of the same name,
// the hook a subclass overrides; its PaintRect runs before the subviews (PaintLayer 0), after
// them (1), both (-1), or never. While OverrideMouseEvents is set the press, drags, release,
// moves, exit and wheel raise only the container's own events.
//
// Closing it takes the focus from every view inside it (relinquishFocus); releasing it raises
// its own ViewWillRelease, then quietly detaches and releases each subview.
class PL2ContainerView : public PL2ListSurface<PL2HostingView> {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // Pinned subviews follow the container's resizes.
    bool AutoArrangeLockedViews = true;
    // Fills the container while hasBackColor is set.
    platform::Color backColor = platform::Color::FromValue(0xFFFFFF);
    // Painted over the fill and the picture when set: the start colour at the top row.
    std::shared_ptr<PL2Gradient> backgroundGradient;
    // Painted over the fill, scaled to the container, when set.
    std::shared_ptr<platform::Picture> backgroundImage;
    bool hasBackColor = false;
    // Keeps the mouse to the container's own events, and its hit test to its own frame.
    bool OverrideMouseEvents = false;
    // When the own PaintRect runs: 0 before the subviews, 1 after, -1 both, others never.
    int64_t PaintLayer = 0;

    // A copy of the list of subviews, bottom first.
    std::vector<std::shared_ptr<PL2View>> subviews() const;
    // Attaches view along the full path: linked, listed on top, opened, activated, queued.
    // NilObjectException for a nil view.
    void initWithContentView(const std::shared_ptr<PL2View>& view);
    // Detaches every subview of a snapshot of the list, each raising Close; no redraw.
    void removeAllSubviews();
    // True from Resizing until Resized.
    bool windowIsResizing() const { return mWindowIsResizing; }
    // The subview that took the press and gets its drags and release; nil between presses.
    const std::shared_ptr<PL2View>& capturedView() const { return mRouting.Captured(); }

    // (x, y) in the surface's coordinates: held by a subview (hidden ones too, one level down
    // each), else by the frame; the frame alone while OverrideMouseEvents is set.
    bool containsPoint(int64_t x, int64_t y) const override;
    // False: the focus goes to subviews.
    bool doesAcceptFocus() const override { return false; }
    // Whether a subview handles contextual clicks.
    bool doesHandleContextualClick() const override;
    using PL2View::highlighted;
    // Sets the flag of the container and of every view below it.
    void highlighted(bool value) override;
    // Hover: the subview left gets its exit before the one entered gets its enter, then the
    // move in its coordinates; over no subview the own MouseMove is raised.
    virtual void DoTrackMouseMovement(int64_t x, int64_t y);

    // The surface: the list and finding in it are the list's. A container holds no focus of its
    // own: its surface's is reported.
    // Nil: handler searches do not start in a container.
    std::shared_ptr<PL2Responder> firstResponder() const override { return nullptr; }
    // Lists view on top, gives it the container's active state, opens and activates it.
    void PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) override;
    // Kinds 0 to 2: the container's bounds (kind 1 nil); 3 in window coordinates (nil while
    // placed on nothing). TypeMismatchException for other kinds.
    std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const override;
    // A listed view that holds the focus, or hosts the view that does, gives it up
    // (relinquishFocus: no view is given it); the capture and hover on it end; its first entry
    // leaves the list. The view's link is left alone.
    void PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) override;
    std::shared_ptr<PL2View> PL2Surface_focusView() const override;
    // newView takes oldView's place: oldView is closed, then quietly detached (so it hears Close
    // twice), newView quietly linked and opened, not activated; no redraw. Nothing when oldView
    // is not listed.
    void PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                             const std::shared_ptr<PL2View>& oldView) override;

    // The view's keys, then "autoarrangelockedviews", "backcolor", "hasbackcolor", "mview" (the
    // subviews, owned; read back without attaching them), "overridemouseevents" and
    // "paintlayer". An "mview" element that is no view raises TypeMismatchException and keeps
    // the list.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ContainerView"; }

protected:
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) override;
    bool Event_ContextualMenuAction(platform::MenuItem& item) override;
    void Event_Deactivate() override;
    bool Event_DragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action) override;
    void Event_DragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action) override;
    bool Event_DragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                        int64_t action) override;
    void Event_DropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action) override;
    void Event_EnableMenuItems() override;
    bool Event_KeyDown(const std::string& key) override;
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

    // The subviews the archive holds ("mview"): all of them here; a subclass that only lends a
    // view of someone else's leaves that one out.
    virtual std::vector<std::shared_ptr<PL2View>> archivedSubviews() const { return mView; }

    using PL2View::PaintRect;
    // The container's own painting, layer 0 under the subviews and 1 over them; the answer is
    // not used.
    virtual bool PaintRect(PL2Graphics& /*g*/, const std::shared_ptr<PL2Rect>& /*area*/,
                           int64_t /*layer*/) {
        return false;
    }

private:
    // Pinned subviews follow the change from oldFrame to the current frame.
    void ArrangeSubviews(const std::shared_ptr<PL2Rect>& oldFrame, bool resizing);

    // The capture, hover and contextual-menu subviews.
    PL2ViewRouting mRouting{mView};
    bool mWindowIsResizing = false;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ContainerView>& ArchiveFields();
};

}  // namespace toolkit
