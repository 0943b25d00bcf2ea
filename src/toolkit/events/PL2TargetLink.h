#pragma once

#include <memory>

#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2ObjectAlias.h"

namespace toolkit {

// How event bindings, event-data specifiers and timers hold their target: weakly, so binding an
// object never keeps it alive, and a target that has gone reads as nullptr. An alias stands for
// a target and nothing else holds it, so an alias target is held strongly as well.
class PL2TargetLink {
public:
    std::shared_ptr<PL2Object> get() const { return mTarget.lock(); }
    void set(const std::shared_ptr<PL2Object>& target) {
        mTarget = target;
        mAlias = std::dynamic_pointer_cast<PL2ObjectAlias>(target);
    }

private:
    std::weak_ptr<PL2Object> mTarget;
    std::shared_ptr<PL2ObjectAlias> mAlias;
};

}  // namespace toolkit
