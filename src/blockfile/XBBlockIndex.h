#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace blockfile {

class XBBlock;

// The blocks of a document's block list by type and id, and by type, each in list order, so that
// a lookup never walks the list. Every block comes with the number that places it in the list
// (a larger number stands later). Building it for a whole file costs one small record a block and
// no allocation of its own for a type and id that one block has. The blocks are not owned: the
// document takes each one out before it leaves the block list.
class XBBlockIndex {
public:
    void clear();
    // Makes room for that many more blocks, so that adding them moves nothing.
    void reserve(size_t blocks);

    void add(XBBlock* block, int64_t type, int64_t id, int64_t order);
    // Nothing happens for a block that is not indexed under that type and id.
    void remove(XBBlock* block, int64_t type, int64_t id, int64_t order);

    // The first block with that type and id, or none.
    XBBlock* first(int64_t type, int64_t id) const;
    std::vector<XBBlock*> all(int64_t type, int64_t id) const;
    std::vector<XBBlock*> allOfType(int64_t type) const;
    // The blocks of that type that share their id with another, one group per id, each in list
    // order; the groups in the order of their first blocks.
    std::vector<std::vector<XBBlock*>> sharedIDs(int64_t type) const;

private:
    struct Entry {
        int64_t Order;
        XBBlock* Block;
        bool operator<(const Entry& other) const { return Order < other.Order; }
    };
    // Everything under one type and id: the first block, then any others (seldom more than
    // one book's entry of the same number). A type and id once indexed keeps its key.
    struct Key {
        int64_t Type;
        int64_t ID;
        Entry First;  // Block is none when the key holds no block
        std::vector<Entry> More;

        size_t size() const { return First.Block == nullptr ? 0 : 1 + More.size(); }
        void add(const Entry& entry);
        void remove(const Entry& entry);
        void appendTo(std::vector<XBBlock*>& blocks) const;
    };
    struct TypeList {
        int64_t Type;
        std::vector<Entry> Blocks;
    };

    static void insert(std::vector<Entry>& entries, const Entry& entry);
    static void erase(std::vector<Entry>& entries, const Entry& entry);
    static uint64_t hash(int64_t type, int64_t id);
    // The place of the key in mKeys, or -1.
    int64_t find(int64_t type, int64_t id) const;
    Key& findOrAdd(int64_t type, int64_t id);
    void rehash(size_t slots);
    TypeList* typeList(int64_t type);
    const TypeList* typeList(int64_t type) const;

    std::vector<Key> mKeys;
    // Open addressing: each slot holds a place in mKeys plus one, 0 when empty.
    std::vector<uint32_t> mSlots;
    std::vector<TypeList> mTypes;
};

}  // namespace blockfile
