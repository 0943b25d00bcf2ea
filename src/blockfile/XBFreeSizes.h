#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace blockfile {

// The free records of a block file by the size of their data, those of one size in the order they
// were listed, so that the first listed of a size is found at once. A record is known here by its
// slot, the number its lister knows it by, and by the order it was listed in. Indexing a file's
// worth of records allocates nothing per record: the records of one size are chained through an
// array indexed by slot, and a size once indexed keeps its chain.
class XBFreeSizes {
public:
    static constexpr int64_t kNone = -1;

    void clear();

    // Chains slot among the records of size, by order: behind every one listed before it. Returns
    // the records it passed over to find its place (none where it comes last, the usual case).
    int64_t add(int64_t size, int64_t slot, uint64_t order);
    // Nothing happens for a slot that is not chained under size.
    void remove(int64_t size, int64_t slot);

    // The first record of that size, or kNone.
    int64_t first(int64_t size) const;
    // The record after slot among those of its size, or kNone.
    int64_t next(int64_t slot) const;

private:
    // The ends of the chain of one size, kNone when it holds no record.
    struct Chain {
        int64_t Size;
        int64_t First;
        int64_t Last;
    };
    // By slot: the size it is chained under (kNone when none), its order, and its neighbours.
    struct Link {
        int64_t Chain = kNone;
        uint64_t Order = 0;
        int64_t Next = kNone;
        int64_t Previous = kNone;
    };

    static uint64_t hash(int64_t size);
    // Where the chain of size lies in mChains, or kNone.
    int64_t find(int64_t size) const;
    Chain& findOrAdd(int64_t size);
    void rehash(size_t slots);

    std::vector<Chain> mChains;
    // Open addressing: each slot holds an index into mChains plus one, 0 when empty.
    std::vector<uint32_t> mTable;
    std::vector<Link> mLinks;
};

}  // namespace blockfile
