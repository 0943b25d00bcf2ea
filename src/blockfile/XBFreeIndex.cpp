/*
 * Keeps free records in a treap keyed by (position, slot), whose nodes sit in one vector and name
 * their children by index. Changes go through split and join, which call update on every node they
 * relink so that each subtree's smallest and largest size stay right; searches use those bounds to
 * skip subtrees. make reuses the places of erased nodes, and assign builds a whole tree from
 * sorted entries without splitting.
 */
#include "blockfile/XBFreeIndex.h"

#include <algorithm>
#include <limits>

namespace blockfile {

XBFreeIndex::XBFreeIndex() = default;

// Takes the node's own size as both bounds and widens them by its children's. Children must
// already be up to date, so callers update bottom-up after relinking.
void XBFreeIndex::update(int32_t node) {
    Node& at = mNodes[static_cast<size_t>(node)];
    at.Smallest = at.Held.Size;
    at.Largest = at.Held.Size;
    for (const int32_t below : {at.Low, at.High}) {
        if (below != kNoNode) {
            at.Smallest = std::min(at.Smallest, mNodes[static_cast<size_t>(below)].Smallest);
            at.Largest = std::max(at.Largest, mNodes[static_cast<size_t>(below)].Largest);
        }
    }
}

// Returns the roots of (keys below key, keys at or above key). A node whose key is below goes low
// with the low part of its high subtree; otherwise it goes high with the high part of its low
// subtree.
std::pair<int32_t, int32_t> XBFreeIndex::split(int32_t tree, const Key& key) {
    if (tree == kNoNode) {
        return {kNoNode, kNoNode};
    }
    Node& node = mNodes[static_cast<size_t>(tree)];
    if (KeyOf(node.Held) < key) {
        const auto [low, high] = split(node.High, key);
        mNodes[static_cast<size_t>(tree)].High = low;
        update(tree);
        return {tree, high};
    }
    const auto [low, high] = split(node.Low, key);
    mNodes[static_cast<size_t>(tree)].Low = high;
    update(tree);
    return {low, tree};
}

// Every key in low must lie below every key in high. The root of greater priority stays on top, so
// the heap order holds.
int32_t XBFreeIndex::join(int32_t low, int32_t high) {
    if (low == kNoNode || high == kNoNode) {
        return low != kNoNode ? low : high;
    }
    if (mNodes[static_cast<size_t>(low)].Priority > mNodes[static_cast<size_t>(high)].Priority) {
        const int32_t joined = join(mNodes[static_cast<size_t>(low)].High, high);
        mNodes[static_cast<size_t>(low)].High = joined;
        update(low);
        return low;
    }
    const int32_t joined = join(low, mNodes[static_cast<size_t>(high)].Low);
    mNodes[static_cast<size_t>(high)].Low = joined;
    update(high);
    return high;
}

// Reuses a place freed by erase before growing mNodes; a new node is a leaf whose bounds are its
// own size.
int32_t XBFreeIndex::make(const Entry& entry) {
    const uint32_t priority = nextPriority();
    if (!mUnused.empty()) {
        const int32_t place = mUnused.back();
        mUnused.pop_back();
        mNodes[static_cast<size_t>(place)] =
            Node{entry, priority, kNoNode, kNoNode, entry.Size, entry.Size};
        return place;
    }
    mNodes.push_back(Node{entry, priority, kNoNode, kNoNode, entry.Size, entry.Size});
    return static_cast<int32_t>(mNodes.size() - 1);
}

uint32_t XBFreeIndex::nextPriority() {
    // Mixed well enough that the priorities of nodes made one after another look independent,
    // which keeps the tree balanced whatever order the keys come in.
    uint64_t mixed = ++mMade * 0x9E3779B97F4A7C15ull;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(mixed ^ (mixed >> 31));
}

void XBFreeIndex::insert(const Entry& entry) {
    const int32_t node = make(entry);
    const auto [low, high] = split(mRoot, KeyOf(entry));
    mRoot = join(join(low, node), high);
}

void XBFreeIndex::erase(const Entry& entry) {
    const Key key = KeyOf(entry);
    // The two splits cut out the keys in [key, (position, slot + 1)), which is exactly key: for
    // key (100, 3), rest starts at (100, 3) and gone ends before (100, 4).
    const auto [low, rest] = split(mRoot, key);
    const auto [gone, high] = split(rest, Key{key.first, key.second + 1});
    mRoot = join(low, high);
    if (gone != kNoNode) {
        // Keys are unique: the record alone.
        mUnused.push_back(gone);
    }
}

void XBFreeIndex::clear() {
    mNodes.clear();
    mUnused.clear();
    mRoot = kNoNode;
}

void XBFreeIndex::assign(const std::vector<Entry>& entries) {
    clear();
    mNodes.reserve(entries.size());
    // Built along its right edge: each node takes in as its low subtree the nodes of lower
    // priority it passes, which are whole once passed.
    std::vector<int32_t> rightEdge;
    // Entries must come sorted by key. Each new node is the largest so far, so it lands on the
    // right edge, below the last edge node of higher priority. Each node is popped at most once,
    // so the pass is linear.
    for (const Entry& entry : entries) {
        const int32_t node = make(entry);
        int32_t passed = kNoNode;
        while (!rightEdge.empty() && mNodes[static_cast<size_t>(rightEdge.back())].Priority <
                                         mNodes[static_cast<size_t>(node)].Priority) {
            passed = rightEdge.back();
            rightEdge.pop_back();
            // A popped node gets no more children, so its subtree is final. The node popped just
            // before it is its high child and was updated first.
            update(passed);
        }
        mNodes[static_cast<size_t>(node)].Low = passed;
        if (!rightEdge.empty()) {
            mNodes[static_cast<size_t>(rightEdge.back())].High = node;
        }
        rightEdge.push_back(node);
    }
    // The bottom of the right edge has the greatest priority and is the root. The edge nodes are
    // updated from the last pushed back to the root, children before parents.
    mRoot = rightEdge.empty() ? kNoNode : rightEdge.front();
    while (!rightEdge.empty()) {
        update(rightEdge.back());
        rightEdge.pop_back();
    }
}

int32_t XBFreeIndex::firstFrom(int32_t node, const Key& from, int64_t atLeast,
                               int64_t atMost) const {
    if (node == kNoNode) {
        return kNoNode;
    }
    const Node& at = mNodes[static_cast<size_t>(node)];
    // A subtree none of whose sizes lies in [atLeast, atMost] is skipped whole: for [50, 80], one
    // with Smallest 10 and Largest 40 is never entered.
    if (at.Largest < atLeast || at.Smallest > atMost) {
        return kNoNode;
    }
    // This key and the whole low subtree lie below from, so only the high subtree can hold a
    // match.
    if (KeyOf(at.Held) < from) {
        return firstFrom(at.High, from, atLeast, atMost);
    }
    // Otherwise the low subtree's keys come first, then this node, then the high subtree, which
    // gives the first match in key order.
    if (const int32_t low = firstFrom(at.Low, from, atLeast, atMost); low != kNoNode) {
        return low;
    }
    if (at.Held.Size >= atLeast && at.Held.Size <= atMost) {
        return node;
    }
    return firstFrom(at.High, from, atLeast, atMost);
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::search(const Key& from, int64_t atLeast,
                                                      int64_t atMost) const {
    const int32_t found = firstFrom(mRoot, from, atLeast, atMost);
    if (found == kNoNode) {
        return std::nullopt;
    }
    return mNodes[static_cast<size_t>(found)].Held;
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::first(int64_t position, int64_t atLeast,
                                                     int64_t atMost) const {
    // The smallest slot makes every entry at position count as lying from it on.
    return search(Key{position, std::numeric_limits<int64_t>::min()}, atLeast, atMost);
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::next(const Entry& entry, int64_t atLeast,
                                                    int64_t atMost) const {
    // Starting at the next slot skips entry itself and any entry before it at its position.
    return search(Key{entry.Position, entry.Slot + 1}, atLeast, atMost);
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::lastBefore(int64_t position) const {
    std::optional<Entry> found;
    // Descends once and ignores sizes. Each node starting before position is kept and the walk
    // goes right for a later one, so the last one kept has the largest such key.
    for (int32_t node = mRoot; node != kNoNode;) {
        const Node& at = mNodes[static_cast<size_t>(node)];
        if (at.Held.Position < position) {
            found = at.Held;
            node = at.High;
        } else {
            node = at.Low;
        }
    }
    return found;
}

}  // namespace blockfile
