// The index of free records by size must hand out the records of a size in the order they were
// listed, whatever order they join it in: a record whose size changes joins the chain of its new
// size among those listed before and after it. Random records, removals and changes of size,
// against the list they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "blockfile/XBFreeSizes.h"

namespace {

using blockfile::XBFreeSizes;

TEST(XBFreeSizesTest, HandsOutTheRecordsOfASizeInTheOrderTheyWereListed) {
    std::mt19937 random(65);
    XBFreeSizes sizes;
    // By slot: the size and order of the record chained there; slots left empty are used again,
    // as the free space uses them.
    std::vector<std::optional<std::pair<int64_t, uint64_t>>> model;
    std::vector<int64_t> empty;
    uint64_t listed = 0;
    const auto chained = [&]() -> std::optional<int64_t> {
        const size_t from = model.empty() ? 0 : random() % model.size();
        for (size_t k = 0; k < model.size(); ++k) {
            if (const size_t slot = (from + k) % model.size(); model[slot]) {
                return static_cast<int64_t>(slot);
            }
        }
        return std::nullopt;
    };
    for (int step = 0; step < 20000; ++step) {
        const int what = static_cast<int>(random() % 10);
        const auto size = static_cast<int64_t>(random() % 8);
        if (what < 4) {
            int64_t slot = static_cast<int64_t>(model.size());
            if (!empty.empty()) {
                slot = empty.back();
                empty.pop_back();
            } else {
                model.emplace_back();
            }
            sizes.add(size, slot, listed);
            model[static_cast<size_t>(slot)] = std::pair{size, listed++};
        } else if (const auto slot = chained(); slot && what < 6) {
            sizes.remove(model[static_cast<size_t>(*slot)]->first, *slot);
            model[static_cast<size_t>(*slot)].reset();
            empty.push_back(*slot);
        } else if (slot && what < 8) {
            // Its record grew or shrank: chained at its size now, in the order it was listed.
            auto& [oldSize, order] = *model[static_cast<size_t>(*slot)];
            sizes.remove(oldSize, *slot);
            sizes.add(size, *slot, order);
            oldSize = size;
        } else {
            std::vector<std::pair<uint64_t, int64_t>> expected;
            for (size_t at = 0; at < model.size(); ++at) {
                if (model[at] && model[at]->first == size) {
                    expected.emplace_back(model[at]->second, static_cast<int64_t>(at));
                }
            }
            std::sort(expected.begin(), expected.end());
            std::vector<int64_t> walked;
            for (int64_t at = sizes.first(size); at != XBFreeSizes::kNone; at = sizes.next(at)) {
                walked.push_back(at);
            }
            std::vector<int64_t> slots;
            for (const auto& [order, at] : expected) {
                slots.push_back(at);
            }
            ASSERT_EQ(walked, slots) << "step " << step << ", size " << size;
        }
    }
    sizes.clear();
    EXPECT_EQ(sizes.first(0), XBFreeSizes::kNone);
}

}  // namespace
