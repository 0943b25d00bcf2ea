#pragma once

#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

class PL2Object;

// The record that key-value observing keeps for one observed object; it hands the object's
// announcements on to whoever observes it.
class PL2ObservedObject {
public:
    virtual ~PL2ObservedObject() = default;

    // The announcement after a change; value is the value after it.
    virtual void didChangeValueForKeyPath(const platform::Variant& value,
                                          const std::string& keyPath) = 0;
    // Whether the record belongs to obj.
    virtual bool hasObject(const std::shared_ptr<PL2Object>& obj) const = 0;
    // The object the record belongs to, or nullptr once it is gone.
    virtual std::shared_ptr<platform::Object> observedObject() const = 0;
    // The announcement before a change; value is the value before it.
    virtual void willChangeValueForKeyPath(const platform::Variant& value,
                                           const std::string& keyPath) = 0;
};

}  // namespace toolkit
