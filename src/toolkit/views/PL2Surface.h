#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Canvas.h"
#include "toolkit/messaging/PL2ViewHost.h"

namespace platform {
class Picture;
}

namespace toolkit {

class PL2DragObject;
class PL2Point;
class PL2Rect;
class PL2Theme;
class PL2View;

// Anything that hosts views: a window's root surface, or a view with views of its own. A view
// reaches everything beyond its own frame through its (weak) link to its surface: its rectangle
// in other coordinate kinds (PL2CoordinateKind), redraw requests, the keyboard focus
// (PL2FocusChangeKind), the cursor, other views by point, name or focus order, the theme and
// offscreen pictures. A nested surface answers for its own views and passes the rest, converted,
// to the surface it is placed on; the root answers for the whole tree and keeps its focus view.
// Every implementer is a platform::Object and a PL2Object, so that messages can climb to it.
class PL2Surface : public PL2ViewHost {
public:
    // An offscreen picture of that size suited to the host's display; nil when there is none.
    virtual std::shared_ptr<platform::Picture> BitmapForCaching(int64_t width,
                                                                int64_t height) const = 0;
    // Takes view, whose link to this surface is stored already, into the list at the top.
    virtual void PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) = 0;
    // Kind 0: the content's origin in the coordinates the caller uses for this surface, with the
    // visible size; 2: that origin in root coordinates; 3: in window coordinates. A new
    // rectangle at every call, which the caller may change.
    virtual std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const = 0;
    // Carries out a focus request of view (PL2FocusChangeKind).
    virtual void PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) = 0;
    // Shows cursor over the host; Standard brings the host's own cursor back.
    virtual void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) = 0;
    // A drag object for area; nil, as dragging views is not built.
    virtual std::shared_ptr<PL2DragObject> PL2Surface_CreateDragObject(
        const std::shared_ptr<PL2Rect>& area, int64_t action);
    // Drops view from the list; the view's own link is left alone.
    virtual void PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) = 0;
    // The topmost view at point (in the content's coordinates), descending into views that are
    // surfaces when deep; nil when none is hit.
    virtual std::shared_ptr<PL2View> PL2Surface_FindViewAtPoint(
        const std::shared_ptr<PL2Point>& point, bool visibleOnly, bool deep,
        int64_t extra) const = 0;
    // The first view of that name in the tree below, depth first; nil when none.
    virtual std::shared_ptr<PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                               bool visibleOnly) const = 0;
    // view's neighbour in the focus order (PL2FindViewSibling); nil for a nil view.
    virtual std::shared_ptr<PL2View> PL2Surface_FindViewSibling(
        const std::shared_ptr<PL2View>& view, bool forward, bool wrap) const = 0;
    // The view of this surface that takes the focus first, or nil.
    virtual std::shared_ptr<PL2View> PL2Surface_FirstFocusView() const = 0;
    // The view that has the focus, or nil.
    virtual std::shared_ptr<PL2View> PL2Surface_focusView() const = 0;
    // The views, bottom first: the list itself, which callers do not change.
    virtual const std::vector<std::shared_ptr<PL2View>>& PL2Surface_getViewList() const = 0;
    virtual bool PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const = 0;
    // The mouse position in a coordinate kind, or nil.
    virtual std::shared_ptr<PL2Point> PL2Surface_MousePosition(int64_t kind) const = 0;
    // The surface this one is placed on; nil at the top.
    virtual std::shared_ptr<PL2Surface> PL2Surface_ParentSurface() const = 0;
    // The outermost surface of the chain, the same object at every call.
    virtual std::shared_ptr<PL2Surface> PL2Surface_RootSurface() const = 0;
    // After view's frame changed from oldFrame: resized or moved. Nothing, unless the surface
    // reacts.
    virtual void PL2Surface_SubviewDidChangeBounds(const std::shared_ptr<PL2View>& view,
                                                   const std::shared_ptr<PL2Rect>& oldFrame,
                                                   bool resized, bool moved);
    // Puts newView in oldView's place in the list.
    virtual void PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                                     const std::shared_ptr<PL2View>& oldView) = 0;
    // Nil: no caller asks.
    virtual std::shared_ptr<PL2Point> PL2Surface_TranslatePoint(
        const std::shared_ptr<PL2Point>& point, int64_t x, int64_t y) const;
    // Asks for area (in the content's coordinates) to be drawn again; picture is a ready picture
    // of it, or nil.
    virtual void PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                                       const std::shared_ptr<platform::Picture>& picture) = 0;
    // The theme views without their own draw with; may be nil.
    virtual std::shared_ptr<PL2Theme> theme() const = 0;

    // The messaging layer's questions, answered by the operations above.
    std::shared_ptr<PL2HostedView> focusedView() const override;
    std::shared_ptr<PL2ViewHost> rootHost() const override;
    std::shared_ptr<PL2HostedView> viewNamed(const std::string& name, bool deep,
                                             bool visibleOnly) const override;
};

}  // namespace toolkit
