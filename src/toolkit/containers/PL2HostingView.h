#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

// A view that is also the surface of views of its own (the container view, the scrolling view):
// the surface operations in which such views all answer alike. What needs the world outside the
// view goes to the surface it is placed on: the focus, the cursor, the mouse position, the root,
// offscreen pictures and the theme. Redraw requests of its views are cut to the part of the
// content in view and passed up in that surface's coordinates.
//
// The content's coordinates are the view's own, moved by its content origin: a content point
// (x, y) lies at (x + contentLeft, y + contentTop) of the view.
class PL2HostingView : public PL2View, public PL2Surface {
public:
    // The surface's offscreen picture; nil while placed on nothing.
    std::shared_ptr<platform::Picture> BitmapForCaching(int64_t width,
                                                        int64_t height) const override;
    // Passed up unchanged; nothing while placed on nothing.
    void PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) override;
    void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) override;
    // The view itself; nil once released.
    std::shared_ptr<PL2View> PL2Surface_FirstFocusView() const override;
    // The surface's answer; false while placed on nothing.
    bool PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const override;
    // The surface's answer, kind 0 moved by the view's position (the content origin is not
    // applied), kinds 1 to 3 as given; nil for other kinds and while placed on nothing.
    std::shared_ptr<PL2Point> PL2Surface_MousePosition(int64_t kind) const override;
    std::shared_ptr<PL2Surface> PL2Surface_ParentSurface() const override;
    // The surface's root; the view itself while placed on nothing; nil once released.
    std::shared_ptr<PL2Surface> PL2Surface_RootSurface() const override;
    // area, in content coordinates, cut to the part of the content the view covers and passed up
    // in the surface's coordinates with the picture; nothing when no part is left or while
    // placed on nothing.
    void PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture) override;
    using PL2View::theme;
    // The view's own theme, else its surface's, else the application's.
    std::shared_ptr<PL2Theme> theme() const override;

protected:
    // Where the content's (0, 0) lies in the view's own space; the view's corner here.
    virtual int64_t contentLeft() const { return 0; }
    virtual int64_t contentTop() const { return 0; }
    // The view as the surface its views are placed on.
    std::shared_ptr<PL2Surface> SelfSurface() const;
};

}  // namespace toolkit
