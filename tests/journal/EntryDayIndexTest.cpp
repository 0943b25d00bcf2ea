// The index of a book's entries by day: which day a moment falls on, and positions kept by day
// as entries join, leave and change their day.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "journal/EntryDayIndex.h"
#include "platform/values/Date.h"

namespace {

using journal::EntryDayIndex;
using platform::Date;

// Seconds in one day (24 × 60 × 60). Day numbers in these tests are whole multiples of it counted
// from the epoch.
constexpr double kDay = 86400;

// DayOf must floor rather than truncate, so -0.001 lands on day -1 and -kDay - 0.5 on day -2. NaN,
// either infinity and ±1e300 must give no day at all.
TEST(EntryDayIndexTest, AMomentFallsOnTheDayItsWholeDaysSinceTheEpochSay) {
    struct Case {
        double Seconds;
        std::optional<int32_t> Day;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {0, 0},
        {kDay - 0.001, 0},
        {kDay, 1},
        {-0.001, -1},
        {-kDay, -1},
        {-kDay - 0.5, -2},
        {std::nan(""), std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryDayIndex::DayOf(c.Seconds), c.Day) << c.Seconds;
    }
    // Every whole day begins exactly at its first second, however far from the epoch; the
    // moment before it belongs to the day before.
    for (const int32_t day : {1, 7, 3, 365, 4096, 42000, 736000, 3652059, -1, -700000}) {
        // day * kDay is an exact double for every listed day, since each product is a whole number
        // far below 2^53. nextafter then gives the largest double just below a day's start. The
        // division in DayOf must not round that value up into the day it precedes.
        const double start = day * kDay;
        EXPECT_EQ(EntryDayIndex::DayOf(start), day);
        EXPECT_EQ(EntryDayIndex::DayOf(std::nextafter(start, -inf)), day - 1) << day;
        EXPECT_EQ(EntryDayIndex::DayOf(std::nextafter(start + kDay, -inf)), day) << day;
    }
}

// Each case takes the first and last second of one calendar day from Date. Both must give the same
// index day, and one second past either end must give the neighbouring day. This must hold
// whatever Date does on clock-change days and at the first and last calendar dates.
TEST(EntryDayIndexTest, ADayIsTheWallClocksDayInEverySeasonAndAtTheCalendarsEnds) {
    struct Case {
        const char* What;
        Date Early;
        Date Late;
    };
    const std::vector<Case> cases = {
        {"a spring change of the clocks", Date::FromFields(2025, 3, 30, 0, 0, 0),
         Date::FromFields(2025, 3, 30, 23, 59, 59)},
        {"an autumn change of the clocks", Date::FromFields(2025, 10, 26, 0, 0, 0),
         Date::FromFields(2025, 10, 26, 23, 59, 59)},
        {"another country's spring change", Date::FromFields(2025, 3, 9, 0, 0, 0),
         Date::FromFields(2025, 3, 9, 23, 59, 59)},
        {"a leap day", Date::FromFields(2024, 2, 29, 0, 0, 0),
         Date::FromFields(2024, 2, 29, 23, 59, 59)},
        {"the first day", Date::FromFields(1, 1, 1, 0, 0, 0),
         Date::FromFields(1, 1, 1, 23, 59, 59)},
        {"the last day", Date::FromFields(9999, 12, 31, 0, 0, 0),
         Date::FromFields(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        const auto day = EntryDayIndex::DayOf(c.Early.TotalSeconds());
        ASSERT_TRUE(day.has_value()) << c.What;
        EXPECT_EQ(EntryDayIndex::DayOf(c.Late.TotalSeconds()), day) << c.What;
        EXPECT_EQ(EntryDayIndex::DayOf(c.Late.TotalSeconds() + 1), *day + 1) << c.What;
        EXPECT_EQ(EntryDayIndex::DayOf(c.Early.TotalSeconds() - 1), *day - 1) << c.What;
    }
}

// Against a plain list of days by position, through many joins, leaves and changes of day,
// on days a week, a power of two and a random stretch apart, and on days that hold several.
TEST(EntryDayIndexTest, PositionsByDayFollowEveryChangeToTheList) {
    // A fixed seed makes every run take the same 3000 steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(20260613);
    std::vector<int32_t> list;
    EntryDayIndex index;
    // Picks from four kinds of day: a multiple of 7 up to 273; a multiple of 1024 shifted down by
    // 20000, which reaches negative days; any day below 3000; or a day already in the list, so
    // that one day holds several positions.
    const auto someDay = [&] {
        switch (random() % 4) {
            case 0:
                return static_cast<int32_t>(random() % 40) * 7;
            case 1:
                return static_cast<int32_t>(random() % 40) * 1024 - 20000;
            case 2:
                return static_cast<int32_t>(random() % 3000);
            default:
                return list.empty() ? 0 : list[random() % list.size()];
        }
    };
    // Rebuilds the expected answer from the plain list, with positions per day in ascending order.
    // It checks first() and all() for every present day. It then probes 20 more days and, for
    // those absent, expects no position.
    const auto expectAgrees = [&](int step) {
        std::map<int32_t, std::vector<int32_t>> byDay;
        for (size_t position = 0; position < list.size(); ++position) {
            byDay[list[position]].push_back(static_cast<int32_t>(position));
        }
        for (const auto& [day, positions] : byDay) {
            ASSERT_EQ(index.first(day), positions.front()) << "step " << step << ", day " << day;
            ASSERT_EQ(index.all(day), positions) << "step " << step << ", day " << day;
        }
        for (int k = 0; k < 20; ++k) {
            const int32_t day = someDay();
            if (byDay.count(day) == 0) {
                ASSERT_EQ(index.first(day), std::nullopt) << "step " << step << ", day " << day;
                ASSERT_TRUE(index.all(day).empty()) << "step " << step << ", day " << day;
            }
        }
    };
    for (int step = 0; step < 3000; ++step) {
        // Below ten entries only adds are made, so the list can grow. After that, 2 in 5 steps
        // add, 1 in 5 removes and 2 in 5 change a day.
        const unsigned what = list.size() < 10 ? 0 : random() % 5;
        if (what <= 1) {
            const int32_t day = someDay();
            index.add(day, static_cast<int32_t>(list.size()));
            list.push_back(day);
        } else if (what == 2) {
            const auto position = static_cast<int32_t>(random() % list.size());
            // Removing takes both the old day and the position. closeGap must then shift every
            // later position down by one, just as list.erase does.
            index.remove(list[static_cast<size_t>(position)], position);
            index.closeGap(position);
            list.erase(list.begin() + position);
        } else {
            const auto position = static_cast<int32_t>(random() % list.size());
            const int32_t day = someDay();
            // A change of day keeps the position, so it is a remove and an add at the same place,
            // with no gap to close.
            index.remove(list[static_cast<size_t>(position)], position);
            index.add(day, position);
            list[static_cast<size_t>(position)] = day;
        }
        if (step % 50 == 0) {
            // reserve may ask for less than the index already holds; the contents must stay as
            // they are either way.
            index.reserve(random() % 200);
        }
        expectAgrees(step);
        // ASSERT inside expectAgrees only returns from the lambda, so the loop stops here after
        // the first fatal failure.
        if (HasFatalFailure()) {
            return;
        }
    }
    // With the list emptied the expected map is empty, so only the probes run, and each must find
    // nothing after clear().
    index.clear();
    list.clear();
    expectAgrees(-1);
}

}  // namespace
