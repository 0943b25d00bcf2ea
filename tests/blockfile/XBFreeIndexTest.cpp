// The index of free records by position must hand out exactly what a walk of them all by position
// would: the first from a position on whose size lies in a range, and the last before a position.
// Random positions, sizes, removals and moves, against that walk, from an index built one record
// at a time and from one built in one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "blockfile/XBFreeIndex.h"

namespace {

using blockfile::XBFreeIndex;
using Entry = XBFreeIndex::Entry;

constexpr int64_t kNoBound = std::numeric_limits<int64_t>::max();

bool ByKey(const Entry& a, const Entry& b) {
    return a.Position != b.Position ? a.Position < b.Position : a.Slot < b.Slot;
}

// What a walk finds: the indexed entry first by position (then by slot) in range.
std::optional<Entry> Walk(const std::vector<Entry>& indexed, int64_t from, int64_t atLeast,
                          int64_t atMost) {
    for (const Entry& entry : indexed) {
        if (entry.Position >= from && entry.Size >= atLeast && entry.Size <= atMost) {
            return entry;
        }
    }
    return std::nullopt;
}

int64_t SlotOf(const std::optional<Entry>& entry) {
    return entry ? entry->Slot : -1;
}

// Random steps on index, which holds indexed (by key), checked against walks.
void Play(XBFreeIndex& index, std::vector<Entry>& indexed, std::mt19937& random, int64_t& slots,
          int steps) {
    const auto place = [&](const Entry& entry) {
        index.insert(entry);
        indexed.insert(std::upper_bound(indexed.begin(), indexed.end(), entry, ByKey), entry);
    };
    for (int step = 0; step < steps; ++step) {
        const int what = static_cast<int>(random() % 10);
        if (what < 4 || indexed.empty()) {
            place({static_cast<int64_t>(random() % 2000), static_cast<int64_t>(random() % 300),
                   slots++});
        } else if (what < 6) {
            const auto gone = indexed.begin() + random() % indexed.size();
            index.erase(*gone);
            indexed.erase(gone);
        } else if (what < 7) {
            // Moved, as a merge grows a record or a mend grows it backwards: indexed again
            // where it lies now.
            const auto moved = indexed.begin() + random() % indexed.size();
            Entry entry = *moved;
            index.erase(entry);
            indexed.erase(moved);
            entry.Position = std::max<int64_t>(0, entry.Position + random() % 21 - 10);
            entry.Size = random() % 300;
            place(entry);
        } else if (what < 9) {
            const int64_t from = random() % 2100;
            const int64_t atLeast = random() % 300;
            const int64_t atMost = random() % 2 ? kNoBound : atLeast + random() % 50;
            const auto expected = Walk(indexed, from, atLeast, atMost);
            const auto found = index.first(from, atLeast, atMost);
            ASSERT_EQ(SlotOf(found), SlotOf(expected)) << "step " << step;
            if (found) {
                // Going on past it finds what the walk finds behind it.
                const auto at = std::find_if(indexed.begin(), indexed.end(), [&](const Entry& e) {
                    return e.Slot == expected->Slot;
                });
                const std::vector<Entry> behind(std::next(at), indexed.end());
                ASSERT_EQ(SlotOf(index.next(*found, atLeast, atMost)),
                          SlotOf(Walk(behind, from, atLeast, atMost)))
                    << "step " << step;
            }
        } else {
            const int64_t before = random() % 2100;
            std::optional<Entry> expected;
            for (const Entry& entry : indexed) {
                if (entry.Position < before) {
                    expected = entry;
                }
            }
            ASSERT_EQ(SlotOf(index.lastBefore(before)), SlotOf(expected)) << "step " << step;
        }
    }
}

TEST(XBFreeIndexTest, FindsWhatAWalkByPositionFinds) {
    std::mt19937 random(61);
    XBFreeIndex index;
    std::vector<Entry> indexed;
    int64_t slots = 0;
    Play(index, indexed, random, slots, 4000);
    index.clear();
    EXPECT_FALSE(index.first(0, 0, kNoBound).has_value());
    EXPECT_FALSE(index.lastBefore(kNoBound).has_value());
}

// An index built in one pass from a file's worth of records by position, several at one position
// among them, answers as one built a record at a time, and goes on so as records come and go.
TEST(XBFreeIndexTest, ABuildInOnePassFindsWhatAWalkByPositionFinds) {
    for (const size_t count : {0, 1, 2, 3, 100, 2000}) {
        SCOPED_TRACE(count);
        std::mt19937 random(static_cast<unsigned>(65 + count));
        std::vector<Entry> indexed;
        int64_t slots = 0;
        for (size_t k = 0; k < count; ++k) {
            indexed.push_back({static_cast<int64_t>(random() % 2000),
                               static_cast<int64_t>(random() % 300), slots++});
        }
        std::sort(indexed.begin(), indexed.end(), ByKey);
        XBFreeIndex index;
        index.insert({5, 5, slots++});
        index.assign(indexed);
        Play(index, indexed, random, slots, 1000);
    }
}

}  // namespace
