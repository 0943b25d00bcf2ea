/*
 * Provides the surface behaviour shared by views that host other views, forwarding most requests
 * to the surface this view is placed on, mSurface(). When there is no such surface, a request does
 * nothing or answers nil or false. Focus changes, the cursor and focus queries pass up unchanged,
 * and Frame mouse positions are shifted by the view's position. Root lookup climbs to a view
 * placed on nothing, which is its own root. Redraw requests are clipped to the visible content and
 * shifted to the surface's coordinates.
 */
#include "toolkit/containers/PL2HostingView.h"

#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

std::shared_ptr<PL2Surface> PL2HostingView::SelfSurface() const {
    // Self() is cast to PL2HostingView so it can be handed out through its PL2Surface base.
    return std::static_pointer_cast<PL2HostingView>(Self());
}

std::shared_ptr<platform::Picture> PL2HostingView::BitmapForCaching(int64_t width,
                                                                    int64_t height) const {
    return PL2View::BitmapForCaching(width, height);
}

void PL2HostingView::PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) {
    if (const auto surface = mSurface()) {
        surface->PL2Surface_ChangeFocus(view, kind);
    }
}

void PL2HostingView::PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) {
    if (const auto surface = mSurface()) {
        surface->PL2Surface_ChangeMouseCursor(cursor);
    }
}

std::shared_ptr<PL2View> PL2HostingView::PL2Surface_FirstFocusView() const {
    // A hosting view offers itself as the first focus candidate.
    return released() ? nullptr : Self();
}

bool PL2HostingView::PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const {
    const auto surface = mSurface();
    return surface && surface->PL2Surface_isFocusView(view);
}

std::shared_ptr<PL2Point> PL2HostingView::PL2Surface_MousePosition(int64_t kind) const {
    const auto surface = mSurface();
    // With no surface or an out-of-range kind, nil is returned before the surface is asked.
    if (!surface || kind < PL2CoordinateKind::Frame || kind > PL2CoordinateKind::Host) {
        return nullptr;
    }
    auto point = surface->PL2Surface_MousePosition(kind);
    if (point && kind == PL2CoordinateKind::Frame) {
        // For example, a surface point (30, 40) with the view at left 10 and top 5 becomes (40,
        // 45).
        point->offset(left(), top(), nullptr);
    }
    return point;
}

std::shared_ptr<PL2Surface> PL2HostingView::PL2Surface_ParentSurface() const {
    return parent(false);
}

std::shared_ptr<PL2Surface> PL2HostingView::PL2Surface_RootSurface() const {
    if (released()) {
        return nullptr;
    }
    const auto surface = mSurface();
    // The lookup recurses up the surfaces, and the topmost view answers itself.
    return surface ? surface->PL2Surface_RootSurface() : SelfSurface();
}

void PL2HostingView::PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                                           const std::shared_ptr<platform::Picture>& picture) {
    const auto surface = mSurface();
    if (!surface) {
        return;
    }
    // Local bounds shifted by minus the content origin give the visible part in content
    // coordinates. For example, contentLeft -50 moves them to start at 50.
    auto inView = bounds(PL2CoordinateKind::Local);
    inView->offset(PL2Arithmetic::Subtract(0, contentLeft()),
                   PL2Arithmetic::Subtract(0, contentTop()));
    // The shift to the surface's coordinates is left + contentLeft and top + contentTop; with left
    // 10 and contentLeft -50 it is -40.
    if (const auto part =
            Plinth2ViewEngine::PL2ClipArea(area, inView, PL2Arithmetic::Add(left(), contentLeft()),
                                           PL2Arithmetic::Add(top(), contentTop()))) {
        surface->PL2Surface_UpdateRect(part, picture);
    }
}

std::shared_ptr<PL2Theme> PL2HostingView::theme() const {
    return PL2View::theme();
}

}  // namespace toolkit
