#pragma once

#include <string>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/WeakSlot.h"

namespace toolkit {

// What an observer registered by name receives: the posted name, the posted object (held
// weakly) and the poster's own userInfo dictionary (may be nullptr).
class PL2Notification : public platform::Object {
public:
    std::string name;
    platform::DictionaryRef userInfo;

    // The posted object; nil when none was posted or it is gone.
    platform::Variant objectValue() const { return mObjectValue.Value(); }
    void objectValue(const platform::Variant& value) { mObjectValue.Assign(value); }
    // True when an object was assigned and yields nothing now: it is gone, or nil was posted.
    bool hadObject() const { return mObjectValue.IsDead(); }

private:
    // _objectValue
    platform::WeakSlot mObjectValue;
};

}  // namespace toolkit
