#pragma once

#include <memory>
#include <string>

namespace toolkit {

class PL2HostedView;

// An object that hosts views (a window's root surface, a view with subviews, a view manager), as
// the messaging layer asks it where the focus is and where a view of a name is. PL2Surface
// extends it; the messaging layer cannot see the views layer above it.
class PL2ViewHost {
public:
    virtual ~PL2ViewHost() = default;

    // The view that has the focus in this host (PL2Surface_focusView), or nullptr.
    virtual std::shared_ptr<PL2HostedView> focusedView() const = 0;
    // The outermost host of the chain of hosts (PL2Surface_RootSurface), or nullptr.
    virtual std::shared_ptr<PL2ViewHost> rootHost() const = 0;
    // The view called name among this host's views and, through hosts among them, deeper
    // (PL2Surface_FindViewByName); with visibleOnly, hidden views and all they host are passed
    // over. nullptr when there is none.
    virtual std::shared_ptr<PL2HostedView> viewNamed(const std::string& name, bool deep,
                                                     bool visibleOnly) const = 0;
};

}  // namespace toolkit
