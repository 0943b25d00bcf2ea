/*
 * Tests RPreferenceData, an HTMLTag whose tag name is RPReferenceData0100 and which holds a key,
 * an optional type and a value attribute. Typed setters write the value as text, adding a type for
 * strings, numbers and dates, and mark the record changed. Getters convert whatever the value text
 * holds. Records written with GetStream are read back by construction from that text, which leaves
 * the changed flag clear, and a nested record is stored as the escaped stream of the inner one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/values/Date.h"
#include "prefs/RPreferenceData.h"

using platform::Color;
using prefs::RPreferenceData;

namespace {

// A record as the store makes it: the key set first.
std::unique_ptr<RPreferenceData> Keyed(const std::string& key) {
    auto record = std::make_unique<RPreferenceData>();
    // Setting the key first makes it the first attribute of the stream.
    record->SetKey(key);
    return record;
}

std::string Names(const RPreferenceData& record) {
    std::string names;
    for (int i = 0; i < record.AttributeCount(); ++i) {
        // Names are joined with "," so attribute order can be compared.
        names += (i > 0 ? "," : "") + record.GetAttribute(i);
    }
    return names;
}

}  // namespace

TEST(PreferenceRecord, ValueForms) {
    auto nested = Keyed("inner");
    nested->SetString("x");
    struct Case {
        std::string what;
        std::function<void(RPreferenceData&)> set;
        std::string stream;
    };
    for (
        const Case& c : {
            // In these cases Booleans and colours write no type. A colour is written as three
            // characters whose codes are red, green and blue, so 65, 66 and 67 give "ABC" and the
            // alpha of 200 is lost. A date is written as a count of seconds.
            Case{
                "text", [](auto& r) { r.SetString("Times \"New\" <Roman>"); },
                R"(<RPReferenceData0100 key="k" type="String" value="Times %34New%34 %60Roman%62">)"},
            Case{"number", [](auto& r) { r.SetNumber(14); },
                 R"(<RPReferenceData0100 key="k" type="Number" value="14">)"},
            Case{"negative number", [](auto& r) { r.SetNumber(-3); },
                 R"(<RPReferenceData0100 key="k" type="Number" value="-3">)"},
            Case{"date", [](auto& r) { r.SetDate(platform::Date(3'800'000'000.0)); },
                 R"(<RPReferenceData0100 key="k" type="Date" value="3800000000">)"},
            Case{"true", [](auto& r) { r.SetBoolean(true); },
                 R"(<RPReferenceData0100 key="k" value="true">)"},
            Case{"false", [](auto& r) { r.SetBoolean(false); },
                 R"(<RPReferenceData0100 key="k" value="false">)"},
            Case{"colour", [](auto& r) { r.SetColor(Color::RGB(65, 66, 67, 200)); },
                 R"(<RPReferenceData0100 key="k" value="ABC">)"},
            Case{
                "record", [&](auto& r) { r.SetObject(*nested); },
                R"(<RPReferenceData0100 key="k" value="%60RPReferenceData0100 key=%34inner%34 type=%34String%34 value=%34x%34%62">)"},
        }) {
        auto record = Keyed("k");
        c.set(*record);
        EXPECT_EQ(record->GetStream(), c.stream) << c.what;
        EXPECT_TRUE(record->isChanged()) << c.what;
    }
}

TEST(PreferenceRecord, GettersReadWhateverTheValueHolds) {
    auto record = Keyed("k");
    record->SetNumber(42);
    // A number reads back as the string "42".
    EXPECT_EQ(record->GetString(), "42");
    EXPECT_EQ(record->GetType(), "Number");
    record->SetString("12.9pt");
    // GetNumber reads the leading number of "12.9pt", and GetDate takes that same number as total
    // seconds.
    EXPECT_EQ(record->GetNumber(), 12.9);
    EXPECT_EQ(record->GetDate().TotalSeconds(), 12.9);
    record->SetDate(platform::Date::FromFields(2026, 3, 1));
    EXPECT_EQ(record->GetDate(), platform::Date::FromFields(2026, 3, 1));
    // A record built without a key has an empty key and type.
    EXPECT_EQ(RPreferenceData().GetKey(), "");
    EXPECT_EQ(RPreferenceData().GetType(), "");
}

TEST(PreferenceRecord, Boolean) {
    struct Case {
        std::string value;
        bool expected;
    };
    for (const Case& c :
         {Case{"true", true}, Case{"1", true}, Case{"false", false}, Case{"0", false},
          Case{"yes", false}, Case{"", false}, Case{"TRUE", false}}) {
        auto record = Keyed("k");
        record->SetString(c.value);
        EXPECT_EQ(record->GetBoolean(), c.expected) << c.value;
    }
}

TEST(PreferenceRecord, BooleanAfterTextKeepsTheTypeAndAttributeOrderFollowsFirstSetting) {
    auto text = Keyed("k");
    text->SetString("x");
    text->SetBoolean(true);
    // SetBoolean after SetString keeps the "String" type and stores the text "true".
    EXPECT_EQ(text->GetType(), "String");
    EXPECT_EQ(text->GetString(), "true");

    auto flag = Keyed("k");
    flag->SetBoolean(true);
    flag->SetString("x");
    // Order follows the first setting: value, set by SetBoolean, comes before type, which
    // SetString added.
    EXPECT_EQ(Names(*flag), "key,value,type");
}

TEST(PreferenceRecord, Colour) {
    struct Case {
        std::string value;
        Color expected;
    };
    for (const Case& c : {
             // Characters past the third are ignored and missing ones give 0. UTF-8 sequences
             // become code points whose low byte is used.
             Case{"", Color::RGB(0, 0, 0)}, Case{"ABC", Color::RGB(65, 66, 67)},
             Case{"ABCD", Color::RGB(65, 66, 67)}, Case{"A", Color::RGB(65, 0, 0)},
             Case{"AB", Color::RGB(65, 66, 0)},
             Case{"\xC3\xA9\xC3\xBF"
                  "A",
                  Color::RGB(0xE9, 0xFF, 65)},
             Case{"\xFF\x80", Color::RGB(0xFF, 0x80, 0)},   // not UTF-8: byte by byte
             Case{"\xE2\x82\xAC", Color::RGB(0xAC, 0, 0)},  // U+20AC: its low byte
         }) {
        auto record = Keyed("k");
        record->SetString(c.value);
        EXPECT_EQ(record->GetColor(), c.expected) << c.value;
    }
    for (const Color colour : {Color::RGB(0, 0, 0), Color::RGB(200, 13, 255),
                               Color::RGB(34, 60, 62), Color::RGB(1, 2, 3, 128)}) {
        auto record = Keyed("k");
        record->SetColor(colour);
        const RPreferenceData read(record->GetStream());
        // The expected colour is built from red, green and blue alone, since the alpha of 128 does
        // not survive being written and read.
        EXPECT_EQ(read.GetColor(), Color::RGB(colour.Red, colour.Green, colour.Blue))
            << int(colour.Red) << "," << int(colour.Green) << "," << int(colour.Blue);
    }
}

TEST(PreferenceRecord, NestedRecord) {
    auto inner = Keyed("inner");
    inner->SetNumber(7);
    auto outer = Keyed("outer");
    outer->SetObject(*inner);
    const RPreferenceData read(outer->GetStream());
    // GetObject parses the value back into a record with the inner tag name, key and number. Being
    // freshly parsed, that record is not marked changed.
    const auto object = read.GetObject();
    EXPECT_EQ(object->GetTagName(), "RPReferenceData0100");
    EXPECT_EQ(object->GetKey(), "inner");
    EXPECT_EQ(object->GetNumber(), 7);
    EXPECT_FALSE(object->isChanged());
}

TEST(PreferenceRecord, ChangedFlag) {
    RPreferenceData record;
    EXPECT_EQ(record.GetTagName(), "RPReferenceData0100");
    EXPECT_FALSE(record.isChanged());
    record.SetKey("k");
    // Setting the key does not mark the record changed.
    EXPECT_FALSE(record.isChanged());
    // A Boolean is a setting like any other: a store must not drop it as unchanged.
    record.SetBoolean(true);
    EXPECT_TRUE(record.isChanged());
    record.SetChanged(false);
    record.SetType("Other");
    // SetType marks the record changed again after a manual reset.
    EXPECT_TRUE(record.isChanged());
}

TEST(PreferenceRecord, ReadFromText) {
    const RPreferenceData record(R"(<RPReferenceData0100 key="browseall" value="true">)");
    EXPECT_EQ(record.GetKey(), "browseall");
    EXPECT_EQ(record.GetType(), "");
    EXPECT_TRUE(record.GetBoolean());
    EXPECT_FALSE(record.isChanged());

    // With a foreign tag name and single quotes, an unchanged record is written back verbatim.
    const RPreferenceData other(R"(<Other key="k" extra='a"b' value="v">)");
    EXPECT_EQ(other.GetTagName(), "Other");
    EXPECT_EQ(other.GetStream(), R"(<Other key="k" extra='a"b' value="v">)");
}

TEST(PreferenceRecord, WrittenAndReadBackTheSame) {
    auto record = Keyed("odd <key> \"quoted\"");
    record->SetString("a\r\nb 'c' \"d\" <e> % é \t");
    // Quotes, <, >, CR LF, tabs, % and é in both key and value survive writing and reading, and
    // the attribute order is unchanged.
    const RPreferenceData read(record->GetStream());
    EXPECT_EQ(read.GetTagName(), record->GetTagName());
    EXPECT_EQ(Names(read), Names(*record));
    EXPECT_EQ(read.GetStream(), record->GetStream());
    EXPECT_EQ(read.GetKey(), "odd <key> \"quoted\"");
    EXPECT_EQ(read.GetString(), "a\r\nb 'c' \"d\" <e> % é \t");
}

TEST(PreferenceRecord, ParseEventFollowsTheAttributes) {
    class Watched : public RPreferenceData {
    public:
        // The base class is default-constructed first, then the text is parsed, so the override
        // takes part.
        explicit Watched(const std::string& text) : RPreferenceData() { ParseDocument(text); }
        std::string keyAtParse = "none";

    protected:
        void Parse() override { keyAtParse = GetKey(); }
    };
    const Watched record(R"(<RPReferenceData0100 key="k" value="1">)");
    // Parse runs after the attributes are read, since GetKey already returns "k" there, and "none"
    // being replaced shows the hook fired.
    EXPECT_EQ(record.keyAtParse, "k");
}
