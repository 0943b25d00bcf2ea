/*
 * Keeps a process-wide list of observation records and routes an object's will-change and
 * did-change announcements to the first record that answers for it. Each lookup also drops records
 * whose observed object is gone, so the list shrinks as objects are let go. An announcement with
 * no matching record is dropped without effect.
 */
#include "toolkit/messaging/PlinthKeyValueObserving.h"

#include <algorithm>

#include "toolkit/messaging/PL2ObservedObject.h"

namespace toolkit {

std::vector<std::shared_ptr<PL2ObservedObject>>& PlinthKeyValueObserving::observedObjects() {
    // A function-local static, made on first use and shared by every caller.
    static std::vector<std::shared_ptr<PL2ObservedObject>> records;
    return records;
}

std::shared_ptr<PL2ObservedObject> PlinthKeyValueObserving::observerWithObject(
    const std::shared_ptr<PL2Object>& obj) {
    auto& records = observedObjects();
    std::shared_ptr<PL2ObservedObject> found;
    // Gone records are collected and removed after the scan, so erasing never shifts the indexes
    // the loop still walks.
    std::vector<std::shared_ptr<PL2ObservedObject>> gone;
    // The length is read afresh at each step: a record's answers may change the list.
    for (size_t i = 0; i < records.size(); ++i) {
        // A copy of the pointer keeps the record alive even when its answers remove it from the
        // list.
        const auto record = records[i];
        if (!found && record->hasObject(obj)) {
            found = record;
        }
        if (!record->observedObject()) {
            gone.push_back(record);
        }
    }
    for (const auto& record : gone) {
        // Found again by identity, since the list may have changed meanwhile; a record no longer
        // there is skipped.
        if (const auto at = std::find(records.begin(), records.end(), record);
            at != records.end()) {
            records.erase(at);
        }
    }
    return found;
}

void PlinthKeyValueObserving::willChangeValueForKeyPath(const std::shared_ptr<PL2Object>& object,
                                                        const platform::Variant& value,
                                                        const std::string& keyPath) {
    // The lookup runs on every announcement, so each one also prunes the list.
    if (const auto record = observerWithObject(object)) {
        record->willChangeValueForKeyPath(value, keyPath);
    }
}

void PlinthKeyValueObserving::didChangeValueForKeyPath(const std::shared_ptr<PL2Object>& object,
                                                       const platform::Variant& value,
                                                       const std::string& keyPath) {
    if (const auto record = observerWithObject(object)) {
        record->didChangeValueForKeyPath(value, keyPath);
    }
}

}  // namespace toolkit
