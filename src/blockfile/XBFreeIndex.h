#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>

namespace blockfile {

class XBBlock;

// The free records of a block file by where they start, each with the data size it had when it
// was indexed, so that the first one from a position on whose size lies in a range is found in a
// few steps however many there are. It keeps positions and sizes as they were told: its user checks
// what it hands back against the block as it is now, and indexes a block again when it changed.
class XBFreeIndex {
public:
    // An indexed block, where it started and how large it was when indexed. Order tells apart
    // blocks indexed at one position and says where a search goes on past this one.
    struct Entry {
        int64_t Position;
        int64_t Size;
        uint64_t Order;
        std::shared_ptr<XBBlock> Block;
    };

    XBFreeIndex();
    ~XBFreeIndex();
    XBFreeIndex(const XBFreeIndex&) = delete;
    XBFreeIndex& operator=(const XBFreeIndex&) = delete;

    // Indexes block where its record lies now, in place of where it was indexed before; a block
    // without a record is only forgotten.
    void insert(const std::shared_ptr<XBBlock>& block);
    void erase(const XBBlock& block);
    void clear();

    // The first block by position from position on whose indexed size lies within [atLeast,
    // atMost]; none when none does.
    std::optional<Entry> first(int64_t position, int64_t atLeast, int64_t atMost) const;
    // The same after entry, one this index handed out.
    std::optional<Entry> next(const Entry& entry, int64_t atLeast, int64_t atMost) const;

private:
    struct Key {
        int64_t Position;
        uint64_t Order;
        auto operator<=>(const Key&) const = default;
    };
    // A balanced search tree by key (a treap: a heap by random priorities), each node knowing
    // the smallest and the largest size below it, so that a search passes over whole subtrees
    // with none in its range.
    struct Node;
    using Tree = std::unique_ptr<Node>;

    static void update(Node& node);
    // Splits tree into the keys below key and the rest.
    static std::pair<Tree, Tree> split(Tree tree, const Key& key);
    static Tree join(Tree low, Tree high);
    static const Node* firstFrom(const Node* node, const Key& from, int64_t atLeast,
                                 int64_t atMost);
    std::optional<Entry> search(const Key& from, int64_t atLeast, int64_t atMost) const;

    Tree mRoot;
    std::unordered_map<const XBBlock*, Key> mKeys;
    uint64_t mNextOrder = 0;
    std::minstd_rand mPriorities;
};

}  // namespace blockfile
