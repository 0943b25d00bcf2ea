/*
 * Indexes a block list by (type, id) and by type, always through the blocks' places in the list.
 * An open-addressing hash table, mSlots, maps each pair to a Key. The table stays at most half
 * full and holds the key index + 1, so 0 marks an empty slot. Each Key heads a doubly linked chain
 * through mLinks, one Link per place, kept in place order. Each type has a sorted vector of places
 * and a live count; removals are only counted in Left and swept out later by tidy. mMoved counts
 * the element copies caused by growth, shifts and rehashes.
 */
#include "blockfile/XBBlockIndex.h"

#include <algorithm>

namespace blockfile {

namespace {

// Slot counts stay powers of two from here up, so a hash is masked instead of divided.
constexpr size_t kFirstSlots = 64;

// The elements a vector copies when it grows to take one more.
template <typename Vector>
int64_t CopiedToGrow(const Vector& vector) {
    // A vector copies its elements only when its size has reached its capacity: size 4 with
    // capacity 4 counts 4.
    return vector.size() == vector.capacity() ? static_cast<int64_t>(vector.size()) : 0;
}

}  // namespace

void XBBlockIndex::clear() {
    mKeys.clear();
    mSlots.clear();
    mLinks.clear();
    mTypes.clear();
}

void XBBlockIndex::reserve(size_t blocks) {
    const size_t keys = mKeys.size() + blocks;
    if (keys > mKeys.capacity()) {
        mMoved += static_cast<int64_t>(mKeys.size());
    }
    mKeys.reserve(keys);
    size_t slots = std::max(kFirstSlots, mSlots.size());
    // Doubles the slot count until the keys fill at most half of it: 40 keys with 64 slots grow to
    // 128, since 80 > 64.
    while (keys * 2 > slots) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        rehash(slots);
    }
    if (mLinks.size() + blocks > mLinks.capacity()) {
        mMoved += static_cast<int64_t>(mLinks.size());
    }
    mLinks.reserve(mLinks.size() + blocks);
}

void XBBlockIndex::add(int64_t type, int64_t id, int64_t place) {
    // Negative places are not indexed.
    if (place < 0) {
        return;
    }
    const auto at = static_cast<size_t>(place);
    if (at >= mLinks.size()) {
        if (at + 1 > mLinks.capacity()) {
            mMoved += static_cast<int64_t>(mLinks.size());
        }
        if (at == mLinks.size()) {
            mLinks.emplace_back();
        } else {
            mLinks.resize(at + 1);
        }
    } else if (mLinks[at].Key != kNone) {
        // The place is already linked to a key; the first add wins and this one is ignored.
        return;
    }
    const auto kept = static_cast<Place>(place);
    Key& key = findOrAdd(type, id);
    Link& link = mLinks[at];
    // The Link stores the key's index, not its address, since mKeys may reallocate on a later add.
    link.Key = static_cast<Place>(&key - mKeys.data());
    if (key.First == kNone) {
        key.First = key.Last = kept;
    } else if (kept > key.Last) {
        // Blocks mostly come in list order: this is the usual case.
        mLinks[static_cast<size_t>(key.Last)].Next = kept;
        link.Previous = key.Last;
        key.Last = kept;
    } else {
        // The walk stops at the first later place, which exists because kept is below key.Last:
        // chain 2, 9 with place 5 stops at 9 and becomes 2, 5, 9.
        Place after = key.First;
        while (after < kept) {
            after = mLinks[static_cast<size_t>(after)].Next;
        }
        const Place before = mLinks[static_cast<size_t>(after)].Previous;
        link.Next = after;
        link.Previous = before;
        mLinks[static_cast<size_t>(after)].Previous = kept;
        (before == kNone ? key.First : mLinks[static_cast<size_t>(before)].Next) = kept;
    }

    TypeList* list = typeList(type);
    // A type seen for the first time gets its own list; typeList searches the lists one by one.
    if (list == nullptr) {
        mMoved += CopiedToGrow(mTypes);
        mTypes.push_back(TypeList{type, {}});
        list = &mTypes.back();
    }
    ++list->Count;
    std::vector<int64_t>& places = list->Places;
    // Places that arrive in increasing order are appended; any other place is inserted in sorted
    // position, and the shifted tail is counted in mMoved.
    if (places.empty() || places.back() < place) {
        mMoved += CopiedToGrow(places);
        places.push_back(place);
        return;
    }
    const auto later = std::lower_bound(places.begin(), places.end(), place);
    // later cannot be end here, since places.back() is at least place.
    if (*later == place) {
        // It left the type and comes back before the list was tidied.
        --list->Left;
        return;
    }
    mMoved += CopiedToGrow(places);
    mMoved += places.end() - later;
    places.insert(later, place);
}

void XBBlockIndex::remove(int64_t type, int64_t id, int64_t place) {
    // Nothing happens unless the place is linked to this pair's key, so a mismatched or repeated
    // remove is ignored.
    const int64_t found = find(type, id);
    const auto at = static_cast<size_t>(place);
    if (found == kNone || place < 0 || at >= mLinks.size() || mLinks[at].Key != found) {
        return;
    }
    Key& key = mKeys[static_cast<size_t>(found)];
    // The Link is copied before it is reset; its neighbours, or the key's First or Last at a chain
    // end, are joined around it.
    const Link link = mLinks[at];
    (link.Previous == kNone ? key.First : mLinks[static_cast<size_t>(link.Previous)].Next) =
        link.Next;
    (link.Next == kNone ? key.Last : mLinks[static_cast<size_t>(link.Next)].Previous) =
        link.Previous;
    // The reset Link leaves the place free for a later add.
    mLinks[at] = Link{};

    // Taken out of its type's list with the others that left it, once they are half the list:
    // erased one at a time, each would shift the places behind it.
    TypeList& list = *typeList(type);
    --list.Count;
    // With 10 places listed, the sixth removal triggers the sweep, since 6 * 2 > 10.
    if (++list.Left * 2 > list.Places.size()) {
        tidy(list);
    }
}

int64_t XBBlockIndex::first(int64_t type, int64_t id) const {
    const int64_t key = find(type, id);
    return key == kNone ? kNone : mKeys[static_cast<size_t>(key)].First;
}

std::vector<int64_t> XBBlockIndex::all(int64_t type, int64_t id) const {
    const int64_t key = find(type, id);
    return key == kNone ? std::vector<int64_t>() : chain(mKeys[static_cast<size_t>(key)]);
}

const std::vector<int64_t>& XBBlockIndex::allOfType(int64_t type) const {
    static const std::vector<int64_t> none;
    TypeList* list = typeList(type);
    if (list == nullptr) {
        return none;
    }
    // Stale places are swept first, so callers see only live places, in ascending order.
    if (list->Left > 0) {
        tidy(*list);
    }
    return list->Places;
}

int64_t XBBlockIndex::countOfType(int64_t type) const {
    const TypeList* list = typeList(type);
    return list != nullptr ? list->Count : 0;
}

bool XBBlockIndex::holds(int64_t type, int64_t place) const {
    // A place whose Link was reset, or that was added again under another type, no longer belongs
    // to this type's list.
    const Place key = mLinks[static_cast<size_t>(place)].Key;
    return key != kNone && mKeys[static_cast<size_t>(key)].Type == type;
}

void XBBlockIndex::tidy(TypeList& list) const {
    std::vector<int64_t>& places = list.Places;
    // The list is compacted in place, keeping its order; each element moved forward counts once in
    // mMoved.
    size_t kept = 0;
    for (size_t k = 0; k < places.size(); ++k) {
        if (!holds(list.Type, places[k])) {
            continue;
        }
        if (kept != k) {
            places[kept] = places[k];
            ++mMoved;
        }
        ++kept;
    }
    places.resize(kept);
    list.Left = 0;
}

std::vector<int64_t> XBBlockIndex::chain(const Key& key) const {
    std::vector<int64_t> places;
    // Following Next from First yields the places in ascending order.
    for (Place place = key.First; place != kNone; place = mLinks[static_cast<size_t>(place)].Next) {
        places.push_back(place);
    }
    return places;
}

uint64_t XBBlockIndex::hash(int64_t type, int64_t id) {
    // Both numbers are mixed into 64 bits; the final shifts bring high bits down, since the mask
    // keeps only low ones.
    uint64_t h = static_cast<uint64_t>(type) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(id) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

int64_t XBBlockIndex::find(int64_t type, int64_t id) const {
    if (mSlots.empty()) {
        return kNone;
    }
    const size_t mask = mSlots.size() - 1;
    // Linear probing wraps with the mask; the loop always ends, because the table is never full.
    for (size_t slot = hash(type, id) & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = mSlots[slot];
        if (held == 0) {
            return kNone;
        }
        const Key& key = mKeys[held - 1];
        if (key.Type == type && key.ID == id) {
            return held - 1;
        }
    }
}

XBBlockIndex::Key& XBBlockIndex::findOrAdd(int64_t type, int64_t id) {
    // At most half full, so every probe ends soon.
    if ((mKeys.size() + 1) * 2 > mSlots.size()) {
        rehash(std::max(kFirstSlots, mSlots.size() * 2));
    }
    const size_t mask = mSlots.size() - 1;
    size_t slot = hash(type, id) & mask;
    // The probe stops at an empty slot, which is where a new key goes when the pair is not found.
    for (; mSlots[slot] != 0; slot = (slot + 1) & mask) {
        Key& key = mKeys[mSlots[slot] - 1];
        if (key.Type == type && key.ID == id) {
            return key;
        }
    }
    mMoved += CopiedToGrow(mKeys);
    mKeys.push_back(Key{type, id, kNone, kNone});
    // The slot holds the new key's index + 1, keeping 0 for empty.
    mSlots[slot] = static_cast<uint32_t>(mKeys.size());
    return mKeys.back();
}

void XBBlockIndex::rehash(size_t slots) {
    // Every key is placed again; keys keep their indices, so the Links stay valid.
    mMoved += static_cast<int64_t>(mKeys.size());
    mSlots.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t k = 0; k < mKeys.size(); ++k) {
        size_t slot = hash(mKeys[k].Type, mKeys[k].ID) & mask;
        while (mSlots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        mSlots[slot] = static_cast<uint32_t>(k + 1);
    }
}

XBBlockIndex::TypeList* XBBlockIndex::typeList(int64_t type) const {
    for (TypeList& list : mTypes) {
        if (list.Type == type) {
            return &list;
        }
    }
    return nullptr;
}

}  // namespace blockfile
