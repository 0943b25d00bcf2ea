/*
 * Default bodies for the surface operations that most implementers need not override: no drag
 * object, no reaction to a view's changed frame, and no translated point. The messaging layer's
 * three questions are answered through the surface's own focus view, root surface and name search.
 */
#include "toolkit/views/PL2Surface.h"

#include "toolkit/views/PL2View.h"

namespace toolkit {

std::shared_ptr<PL2DragObject> PL2Surface::PL2Surface_CreateDragObject(
    const std::shared_ptr<PL2Rect>& /*area*/, int64_t /*action*/) {
    return nullptr;
}

void PL2Surface::PL2Surface_SubviewDidChangeBounds(const std::shared_ptr<PL2View>& /*view*/,
                                                   const std::shared_ptr<PL2Rect>& /*oldFrame*/,
                                                   bool /*resized*/, bool /*moved*/) {}

std::shared_ptr<PL2Point> PL2Surface::PL2Surface_TranslatePoint(
    const std::shared_ptr<PL2Point>& /*point*/, int64_t /*x*/, int64_t /*y*/) const {
    return nullptr;
}

// The views and surfaces returned are converted implicitly to the messaging layer's host and
// hosted-view types.
std::shared_ptr<PL2HostedView> PL2Surface::focusedView() const {
    return PL2Surface_focusView();
}

std::shared_ptr<PL2ViewHost> PL2Surface::rootHost() const {
    return PL2Surface_RootSurface();
}

std::shared_ptr<PL2HostedView> PL2Surface::viewNamed(const std::string& name, bool deep,
                                                     bool visibleOnly) const {
    return PL2Surface_FindViewByName(name, deep, visibleOnly);
}

}  // namespace toolkit
