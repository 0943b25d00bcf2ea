// The index of the block list must answer every lookup as a walk of the list would, through any
// mix of blocks joining, leaving and changing their type or id, and removing blocks must cost each
// the same however many there are, whichever way they leave: the places it moves in memory are
// counted, not timed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "blockfile/XBBlockIndex.h"

namespace {

using blockfile::XBBlockIndex;

// What the index should hold: the type and id of the block at each place, none where the place
// holds no block.
using Model = std::vector<std::optional<std::pair<int64_t, int64_t>>>;

std::vector<int64_t> Walk(const Model& model, const std::function<bool(int64_t, int64_t)>& wanted) {
    std::vector<int64_t> places;
    for (size_t place = 0; place < model.size(); ++place) {
        if (model[place] && wanted(model[place]->first, model[place]->second)) {
            places.push_back(static_cast<int64_t>(place));
        }
    }
    return places;
}

TEST(XBBlockIndexTest, AnswersAsAWalkOfTheListThroughEveryChange) {
    std::mt19937 random(65);
    XBBlockIndex index;
    Model model;
    // A place that holds a block, from a random one on; none when none does.
    const auto indexed = [&]() -> std::optional<int64_t> {
        const size_t from = model.empty() ? 0 : random() % model.size();
        for (size_t k = 0; k < model.size(); ++k) {
            if (const size_t place = (from + k) % model.size(); model[place]) {
                return static_cast<int64_t>(place);
            }
        }
        return std::nullopt;
    };
    for (int step = 0; step < 20000; ++step) {
        const int what = static_cast<int>(random() % 10);
        const int64_t type = static_cast<int64_t>(random() % 3);
        const int64_t id = static_cast<int64_t>(random() % 4);
        if (what < 4) {
            index.add(type, id, static_cast<int64_t>(model.size()));
            model.emplace_back(std::pair{type, id});
        } else if (const auto place = indexed(); place && what < 6) {
            const auto [oldType, oldID] = *model[static_cast<size_t>(*place)];
            index.remove(oldType, oldID, *place);
            model[static_cast<size_t>(*place)].reset();
        } else if (place && what < 8) {
            // A retyped block, as the block list tells it: a new type, a new id, or both.
            auto& [oldType, oldID] = *model[static_cast<size_t>(*place)];
            const int64_t newType = random() % 2 ? type : oldType;
            index.remove(oldType, oldID, *place);
            index.add(newType, id, *place);
            oldType = newType;
            oldID = id;
        } else if (what < 9) {
            // Read now and then, so that blocks that left a type pile up between the reads.
            const auto places = Walk(model, [&](int64_t t, int64_t) { return t == type; });
            ASSERT_EQ(index.countOfType(type), static_cast<int64_t>(places.size()))
                << "step " << step;
            ASSERT_EQ(index.allOfType(type), places) << "step " << step;
        } else {
            const auto places =
                Walk(model, [&](int64_t t, int64_t i) { return t == type && i == id; });
            ASSERT_EQ(index.all(type, id), places) << "step " << step;
            ASSERT_EQ(index.first(type, id), places.empty() ? XBBlockIndex::kNone : places[0])
                << "step " << step;
        }
    }
}

// count blocks of type 1 with a block of type 2 after each, then each of type 1 leaves the list
// one way: the places the index moved meanwhile.
int64_t PlacesMovedToRemove(int count, const std::function<void(XBBlockIndex&, int)>& remove) {
    XBBlockIndex index;
    for (int k = 0; k < count; ++k) {
        index.add(1, k, 2 * k);
        index.add(2, k, 2 * k + 1);
    }
    const int64_t before = index.placesMoved();
    remove(index, count);
    EXPECT_TRUE(index.allOfType(1).empty());
    EXPECT_EQ(index.allOfType(2).size(), static_cast<size_t>(count));
    return index.placesMoved() - before;
}

TEST(XBBlockIndexTest, RemovingTenTimesTheBlocksMovesAboutTenTimesThePlaces) {
    struct Road {
        const char* What;
        std::function<void(XBBlockIndex&, int)> Remove;
    };
    const std::vector<Road> roads = {
        {"removed first to last",
         [](XBBlockIndex& index, int count) {
             for (int k = 0; k < count; ++k) {
                 index.remove(1, k, 2 * k);
             }
         }},
        {"removed last to first",
         [](XBBlockIndex& index, int count) {
             for (int k = count - 1; k >= 0; --k) {
                 index.remove(1, k, 2 * k);
             }
         }},
        {"each counted after it is removed",
         [](XBBlockIndex& index, int count) {
             for (int k = 0; k < count; ++k) {
                 index.remove(1, k, 2 * k);
                 EXPECT_EQ(index.countOfType(1), count - k - 1);
             }
         }},
        {"each made a free block, then removed, as a deletion does",
         [](XBBlockIndex& index, int count) {
             for (int k = 0; k < count; ++k) {
                 index.remove(1, k, 2 * k);
                 index.add(0, k, 2 * k);
                 index.remove(0, k, 2 * k);
                 index.add(0, -1, 2 * k);
                 index.remove(0, -1, 2 * k);
             }
         }},
        {"each given another type",
         [](XBBlockIndex& index, int count) {
             for (int k = 0; k < count; ++k) {
                 index.remove(1, k, 2 * k);
                 index.add(3, k, 2 * k);
             }
         }},
        {"each given another id, then removed",
         [](XBBlockIndex& index, int count) {
             for (int k = 0; k < count; ++k) {
                 index.remove(1, k, 2 * k);
                 index.add(1, count + k, 2 * k);
             }
             for (int k = 0; k < count; ++k) {
                 index.remove(1, count + k, 2 * k);
             }
         }},
    };
    const int few = 1000;
    for (const Road& road : roads) {
        const int64_t fewMoved = PlacesMovedToRemove(few, road.Remove);
        const int64_t manyMoved = PlacesMovedToRemove(10 * few, road.Remove);
        std::printf("places moved, %d / %d blocks %s: %lld, %lld\n", few, 10 * few, road.What,
                    static_cast<long long>(fewMoved), static_cast<long long>(manyMoved));
        // Each block's place moved a few times; erased one at a time from the front of their
        // list, the blocks would shift about n * n / 2.
        EXPECT_LE(fewMoved, 8 * few) << road.What;
        EXPECT_LE(manyMoved, 8 * 10 * few) << road.What;
    }
}

}  // namespace
