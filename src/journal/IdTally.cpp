/*
 * Counts each id up to 2: non-negative ids below kInPlace index a byte vector, and every other id
 * goes to a hash map.
 */
#include "journal/IdTally.h"

#include <algorithm>

namespace journal {

void IdTally::add(int64_t id) {
    uint8_t* seen = nullptr;
    if (id >= 0 && id < kInPlace) {
        const auto at = static_cast<size_t>(id);
        if (at >= mInPlace.size()) {
            // Growth at least doubles the size: id 5 in a four-byte vector grows it to 8.
            mInPlace.resize(std::max(at + 1, mInPlace.size() * 2), 0);
        }
        seen = &mInPlace[at];
    } else {
        seen = &mAside[id];
    }
    *seen = static_cast<uint8_t>(std::min(*seen + 1, 2));
}

int IdTally::count(int64_t id) const {
    if (id >= 0 && id < kInPlace) {
        const auto at = static_cast<size_t>(id);
        return at < mInPlace.size() ? mInPlace[at] : 0;
    }
    const auto found = mAside.find(id);
    return found != mAside.end() ? found->second : 0;
}

}  // namespace journal
