/*
 * Holds a surface's ordered views and answers its find requests by passing that list to
 * Plinth2ViewEngine. Appending sets a view's active flag and raises its Open. Swapping puts the
 * new view in the old one's slot, closes and quietly detaches the old one, then quietly attaches
 * the new one to the host and opens it.
 */
#include "toolkit/views/PL2ViewList.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

std::shared_ptr<PL2View> PL2ViewList::PL2Surface_FindViewAtPoint(
    const std::shared_ptr<PL2Point>& point, bool visibleOnly, bool deep, int64_t extra) const {
    return Plinth2ViewEngine::PL2FindViewAtPoint(mView, point, visibleOnly, deep, extra);
}

std::shared_ptr<PL2View> PL2ViewList::PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                                bool visibleOnly) const {
    return Plinth2ViewEngine::PL2FindViewByName(mView, name, deep, visibleOnly);
}

std::shared_ptr<PL2View> PL2ViewList::PL2Surface_FindViewSibling(
    const std::shared_ptr<PL2View>& view, bool forward, bool wrap) const {
    return Plinth2ViewEngine::PL2FindViewSibling(view, forward, wrap);
}

// A nil view throws NilObjectException with what before anything is listed. Duplicates are not
// checked, so the same view can be appended twice.
void PL2ViewList::AppendListed(const std::shared_ptr<PL2View>& view, bool active,
                               const char* what) {
    if (!view) {
        throw platform::NilObjectException(what);
    }
    mView.push_back(view);
    view->Active(active);
    view->DoOpen();
}

int64_t PL2ViewList::IndexOf(const std::shared_ptr<PL2View>& view) const {
    for (size_t i = 0; i < mView.size(); ++i) {
        if (platform::Object::Same(mView[i], view)) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

// Matches by Object::Same. A view that is not listed is ignored, and only its first occurrence is
// removed.
void PL2ViewList::Unlist(const std::shared_ptr<PL2View>& view) {
    if (const int64_t index = IndexOf(view); index >= 0) {
        mView.erase(mView.begin() + index);
    }
}

void PL2ViewList::SwapListed(const std::shared_ptr<PL2View>& newView,
                             const std::shared_ptr<PL2View>& oldView,
                             const std::function<std::shared_ptr<PL2Surface>()>& host,
                             const char* what) {
    // An unlisted oldView ends the swap before the nil check, so a nil newView throws only when
    // oldView is found.
    const int64_t index = IndexOf(oldView);
    if (index < 0) {
        return;
    }
    if (!newView) {
        throw platform::NilObjectException(what);
    }
    mView[static_cast<size_t>(index)] = newView;
    oldView->DoClose();
    oldView->detach(false, true);
    // Asked only now: oldView's Close handler may have moved the owner.
    newView->attach(host(), true);
    newView->DoOpen();
}

}  // namespace toolkit
