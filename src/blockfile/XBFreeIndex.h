#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace blockfile {

// The free records of a block file by where they start, each with its data size and the slot its
// lister knows it by, so that the first one from a position on whose size lies in a range, and the
// last one before a position, are found in a few steps however many there are. Its nodes lie in
// one array: indexing a record allocates nothing once the array has room, and a file's worth of
// records is indexed in one pass.
class XBFreeIndex {
public:
    // An indexed record. Its slot tells apart records indexed at one position, and says where a
    // search goes on past this one.
    struct Entry {
        int64_t Position;
        int64_t Size;
        int64_t Slot;
    };

    XBFreeIndex();

    void insert(const Entry& entry);
    // Forgets entry, as it was inserted; nothing happens for one that is not indexed.
    void erase(const Entry& entry);
    void clear();
    // Indexes entries in place of what it held, in one pass: they come by position, then slot.
    void assign(const std::vector<Entry>& entries);

    // The first entry by position from position on whose size lies within [atLeast, atMost];
    // none when none does.
    std::optional<Entry> first(int64_t position, int64_t atLeast, int64_t atMost) const;
    // The same after entry, one this index handed out.
    std::optional<Entry> next(const Entry& entry, int64_t atLeast, int64_t atMost) const;
    // The last entry by position that starts before position; none when none does.
    std::optional<Entry> lastBefore(int64_t position) const;

private:
    using Key = std::pair<int64_t, int64_t>;
    static Key KeyOf(const Entry& entry) { return {entry.Position, entry.Slot}; }
    static constexpr int32_t kNoNode = -1;

    // A balanced search tree by key (a treap: a heap by random priorities), each node knowing
    // the smallest and the largest size below it, so that a search passes over whole subtrees
    // with none in its range. Nodes name their children by their place in mNodes.
    struct Node {
        Entry Held;
        uint32_t Priority;
        int32_t Low;
        int32_t High;
        int64_t Smallest;
        int64_t Largest;
    };

    void update(int32_t node);
    // Splits tree into the keys below key and the rest.
    std::pair<int32_t, int32_t> split(int32_t tree, const Key& key);
    int32_t join(int32_t low, int32_t high);
    int32_t make(const Entry& entry);
    int32_t firstFrom(int32_t node, const Key& from, int64_t atLeast, int64_t atMost) const;
    std::optional<Entry> search(const Key& from, int64_t atLeast, int64_t atMost) const;

    // A priority for each node made, drawn from a count of them.
    uint32_t nextPriority();

    std::vector<Node> mNodes;
    // Places in mNodes that no node holds, to be made again.
    std::vector<int32_t> mUnused;
    int32_t mRoot = kNoNode;
    uint64_t mMade = 0;
};

}  // namespace blockfile
