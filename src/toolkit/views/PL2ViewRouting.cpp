/*
 * Routes the manager's pointer and menu events to one view in the list the manager passes in. Hit
 * tests go through ViewAt, which considers visible views only. Three members hold state between
 * calls: the captured view from an accepted press until its release, the hovered view that Track
 * and EndHover keep in step, and the view a contextual menu was built for until it handles an
 * action. Each point is made local by subtracting the target view's left and top.
 */
#include "toolkit/views/PL2ViewRouting.h"

#include <utility>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

int64_t LocalX(int64_t x, const PL2View& view) {
    // Example: x 50 over a view whose left is 30 arrives as 20.
    return PL2Arithmetic::Subtract(x, view.left());
}

int64_t LocalY(int64_t y, const PL2View& view) {
    return PL2Arithmetic::Subtract(y, view.top());
}

}  // namespace

std::shared_ptr<PL2View> PL2ViewRouting::ViewAt(int64_t x, int64_t y) const {
    return Plinth2ViewEngine::PL2FindViewAtPoint(mViews, std::make_shared<PL2Point>(x, y), true,
                                                 false, 0);
}

bool PL2ViewRouting::Press(int64_t x, int64_t y) {
    const auto hit = ViewAt(x, y);
    // The capture is set only when the view handles the press; a refused press leaves the earlier
    // capture as it was.
    if (!hit || !hit->DoMouseDown(LocalX(x, *hit), LocalY(y, *hit))) {
        return false;
    }
    mMouseDownView = hit;
    return true;
}

bool PL2ViewRouting::Drag(int64_t x, int64_t y) {
    // The local copy holds a reference for the whole call, even if a handler resets the capture.
    const std::shared_ptr<PL2View> captured = mMouseDownView;
    if (!captured) {
        return false;
    }
    // Once cancelled, later drags are no longer delivered but are still reported as handled.
    if (!captured->CancelDragging) {
        bool cancel = false;
        captured->DoMouseDrag(LocalX(x, *captured), LocalY(y, *captured), cancel);
        if (cancel) {
            captured->CancelDragging = true;
        }
    }
    return true;
}

bool PL2ViewRouting::Release(int64_t x, int64_t y) {
    const std::shared_ptr<PL2View> captured = mMouseDownView;
    if (!captured) {
        return false;
    }
    captured->DoMouseUp(LocalX(x, *captured), LocalY(y, *captured));
    mMouseDownView.reset();
    return true;
}

bool PL2ViewRouting::Track(int64_t x, int64_t y) {
    const auto hit = ViewAt(x, y);
    if (!hit) {
        EndHover();
        return false;
    }
    // A different view under the pointer makes the old one exit before the new one enters; the
    // same view just gets the move.
    if (mMouseOverView && !platform::Object::Same(mMouseOverView, hit)) {
        EndHover();
    }
    if (!mMouseOverView) {
        mMouseOverView = hit;
        hit->DoMouseEnter();
    }
    hit->DoMouseMove(LocalX(x, *hit), LocalY(y, *hit));
    return true;
}

void PL2ViewRouting::EndHover() {
    // The member is cleared before DoMouseExit runs, so a nested EndHover from that handler finds
    // nothing to end.
    if (const auto over = std::exchange(mMouseOverView, nullptr)) {
        over->DoMouseExit();
    }
}

bool PL2ViewRouting::Wheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
    const auto hit = ViewAt(x, y);
    return hit && hit->DoMouseWheel(LocalX(x, *hit), LocalY(y, *hit), deltaX, deltaY);
}

std::optional<bool> PL2ViewRouting::BuildMenu(platform::MenuItem& base, int64_t x, int64_t y) {
    // The result is stored even when nil, replacing the view of an earlier menu.
    mContextualMenuView = ViewAt(x, y);
    const std::shared_ptr<PL2View> view = mContextualMenuView;
    if (!view) {
        return std::nullopt;
    }
    return view->DoConstructContextualMenu(base, LocalX(x, *view), LocalY(y, *view));
}

bool PL2ViewRouting::MenuAction(platform::MenuItem& item) {
    const std::shared_ptr<PL2View> view = mContextualMenuView;
    if (!view || !view->DoContextualMenuAction(item)) {
        return false;
    }
    // The menu view is kept when its action goes unhandled.
    mContextualMenuView.reset();
    return true;
}

void PL2ViewRouting::Forget(const std::shared_ptr<PL2View>& view) {
    // The menu view is not cleared here.
    if (platform::Object::Same(mMouseDownView, view)) {
        mMouseDownView.reset();
    }
    if (platform::Object::Same(mMouseOverView, view)) {
        mMouseOverView.reset();
    }
}

}  // namespace toolkit
