#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/views/PL2ViewManager.h"

namespace toolkit {

// A surface (Base is one) whose views are a content view manager's: the list operations and the
// focus view are the manager's answers. While there is no manager (content() is nil) the
// operations do nothing, answer nil and list no view.
template <typename Base>
class PL2ContentSurface : public Base {
public:
    void PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) override {
        if (PL2ViewManager* manager = content()) {
            manager->PL2Surface_AttachView(view);
        }
    }
    void PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) override {
        if (PL2ViewManager* manager = content()) {
            manager->PL2Surface_DetachView(view);
        }
    }
    void PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                             const std::shared_ptr<PL2View>& oldView) override {
        if (PL2ViewManager* manager = content()) {
            manager->PL2Surface_SwapView(newView, oldView);
        }
    }
    const std::vector<std::shared_ptr<PL2View>>& PL2Surface_getViewList() const override {
        static const std::vector<std::shared_ptr<PL2View>> none;
        const PL2ViewManager* manager = content();
        return manager ? manager->PL2Surface_getViewList() : none;
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewAtPoint(const std::shared_ptr<PL2Point>& at,
                                                        bool visibleOnly, bool deep,
                                                        int64_t extra) const override {
        const PL2ViewManager* manager = content();
        return manager ? manager->PL2Surface_FindViewAtPoint(at, visibleOnly, deep, extra)
                       : nullptr;
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                       bool visibleOnly) const override {
        const PL2ViewManager* manager = content();
        return manager ? manager->PL2Surface_FindViewByName(name, deep, visibleOnly) : nullptr;
    }
    std::shared_ptr<PL2View> PL2Surface_FindViewSibling(const std::shared_ptr<PL2View>& of,
                                                        bool forward, bool wrap) const override {
        const PL2ViewManager* manager = content();
        return manager ? manager->PL2Surface_FindViewSibling(of, forward, wrap) : nullptr;
    }
    std::shared_ptr<PL2View> PL2Surface_focusView() const override {
        const PL2ViewManager* manager = content();
        return manager ? manager->PL2Surface_focusView() : nullptr;
    }

protected:
    // The manager that holds the surface's views; nil when there is none.
    virtual PL2ViewManager* content() const = 0;
};

}  // namespace toolkit
