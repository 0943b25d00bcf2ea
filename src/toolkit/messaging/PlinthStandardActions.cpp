/*
 * Answers comparison and equality questions about toolkit objects by sending the first object a
 * compare message through the engine and reading its reply. Equality settles nil, identical and
 * alias pairs first, without any message, and sends one only for the remaining pairs.
 */
#include "toolkit/messaging/PlinthStandardActions.h"

#include "platform/values/FourCharCode.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2ObjectAlias.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// What a says when asked to compare itself with b.
platform::Variant CompareReply(const std::shared_ptr<PL2Object>& a,
                               const std::shared_ptr<PL2Object>& b) {
    // A fresh message for each question, so no reply from an earlier send is read.
    auto message = std::make_shared<PL2Message>();
    message->category = "pl2o_action";
    message->selector = platform::FourCharCode("cmpr");
    Plinth2Engine::PL2SendMessage(b, a, message);
    return message->reply;
}

}  // namespace

int64_t PlinthStandardActions::PL2ObjectCompare(const std::shared_ptr<PL2Object>& a,
                                                const std::shared_ptr<PL2Object>& b) {
    const platform::Variant reply = CompareReply(a, b);
    // A nil reply counts as 0, so a receiver that stays silent ranks as equal in ordering.
    return reply.IsNil() ? 0 : reply.IntegerValue();
}

bool PlinthStandardActions::PL2ObjectEqual(const std::shared_ptr<PL2Object>& a,
                                           const std::shared_ptr<PL2Object>& b) {
    // Here the answer is identity: nil and nil give true, nil and an object false, the same object
    // true.
    if (!a || !b || platform::Object::Same(a, b)) {
        return platform::Object::Same(a, b);
    }
    const auto aliasA = std::dynamic_pointer_cast<PL2ObjectAlias>(a);
    const auto aliasB = std::dynamic_pointer_cast<PL2ObjectAlias>(b);
    // Only when both are aliases; an alias and a plain object go on to the message.
    if (aliasA && aliasB) {
        return aliasA->isEqual(aliasB);
    }
    // Silence is no answer: only a receiver that compares and replies 0 calls b its equal.
    const platform::Variant reply = CompareReply(a, b);
    // Example: a reply of 0 or 0.0 gives true; a reply of 1, or the string "0", gives false, as
    // the string fails the type test.
    return (reply.Holds<int64_t>() || reply.Holds<double>()) && reply.DoubleValue() == 0;
}

}  // namespace toolkit
