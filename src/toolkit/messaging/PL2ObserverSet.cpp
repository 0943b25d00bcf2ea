/*
 * Keeps each observer once, in arrival order, in a list with a hash index from the object's
 * address to its list node, so finding, adding and removing never scan the list. Every entry
 * looked at bumps one process-wide counter.
 */
#include "toolkit/messaging/PL2ObserverSet.h"

#include <atomic>

#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

namespace {

std::atomic<int64_t> sEntriesLookedAt{0};

}  // namespace

const void* PL2ObserverSet::KeyOf(const std::shared_ptr<PL2Object>& observer) {
    // dynamic_cast to const void* gives the most-derived object's address, so one object passed
    // through different bases maps to one key.
    return dynamic_cast<const void*>(observer.get());
}

void PL2ObserverSet::Insert(const std::shared_ptr<PL2Object>& observer) {
    sEntriesLookedAt.fetch_add(1, std::memory_order_relaxed);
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
    sEntriesLookedAt.fetch_add(1, std::memory_order_relaxed);
    const auto found = mIndex.find(KeyOf(observer));
    if (found != mIndex.end()) {
        mOrder.erase(found->second);
        mIndex.erase(found);
    }
}

void PL2ObserverSet::GatherInto(PL2ObserverSet& recipients) {
    for (auto entry = mOrder.begin(); entry != mOrder.end();) {
        sEntriesLookedAt.fetch_add(1, std::memory_order_relaxed);
        if (const auto observer = entry->Observer.lock()) {
            recipients.Insert(observer);
            ++entry;
            continue;
        }
        // The index entry goes first, while entry is still valid; the list erase then returns the
        // next node.
        mIndex.erase(entry->Key);
        entry = mOrder.erase(entry);
    }
}

int64_t PL2ObserverSet::EntriesLookedAt() {
    return sEntriesLookedAt.load(std::memory_order_relaxed);
}

}  // namespace toolkit
