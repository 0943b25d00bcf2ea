#pragma once

#include <cstdint>
#include <string>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

// What a delivery made of a message (Plinth2Engine.PL2MessageResult). 2 is not used.
namespace PL2MessageResult {
// Nobody acted on the message: the value of a new message.
inline constexpr int64_t NotHandled = 0;
inline constexpr int64_t Handled = 1;
// Refused, not to be passed on: forwarded by its own sender, or its parameters rejected.
inline constexpr int64_t Refused = 3;
// Its forwarding found no target.
inline constexpr int64_t NoTarget = 4;
}  // namespace PL2MessageResult

// A request passed between toolkit objects: a category, a four-character selector and
// parameters, with the reply and result that receivers write in. Its creator owns it; every
// receiver it passes through sees the same record with what earlier ones wrote.
class PL2Message : public platform::Object {
public:
    // Empty category, selector 0, a new empty params, nil reply, result NotHandled.
    PL2Message();

    // The family of requests, such as "pl2o_property".
    std::string category;
    // Shared, not copied, when replaced by another dictionary.
    platform::DictionaryRef params;
    platform::Variant reply;
    int64_t result = PL2MessageResult::NotHandled;
    // A four-character code, such as FourCharCode("getp").
    int64_t selector = 0;

    // One line for tracing: category, the selector's four characters and its decimal value, and
    // each parameter as key:value ("__Unknown" for what has no text form), in key order:
    //     pl2view: 'eanb'=1700884066 ( )
    // NilObjectException when params is nil.
    std::string description() const;
};

}  // namespace toolkit
