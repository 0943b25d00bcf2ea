#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Timer.h"
#include "platform/values/Object.h"
#include "toolkit/events/PL2TargetLink.h"
#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

class PL2Message;

// A platform timer that takes part in toolkit messages. Each firing calls the method named
// selector on the target when the target answers it, then delivers message to the target (the
// same message every time, so what the target writes in it stays for the next firing), then
// redraws the views that asked for it. A firing without a live target does nothing, and one
// without a message only calls by name. Its creator sets period and mode.
class PL2Timer : public platform::Timer, public platform::Object, public PL2Object {
public:
    // The sender named in each delivery; the timer itself when nil or gone. Held weakly.
    std::shared_ptr<PL2Object> caller() const { return mCaller.lock(); }
    void caller(const std::shared_ptr<PL2Object>& value) { mCaller = value; }

    std::shared_ptr<PL2Message> message;
    // Called with no parameters on each firing when the target answers it.
    std::string selector;

    // Held weakly (an alias also strongly); nullptr when none was set or it has gone.
    std::shared_ptr<PL2Object> target() const { return mTarget.get(); }
    void target(const std::shared_ptr<PL2Object>& value) { mTarget.set(value); }

    void Event_Action() override;

    // A timer accepts no messages: OutOfBoundsException for every one.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& delivered) override;

private:
    std::weak_ptr<PL2Object> mCaller;
    PL2TargetLink mTarget;
};

}  // namespace toolkit
