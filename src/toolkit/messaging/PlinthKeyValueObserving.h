#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/values/Variant.h"

namespace toolkit {

class PL2ObservedObject;
class PL2Object;

// Lets any toolkit object announce that the value under a key path is about to change and has
// changed. The announcements go to the object's record among the observed objects; an object
// that nobody observes may announce freely.
class PlinthKeyValueObserving {
public:
    static void willChangeValueForKeyPath(const std::shared_ptr<PL2Object>& object,
                                          const platform::Variant& value,
                                          const std::string& keyPath);
    static void didChangeValueForKeyPath(const std::shared_ptr<PL2Object>& object,
                                         const platform::Variant& value,
                                         const std::string& keyPath);

    // The first record that answers hasObject for obj, or nullptr; records whose object is gone
    // are dropped from the list on the way (a gone record that matched is still returned).
    static std::shared_ptr<PL2ObservedObject> observerWithObject(
        const std::shared_ptr<PL2Object>& obj);

    // The records of the observed objects, for the whole process (_observedObjects).
    static std::vector<std::shared_ptr<PL2ObservedObject>>& observedObjects();
    // Empties the list: between tests, and when the application quits.
    static void reset() { observedObjects().clear(); }
};

}  // namespace toolkit
