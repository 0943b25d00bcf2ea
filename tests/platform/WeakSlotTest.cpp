/*
 * Checks WeakSlot, which keeps objects and dictionaries as weak references but keeps plain values
 * as they are. It tells apart a slot never assigned (absent), one holding a live reference or a
 * value, and one whose referent is gone or was nil (dead).
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/values/Dictionary.h"
#include "platform/values/WeakSlot.h"

namespace {

using platform::Variant;
using platform::WeakSlot;

class Thing : public platform::Object {};

TEST(WeakSlot, TellsAbsentLiveAndDeadApart) {
    WeakSlot slot;
    EXPECT_TRUE(slot.IsAbsent());
    EXPECT_FALSE(slot.IsDead());
    EXPECT_TRUE(slot.Value().IsNil());

    auto thing = std::make_shared<Thing>();
    slot.Assign(Variant(thing));
    EXPECT_FALSE(slot.IsAbsent());
    EXPECT_FALSE(slot.IsDead());
    EXPECT_EQ(slot.Value().ObjectValue(), thing);
    // The use count staying 1 shows the slot adds no strong owner. Once the test releases its
    // pointer, the slot reads nil and reports dead.
    EXPECT_EQ(thing.use_count(), 1) << "the slot does not keep the object alive";

    thing.reset();
    EXPECT_TRUE(slot.Value().IsNil());
    EXPECT_TRUE(slot.IsDead());

    WeakSlot assignedNil;
    assignedNil.Assign(Variant());
    // Assigning nil counts as a weak reference that is already dead, not as absent.
    EXPECT_TRUE(assignedNil.IsDead()) << "a weak reference to nothing";
}

TEST(WeakSlot, HoldsDictionariesWeaklyAndPlainValuesAsTheyAre) {
    WeakSlot slot;
    auto d = platform::Dictionary::Make();
    slot.Assign(Variant(d));
    EXPECT_EQ(slot.Value().DictionaryValue(), d);
    d.reset();
    EXPECT_TRUE(slot.IsDead());

    // Assigning a plain value after a dead reference makes the slot live again.
    slot.Assign("text");
    EXPECT_EQ(slot.Value(), Variant("text"));
    slot.Assign(int64_t{3});
    EXPECT_EQ(slot.Value(), Variant(int64_t{3}));
    EXPECT_FALSE(slot.IsDead());
}

}  // namespace
