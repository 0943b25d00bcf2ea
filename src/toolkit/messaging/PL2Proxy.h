#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"

namespace toolkit {

// Stands in for one toolkit object without keeping it alive: calls by name, messages and both
// directions of the responder link go to the target, read afresh each time. Once the target's
// last owner lets it go, target() reads nullptr.
class PL2Proxy : public platform::Object, public PL2Object, public PL2Responder {
public:
    // A new proxy of target (nullptr gives a proxy without a target).
    static std::shared_ptr<PL2Proxy> proxyWithTarget(const std::shared_ptr<PL2Object>& target);

    std::shared_ptr<PL2Object> target() const { return mTarget.lock(); }
    void target(const std::shared_ptr<PL2Object>& target) { mTarget = target; }

    // The target's next responder; nullptr when there is no live target or it is no responder.
    std::shared_ptr<PL2Responder> nextResponder() const override;
    // Sets the target's next responder; does nothing without a live responder target.
    void nextResponder(const std::shared_ptr<PL2Responder>& responder) override;

    // The target's performMethod with the same name and parameters. More than ten parameters
    // raise OutOfBoundsException without the target being read; no target raises
    // NilObjectException.
    platform::Variant performMethod(const std::string& name,
                                    const platform::VariantArray& params) override;
    // Whether the target answers name; false when there is no live target.
    bool respondsToMethod(const std::string& name) const override;
    // Delivers message to the target unchanged, with the caller's sender; no target raises
    // OutOfBoundsException.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override;

    // 0 when both proxies have the same target or both have none; otherwise -1 when this one has
    // none and 1 when it has one (two different live targets give 1 both ways). A nil other
    // raises NilObjectException.
    int64_t Operator_Compare(const std::shared_ptr<PL2Proxy>& other) const;

private:
    // The weak link to the stood-for object (_target).
    std::weak_ptr<PL2Object> mTarget;
};

}  // namespace toolkit
