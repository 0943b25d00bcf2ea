#include "toolkit/buttons/PL2ToolbarValidation.h"

#include <string>

#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

namespace {

const std::string kValidate = "validateToolbarItem";

// The receiver's own answer when it gives one, else whether it is there at all.
bool Ask(const std::shared_ptr<PL2Object>& receiver, const std::shared_ptr<PL2View>& item,
         bool fallback) {
    if (Plinth2Engine::PL2MessageFound(receiver, kValidate)) {
        return Plinth2Engine::PL2MessageSend(receiver, kValidate, {platform::Variant(item)})
            .BooleanValue();
    }
    return fallback;
}

}  // namespace

bool PL2ToolbarValidation::Enabled(const std::shared_ptr<PL2View>& item,
                                   const std::shared_ptr<PL2Object>& target,
                                   const std::shared_ptr<PL2EventHandler>& binding,
                                   bool targetNeedsAction) {
    if (target) {
        const std::string action = binding ? binding->messageCategory : std::string();
        return Ask(target, item,
                   !targetNeedsAction || Plinth2Engine::PL2MessageFound(target, action));
    }
    // Only a binding by name looks for its receiver; an empty name names nobody.
    if (!binding || !binding->useNewMessageSend || binding->messageCategory.empty()) {
        return false;
    }
    const auto responder = Plinth2Engine::PL2MessageFindResponder({}, binding->messageCategory,
                                                                  platform::Variant(item))
                               .ObjectAs<PL2Object>();
    return responder && Ask(responder, item, true);
}

}  // namespace toolkit
