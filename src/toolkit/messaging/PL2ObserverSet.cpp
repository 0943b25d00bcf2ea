#include "toolkit/messaging/PL2ObserverSet.h"

#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

const void* PL2ObserverSet::KeyOf(const std::shared_ptr<PL2Object>& observer) {
    return dynamic_cast<const void*>(observer.get());
}

void PL2ObserverSet::Insert(const std::shared_ptr<PL2Object>& observer) {
    const void* key = KeyOf(observer);
    const auto [found, added] = mIndex.try_emplace(key);
    if (added) {
        found->second = mOrder.insert(mOrder.end(), Entry{key, observer});
    } else if (found->second->Observer.expired()) {
        found->second->Observer = observer;
    }
}

void PL2ObserverSet::Erase(const std::shared_ptr<PL2Object>& observer) {
    if (!observer) {
        return;
    }
    const auto found = mIndex.find(KeyOf(observer));
    if (found != mIndex.end()) {
        mOrder.erase(found->second);
        mIndex.erase(found);
    }
}

void PL2ObserverSet::GatherInto(PL2ObserverSet& recipients) {
    for (auto entry = mOrder.begin(); entry != mOrder.end();) {
        if (const auto observer = entry->Observer.lock()) {
            recipients.Insert(observer);
            ++entry;
            continue;
        }
        mIndex.erase(entry->Key);
        entry = mOrder.erase(entry);
    }
}

}  // namespace toolkit
