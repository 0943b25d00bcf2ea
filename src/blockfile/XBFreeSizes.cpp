/*
 * Chains free-record slots by size. A probed hash table maps each size to its entry in mChains,
 * whose First and Last bound a doubly linked list threaded through mLinks by slot and kept in
 * listing order. Chains are never dropped, so the table needs no tombstones and a probe may stop
 * at the first empty cell.
 */
#include "blockfile/XBFreeSizes.h"

#include <algorithm>

namespace blockfile {

namespace {

// A power of two, and the table stays one: probes wrap by masking with its size minus one.
constexpr size_t kFirstTable = 64;

}  // namespace

void XBFreeSizes::clear() {
    mChains.clear();
    mTable.clear();
    mLinks.clear();
}

int64_t XBFreeSizes::add(int64_t size, int64_t slot, uint64_t order) {
    const auto at = static_cast<size_t>(slot);
    Chain& chain = findOrAdd(size);
    // The chain's index comes from its place in mChains, which findOrAdd may have just grown.
    const Link link{&chain - mChains.data(), order, kNone, kNone};
    if (at == mLinks.size()) {
        mLinks.push_back(link);
    } else {
        // A slot past the end pads mLinks with default links, which are chained under no size.
        if (at > mLinks.size()) {
            mLinks.resize(at + 1);
        }
        mLinks[at] = link;
    }
    if (chain.First == kNone) {
        chain.First = chain.Last = slot;
        return 0;
    }
    // Listed after the current last, so it is appended in constant time.
    if (mLinks[static_cast<size_t>(chain.Last)].Order < order) {
        mLinks[static_cast<size_t>(chain.Last)].Next = slot;
        mLinks[at].Previous = chain.Last;
        chain.Last = slot;
        return 0;
    }
    // Listed before the last of its size: a record whose size changed keeps its order.
    int64_t passed = 0;
    int64_t after = chain.First;
    // Stops at the first link whose order is not below order, which exists because the last one's
    // is not. For orders 3, 5, 9 and a new 7, it passes two and goes before 9.
    for (; mLinks[static_cast<size_t>(after)].Order < order; ++passed) {
        after = mLinks[static_cast<size_t>(after)].Next;
    }
    const int64_t before = mLinks[static_cast<size_t>(after)].Previous;
    mLinks[at].Next = after;
    mLinks[at].Previous = before;
    mLinks[static_cast<size_t>(after)].Previous = slot;
    (before == kNone ? chain.First : mLinks[static_cast<size_t>(before)].Next) = slot;
    return passed;
}

void XBFreeSizes::remove(int64_t size, int64_t slot) {
    const int64_t found = find(size);
    const auto at = static_cast<size_t>(slot);
    if (found == kNone || slot < 0 || at >= mLinks.size() || mLinks[at].Chain != found) {
        return;
    }
    Chain& chain = mChains[static_cast<size_t>(found)];
    const Link link = mLinks[at];
    (link.Previous == kNone ? chain.First : mLinks[static_cast<size_t>(link.Previous)].Next) =
        link.Next;
    (link.Next == kNone ? chain.Last : mLinks[static_cast<size_t>(link.Next)].Previous) =
        link.Previous;
    // Reset so that a second remove finds the slot chained under no size; the chain itself stays,
    // even when emptied.
    mLinks[at] = Link{};
}

int64_t XBFreeSizes::first(int64_t size) const {
    const int64_t chain = find(size);
    return chain == kNone ? kNone : mChains[static_cast<size_t>(chain)].First;
}

int64_t XBFreeSizes::next(int64_t slot) const {
    return mLinks[static_cast<size_t>(slot)].Next;
}

// Mixes the bits so that the low ones, the only ones the mask keeps, depend on the whole size.
uint64_t XBFreeSizes::hash(int64_t size) {
    uint64_t h = static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

int64_t XBFreeSizes::find(int64_t size) const {
    if (mTable.empty()) {
        return kNone;
    }
    const size_t mask = mTable.size() - 1;
    // Linear probing: an empty cell ends the search, and one always exists because the table is at
    // most half full.
    for (size_t at = hash(size) & mask;; at = (at + 1) & mask) {
        const uint32_t held = mTable[at];
        if (held == 0) {
            return kNone;
        }
        if (mChains[held - 1].Size == size) {
            return held - 1;
        }
    }
}

XBFreeSizes::Chain& XBFreeSizes::findOrAdd(int64_t size) {
    // At most half full, so every probe ends soon.
    if ((mChains.size() + 1) * 2 > mTable.size()) {
        // With 32 chains in a 64-cell table, the 33rd needs 66 > 64 cells, so the table doubles to
        // 128 before its place is probed.
        rehash(std::max(kFirstTable, mTable.size() * 2));
    }
    const size_t mask = mTable.size() - 1;
    size_t at = hash(size) & mask;
    for (; mTable[at] != 0; at = (at + 1) & mask) {
        Chain& chain = mChains[mTable[at] - 1];
        if (chain.Size == size) {
            return chain;
        }
    }
    mChains.push_back(Chain{size, kNone, kNone});
    mTable[at] = static_cast<uint32_t>(mChains.size());
    return mChains.back();
}

void XBFreeSizes::rehash(size_t slots) {
    mTable.assign(slots, 0);
    const size_t mask = slots - 1;
    // Chains keep their indices, so the Chain fields in mLinks stay right.
    for (size_t chain = 0; chain < mChains.size(); ++chain) {
        size_t at = hash(mChains[chain].Size) & mask;
        while (mTable[at] != 0) {
            at = (at + 1) & mask;
        }
        mTable[at] = static_cast<uint32_t>(chain + 1);
    }
}

}  // namespace blockfile
