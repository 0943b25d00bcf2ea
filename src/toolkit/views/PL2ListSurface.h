#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/views/PL2ViewList.h"

namespace toolkit {

// A surface (Base is one) that keeps its views in a list of its own: finding a view by point, by
// name or along the focus order, and the view list, are the list's. The surface adds, drops and
// swaps its views itself (SwapListed does the swapping).
template <typename Base>
class PL2ListSurface : public Base, protected PL2ViewList {
public:
    const std::vector<std::shared_ptr<PL2View>>& PL2Surface_getViewList() const override {
        return mView;
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewAtPoint(const std::shared_ptr<PL2Point>& at,
                                                        bool visibleOnly, bool deep,
                                                        int64_t extra) const override {
        return PL2ViewList::PL2Surface_FindViewAtPoint(at, visibleOnly, deep, extra);
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                       bool visibleOnly) const override {
        return PL2ViewList::PL2Surface_FindViewByName(name, deep, visibleOnly);
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewSibling(const std::shared_ptr<PL2View>& of,
                                                        bool forward, bool wrap) const override {
        return PL2ViewList::PL2Surface_FindViewSibling(of, forward, wrap);
    }
};

}  // namespace toolkit
