#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class MenuItem;
}

namespace toolkit {

class PL2View;

// How a host of a list of views (the view manager, the container view) hands the pointer to
// them: a press to the topmost visible view under the pointer, which, taking it, captures the
// drags and the release wherever they go; the hover, the old view's exit before the new view's
// enter and then its move; the wheel and contextual menus to the view under the pointer, the
// chosen menu item to the view that built the menu. Each view gets points in its own
// coordinates: a host point (x, y) is (x - left, y - top) there. Every answer tells whether a
// view took the event, so that the host raises its own event when none did.
//
// It keeps the captured, hovered and menu views, and reads the host's list, which must outlive
// it, at every call.
class PL2ViewRouting {
public:
    using Views = std::vector<std::shared_ptr<PL2View>>;

    explicit PL2ViewRouting(const Views& views) : mViews(views) {}
    PL2ViewRouting(const PL2ViewRouting&) = delete;
    PL2ViewRouting& operator=(const PL2ViewRouting&) = delete;

    // The topmost visible view holding (x, y), not descending; nil over none.
    std::shared_ptr<PL2View> ViewAt(int64_t x, int64_t y) const;
    // Calls visit with each view by index, reading the list's length again before each step and
    // holding the view while it is visited, until visit answers true; answers whether it did.
    template <typename Visit>
    bool EachView(Visit visit) const {
        for (size_t i = 0; i < mViews.size(); ++i) {
            const std::shared_ptr<PL2View> view = mViews[i];
            if (visit(*view)) {
                return true;
            }
        }
        return false;
    }

    // The press to the view under the pointer; true when it took it, and then it is captured.
    bool Press(int64_t x, int64_t y);
    // The drag to the captured view unless its drag was cancelled, which a cancel it reports
    // sets; false without a capture.
    bool Drag(int64_t x, int64_t y);
    // The release to the captured view, which ends the capture; false without one.
    bool Release(int64_t x, int64_t y);
    // The hover follows the pointer; false when it is over no view (any hovered view has had its
    // exit).
    bool Track(int64_t x, int64_t y);
    // The hovered view, if any, has its exit, and no view is hovered.
    void EndHover();
    // The wheel to the view under the pointer; true when it took it.
    bool Wheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    // The view under the pointer builds the menu and is remembered for its action; its answer,
    // or nothing when there is no view there.
    std::optional<bool> BuildMenu(platform::MenuItem& base, int64_t x, int64_t y);
    // The chosen item to the view that built the menu; true when it handled it, and then that
    // view is forgotten.
    bool MenuAction(platform::MenuItem& item);

    const std::shared_ptr<PL2View>& Captured() const { return mMouseDownView; }
    const std::shared_ptr<PL2View>& Hovered() const { return mMouseOverView; }
    // A view that leaves the list is neither captured nor hovered any more.
    void Forget(const std::shared_ptr<PL2View>& view);
    void ForgetMenu() { mContextualMenuView.reset(); }

private:
    const Views& mViews;
    std::shared_ptr<PL2View> mContextualMenuView;
    std::shared_ptr<PL2View> mMouseDownView;
    std::shared_ptr<PL2View> mMouseOverView;
};

}  // namespace toolkit
