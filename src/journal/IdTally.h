#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace journal {

// How often each id was seen: none, once, or more. A journal's ids are issued from 1 on, and
// opening tallies thousands of them; ids of such a size are counted in place, without sorting or
// a node each, and any others (only damage makes them) aside.
class IdTally {
public:
    void add(int64_t id);
    // 0, 1, or 2 for more than once.
    int count(int64_t id) const;

private:
    // Ids below this are counted in place.
    static constexpr int64_t kInPlace = int64_t{1} << 20;

    std::vector<uint8_t> mInPlace;
    std::unordered_map<int64_t, uint8_t> mAside;
};

}  // namespace journal
