#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class PL2Point;
class PL2Surface;
class PL2View;

// A list of views, bottom first, with the surface operations that only read it or replace an
// entry: finding a view by point, by name or along the focus order, and swapping one view for
// another. The owner adds, drops and delivers; how it does so is its own.
class PL2ViewList {
public:
    // The list itself, which callers do not change.
    const std::vector<std::shared_ptr<PL2View>>& PL2Surface_getViewList() const { return mView; }
    // The topmost listed view at point, descending into views that are surfaces when deep.
    std::shared_ptr<PL2View> PL2Surface_FindViewAtPoint(const std::shared_ptr<PL2Point>& point,
                                                        bool visibleOnly, bool deep,
                                                        int64_t extra) const;
    // The first view of that name, depth first.
    std::shared_ptr<PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                       bool visibleOnly) const;
    // view's neighbour in the focus order.
    std::shared_ptr<PL2View> PL2Surface_FindViewSibling(const std::shared_ptr<PL2View>& view,
                                                        bool forward, bool wrap) const;

protected:
    PL2ViewList() = default;
    ~PL2ViewList() = default;
    PL2ViewList(const PL2ViewList&) = delete;
    PL2ViewList& operator=(const PL2ViewList&) = delete;

    // Lists view on top, gives it the active state and opens it. NilObjectException, saying what,
    // for a nil view.
    void AppendListed(const std::shared_ptr<PL2View>& view, bool active, const char* what);
    // The index of view's first entry, or -1.
    int64_t IndexOf(const std::shared_ptr<PL2View>& view) const;
    // Takes the first entry of view out of the list, when there is one.
    void Unlist(const std::shared_ptr<PL2View>& view);
    // newView takes oldView's place: oldView is closed, then quietly detached (so it hears Close
    // twice), newView quietly attached to the surface host gives then and opened. Nothing when
    // oldView is not listed; NilObjectException, saying what, for a nil newView.
    void SwapListed(const std::shared_ptr<PL2View>& newView,
                    const std::shared_ptr<PL2View>& oldView,
                    const std::function<std::shared_ptr<PL2Surface>()>& host, const char* what);

    std::vector<std::shared_ptr<PL2View>> mView;
};

}  // namespace toolkit
