#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

// A message target that is named, not held: a target code and a view name or dotted path,
// resolved anew by Plinth2Engine::PL2FindTargetObject at every use and never stored. Messages
// given to it are forwarded to what it resolves to, with their sender as the context; calls by
// name go to what it resolves to without a context.
class PL2ObjectAlias : public platform::Object, public PL2Object {
public:
    PL2ObjectAlias(int64_t targetCode, std::string targetName);

    // The shared aliases of 'fapp', 'fprt', 'fslf' and 'ftop' with an empty name, each made by
    // its first call.
    static std::shared_ptr<PL2ObjectAlias> focusInApplicationAlias();
    static std::shared_ptr<PL2ObjectAlias> focusInParent();
    static std::shared_ptr<PL2ObjectAlias> focusInSelf();
    static std::shared_ptr<PL2ObjectAlias> focusInTop();

    int64_t targetCode() const { return mTargetCode; }
    const std::string& targetName() const { return mTargetName; }

    // The same target code and name. A nil other raises NilObjectException.
    bool isEqual(const std::shared_ptr<PL2ObjectAlias>& other) const;

    // The resolved object's performMethod; NilObjectException when nothing resolves,
    // PL2MethodNotFoundException when what resolves does not answer name.
    platform::Variant performMethod(const std::string& name,
                                    const platform::VariantArray& params) override;
    // Whether something resolves and answers name.
    bool respondsToMethod(const std::string& name) const override;
    // Forwards message to what the code resolves to for sender; result NoTarget when nothing
    // does. A nil message raises NilObjectException.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override;

private:
    int64_t mTargetCode;
    std::string mTargetName;
};

}  // namespace toolkit
