/*
 * Tests for platform::Dictionary: the order keys keep, how keys compare, its sharing as a
 * reference, copying, and static helpers that take a nil dictionary. Each test fills a dictionary
 * through Value(key, value) and checks it through Keys, Values, Count, lookups and iteration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/values/Dictionary.h"

namespace {

using platform::Dictionary;
using platform::Variant;

// An empty Object subclass, so that distinct instances can serve as keys and values compared by
// identity.
class Thing : public platform::Object {};

std::vector<Variant> Keys(const Dictionary& d) {
    return d.Keys();
}

TEST(Dictionary, KeysKeepTheOrderInWhichTheyWereFirstStored) {
    Dictionary d;
    d.Value("zebra", 1);
    d.Value(int64_t{5}, 2);
    d.Value("apple", 3);
    // Storing an existing key again replaces its value but keeps its place, so "zebra" stays first
    // and holds 4.
    d.Value("zebra", 4);
    EXPECT_EQ(Keys(d), (std::vector<Variant>{"zebra", int64_t{5}, "apple"}));
    EXPECT_EQ(d.Values(), (std::vector<Variant>{int64_t{4}, int64_t{2}, int64_t{3}}));

    EXPECT_TRUE(d.Remove(int64_t{5}));
    EXPECT_FALSE(d.Remove(int64_t{5}));
    d.Value(int64_t{5}, 6);
    EXPECT_EQ(Keys(d), (std::vector<Variant>{"zebra", "apple", int64_t{5}}))
        << "a key stored again after its removal goes last";

    std::vector<Variant> walked;
    // Iteration yields keys in the same order that Keys returns them.
    for (const auto& [key, value] : d) {
        walked.push_back(key);
    }
    EXPECT_EQ(walked, Keys(d));
}

TEST(Dictionary, KeysMatchExactlyAndObjectsByIdentity) {
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    Dictionary d;
    d.Value(Variant(a), "a");
    d.Value(Variant(b), "b");
    d.Value("Name", "upper");
    d.Value("name", "lower");
    d.Value(int64_t{1}, "one");
    // 1.0 falls on the key of int64 1 and replaces "one", leaving five keys: a, b, Name, name and
    // 1.
    d.Value(1.0, "one again");

    EXPECT_EQ(d.Count(), 5) << "1 and 1.0 are one key; the names differ in case";
    EXPECT_EQ(d.Value(Variant(a)), Variant("a"));
    EXPECT_EQ(d.Value(Variant(b)), Variant("b"));
    EXPECT_EQ(d.Value("name"), Variant("lower"));
    EXPECT_EQ(d.Value(int64_t{1}), Variant("one again"));
    // A missing key throws from Value, while Lookup returns the given default instead.
    EXPECT_THROW(d.Value("NAME"), platform::KeyNotFoundException);
    EXPECT_EQ(d.Lookup("NAME", "none"), Variant("none"));
    EXPECT_TRUE(d.HasKey(Variant()) == false);
}

TEST(Dictionary, IsASharedReference) {
    auto d = Dictionary::Make();
    // holder copies the pointer, so changes through d are visible through it.
    const auto holder = d;
    d->Value("k", 1);
    EXPECT_EQ(holder->Count(), 1);
    d->Clear();
    EXPECT_EQ(holder->Count(), 0);
}

TEST(Dictionary, CopyIsANewDictionaryWhoseValuesAreTheSameObjects) {
    auto thing = std::make_shared<Thing>();
    auto source = Dictionary::Make();
    source->Value("b", Variant(thing));
    source->Value("a", 2);

    // Copy gives a distinct dictionary with the same keys in order; a stored object is the same
    // instance in both, and later stores into the copy leave the source unchanged.
    const auto copy = Dictionary::Copy(source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Keys(), source->Keys());
    EXPECT_EQ(copy->Value("b").ObjectValue(), thing);
    copy->Value("c", 3);
    EXPECT_FALSE(source->HasKey("c"));
    EXPECT_THROW(Dictionary::Copy(nullptr), platform::NilObjectException);
}

TEST(Dictionary, FindValueAndKeysExistTolerateANilDictionaryAsTheirUsersExpect) {
    auto d = Dictionary::Make();
    d->Value("x", Variant());
    EXPECT_TRUE(Dictionary::FindValue(d, "x", "default").IsNil()) << "a nil value is a value";
    EXPECT_EQ(Dictionary::FindValue(d, "y", "default"), Variant("default"));
    EXPECT_EQ(Dictionary::FindValue(nullptr, "x", "default"), Variant("default"));

    EXPECT_TRUE(Dictionary::keysExist(d, {"x"}));
    EXPECT_FALSE(Dictionary::keysExist(d, {"x", "y"}));
    // With a nil dictionary, keysExist holds for an empty key list but throws once any key is
    // asked for.
    EXPECT_TRUE(Dictionary::keysExist(nullptr, {}));
    EXPECT_THROW(Dictionary::keysExist(nullptr, {"x"}), platform::NilObjectException);
}

}  // namespace
