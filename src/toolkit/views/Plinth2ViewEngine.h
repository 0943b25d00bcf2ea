#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class PL2DragObject;
class PL2Graphics;
class PL2Point;
class PL2Rect;
class PL2View;

// The engine's work on lists of views, which every host shares: hit tests, searches by name and
// focus order, compositing, and the arrangement of pinned views after their surface's resize.
// (The searches by path and across windows need no views and stand in Plinth2Engine.)
class Plinth2ViewEngine {
public:
    using Views = std::vector<std::shared_ptr<PL2View>>;

    // The topmost view of views (the last first) whose containsPoint holds point, in the host's
    // coordinates; with visibleOnly hidden views are passed over. When deep and the view hit is
    // a surface, that surface's own answer for the point made local to it, nil included. Enabled
    // is not looked at. NilObjectException for a nil point.
    static std::shared_ptr<PL2View> PL2FindViewAtPoint(const Views& views,
                                                       const std::shared_ptr<PL2Point>& point,
                                                       bool visibleOnly, bool deep, int64_t extra);
    // The first view of that name, depth first in list order, descending into views that are
    // surfaces whatever deep says; with visibleOnly a hidden view hides all it hosts.
    static std::shared_ptr<PL2View> PL2FindViewByName(const Views& views, const std::string& name,
                                                      bool deep, bool visibleOnly);
    // view's next (or previous) focus neighbour; a neighbour that is a surface gives its first
    // focus view instead. Nil for a nil view or an unset link: the order never wraps.
    static std::shared_ptr<PL2View> PL2FindViewSibling(const std::shared_ptr<PL2View>& view,
                                                       bool forward, bool wrap);

    // Paints the views, first to last, that are visible and whose frame meets area: each into a
    // context clipped to its frame (moved by offset when one is given) with its own drawing
    // state, given the part of area it covers. An opacity below 1 (0 at least) multiplies g's
    // transparency, so a view inside translucent hosts is drawn at the product of them all.
    static void PL2CompositeRect(PL2Graphics& g, const Views& views,
                                 const std::shared_ptr<PL2Rect>& area,
                                 const std::shared_ptr<PL2Point>& offset);
    // The part of area that lies in within, moved by (dx, dy) into the coordinates of the surface
    // above, as a redraw request climbs; nil when no part of it lies there. NilObjectException
    // for a nil area.
    static std::shared_ptr<PL2Rect> PL2ClipArea(const std::shared_ptr<PL2Rect>& area,
                                                const std::shared_ptr<PL2Rect>& within, int64_t dx,
                                                int64_t dy);
    // While set, a view that painted its area is framed in red. Off at start.
    static bool PL2DebugBoundingBox();
    static void PL2DebugBoundingBox(bool on);
    // The drag being tracked, to which the view manager hands its drags; nil at start, and
    // nothing in the toolkit sets it.
    static std::shared_ptr<PL2DragObject> PL2CurrentDragObject();
    static void PL2CurrentDragObject(std::shared_ptr<PL2DragObject> drag);

    // Moves and sizes the pinned views of a surface for its change in size from oldBounds to
    // newBounds (positions play no part), then tells them: while resizing, DoResizing to each
    // whose frame changed; after, DoResized to each. True when a view is pinned at all.
    static bool PL2ArrangeLockedViews(const std::shared_ptr<PL2Rect>& oldBounds,
                                      const std::shared_ptr<PL2Rect>& newBounds, bool resizing,
                                      const Views& views);
    // Gives rect the width of s and the height of one line, measured in g's font, or without g
    // in "System" at size 0; rect's position stays. NilObjectException for a nil rect.
    static void PL2AutoSizeRectForString(const std::string& s, const std::shared_ptr<PL2Rect>& rect,
                                         PL2Graphics* g);
};

}  // namespace toolkit
