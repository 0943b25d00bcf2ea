#include "blockfile/XBFreeIndex.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"

namespace blockfile {

struct XBFreeIndex::Node {
    Key Where;
    int64_t Size;
    uint32_t Priority;
    std::shared_ptr<XBBlock> Block;
    int64_t Smallest;
    int64_t Largest;
    Tree Low;
    Tree High;
};

XBFreeIndex::XBFreeIndex() = default;

XBFreeIndex::~XBFreeIndex() {
    clear();
}

void XBFreeIndex::update(Node& node) {
    node.Smallest = node.Size;
    node.Largest = node.Size;
    for (const Tree* below : {&node.Low, &node.High}) {
        if (*below) {
            node.Smallest = std::min(node.Smallest, (*below)->Smallest);
            node.Largest = std::max(node.Largest, (*below)->Largest);
        }
    }
}

std::pair<XBFreeIndex::Tree, XBFreeIndex::Tree> XBFreeIndex::split(Tree tree, const Key& key) {
    if (!tree) {
        return {};
    }
    if (tree->Where < key) {
        auto [low, high] = split(std::move(tree->High), key);
        tree->High = std::move(low);
        update(*tree);
        return {std::move(tree), std::move(high)};
    }
    auto [low, high] = split(std::move(tree->Low), key);
    tree->Low = std::move(high);
    update(*tree);
    return {std::move(low), std::move(tree)};
}

XBFreeIndex::Tree XBFreeIndex::join(Tree low, Tree high) {
    if (!low || !high) {
        return low ? std::move(low) : std::move(high);
    }
    if (low->Priority > high->Priority) {
        low->High = join(std::move(low->High), std::move(high));
        update(*low);
        return low;
    }
    high->Low = join(std::move(low), std::move(high->Low));
    update(*high);
    return high;
}

void XBFreeIndex::insert(const std::shared_ptr<XBBlock>& block) {
    erase(*block);
    if (!HasUsableRecord(*block)) {
        return;
    }
    const Key key{block->positionInFile(), mNextOrder++};
    auto node =
        std::make_unique<Node>(Node{key, block->sizeInFile(), static_cast<uint32_t>(mPriorities()),
                                    block, 0, 0, nullptr, nullptr});
    update(*node);
    auto [low, high] = split(std::move(mRoot), key);
    mRoot = join(join(std::move(low), std::move(node)), std::move(high));
    mKeys.emplace(block.get(), key);
}

void XBFreeIndex::erase(const XBBlock& block) {
    const auto found = mKeys.find(&block);
    if (found == mKeys.end()) {
        return;
    }
    const Key key = found->second;
    mKeys.erase(found);
    auto [low, rest] = split(std::move(mRoot), key);
    auto [gone, high] = split(std::move(rest), Key{key.Position, key.Order + 1});
    mRoot = join(std::move(low), std::move(high));
}

void XBFreeIndex::clear() {
    // Taken apart a node at a time: a deep tree freed by recursion could exhaust the stack.
    std::vector<Tree> left;
    if (mRoot) {
        left.push_back(std::move(mRoot));
    }
    while (!left.empty()) {
        Tree node = std::move(left.back());
        left.pop_back();
        for (Tree* below : {&node->Low, &node->High}) {
            if (*below) {
                left.push_back(std::move(*below));
            }
        }
    }
    mKeys.clear();
}

const XBFreeIndex::Node* XBFreeIndex::firstFrom(const Node* node, const Key& from, int64_t atLeast,
                                                int64_t atMost) {
    if (!node || node->Largest < atLeast || node->Smallest > atMost) {
        return nullptr;
    }
    if (node->Where < from) {
        return firstFrom(node->High.get(), from, atLeast, atMost);
    }
    if (const Node* low = firstFrom(node->Low.get(), from, atLeast, atMost)) {
        return low;
    }
    if (node->Size >= atLeast && node->Size <= atMost) {
        return node;
    }
    return firstFrom(node->High.get(), from, atLeast, atMost);
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::search(const Key& from, int64_t atLeast,
                                                      int64_t atMost) const {
    const Node* found = firstFrom(mRoot.get(), from, atLeast, atMost);
    if (!found) {
        return std::nullopt;
    }
    return Entry{found->Where.Position, found->Size, found->Where.Order, found->Block};
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::first(int64_t position, int64_t atLeast,
                                                     int64_t atMost) const {
    return search(Key{position, 0}, atLeast, atMost);
}

std::optional<XBFreeIndex::Entry> XBFreeIndex::next(const Entry& entry, int64_t atLeast,
                                                    int64_t atMost) const {
    return search(Key{entry.Position, entry.Order + 1}, atLeast, atMost);
}

}  // namespace blockfile
