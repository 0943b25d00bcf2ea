#pragma once

#include <memory>
#include <string>

#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"
#include "toolkit/messaging/PL2MethodTable.h"

namespace toolkit {

class PL2Message;

// A participant in toolkit messages: it can be called by method name, asked whether it answers a
// name, told that an observed key path changed, and handed a message record. Every implementer
// is also a platform::Object; "the same object" means the same root. The bodies here are the
// shared defaults: the names of the class's method table, no key-path interest, and messages
// left as they came.
class PL2Object {
public:
    virtual ~PL2Object() = default;

    // Tells the receiver that keyPath of object changed; change describes it. Does nothing.
    virtual void observeValueForKeyPath(const std::string& keyPath,
                                        const std::shared_ptr<PL2Object>& object,
                                        const platform::DictionaryRef& change);
    // Calls the method called name with the positional parameters and returns its result (nil
    // for a method that returns nothing). Raises PL2MethodNotFoundException, carrying name and
    // params, when the object does not answer name.
    virtual platform::Variant performMethod(const std::string& name,
                                            const platform::VariantArray& params);
    // True exactly when performMethod answers name.
    virtual bool respondsToMethod(const std::string& name) const;
    // Delivers message, sent by sender (may be nullptr). The receiver acts on the categories and
    // selectors it knows and reports through the message's reply and result; this default knows
    // none.
    virtual void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                  const std::shared_ptr<PL2Message>& message);

protected:
    // The class's names; this root table answers none.
    virtual const PL2MethodTable& methodTable() const;
};

}  // namespace toolkit
