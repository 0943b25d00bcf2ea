#include "toolkit/views/PL2Surface.h"

#include "toolkit/views/PL2View.h"

namespace toolkit {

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
