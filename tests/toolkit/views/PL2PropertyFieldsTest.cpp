/*
 * Tests PL2PropertyFields, a table of named fields that are read and written on an Owner through
 * dictionaries. Find looks a key up, Check tests a list of keys, Get stores values into a result
 * dictionary and Set applies one. Each of the three PL2OtherKeys modes decides what happens to a
 * key that names no field, and the cases show that number keys and unknown names are treated
 * apart. Further tests cover read-only and redrawn fields, nil dictionaries and values that fail
 * to convert.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace {

using platform::Variant;
using toolkit::PL2OtherKeys;

// An owner of two fields: "count", written as it is, and "label", which only reads; "shade"
// redraws when written.
struct Owner {
    int64_t count = 3;
    platform::Color shade = platform::Color::FromValue(0x102030);
    int redraws = 0;
    // Counts redraw requests; each write through the Redrawn field is expected to call this once.
    void setNeedsDisplay() { ++redraws; }
};

using Fields = toolkit::PL2PropertyFields<Owner>;

// Built once and shared by every test; each test makes its own Owner, so no state carries over.
const Fields& Table() {
    static const Fields fields{
        Fields::Integer("count", &Owner::count),
        Fields::ReadOnly("label", [](Owner&) { return std::string("fixed"); }),
        Fields::Redrawn(Fields::Color("shade", &Owner::shade)),
    };
    return fields;
}

// Entries are written in the listed order, and the Set tests expect the fields to be applied in
// that same order.
platform::DictionaryRef Values(std::initializer_list<std::pair<Variant, Variant>> entries) {
    auto values = platform::Dictionary::Make();
    for (const auto& [key, value] : entries) {
        values->Value(key, value);
    }
    return values;
}

// Only a text key that matches exactly finds a field: a different case, a number and nil all give
// nullptr.
TEST(PL2PropertyFields, OnlyATextKeyEqualToAFieldsKeyNamesIt) {
    EXPECT_NE(Table().Find("count"), nullptr);
    EXPECT_EQ(Table().Find("Count"), nullptr) << "names compare exactly";
    EXPECT_EQ(Table().Find(int64_t{1}), nullptr);
    EXPECT_EQ(Table().Find(Variant()), nullptr);
}

TEST(PL2PropertyFields, EachWayOfTakingOtherKeysChecksReadsAndWritesAlike) {
    const struct {
        const char* Name;
        PL2OtherKeys Others;
        bool CheckOtherName;
        bool CheckNumber;
        // Read of "count", a number key, "other", "label": the answer and how many were stored.
        bool GetAnswer;
        int Stored;
    } cases[] = {
        {"passed over", PL2OtherKeys::PassOver, true, true, true, 2},
        {"refused", PL2OtherKeys::Refuse, false, false, false, 1},
        {"names refused", PL2OtherKeys::RefuseNames, false, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Owner owner;
        // An empty list and a list of known names pass in every mode.
        EXPECT_TRUE(Table().Check({}, c.Others));
        EXPECT_TRUE(Table().Check({"count", "label", "shade"}, c.Others));
        EXPECT_EQ(Table().Check({"count", "other"}, c.Others), c.CheckOtherName);
        EXPECT_EQ(Table().Check({int64_t{7}, "count"}, c.Others), c.CheckNumber);

        // Get's key list is count, 7, other, label. Under PassOver, count and label are stored
        // (2). Under Refuse, Get stops at the number 7 after storing count (1). Under RefuseNames,
        // 7 is passed over and Get stops at "other", again after count only.
        const auto result = platform::Dictionary::Make();
        EXPECT_EQ(Table().Get(owner, {"count", int64_t{7}, "other", "label"}, result, c.Others),
                  c.GetAnswer);
        EXPECT_EQ(result->Count(), c.Stored);
        EXPECT_EQ(result->Lookup("count", {}), Variant(int64_t{3}));
    }
}

TEST(PL2PropertyFields, AWriteAppliesInOrderAndStopsOnlyAtAnotherNameWhenNamesAreRefused) {
    const platform::Color red = platform::Color::FromValue(0xFF0000);
    const struct {
        const char* Name;
        PL2OtherKeys Others;
        bool Answer;
        // Whether "shade", after the other keys, was applied.
        bool Shaded;
    } cases[] = {
        {"passed over", PL2OtherKeys::PassOver, true, true},
        {"refused: the answer is false, the rest still applied", PL2OtherKeys::Refuse, false, true},
        {"names refused: stops there", PL2OtherKeys::RefuseNames, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Owner owner;
        // With count 5, the number key 1, "other" and shade red: PassOver applies all and answers
        // true. Refuse answers false but still applies shade. RefuseNames applies count, passes
        // over the number key and stops at "other", so shade keeps its colour and no redraw is
        // queued.
        const auto values =
            Values({{"count", int64_t{5}}, {int64_t{1}, "number"}, {"other", 1}, {"shade", red}});
        EXPECT_EQ(Table().Set(owner, values, c.Others), c.Answer);
        EXPECT_EQ(owner.count, 5);
        EXPECT_EQ(owner.shade == red, c.Shaded);
        // Exactly one redraw when shade was written, and none for count.
        EXPECT_EQ(owner.redraws, c.Shaded ? 1 : 0);
    }
}

TEST(PL2PropertyFields, AFieldThatOnlyReadsIsPassedOverAndARedrawnFieldQueuesEachWrite) {
    Owner owner;
    // Even under Refuse, the write to the read-only label is passed over without a false answer.
    EXPECT_TRUE(Table().Set(
        owner,
        Values(
            {{"label", "changed"}, {"shade", platform::Color::FromValue(0xABCDEF)}, {"count", 4}}),
        PL2OtherKeys::Refuse));
    EXPECT_EQ(owner.shade, platform::Color::FromValue(0xABCDEF));
    EXPECT_EQ(owner.redraws, 1);
    const auto result = platform::Dictionary::Make();
    EXPECT_TRUE(Table().Get(owner, {"label"}, result, PL2OtherKeys::Refuse));
    EXPECT_EQ(result->Lookup("label", {}), Variant("fixed"));
}

TEST(PL2PropertyFields, NilDictionariesRaiseTheNilObjectExceptionOnlyWhereOneIsNeeded) {
    Owner owner;
    // A nil result throws only when a known field would be stored; "other" under PassOver stores
    // nothing, so that call returns true.
    EXPECT_THROW(Table().Get(owner, {"count"}, nullptr, PL2OtherKeys::PassOver),
                 platform::NilObjectException);
    EXPECT_TRUE(Table().Get(owner, {"other"}, nullptr, PL2OtherKeys::PassOver))
        << "nothing to store";
    EXPECT_THROW(Table().Set(owner, nullptr, PL2OtherKeys::PassOver), platform::NilObjectException);
}

TEST(PL2PropertyFields, AValueThatDoesNotConvertRaisesAndWhatCameBeforeStays) {
    Owner owner;
    // Shade receives a dictionary, which does not convert to a colour; count, written before it,
    // keeps 8 after the throw.
    const auto values =
        Values({{"count", int64_t{8}}, {"shade", Variant(platform::Dictionary::Make())}});
    EXPECT_ANY_THROW(Table().Set(owner, values, PL2OtherKeys::PassOver));
    EXPECT_EQ(owner.count, 8);
}

}  // namespace
