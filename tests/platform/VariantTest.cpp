/*
 * Specifies Variant, the tagged value the platform passes around. Objects, dictionaries and arrays
 * are held by shared reference, and any null reference counts as nil. Typed access raises
 * IllegalCastException for the wrong class and TypeMismatchException for the wrong kind. Compare
 * gives a total three-way order across kinds, Hash agrees with equality, and ToText exists only
 * for plain values. FromAny unwraps a std::any and FourCharCode packs four characters big-endian.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/Variant.h"

namespace {

using platform::Color;
using platform::Variant;

// Two unrelated Object subclasses, so a cast to the wrong one can be told from a cast to the right
// one.
class Thing : public platform::Object {};
class OtherThing : public platform::Object {};

// An interface that objects implement beside the root.
class Named {
public:
    // The virtual destructor makes Named polymorphic. NamedThing derives from Named beside Object,
    // and a Variant built from a Named pointer is expected to reach the same object through its
    // Object root.
    virtual ~Named() = default;
};
class NamedThing : public platform::Object, public Named {};

TEST(Variant, HoldsObjectsDictionariesAndArraysByReferenceAndNullReferencesAsNil) {
    auto thing = std::make_shared<Thing>();
    const Variant object(thing);
    EXPECT_TRUE(object.IsObject());
    EXPECT_EQ(object.ObjectValue(), thing);
    EXPECT_EQ(object.ObjectAs<Thing>(), thing);
    // Asking for another Object class raises IllegalCastException, while asking for another kind
    // of value altogether raises TypeMismatchException.
    EXPECT_THROW(object.ObjectAs<OtherThing>(), platform::IllegalCastException);
    EXPECT_THROW(object.StringValue(), platform::TypeMismatchException);

    auto named = std::make_shared<NamedThing>();
    const std::shared_ptr<Named> seenAsInterface = named;
    EXPECT_EQ(Variant(seenAsInterface).ObjectValue().get(), named.get())
        << "an object given through an interface is held by its root";

    auto dictionary = platform::Dictionary::Make();
    const Variant shared(dictionary);
    // The entry is added after the Variant was made and is still seen through it, so the Variant
    // holds the same dictionary and not a copy.
    dictionary->Value("added", 1);
    EXPECT_EQ(shared.DictionaryValue()->Count(), 1) << "the variant shares the dictionary";

    // Null pointers of each reference kind and the default Variant are all nil, and the reference
    // accessors return null for them instead of throwing.
    for (const Variant& nil :
         {Variant(std::shared_ptr<Thing>()), Variant(platform::DictionaryRef()),
          Variant(platform::VariantArrayRef()), Variant()}) {
        EXPECT_TRUE(nil.IsNil());
        EXPECT_EQ(nil.ObjectValue(), nullptr);
        EXPECT_EQ(nil.DictionaryValue(), nullptr);
        EXPECT_EQ(nil.ObjectAs<Thing>(), nullptr);
    }
}

TEST(Variant, ConvertsAnArrayToATypedArrayOrRaisesForAnElementOfAnotherClass) {
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    const Variant things(std::make_shared<platform::VariantArray>(
        platform::VariantArray{Variant(a), Variant(), Variant(b)}));
    // ArrayOf casts element by element and keeps positions, so a nil element becomes nullptr in
    // its slot. A nil Variant gives an empty vector.
    EXPECT_EQ(things.ArrayOf<Thing>(), (std::vector<std::shared_ptr<Thing>>{a, nullptr, b}));
    EXPECT_TRUE(Variant().ArrayOf<Thing>().empty());

    const Variant mixed(std::make_shared<platform::VariantArray>(
        platform::VariantArray{Variant(a), Variant(std::make_shared<OtherThing>())}));
    // One element of another class fails the whole conversion, and a Variant that is not an array
    // at all raises the other exception.
    EXPECT_THROW(mixed.ArrayOf<Thing>(), platform::IllegalCastException);
    EXPECT_THROW(Variant("text").ArrayOf<Thing>(), platform::TypeMismatchException);
}

TEST(Variant, CompareIsThreeWayWithTheSameObjectEqualAndNilNeverEqualToAnObject) {
    auto thing = std::make_shared<Thing>();
    auto other = std::make_shared<Thing>();
    struct Case {
        Variant a;
        Variant b;
        int expected;
    };
    // Each case is checked in both orders and must negate. Integers and doubles compare by value,
    // so 1 equals 1.0. int64 max is below 9223372036854775807.0 because that double rounds up to
    // 2^63. "B" sorts before "a" because 'B' is 66 and 'a' is 97, so the compare is
    // case-sensitive. false sorts before true, and nil sorts before any object.
    for (const Case& c : {
             Case{Variant(), Variant(), 0},
             Case{int64_t{1}, 1.0, 0},
             Case{int64_t{2}, 1.5, 1},
             Case{-0.5, int64_t{0}, -1},
             Case{std::numeric_limits<int64_t>::max(), 9223372036854775807.0, -1},
             Case{"abc", "abd", -1},
             Case{"B", "a", -1},
             Case{"same", "same", 0},
             Case{false, true, -1},
             Case{Color::RGB(1, 2, 3), Color::RGB(1, 2, 3), 0},
             Case{Variant(thing), Variant(thing), 0},
             Case{Variant(), Variant(thing), -1},
             Case{Variant(thing), Variant(), 1},
         }) {
        EXPECT_EQ(Variant::Compare(c.a, c.b), c.expected) << c.a.ToText();
        EXPECT_EQ(Variant::Compare(c.b, c.a), -c.expected) << c.a.ToText();
    }
    // Two distinct objects must be unequal in a consistent direction, whichever sign that is.
    const int between = Variant::Compare(Variant(thing), Variant(other));
    EXPECT_NE(between, 0) << "two objects are two objects";
    EXPECT_EQ(Variant::Compare(Variant(other), Variant(thing)), -between);
    // NaN equals NaN here, unlike IEEE comparison, so sorting with Compare keeps a total order.
    EXPECT_EQ(Variant::Compare(std::nan(""), std::nan("")), 0) << "the order stays total";
}

TEST(Variant, EqualValuesHashAlikeAndAnObjectKeepsItsHash) {
    auto thing = std::make_shared<Thing>();
    // Hash must agree with Compare, so 7 and 7.0 hash alike, and so do a C string and a
    // std::string with the same text.
    EXPECT_EQ(Variant(int64_t{7}).Hash(), Variant(7.0).Hash());
    EXPECT_EQ(Variant(thing).Hash(), Variant(thing).Hash());
    EXPECT_EQ(Variant("key").Hash(), Variant(std::string("key")).Hash());

    std::unordered_set<size_t> hashes;
    // Keeping all hundred objects alive stops a freed object's memory being reused by the next,
    // which could otherwise repeat a hash.
    std::vector<std::shared_ptr<Thing>> alive;
    for (int i = 0; i < 100; ++i) {
        alive.push_back(std::make_shared<Thing>());
        hashes.insert(Variant(alive.back()).Hash());
    }
    EXPECT_EQ(hashes.size(), 100u) << "living objects do not share hashes";
}

TEST(Variant, TextFormsExistForPlainValuesOnly) {
    struct Case {
        Variant value;
        std::string text;
    };
    // Booleans are written "True" and "False", nil as the empty string, and a colour in the same
    // "&h" form that ColorToText writes.
    for (const Case& c : {
             Case{Variant(), ""},
             Case{true, "True"},
             Case{false, "False"},
             Case{int64_t{-42}, "-42"},
             Case{2.5, "2.5"},
             Case{"text", "text"},
             Case{Color::RGB(255, 128, 0), "&h00FF8000"},
         }) {
        EXPECT_EQ(c.value.ToText(), c.text);
    }
    EXPECT_THROW(Variant(std::make_shared<Thing>()).ToText(), platform::TypeMismatchException);
    EXPECT_THROW(Variant(platform::Dictionary::Make()).ToText(), platform::TypeMismatchException);
    EXPECT_THROW(Variant(std::make_shared<platform::VariantArray>()).ToText(),
                 platform::TypeMismatchException);
}

TEST(Variant, TakesTheValueOfAnAnyOfAKindItHolds) {
    const std::shared_ptr<platform::Object> thing = std::make_shared<Thing>();
    // An empty any gives nil and a Variant inside is taken as it is. An int is widened to int64, a
    // std::string becomes text and an Object pointer stays the same object. Any other type, such
    // as a vector, raises IllegalCastException.
    EXPECT_TRUE(Variant::FromAny(std::any()).IsNil());
    EXPECT_EQ(Variant::FromAny(std::any(Variant("held"))), Variant("held"));
    EXPECT_EQ(Variant::FromAny(std::any(7)), Variant(int64_t{7}));
    EXPECT_EQ(Variant::FromAny(std::any(std::string("row"))), Variant("row"));
    EXPECT_EQ(Variant::FromAny(std::any(thing)).ObjectValue(), thing);
    EXPECT_THROW(Variant::FromAny(std::any(std::vector<int>{1})), platform::IllegalCastException);
}

TEST(FourCharCode, IsTheBigEndianNumberOfItsFourCharacters) {
    // The first character is the most significant byte: 'g' is 0x67, the top byte of the result.
    // The all-0xFF case checks that characters above 0x7F are not sign-extended into a negative
    // value.
    static_assert(platform::FourCharCode("getp") == 0x67657470);
    static_assert(platform::FourCharCode("actn") == 0x6163746E);
    static_assert(platform::FourCharCode("app ") == 0x61707020);
    static_assert(platform::FourCharCode("Qlry") == 0x516C7279);
    static_assert(platform::FourCharCode("\xff\xff\xff\xff") == 0xFFFFFFFF, "never negative");
}

}  // namespace
