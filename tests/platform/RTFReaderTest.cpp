/*
 * Checks RTFReader::Read by comparing quillory_test::Describe of the result with an expected
 * string. In that string each run is [font size flags] followed by its text. Size is in points
 * (\fs24 gives 12), a non-black colour shows as #rrggbb, and b, i and u mark bold, italic and
 * underline. After | come the paragraphs' alignment codes, comma-separated. Further tests check
 * that huge parameters saturate and that very deep nesting reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "StyledTextDescription.h"
#include "platform/formats/RTFReader.h"

using platform::RTFReader;
using quillory_test::Describe;

namespace {

TEST(RTFReaderTest, ReadsEachCase) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string expected;
    };
    // Input without {\rtf reads as empty text with no paragraphs, which Describe shows as "|". A
    // colour number missing from the table gives black, while a missing or empty font entry keeps
    // the current font. Colour components outside 0 to 255 are clamped: \red300\blue-5 reads as
    // #ff0000.
    const Case cases[] = {
        {"plain text", "{\\rtf1 Hello}", "[System 0]Hello|0"},
        {"no leading {\\rtf", "Hello", "|"},
        {"a shorter prefix", "{\\rt", "|"},
        {"what our writer writes",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil System;}}{\\colortbl\\red0\\green0"
         "\\blue0;\\red255\\green0\\blue0;}\\uc0 \\f0\\fs24 Hello\\b\\cf1 World}",
         "[System 12]Hello[System 12 #ff0000 b]World|0"},
        {"hexadecimal and unicode characters", "{\\rtf1 \\'e9\\u-3 \\u233 !}",
         "[System 0]\xC3\xA9\xEF\xBF\xBD\xC3\xA9!|0"},
        {"destinations and unknown groups skipped",
         "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}a{\\b bold}{\\foo gone}}",
         "[System 0]a[System 0 b]bold|0"},
        {"the delimiter after a parameter is consumed", "{\\rtf1\\fs24xy}", "[System 12]y|0"},
        {"unknown control words inside text", "{\\rtf1 a\\foo b\\~c}", "[System 0]abc|0"},
        {"a group keeps its formatting to itself", "{\\rtf1 a{\\i b}c}",
         "[System 0]a[System 0 i]b[System 0]c|0"},
        {"flags on and off", "{\\rtf1\\b\\i\\ul a\\b0 b\\ulnone c\\i0\\ul1 d}",
         "[System 0 b i u]a[System 0 i u]b[System 0 i]c[System 0 u]d|0"},
        {"no colour table keeps black", "{\\rtf1\\cf1 a}", "[System 0]a|0"},
        {"colour table entries, empty and missing",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red300\\blue-5;}\\cf1 a\\cf0 b\\cf2 c"
         "\\cf9 d}",
         "[System 0 #ff0000]a[System 0]b[System 0 #ff0000]c[System 0]d|0"},
        {"font table entries, missing and empty",
         "{\\rtf1{\\fonttbl{\\f0\\fnil Times;}{\\f1{\\*\\panose 00}Courier New;}{\\f2 ;}}"
         "\\f1 a\\f0 b\\f5 c\\f2 d}",
         "[Courier New 0]a[Times 0]bcd|0"},
        {"an escaped font name", "{\\rtf1{\\fonttbl{\\f0\\fnil A\\{B\\}\\\\;}}\\f0 x}",
         "[A{B}\\ 0]x|0"},
        {"a UTF-8 font name",
         "{\\rtf1{\\fonttbl{\\f0\\fnil \xC3\x9C"
         "ber;}}\\f0 x}",
         "[\xC3\x9C"
         "ber 0]x|0"},
        {"a Windows-1252 font name",
         "{\\rtf1{\\fonttbl{\\f0\\fnil \xC9"
         "cole;}}\\f0 x}",
         "[\xC3\x89"
         "cole 0]x|0"},
        {"a leading paragraph end is kept", "{\\rtf1\\f0 \\par ab}", "[System 0]\nab|0,0"},
        {"a backslash before a line break is a paragraph end", "{\\rtf1 a\\\r\nb\\\nc}",
         "[System 0]a\nb\nc|0,0,0"},
        {"raw line breaks are ignored", "{\\rtf1 a\r\nb\rc\n}", "[System 0]abc|0"},
        {"alignment applies from the first centred paragraph on",
         "{\\rtf1\\ql one\\par \\qc two\\par \\ql three\\par \\qr four\\par\\pard five}",
         "[System 0]one\ntwo\nthree\nfour\nfive|0,2,1,3,1"},
        {"a paragraph takes the alignment read before its first run ends",
         "{\\rtf1\\qc ab\\qr\\b cd}", "[System 0]ab[System 0 b]cd|3"},
        {"surrogate halves are paired", "{\\rtf1 \\u-10179\\u-8704 !}",
         "[System 0]\xF0\x9F\x98\x80!|0"},
        {"lone surrogate halves", "{\\rtf1 \\u-10179 a\\u-8704 b\\u-10179\\u-10179\\u-8704 c}",
         "[System 0]\xEF\xBF\xBD"
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xF0\x9F\x98\x80"
         "c|0"},
        {"a high half at the end", "{\\rtf1 a\\u55357}", "[System 0]a\xEF\xBF\xBD|0"},
        {"a high half before a paragraph end", "{\\rtf1 a\\u-10179\\par b}",
         "[System 0]a\xEF\xBF\xBD\nb|0,0"},
        {"units outside 16 bits", "{\\rtf1 \\u70000 \\u-40000 \\u65 }",
         "[System 0]\xEF\xBF\xBD\xEF\xBF\xBD"
         "A|0"},
        {"binary data is passed over, braces too", "{\\rtf1 a\\bin3 }}}b}", "[System 0]ab|0"},
        {"binary data longer than the input", "{\\rtf1 a\\bin99999999 xyz}", "[System 0]a|0"},
        {"raw bytes without a character set", "{\\rtf1 a\x80}", "[System 0]a\xEF\xBF\xBD|0"},
        {"raw bytes in Windows-1252", "{\\rtf1\\ansi \x80\xE9\\'80}",
         "[System 0]\xE2\x82\xAC\xC3\xA9\xC2\x80|0"},
        {"raw bytes in Mac Roman", "{\\rtf1\\mac \x8E\xA5}", "[System 0]\xC3\xA9\xE2\x80\xA2|0"},
        {"a character set belongs to its group", "{\\rtf1{\\ansi \xE9}\xE9}",
         "[System 0]\xC3\xA9\xEF\xBF\xBD|0"},
        {"the upr group shows its first part", "{\\rtf1{\\upr{a}{\\*\\ud{b}}}}", "[System 0]a|0"},
        {"a } that closes no group ends the reading", "{\\rtf1 a}b}c", "[System 0]a|0"},
        {"text after the last group is read to the end", "{\\rtf1 a}b", "[System 0]ab|0"},
        {"a missing closing brace", "{\\rtf1 a{\\b b", "[System 0]a[System 0 b]b|0"},
        {"a backslash at the very end", "{\\rtf1 a\\", "[System 0]a|0"},
    };
    // Each failure reports the case name.
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RTFReader::Read(c.rtf)), c.expected) << c.name;
    }
}

TEST(RTFReaderTest, ParametersBeyondThirtyTwoBitsSaturate) {
    const platform::StyledText text = RTFReader::Read("{\\rtf1\\fs99999999999999999999 a}");
    ASSERT_EQ(text.Runs().size(), 1u);
    // Sizes are read in half points, so a \fs parameter clamped to 2147483647 becomes a size of
    // half that.
    EXPECT_EQ(text.Runs()[0].Style.Size, 2147483647.0f / 2);
}

TEST(RTFReaderTest, DeepNestingNeedsNoCallStack) {
    // 200000 levels of nesting; the reader must keep track of groups without recursing once per
    // brace for this to pass.
    constexpr size_t kDepth = 200000;
    const std::string rtf =
        "{\\rtf1" + std::string(kDepth, '{') + "\\b deep" + std::string(kDepth, '}') + " x}";
    // The bold set inside the innermost group ends when its braces close, so " x" is plain again.
    EXPECT_EQ(Describe(RTFReader::Read(rtf)), "[System 0 b]deep[System 0] x|0");
    // An unknown {\foo group that never closes takes in everything to the end, leaving empty text.
    const std::string skipped = "{\\rtf1{\\foo" + std::string(kDepth, '{') + "y}";
    EXPECT_EQ(Describe(RTFReader::Read(skipped)), "|");
}

}  // namespace
