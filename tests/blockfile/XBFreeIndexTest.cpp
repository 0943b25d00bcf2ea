// The index of free records by place must hand out exactly what a walk of them all by place
// would: the first from a place on whose size lies in a range. Random places, sizes, removals
// and moves, against that walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "blockfile/XBBlock.h"
#include "blockfile/XBFreeIndex.h"

namespace {

using blockfile::XBBlock;
using blockfile::XBFreeIndex;

std::shared_ptr<XBBlock> BlockAt(int64_t position, int64_t size) {
    auto block = std::make_shared<XBBlock>();
    block->setPositionInFile(position);
    block->setSizeInFile(size);
    return block;
}

// What a walk finds: the indexed block first by place (then by when it was indexed) in range.
const XBBlock* Walk(const std::vector<std::shared_ptr<XBBlock>>& indexed, int64_t from,
                    int64_t atLeast, int64_t atMost) {
    for (const auto& block : indexed) {
        if (block->positionInFile() >= from && block->sizeInFile() >= atLeast &&
            block->sizeInFile() <= atMost) {
            return block.get();
        }
    }
    return nullptr;
}

TEST(XBFreeIndexTest, FindsWhatAWalkByPlaceFinds) {
    std::mt19937 random(61);
    XBFreeIndex index;
    // In the order of their places, and of their indexing at one place.
    std::vector<std::shared_ptr<XBBlock>> indexed;
    const auto byPlace = [](const auto& a, const auto& b) {
        return a->positionInFile() < b->positionInFile();
    };
    const auto place = [&](const std::shared_ptr<XBBlock>& block) {
        index.insert(block);
        indexed.insert(std::upper_bound(indexed.begin(), indexed.end(), block, byPlace), block);
    };
    for (int step = 0; step < 4000; ++step) {
        const int what = static_cast<int>(random() % 10);
        if (what < 5 || indexed.empty()) {
            place(BlockAt(random() % 2000, random() % 300));
        } else if (what < 7) {
            const auto gone = indexed.begin() + random() % indexed.size();
            index.erase(**gone);
            indexed.erase(gone);
        } else if (what < 8) {
            // Moved, as a merge grows a record: indexed again where it lies now.
            const auto moved = indexed.begin() + random() % indexed.size();
            const auto block = *moved;
            indexed.erase(moved);
            block->setSizeInFile(random() % 300);
            place(block);
        } else {
            const int64_t from = random() % 2100;
            const int64_t atLeast = random() % 300;
            const int64_t atMost =
                random() % 2 ? std::numeric_limits<int64_t>::max() : atLeast + random() % 50;
            const XBBlock* expected = Walk(indexed, from, atLeast, atMost);
            const auto found = index.first(from, atLeast, atMost);
            ASSERT_EQ(found ? found->Block.get() : nullptr, expected) << "step " << step;
            if (found) {
                // Going on past it finds what the walk finds behind it.
                const auto at = std::find_if(indexed.begin(), indexed.end(),
                                             [&](const auto& b) { return b.get() == expected; });
                std::vector<std::shared_ptr<XBBlock>> behind(std::next(at), indexed.end());
                const auto next = index.next(*found, atLeast, atMost);
                ASSERT_EQ(next ? next->Block.get() : nullptr, Walk(behind, from, atLeast, atMost))
                    << "step " << step;
            }
        }
    }
    // A block without a record is not indexed; a cleared index holds nothing.
    const auto unplaced = BlockAt(-1, -1);
    index.insert(unplaced);
    const auto any =
        index.first(std::numeric_limits<int64_t>::min(), 0, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(any ? any->Block.get() : nullptr, indexed.empty() ? nullptr : indexed.front().get());
    index.clear();
    EXPECT_FALSE(index.first(0, 0, std::numeric_limits<int64_t>::max()).has_value());
}

}  // namespace
