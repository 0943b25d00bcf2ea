#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/events/PL2TargetLink.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2EventData;
class PL2Object;

// One binding of an event to what happens when it fires, in one of three styles:
// - delegate: actionDelegate is set; firing calls it with the sender and does nothing else;
// - name (useNewMessageSend): the method named messageCategory is called on the target with
//   the sender as its one parameter;
// - message: a message of messageCategory and messageSelector, with the event's data and the
//   items' parameters, is delivered to the target.
// An event handler table makes, fires and drops bindings; see PL2EventHandlerTable.
class PL2EventHandler : public platform::Object, public PL2Coding {
public:
    // Called with the sender of the event.
    using PL2TargetActionDelegate = std::function<void(const std::shared_ptr<PL2Object>& sender)>;

    static std::shared_ptr<platform::Object> createInstance();

    const PL2TargetActionDelegate& actionDelegate() const { return mActionDelegate; }
    void actionDelegate(PL2TargetActionDelegate delegate) { mActionDelegate = std::move(delegate); }

    // The message's category, or in the name style the method name.
    std::string messageCategory;
    // The items that add parameters in the message style, in order; owned by the handler.
    std::vector<std::shared_ptr<PL2EventData>> messageData;
    // A four-character code in the message style, else 0.
    int64_t messageSelector = 0;
    // Marks the name style.
    bool useNewMessageSend = false;

    // The receiver; held weakly (an alias also strongly), nullptr when none was set or it has
    // gone.
    std::shared_ptr<PL2Object> target() const { return mTarget.get(); }
    void target(const std::shared_ptr<PL2Object>& value) { mTarget.set(value); }

    // Empties the binding as its table drops it: category "", every item taken out from the last
    // to the first and released, selector 0. Target, delegate and style stay.
    virtual void Release();

    // Keys "messagecategory", "messagedata" (the items, owned), "messageselector", "target" (by
    // reference). Neither the delegate nor the style is archived.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2EventHandler"; }

private:
    PL2TargetActionDelegate mActionDelegate;
    PL2TargetLink mTarget;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2EventHandler>& ArchiveFields();
};

}  // namespace toolkit
