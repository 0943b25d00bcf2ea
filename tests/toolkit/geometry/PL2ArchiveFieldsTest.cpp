/*
 * Tests that one PL2ArchiveFields table per class drives both encoding and decoding. Base files a
 * single integer. Sample's table starts with Base's fields, then has one entry of each kind a
 * table offers, and reaches level through a getter and setter instead of a member pointer. The
 * test records an encode, checks the key order and the by-reference flags, then decodes into a
 * fresh Sample and encodes it again to compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/geometry/PL2Point.h"

namespace {

using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2ArchiveFields;

// A base with one field, and a class of its own with a field of every kind a table offers, some
// kept behind accessors.
class Base : public toolkit::PL2Coding {
public:
    int64_t count = 0;

    void encodeWithCoder(toolkit::PL2Encoder& coder) const override {
        Fields().Encode(*this, coder);
    }
    void initWithCoder(toolkit::PL2Decoder& coder) override { Fields().Decode(*this, coder); }
    std::string typeNameForCoder() const override { return "Base"; }

private:
    // The function-local static is built once, on the first call. Encode and Decode both use it,
    // so reading walks the same keys in the same order as writing.
    static const PL2ArchiveFields<Base>& Fields() {
        static const PL2ArchiveFields<Base> fields{
            PL2ArchiveFields<Base>::Integer("count", &Base::count)};
        return fields;
    }
};

class Sample : public Base {
public:
    bool flag = false;
    double ratio = 0;
    std::string label;
    platform::Color colour;
    // extras starts as a made dictionary, so the test can call Value on it directly before
    // archiving.
    platform::DictionaryRef extras = platform::Dictionary::Make();
    std::vector<int64_t> counts;
    std::vector<platform::Color> colours;
    platform::Variant link;
    std::vector<std::shared_ptr<toolkit::PL2Point>> points;
    // Kept behind accessors.
    int64_t level() const { return mLevel; }
    void level(int64_t value) { mLevel = value; }

    void encodeWithCoder(toolkit::PL2Encoder& coder) const override {
        Fields().Encode(*this, coder);
    }
    void initWithCoder(toolkit::PL2Decoder& coder) override { Fields().Decode(*this, coder); }
    std::string typeNameForCoder() const override { return "Sample"; }

private:
    static const PL2ArchiveFields<Sample>& Fields() {
        using F = PL2ArchiveFields<Sample>;
        // BaseFields<Base>() is listed first, so Base's count is written before any of Sample's
        // own fields; the expected keys begin with "encodeInteger count" for that reason.
        static const F fields{
            F::BaseFields<Base>(),
            F::Boolean("flag", &Sample::flag),
            F::Double("ratio", &Sample::ratio),
            F::String("label", &Sample::label),
            F::Color("colour", &Sample::colour),
            F::Dictionary("extras", &Sample::extras),
            F::IntegerArray("counts", &Sample::counts),
            F::ColorArray("colours", &Sample::colours),
            F::Object("link", true, &Sample::link),
            F::ObjectArray(
                "points", false, [](const Sample& s) { return s.points; },
                [](Sample& s, const platform::Variant& read) {
                    // The decoder hands the array back as one Variant, and ArrayOf<PL2Point> turns
                    // it into the typed vector that the member holds.
                    s.points = read.ArrayOf<toolkit::PL2Point>();
                }),
            F::Integer(
                "level", [](const Sample& s) { return s.level(); },
                [](Sample& s, int64_t read) { s.level(read); }),
        };
        return fields;
    }

    // mLevel is reachable only through the level() accessors, which is why its table entry takes
    // two lambdas instead of a member pointer.
    int64_t mLevel = 0;
};

TEST(PL2ArchiveFields, OneTableWritesTheBaseFirstAndReadsBackEveryKindUnderTheSameKeys) {
    Sample written;
    written.count = 7;
    written.flag = true;
    written.ratio = 0.25;
    written.label = "label";
    written.colour = platform::Color::FromValue(0x123456);
    written.extras->Value("a", 1);
    written.counts = {1, 2, 3};
    written.colours = {platform::Color::FromValue(0xFF0000)};
    const auto linked = std::make_shared<toolkit::PL2Point>(1, 2);
    written.link = platform::Variant(linked);
    written.points = {std::make_shared<toolkit::PL2Point>(3, 4)};
    written.level(9);

    // The recording encoder keeps each call as an entry named by method and key, so Keys() shows
    // the order in which the table wrote the fields.
    const auto archive = RecordingEncoder::Archive(written);
    EXPECT_EQ(archive->Keys(),
              (std::vector<std::string>{
                  "encodeInteger count", "encodeBoolean flag", "encodeDouble ratio",
                  "encodeString label", "encodeColor colour", "encodeDictionary extras",
                  "encodeIntegerArray counts", "encodeColorArray colours", "encodeObject link",
                  "encodeObjectArray points", "encodeInteger level"}));
    // Entries 8 and 9 are link and points; their ByReference flags follow the true and false
    // passed to Object and ObjectArray.
    EXPECT_TRUE(archive->Entries[8].ByReference);
    EXPECT_FALSE(archive->Entries[9].ByReference);

    const testing_support::DefaultClassRegistry registry;
    Sample read;
    RecordingDecoder::Into(*archive, read);
    // Encoding the decoded object again and comparing every line checks all eleven fields at once,
    // with no assertion per field.
    EXPECT_EQ(RecordingEncoder::Archive(read)->Lines(), archive->Lines());
    // The object is compared by pointer, so the decoded Variant must hold the very PL2Point that
    // was linked.
    EXPECT_EQ(read.link.ObjectValue(), linked) << "a link comes back as the object linked";
    EXPECT_EQ(read.level(), 9);
}

}  // namespace
