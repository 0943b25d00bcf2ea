/*
 * Builds property messages without a sender and reads the receiver's answer: a get asks for one
 * key and unwraps a dictionary reply, a has asks for several keys and wants a Boolean. Both trust
 * the reply only when the result is Handled.
 */
#include "toolkit/messaging/PlinthStandardProperties.h"

#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// Shared by both queries; each then adds its keys to the params the message comes with.
std::shared_ptr<PL2Message> PropertyMessage(int64_t selector) {
    auto message = std::make_shared<PL2Message>();
    message->category = "pl2o_property";
    message->selector = selector;
    return message;
}

}  // namespace

platform::Variant PlinthStandardProperties::PL2ObjectGetProperty(
    const std::shared_ptr<PL2Object>& obj, const platform::Variant& key,
    const platform::Variant& fallback) {
    const auto message = PropertyMessage(platform::FourCharCode("getp"));
    // The requested key is a params key with a nil value.
    message->params->Value(key, platform::Variant());
    Plinth2Engine::PL2SendMessage(nullptr, obj, message);
    // An unhandled message gives fallback even when a reply was set.
    if (message->result != PL2MessageResult::Handled) {
        return fallback;
    }
    if (message->reply.Holds<platform::DictionaryRef>()) {
        // Example: for key x, a reply {x: 5} gives 5 and a reply {y: 5} gives fallback.
        return platform::Dictionary::FindValue(message->reply.DictionaryValue(), key, fallback);
    }
    return message->reply;
}

bool PlinthStandardProperties::PL2ObjectHasProperty(const std::shared_ptr<PL2Object>& obj,
                                                    const platform::VariantArray& keys) {
    const auto message = PropertyMessage(platform::FourCharCode("hasp"));
    for (const platform::Variant& key : keys) {
        message->params->Value(key, platform::Variant());
    }
    Plinth2Engine::PL2SendMessage(nullptr, obj, message);
    // All three must hold: a reply of 1 or of the string "true" gives false.
    return message->result == PL2MessageResult::Handled && message->reply.Holds<bool>() &&
           message->reply.BooleanValue();
}

}  // namespace toolkit
