#pragma once

#include <memory>

namespace toolkit {

class PL2ViewHost;

// A view, as the messaging layer asks it where it is shown. PL2View implements it.
class PL2HostedView {
public:
    virtual ~PL2HostedView() = default;

    // The host the view is shown in (PL2View.parent(false)), or with root that host's root
    // (parent(true)); nullptr when the view is shown nowhere.
    virtual std::shared_ptr<PL2ViewHost> viewHost(bool root) const = 0;
};

}  // namespace toolkit
