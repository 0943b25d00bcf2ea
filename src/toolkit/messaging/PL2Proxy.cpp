/*
 * Forwards calls by name, responder links and messages from a proxy to its weakly held target
 * through the engine. The target is read afresh on each call, so once it is gone each call takes
 * its empty or raising case.
 */
#include "toolkit/messaging/PL2Proxy.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {
// A call with more arguments than this raises before the target is read, so the limit holds even
// without a target.
constexpr size_t kMostParameters = 10;
}  // namespace

std::shared_ptr<PL2Proxy> PL2Proxy::proxyWithTarget(const std::shared_ptr<PL2Object>& target) {
    auto proxy = std::make_shared<PL2Proxy>();
    proxy->target(target);
    return proxy;
}

std::shared_ptr<PL2Responder> PL2Proxy::nextResponder() const {
    const auto responder = std::dynamic_pointer_cast<PL2Responder>(target());
    // A target that is gone, or is not a responder, leaves the proxy at the end of a responder
    // chain.
    return responder ? responder->nextResponder() : nullptr;
}

void PL2Proxy::nextResponder(const std::shared_ptr<PL2Responder>& responder) {
    if (const auto forwarded = std::dynamic_pointer_cast<PL2Responder>(target())) {
        forwarded->nextResponder(responder);
    }
}

platform::Variant PL2Proxy::performMethod(const std::string& name,
                                          const platform::VariantArray& params) {
    if (params.size() > kMostParameters) {
        throw platform::OutOfBoundsException();
    }
    return Plinth2Engine::PL2MessageSend(target(), name, params);
}

bool PL2Proxy::respondsToMethod(const std::string& name) const {
    const auto forwarded = target();
    return forwarded && Plinth2Engine::PL2MessageFound(forwarded, name);
}

void PL2Proxy::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                const std::shared_ptr<PL2Message>& message) {
    Plinth2Engine::PL2SendMessage(sender, target(), message);
}

int64_t PL2Proxy::Operator_Compare(const std::shared_ptr<PL2Proxy>& other) const {
    if (!other) {
        throw platform::NilObjectException();
    }
    const auto mine = target();
    if (platform::Object::Same(mine, other->target())) {
        return 0;
    }
    // With different targets, only this side decides: a live mine against a gone one gives 1, and
    // the swap gives -1.
    return mine ? 1 : -1;
}

}  // namespace toolkit
