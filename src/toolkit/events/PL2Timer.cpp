#include "toolkit/events/PL2Timer.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

void PL2Timer::Event_Action() {
    // A target that went while the timer ran is no fault: the firing has nobody to tell.
    const std::shared_ptr<PL2Object> receiver = target();
    if (!receiver) {
        return;
    }
    if (Plinth2Engine::PL2MessageFound(receiver, selector)) {
        Plinth2Engine::PL2MessageSend(receiver, selector);
    }
    if (message) {
        std::shared_ptr<PL2Object> sender = caller();
        if (!sender) {
            sender = std::dynamic_pointer_cast<PL2Object>(weak_from_this().lock());
        }
        Plinth2Engine::PL2SendMessage(sender, receiver, message);
    }
    PL2DisplayHook::displayAllIfNeeded();
}

void PL2Timer::PL2Object_Action(const std::shared_ptr<PL2Object>& /*sender*/,
                                const std::shared_ptr<PL2Message>& /*delivered*/) {
    throw platform::OutOfBoundsException("A timer accepts no messages.");
}

}  // namespace toolkit
