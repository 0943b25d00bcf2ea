/*
 * Checks PL2Color: its ready-made colours, the conversion of its four float channels to and from
 * platform::Color bytes, what happens to channels outside 0 to 1 or that are not a number, and its
 * archive as text through a recording encoder and decoder. It also checks that PL2Color has no
 * coding factory and that PL2Font::fontWithName takes its style flags in the order bold,
 * underline, italic. Channels are compared as float vectors built by Of.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"
#include "support/CodingArchive.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Font.h"
#include "toolkit/geometry/PL2CodingFactory.h"

namespace {

using platform::Color;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2Color;

using Channels = std::vector<float>;

// The order red, green, blue, alpha matches every expected Channels list.
Channels Of(const PL2Color& c) {
    return {c.red, c.green, c.blue, c.alpha};
}

TEST(PL2Color, TheReadyMadeColoursAreNewObjectsEveryTime) {
    EXPECT_EQ(Of(*PL2Color::blackColor()), (Channels{0, 0, 0, 1}));
    EXPECT_EQ(Of(*PL2Color::clearColor()), (Channels{0, 0, 0, 0}));
    EXPECT_EQ(Of(*PL2Color::whiteColor()), (Channels{1, 1, 1, 1}));
    // Comparing the pointers shows that two calls give two separate objects.
    EXPECT_NE(PL2Color::whiteColor(), PL2Color::whiteColor());
    EXPECT_EQ(Of(*std::dynamic_pointer_cast<PL2Color>(PL2Color::createInstance())),
              (Channels{0, 0, 0, 0}));
}

TEST(PL2Color, EveryByteOfEveryChannelComesBackUnchanged) {
    // 256 bytes times five colours gives 1280 round trips; ASSERT stops at the first failure
    // instead of reporting every later one.
    for (int byte = 0; byte <= 255; ++byte) {
        const auto b = static_cast<uint8_t>(byte);
        for (const Color c : {Color::RGB(b, 0, 0), Color::RGB(0, b, 0), Color::RGB(0, 0, b),
                              Color::RGB(0, 0, 0, b), Color::RGB(b, b, b, b)}) {
            ASSERT_EQ(PL2Color::colorWithColor(c)->colorValue(), c) << "byte " << byte;
        }
    }
}

TEST(PL2Color, WithAlphaMakesANewColourAndTakesAnyValue) {
    const auto white = PL2Color::whiteColor();
    const auto half = white->withAlpha(0.5F);
    EXPECT_EQ(Of(*half), (Channels{1, 1, 1, 0.5F}));
    EXPECT_EQ(white->alpha, 1.0F);
    EXPECT_EQ(half->colorValue(), Color::RGB(255, 255, 255, 128)) << "127.5 rounds up";
    const auto beyond = white->withAlpha(2);
    EXPECT_EQ(beyond->alpha, 2.0F);
    // An alpha of 2 is held at 1, fully opaque, which platform::Color stores as the alpha byte 0.
    EXPECT_EQ(beyond->colorValue().Alpha, 0) << "held within the byte";
}

TEST(PL2Color, AChannelBeyondTheRangeIsHeldWithinItAndOneThatIsNoNumberCountsAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float channel;
        uint8_t byte;       // of red, green or blue
        uint8_t alphaByte;  // of alpha: 0 opaque
    };
    // NaN reads as 0, and the infinities as 0 or 1. For alpha the byte is inverted, so a channel
    // of 0 gives 255 and one of 1 gives 0, while 0.5 in the other channels gives 128.
    for (const Case& c : {Case{nan, 0, 255}, Case{inf, 255, 0}, Case{-inf, 0, 255},
                          Case{1.5F, 255, 0}, Case{-0.5F, 0, 255}}) {
        EXPECT_EQ(PL2Color(c.channel, 0.5F, 0.5F, 1).colorValue(), Color::RGB(c.byte, 128, 128))
            << c.channel;
        EXPECT_EQ(PL2Color(0.5F, c.channel, 0.5F, 1).colorValue(), Color::RGB(128, c.byte, 128))
            << c.channel;
        EXPECT_EQ(PL2Color(0.5F, 0.5F, c.channel, 1).colorValue(), Color::RGB(128, 128, c.byte))
            << c.channel;
        EXPECT_EQ(PL2Color(0.5F, 0.5F, 0.5F, c.channel).colorValue(),
                  Color::RGB(128, 128, 128, c.alphaByte))
            << c.channel;
    }
}

TEST(PL2Color, ArchivesEachChannelAsTextOfThreeDecimals) {
    const auto archive = RecordingEncoder::Archive(*PL2Color::whiteColor());
    // The four channels are written in the order alpha, blue, green, red, so the last entry is
    // red.
    EXPECT_EQ(archive->Lines(),
              (std::vector<std::string>{
                  "PL2Color", "  encodeString alpha = \"1.0\"", "  encodeString blue = \"1.0\"",
                  "  encodeString green = \"1.0\"", "  encodeString red = \"1.0\""}));
    struct Case {
        uint8_t red;
        const char* text;
        uint8_t back;
    };
    // 7 / 255 is 0.02745, written "0.027"; read back, 0.027 * 255 = 6.885 rounds to 7. 128 / 255
    // is 0.50196, written "0.502", which gives 128.01 and so 128.
    for (const Case& c :
         {Case{7, "0.027", 7}, Case{128, "0.502", 128}, Case{255, "1.0", 255}, Case{0, "0.0", 0}}) {
        const auto written =
            RecordingEncoder::Archive(*PL2Color::colorWithColor(Color::RGB(c.red, 0, 0)));
        EXPECT_EQ(written->Entries.back().Value, platform::Variant(c.text));
        PL2Color read;
        RecordingDecoder::Into(*written, read);
        EXPECT_EQ(read.colorValue().Red, c.back) << c.text;
        EXPECT_EQ(RecordingEncoder::Archive(read)->Lines(), written->Lines());
    }

    testing_support::CodingArchive garbled = *archive;
    garbled.Entries.back().Value = "abc";
    // Starting every channel at 0.5 shows that the decode replaced each one: green, blue and alpha
    // take the white archive's 1.
    PL2Color read(0.5F, 0.5F, 0.5F, 0.5F);
    RecordingDecoder::Into(garbled, read);
    EXPECT_EQ(Of(read), (Channels{0, 1, 1, 1})) << "a red that is no number reads as 0";
}

TEST(PL2Color, IsNotFiledInTheClassRegistry) {
    // With the test's default class registry in place, looking up "PL2Color" must still find no
    // factory.
    const testing_support::DefaultClassRegistry registry;
    EXPECT_FALSE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2Color"));
}

TEST(PL2Font, FontWithNameTakesItsStylesInTheOrderBoldUnderlineItalic) {
    // The flags true, false, true give bold and italic but not underline, so the fourth argument
    // is underline and the fifth italic.
    const auto boldItalic = toolkit::PL2Font::fontWithName("System", 12, true, false, true);
    EXPECT_EQ(boldItalic->fontName, "System");
    EXPECT_EQ(boldItalic->size, 12);
    EXPECT_TRUE(boldItalic->bold);
    EXPECT_TRUE(boldItalic->italic);
    EXPECT_FALSE(boldItalic->underline);
    const auto underlined = toolkit::PL2Font::fontWithName("Times", 9, false, true, false);
    EXPECT_FALSE(underlined->bold);
    EXPECT_FALSE(underlined->italic);
    EXPECT_TRUE(underlined->underline);
    const toolkit::PL2Font plain;
    EXPECT_EQ(plain.fontName, "");
    EXPECT_EQ(plain.size, 0);
    EXPECT_FALSE(plain.bold || plain.italic || plain.underline);
}

}  // namespace
