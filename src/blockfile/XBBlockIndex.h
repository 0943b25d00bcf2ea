#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace blockfile {

// The blocks of a document's block list by type and id, and by type, each in list order, so that
// a lookup never walks the list. A block is known here by its place: its index in the list, a
// larger number standing later, counted from 0 without gaps as blocks join the list. Building it
// for a whole file allocates nothing per block: the blocks under one type and id are chained
// through arrays indexed by place.
class XBBlockIndex {
public:
    static constexpr int64_t kNone = -1;

    void clear();
    // Makes room for that many more blocks, so that adding them moves nothing.
    void reserve(size_t blocks);

    void add(int64_t type, int64_t id, int64_t place);
    // Nothing happens for a block that is not indexed under that type and id.
    void remove(int64_t type, int64_t id, int64_t place);

    // The first block with that type and id, or kNone.
    int64_t first(int64_t type, int64_t id) const;
    std::vector<int64_t> all(int64_t type, int64_t id) const;
    const std::vector<int64_t>& allOfType(int64_t type) const;

private:
    // A place as the index keeps it: a file's worth of keys and links is most of what it
    // holds, and no list comes near 2^31 blocks.
    using Place = int32_t;
    // Everything under one type and id: the ends of its chain. A type and id once indexed keeps
    // its key.
    struct Key {
        int64_t Type;
        int64_t ID;
        Place First;  // kNone when the key holds no block
        Place Last;
    };
    struct TypeList {
        int64_t Type;
        std::vector<int64_t> Places;
    };

    std::vector<int64_t> chain(const Key& key) const;
    static uint64_t hash(int64_t type, int64_t id);
    // Where the key lies in mKeys, or kNone.
    int64_t find(int64_t type, int64_t id) const;
    Key& findOrAdd(int64_t type, int64_t id);
    void rehash(size_t slots);
    TypeList* typeList(int64_t type);
    const TypeList* typeList(int64_t type) const;

    std::vector<Key> mKeys;
    // Open addressing: each slot holds an index into mKeys plus one, 0 when empty.
    std::vector<uint32_t> mSlots;
    // By place: the key the block is indexed under (kNone when none), and the next and the
    // previous block under it, kNone at the ends of its chain.
    struct Link {
        Place Key = kNone;
        Place Next = kNone;
        Place Previous = kNone;
    };
    std::vector<Link> mLinks;
    std::vector<TypeList> mTypes;
};

}  // namespace blockfile
