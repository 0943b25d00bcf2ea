/*
 * Maps each day to the list positions dated on it, using a table with linear probing. home picks a
 * day's first slot from its hashed bits, locate and findOrAdd walk on from there, and rehash
 * rebuilds the table larger. Each slot holds its day's lowest position, and further positions of
 * the same day wait in mOthers until the first is removed. A day whose positions are all removed
 * keeps its slot, holding kNone, until a rehash drops it.
 */
#include "journal/EntryDayIndex.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace journal {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr size_t kFirstSlots = 64;

std::atomic<int64_t> sSlotsLookedAt{0};

}  // namespace

std::optional<int32_t> EntryDayIndex::DayOf(double totalSeconds) {
    // kNoDay marks an empty slot, so the lowest day given is kNoDay + 1; kEnd is the first second
    // after day INT32_MAX.
    static constexpr double kFirst = (static_cast<double>(kNoDay) + 1) * kSecondsPerDay;
    static constexpr double kEnd = (static_cast<double>(INT32_MAX) + 1) * kSecondsPerDay;
    // Written negated so that NaN, which fails every comparison, also gives none.
    if (!(totalSeconds >= kFirst && totalSeconds < kEnd)) {
        return std::nullopt;
    }
    // Opening asks this of every entry: a product near the day, set right by products, which
    // are exact for whole days, costs less than a division and a floor.
    auto day = static_cast<int32_t>(totalSeconds * (1 / kSecondsPerDay));
    // The cast truncates toward zero, so a moment before the epoch lands a day high: -1 second
    // gives a product near -0.0000116, cast to 0, and 0 > -1 steps it down to day -1.
    if (static_cast<double>(day) * kSecondsPerDay > totalSeconds) {
        --day;
    } else if ((static_cast<double>(day) + 1) * kSecondsPerDay <= totalSeconds) {
        ++day;
    }
    return day;
}

void EntryDayIndex::reserve(size_t days) {
    // Doubles from at least 64 slots until the days held plus those to come fill at most half: 0
    // held and 100 to come go 64, 128, 256.
    size_t slots = std::max(kFirstSlots, mSlots.size());
    while ((mDays + days) * 2 > slots) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        rehash(slots);
    }
}

void EntryDayIndex::add(int32_t day, int32_t position) {
    Slot& slot = findOrAdd(day);
    if (slot.First == kNone) {
        slot.First = position;
    } else if (position < slot.First) {
        mOthers.emplace(day, slot.First);
        slot.First = position;
    } else {
        mOthers.emplace(day, position);
    }
}

void EntryDayIndex::remove(int32_t day, int32_t position) {
    const size_t at = locate(day);
    if (at == kNowhere) {
        return;
    }
    Slot& slot = mSlots[at];
    const auto [from, to] = mOthers.equal_range(day);
    // Removing the first promotes the lowest position held aside, or leaves kNone. The slot keeps
    // its day rather than going back to kNoDay, since emptying it would cut the probe chain of
    // days stored past it.
    if (slot.First == position) {
        const auto next = std::min_element(
            from, to, [](const auto& a, const auto& b) { return a.second < b.second; });
        slot.First = next != to ? next->second : kNone;
        if (next != to) {
            mOthers.erase(next);
        }
        return;
    }
    const auto other =
        std::find_if(from, to, [position](const auto& held) { return held.second == position; });
    if (other != to) {
        mOthers.erase(other);
    }
}

int64_t EntryDayIndex::SlotsLookedAt() {
    return sSlotsLookedAt.load(std::memory_order_relaxed);
}

std::optional<int32_t> EntryDayIndex::first(int32_t day) const {
    const size_t at = locate(day);
    return at != kNowhere && mSlots[at].First != kNone ? std::optional<int32_t>(mSlots[at].First)
                                                       : std::nullopt;
}

std::vector<int32_t> EntryDayIndex::all(int32_t day) const {
    std::vector<int32_t> positions;
    if (const std::optional<int32_t> held = first(day)) {
        positions.push_back(*held);
        const auto [from, to] = mOthers.equal_range(day);
        for (auto other = from; other != to; ++other) {
            positions.push_back(other->second);
        }
        std::sort(positions.begin(), positions.end());
    }
    return positions;
}

void EntryDayIndex::closeGap(int32_t position) {
    // Empty slots hold kNone, which never exceeds a position. Shifting every position alike keeps
    // each slot's First the lowest of its day.
    for (Slot& slot : mSlots) {
        if (slot.First > position) {
            --slot.First;
        }
    }
    for (auto& [day, held] : mOthers) {
        if (held > position) {
            --held;
        }
    }
}

void EntryDayIndex::clear() {
    mSlots.clear();
    mDays = 0;
    mOthers.clear();
}

size_t EntryDayIndex::locate(int32_t day) const {
    if (mSlots.empty()) {
        return kNowhere;
    }
    const size_t mask = mSlots.size() - 1;
    // The mask wraps the walk because the size is a power of two, and the walk ends because at
    // least half the slots are empty.
    for (size_t at = home(day);; at = (at + 1) & mask) {
        sSlotsLookedAt.fetch_add(1, std::memory_order_relaxed);
        if (mSlots[at].Day == day) {
            return at;
        }
        if (mSlots[at].Day == kNoDay) {
            return kNowhere;
        }
    }
}

size_t EntryDayIndex::home(int32_t day) const {
    // The high bits of a product by the golden ratio's share of 2^32: days a week, a month or
    // any power of two apart still spread over the whole table.
    constexpr uint32_t kSpread = 0x9E3779B9;
    // mShift keeps as many top bits as a slot number has: 64 slots give a shift of 26 and a home
    // below 64.
    return static_cast<size_t>((static_cast<uint32_t>(day) * kSpread) >> mShift);
}

EntryDayIndex::Slot& EntryDayIndex::findOrAdd(int32_t day) {
    // At most half full, so every probe ends soon.
    if ((mDays + 1) * 2 > mSlots.size()) {
        rehash(std::max(kFirstSlots, mSlots.size() * 2));
    }
    const size_t mask = mSlots.size() - 1;
    size_t at = home(day);
    for (; mSlots[at].Day != kNoDay; at = (at + 1) & mask) {
        if (mSlots[at].Day == day) {
            return mSlots[at];
        }
    }
    ++mDays;
    mSlots[at].Day = day;
    return mSlots[at];
}

void EntryDayIndex::rehash(size_t slots) {
    std::vector<Slot> held;
    held.swap(mSlots);
    mSlots.assign(slots, Slot{});
    // Because slots is a power of two, its trailing zeros are its bit count: 128 gives 7 and a
    // shift of 25.
    mShift = 32 - std::countr_zero(slots);
    mDays = 0;
    const size_t mask = slots - 1;
    // Days that hold no position any more are let go.
    for (const Slot& slot : held) {
        if (slot.Day == kNoDay || slot.First == kNone) {
            continue;
        }
        // mOthers is keyed by day, not by slot, so it needs no change. The days are distinct, so
        // each is placed in the first empty slot with no match check.
        size_t at = home(slot.Day);
        while (mSlots[at].Day != kNoDay) {
            at = (at + 1) & mask;
        }
        mSlots[at] = slot;
        ++mDays;
    }
}

}  // namespace journal
