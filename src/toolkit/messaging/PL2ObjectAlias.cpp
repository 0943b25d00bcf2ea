/*
 * Resolves a target code and a name through Plinth2Engine::PL2FindTargetObject afresh at each
 * call, and sends calls by name or messages to what they resolve to. The four focus aliases are
 * shared instances with an empty name. Calls by name resolve without a context and go through a
 * throwaway PL2Proxy that checks the method first. Messages resolve with the sender as context and
 * pass through PL2ForwardMessage.
 */
#include "toolkit/messaging/PL2ObjectAlias.h"

#include <utility>

#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2Proxy.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// Every shared focus alias gets an empty name, so isEqual matches it only with an alias of the
// same code whose name is also empty.
std::shared_ptr<PL2ObjectAlias> Shared(int64_t code) {
    return std::make_shared<PL2ObjectAlias>(code, "");
}

}  // namespace

PL2ObjectAlias::PL2ObjectAlias(int64_t targetCode, std::string targetName)
    : mTargetCode(targetCode), mTargetName(std::move(targetName)) {}

std::shared_ptr<PL2ObjectAlias> PL2ObjectAlias::focusInApplicationAlias() {
    // A function-local static, built once on the first call; later calls hand out the same
    // pointer.
    static const auto alias = Shared(platform::FourCharCode("fapp"));
    return alias;
}

std::shared_ptr<PL2ObjectAlias> PL2ObjectAlias::focusInParent() {
    static const auto alias = Shared(platform::FourCharCode("fprt"));
    return alias;
}

std::shared_ptr<PL2ObjectAlias> PL2ObjectAlias::focusInSelf() {
    static const auto alias = Shared(platform::FourCharCode("fslf"));
    return alias;
}

std::shared_ptr<PL2ObjectAlias> PL2ObjectAlias::focusInTop() {
    static const auto alias = Shared(platform::FourCharCode("ftop"));
    return alias;
}

bool PL2ObjectAlias::isEqual(const std::shared_ptr<PL2ObjectAlias>& other) const {
    if (!other) {
        throw platform::NilObjectException();
    }
    return mTargetCode == other->mTargetCode && mTargetName == other->mTargetName;
}

platform::Variant PL2ObjectAlias::performMethod(const std::string& name,
                                                const platform::VariantArray& params) {
    // With the empty context, codes that need a sender's view or host find nothing. focusInSelf(),
    // for instance, reaches FocusOf with no host and so always raises NilObjectException here.
    const auto target = Plinth2Engine::PL2FindTargetObject(mTargetCode, mTargetName, {});
    if (!target) {
        throw platform::NilObjectException("Nothing answers to the alias.");
    }
    // The proxy lives for this call only: the alias never keeps what it resolved.
    const auto proxy = PL2Proxy::proxyWithTarget(target);
    if (!Plinth2Engine::PL2MessageFound(proxy, name)) {
        throw PL2MethodNotFoundException(name, params);
    }
    return proxy->performMethod(name, params);
}

bool PL2ObjectAlias::respondsToMethod(const std::string& name) const {
    // When nothing resolves, the proxy has no target and PL2Proxy::respondsToMethod reads false,
    // so an unresolved alias answers false rather than raising.
    const auto proxy =
        PL2Proxy::proxyWithTarget(Plinth2Engine::PL2FindTargetObject(mTargetCode, mTargetName, {}));
    return Plinth2Engine::PL2MessageFound(proxy, name);
}

void PL2ObjectAlias::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                      const std::shared_ptr<PL2Message>& message) {
    const auto target = Plinth2Engine::PL2FindTargetObject(mTargetCode, mTargetName, sender);
    if (target) {
        // Only compared with the sender, for the length of this call: an alias that no shared
        // pointer owns forwards as well.
        const std::shared_ptr<PL2Object> self(std::shared_ptr<void>(), this);
        // When sender is this alias itself, PL2ForwardMessage sets Refused instead of delivering.
        Plinth2Engine::PL2ForwardMessage(self, sender, target, message);
        return;
    }
    if (!message) {
        throw platform::NilObjectException();
    }
    message->result = PL2MessageResult::NoTarget;
}

}  // namespace toolkit
