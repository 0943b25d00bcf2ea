#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace toolkit {

class PL2Object;

// The observers of one category and selector of the notification center, each at most once, in
// the order they came, held weakly. Finding, adding and taking out an observer costs the same
// however many the set holds, so a post and a removal cost what they deliver or take out, not
// what the set holds.
class PL2ObserverSet {
public:
    // Adds observer unless it is in the set; one that is gone is taken over by whatever object
    // now lives at its place.
    void Insert(const std::shared_ptr<PL2Object>& observer);
    // Takes observer out, where it is in the set; nullptr takes out nothing.
    void Erase(const std::shared_ptr<PL2Object>& observer);
    // Drops the observers that are gone and adds the living ones to recipients.
    void GatherInto(PL2ObserverSet& recipients);

    struct Entry {
        // The object's own address, whatever interface it was passed as; only an object that
        // is gone can share it with one that lives.
        const void* Key;
        std::weak_ptr<PL2Object> Observer;
    };
    using Entries = std::list<Entry>;

    // The observers in the order they came; the gone ones read as expired.
    const Entries& Observers() const { return mOrder; }
    size_t size() const { return mOrder.size(); }

    // What tests count to show that the center's work grows with the observers it touches: the
    // entries every set so far looked at, one for each observer found, added or taken out and
    // one for each observer a post gathered.
    static int64_t EntriesLookedAt();

private:
    static const void* KeyOf(const std::shared_ptr<PL2Object>& observer);

    Entries mOrder;
    std::unordered_map<const void*, Entries::iterator> mIndex;
};

}  // namespace toolkit
