/*
 * Tests the Plinth2Utilities helpers: click counting against a manual clock and an overridden
 * double-click time, converting that time to ticks, building dictionaries and message records,
 * snapshotting menu items and carrying rectangle lists in dictionaries. Click counting keeps state
 * between calls. Its fixture therefore installs the clock, fixes the time and resets the counter
 * before each test, and undoes all three afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DoubleClickTime.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2MenuInfo.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Dictionary;
using platform::Variant;
using toolkit::PL2Rect;
using toolkit::Plinth2Utilities;

// A bare platform object, used where only identity matters.
class Thing : public platform::Object {};

// A manual clock and a double-click time of 500 ms (30 ticks), and a click series that starts
// afresh.
class ClickCounting : public ::testing::Test {
protected:
    ClickCounting() {
        platform::Clock::Install(mClock);
        platform::DoubleClickTime::Override(500);
        Plinth2Utilities::resetClickCounter();
    }
    ~ClickCounting() override {
        Plinth2Utilities::resetClickCounter();
        platform::DoubleClickTime::Override(std::nullopt);
        platform::Clock::Install(nullptr);
    }

    // A click at the tick given, counted from the fixture's start.
    std::string ClickAt(int64_t tick, const Variant& on) {
        // Ticks are sixtieths of a second, rounded up to whole milliseconds. Tick 30 gives 30059 /
        // 60 = 500, exactly the limit, and tick 31 gives 517, just past it.
        const int64_t milliseconds = (tick * 1000 + 59) / 60;
        // The clock moves by the difference from the last click, so each test gives its ticks in
        // rising order.
        mClock->AdvanceMilliseconds(milliseconds - mMilliseconds);
        mMilliseconds = milliseconds;
        // count starts at -1, so the label can show whether the utility wrote to it when it
        // reported no repeat.
        int64_t count = -1;
        const bool repeated = Plinth2Utilities::PL2CheckClickCount(on, count);
        return repeated ? "count " + std::to_string(count)
                        : (count == -1 ? "new series" : "count written");
    }

    std::shared_ptr<platform::ManualClock> mClock = std::make_shared<platform::ManualClock>();
    int64_t mMilliseconds = 0;
};

TEST_F(ClickCounting, ASeriesIsMeasuredFromItsFirstClickWithTheLimitInside) {
    const auto a = std::make_shared<Thing>();
    EXPECT_EQ(Plinth2Utilities::PL2DoubleClickTime(), 30);
    EXPECT_EQ(ClickAt(0, Variant(a)), "new series");
    // Each click within 30 ticks of the series' first click raises the count by one.
    EXPECT_EQ(ClickAt(10, Variant(a)), "count 2");
    EXPECT_EQ(ClickAt(25, Variant(a)), "count 3");
    EXPECT_EQ(ClickAt(30, Variant(a)), "count 4") << "exactly at the limit";
    EXPECT_EQ(ClickAt(31, Variant(a)), "new series") << "measured from the first click";
    // Tick 31 opened a new series, so tick 40 is nine ticks into it.
    EXPECT_EQ(ClickAt(40, Variant(a)), "count 2");
}

TEST_F(ClickCounting, AClickElsewhereEndsTheSeriesAndAGoneObjectIsNeverTheSame) {
    const auto a = std::make_shared<Thing>();
    const auto b = std::make_shared<Thing>();
    EXPECT_EQ(ClickAt(0, Variant(a)), "new series");
    // A click on another object starts over, and going back to a starts over again.
    EXPECT_EQ(ClickAt(2, Variant(b)), "new series");
    EXPECT_EQ(ClickAt(4, Variant(a)), "new series");
    EXPECT_EQ(ClickAt(5, "cell 3"), "new series");
    EXPECT_EQ(ClickAt(6, "cell 3"), "count 2") << "plain values compare by value";

    auto gone = std::make_shared<Thing>();
    // The new object made after gone is destroyed may reuse its address, yet it still opens a new
    // series.
    EXPECT_EQ(ClickAt(7, Variant(gone)), "new series");
    gone.reset();
    const auto successor = std::make_shared<Thing>();
    EXPECT_EQ(ClickAt(8, Variant(successor)), "new series");
    // Checking the successor again at the same tick reports a double click.
    EXPECT_TRUE(Plinth2Utilities::PL2CheckDoubleClick(Variant(successor)));
}

TEST(Plinth2Utilities, TheDoubleClickTimeIsTheDesktopsMillisecondsIn1666ths) {
    for (const auto& [milliseconds, ticks] :
         std::vector<std::pair<int, int64_t>>{{500, 30}, {200, 12}, {16, 0}, {17, 1}, {0, 0}}) {
        platform::DoubleClickTime::Override(milliseconds);
        EXPECT_EQ(Plinth2Utilities::PL2DoubleClickTime(), ticks) << milliseconds;
    }
    // Clearing the override brings back the desktop's own time for later tests.
    platform::DoubleClickTime::Override(std::nullopt);
}

TEST(Plinth2Utilities, DictionaryMakePairsKeysWithValues) {
    struct Case {
        platform::VariantArray items;
        std::vector<Variant> keys;
        std::vector<Variant> values;
    };
    for (const Case& c : {
             // Items alternate key and value. An odd last key is dropped, a repeated key keeps one
             // entry with the later value, and a four-char code works as a key.
             Case{{"a", int64_t{1}, "b", int64_t{2}}, {"a", "b"}, {int64_t{1}, int64_t{2}}},
             Case{{"a", int64_t{1}, "b"}, {"a"}, {int64_t{1}}},
             Case{{"a", int64_t{1}, "a", int64_t{2}}, {"a"}, {int64_t{2}}},
             Case{{}, {}, {}},
             Case{{platform::FourCharCode("valu"), "thumb"},
                  {platform::FourCharCode("valu")},
                  {"thumb"}},
         }) {
        const auto d = Plinth2Utilities::PL2DictionaryMake(c.items);
        EXPECT_EQ(d->Keys(), c.keys);
        EXPECT_EQ(d->Values(), c.values);
    }
}

TEST(Plinth2Utilities, MakeMessageSharesTheParamsItIsGiven) {
    const auto params = Dictionary::Make();
    const auto message =
        Plinth2Utilities::PL2MakeMessage("slte_timer", platform::FourCharCode("actn"), params);
    EXPECT_EQ(message->category, "slte_timer");
    EXPECT_EQ(message->selector, platform::FourCharCode("actn"));
    // A key added after the call shows up in the message, so the record holds the caller's
    // dictionary itself.
    params->Value("later", true);
    EXPECT_TRUE(message->params->HasKey("later"));

    // A nil params is replaced by a new, empty dictionary.
    const auto fresh = Plinth2Utilities::PL2MakeMessage("slte", 0, nullptr);
    ASSERT_NE(fresh->params, nullptr);
    EXPECT_EQ(fresh->params->Count(), 0);
}

TEST(Plinth2Utilities, AMenuSnapshotHoldsTheItemsStateAtTheTime) {
    const auto item = std::make_shared<platform::MenuItem>("Red", Variant(int64_t{3}));
    item->Enabled(false);
    const auto info = Plinth2Utilities::PL2MenuItemToMenuInfo(item);
    // Changing the item afterwards leaves the snapshot's text as it was.
    item->Text("Blue");
    EXPECT_FALSE(info->Enabled);
    EXPECT_EQ(info->Tag, Variant(int64_t{3}));
    EXPECT_EQ(info->Text, "Red");
    EXPECT_TRUE(
        Plinth2Utilities::PL2MenuItemToMenuInfo(std::make_shared<platform::MenuItem>("Plain"))
            ->Tag.IsNil());
    EXPECT_THROW(Plinth2Utilities::PL2MenuItemToMenuInfo(nullptr), platform::NilObjectException);

    const toolkit::PL2MenuInfo blank;
    EXPECT_FALSE(blank.Enabled);
    EXPECT_TRUE(blank.Tag.IsNil());
    EXPECT_EQ(blank.Text, "");
}

TEST(Plinth2Utilities, RectangleListsTravelAsDictionaryKeysAndComeBackTheSameObjects) {
    const auto a = std::make_shared<PL2Rect>(0, 0, 5, 5);
    const auto b = std::make_shared<PL2Rect>(0, 0, 5, 5);
    const auto d = Plinth2Utilities::PL2RectListToDictionary({a, b, a});
    EXPECT_EQ(d->Count(), 2) << "the same rectangle twice is one key; an equal one is another";
    // The list comes back as the same objects, in order of first appearance, with the repeated a
    // gone.
    EXPECT_EQ(Plinth2Utilities::PL2RectListFromDictionary(d),
              (std::vector<std::shared_ptr<PL2Rect>>{a, b}));

    // One key that is not a rectangle makes reading the list back fail with IllegalCastException.
    d->Value("text", Variant());
    EXPECT_THROW(Plinth2Utilities::PL2RectListFromDictionary(d), platform::IllegalCastException);
    EXPECT_THROW(Plinth2Utilities::PL2RectListFromDictionary(nullptr),
                 platform::NilObjectException);
}

}  // namespace
