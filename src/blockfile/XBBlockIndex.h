#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace blockfile {

// The blocks of a document's block list by type and id, and by type, each in list order, so that
// a lookup never walks the list. A block is known here by its place: its index in the list, a
// larger number standing later, counted from 0 without gaps as blocks join the list. Building it
// for a whole file allocates nothing per block: the blocks under one type and id are chained
// through arrays indexed by place. Removing blocks costs each the same however many there are:
// a block that leaves a type stays in that type's list until half the list has left, when one
// pass takes them all out.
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
    int64_t countOfType(int64_t type) const;

    // What tests count to show that removing blocks costs each the same however many there are:
    // the places and keys the index moved in memory so far (shifted within a list, copied as it
    // grew, placed again in a larger table).
    int64_t placesMoved() const { return mMoved; }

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
    // The places of a type's blocks in list order, with those of blocks that left the type since
    // the list was last tidied among them.
    struct TypeList {
        int64_t Type;
        std::vector<int64_t> Places;
        size_t Left = 0;
        // The blocks indexed under the type.
        int64_t Count = 0;
    };

    std::vector<int64_t> chain(const Key& key) const;
    static uint64_t hash(int64_t type, int64_t id);
    // Where the key lies in mKeys, or kNone.
    int64_t find(int64_t type, int64_t id) const;
    Key& findOrAdd(int64_t type, int64_t id);
    void rehash(size_t slots);
    TypeList* typeList(int64_t type) const;
    // Whether the block at place is indexed under type.
    bool holds(int64_t type, int64_t place) const;
    // Takes the places of the blocks that left the list's type out of it, in one pass.
    void tidy(TypeList& list) const;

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
    // Tidied when read: what a lookup reads is whole.
    mutable std::vector<TypeList> mTypes;
    mutable int64_t mMoved = 0;
};

}  // namespace blockfile
