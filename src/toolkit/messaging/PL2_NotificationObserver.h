#pragma once

#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "platform/values/WeakSlot.h"
#include "toolkit/messaging/PL2Proxy.h"

namespace toolkit {

// One registration of the notification center's name table: the observer (through a proxy that
// holds it weakly), the name of its method that receives the notification, and the object the
// registration is restricted to (held weakly; absent for none).
class PL2_NotificationObserver : public platform::Object {
public:
    std::string selector;
    std::shared_ptr<PL2Proxy> target;

    // The object filter; nil when there is none or it is gone.
    platform::Variant objectValue() const { return mObjectValue.Value(); }
    void objectValue(const platform::Variant& value) { mObjectValue.Assign(value); }
    // True when a filter was assigned and is gone.
    bool hadObject() const { return mObjectValue.IsDead(); }
    // Whether the observer is gone.
    bool observerGone() const { return !target || !target->target(); }

private:
    // _objectValue
    platform::WeakSlot mObjectValue;
};

}  // namespace toolkit
