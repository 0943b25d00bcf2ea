/*
 * Checks how StyledText builds its runs and paragraphs, how it compares, and how it reads the
 * older binary style-run data through SetTextAndStyle and StyleRunData::MapStarts. Most tests
 * append runs built with MakeRun and then read back plain text, runs, lengths or paragraph starts.
 * The StyleData helper writes style-run data byte by byte, so each case can spell out its elements
 * as numbers. Describe turns the result into a short string that holds each run's style and text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "StyledTextDescription.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyleRunData.h"
#include "platform/formats/StyledText.h"
#include "platform/values/RuntimeException.h"

using platform::Color;
using platform::Paragraph;
using platform::StyledText;
using platform::TextStyle;
using quillory_test::Describe;
using quillory_test::MakeRun;

namespace {

// Collects each paragraph's Start in order, so a test can compare all the paragraph boundaries at
// once.
std::vector<int64_t> Starts(const StyledText& text) {
    std::vector<int64_t> starts;
    for (const Paragraph& paragraph : text.Paragraphs()) {
        starts.push_back(paragraph.Start);
    }
    return starts;
}

TEST(StyledTextTest, AParagraphBeginsWithItsFirstCharacter) {
    struct Case {
        std::vector<std::string> runs;
        std::vector<int64_t> starts;
    };
    // Starts count characters, not bytes. A paragraph begins after each line feed, but only if
    // text follows it, so "ab\n" gives one start. In the split case "ab", "\n", "cd", "e\nf", the
    // line feeds fall at characters 2 and 5, giving starts 0, 3 and 7. In the last case the
    // leading bytes of the first run make one character, so the second paragraph starts at 2.
    const Case cases[] = {
        {{}, {}},
        {{"ab"}, {0}},
        {{"ab\n"}, {0}},
        {{"ab\ncd"}, {0, 3}},
        {{"\n\n"}, {0, 1}},
        {{"ab", "\n", "cd", "e\nf"}, {0, 3, 7}},
        {{"\xF0\x9F\x98\x80\n", "x"}, {0, 2}},
    };
    for (const Case& c : cases) {
        StyledText text;
        for (const std::string& run : c.runs) {
            text.AppendRun(MakeRun(run));
        }
        EXPECT_EQ(Starts(text), c.starts) << testing::PrintToString(c.runs);
    }
}

TEST(StyledTextTest, ParagraphEndsBecomeOneLineFeedAndMalformedBytesReplacementCharacters) {
    StyledText text;
    // CR LF, a lone CR and LF each become one line feed, which makes four paragraphs.
    text.AppendRun(MakeRun("a\r\nb\rc\nd"));
    // The empty run adds nothing, so only two runs remain: the first run and the "Times" run.
    text.AppendRun(MakeRun(""));
    text.AppendRun(MakeRun("\xC3(\xFF", "Times"));
    EXPECT_EQ(text.PlainText(), "a\nb\nc\nd\xEF\xBF\xBD(\xEF\xBF\xBD");
    EXPECT_EQ(text.Runs().size(), 2u);
    // Length counts characters: "a\nb\nc\nd" is 7, and each of the two replacement characters and
    // the "(" adds one, giving 10.
    EXPECT_EQ(text.Length(), 10);
    EXPECT_EQ(text.ParagraphCount(), 4u);
}

TEST(StyledTextTest, AlignmentOfAParagraphThatDoesNotExistIsRefused) {
    StyledText text;
    text.AppendRun(MakeRun("one\ntwo"));
    text.SetParagraphAlignment(1, Paragraph::kRight);
    EXPECT_EQ(text.Paragraphs()[1].Alignment, Paragraph::kRight);
    // There are only paragraphs 0 and 1 here, so index 2 throws rather than being ignored.
    EXPECT_THROW(text.SetParagraphAlignment(2, Paragraph::kRight), platform::OutOfBoundsException);
}

TEST(StyledTextTest, EqualityIgnoresHowRunsAreSplitButNotStylesOrAlignment) {
    StyledText whole;
    whole.AppendRun(MakeRun("Hello world"));
    StyledText split;
    split.AppendRun(MakeRun("Hello "));
    split.AppendRun(MakeRun("world"));
    // The same styled text split at another place compares equal, so equality looks at the
    // characters and their styles, not at the run boundaries.
    EXPECT_EQ(whole, split);

    StyledText bold;
    bold.AppendRun(MakeRun("Hello "));
    bold.AppendRun(MakeRun("world", "System", 0, Color{}, "b"));
    EXPECT_FALSE(whole == bold);

    StyledText centred = whole;
    centred.SetParagraphAlignment(0, Paragraph::kCentre);
    EXPECT_FALSE(whole == centred);

    whole.Clear();
    EXPECT_EQ(whole, StyledText{});
    EXPECT_EQ(whole.Length(), 0);
}

// The style-run data of older journals: a count, then 20-byte elements (see StyleRunData).
struct Element {
    // A byte offset into the text. The "a start inside a character" case below places a start
    // inside a two-byte character.
    int32_t start;
    int16_t family;
    // A bit set. In the cases below, 0x01 shows as bold, and 0x06 shows as italic with underline.
    uint8_t face;
    int16_t size;
    // Each channel is 16 bits. 0xFFFF shows as ff and 0x8000 as 80 in Describe's colour.
    uint16_t red, green, blue;
};

// Writes the data big-endian: put emits the most significant byte first. There is a 2-byte element
// count, then 20 bytes per element: start 4, two fixed 2-byte fields, family 2, face 1, a zero
// byte, size 2, and three 2-byte colour channels.
std::string StyleData(const std::vector<Element>& elements) {
    std::string data;
    auto put = [&data](uint32_t value, int bytes) {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
            data += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    put(static_cast<uint32_t>(elements.size()), 2);
    for (const Element& e : elements) {
        put(static_cast<uint32_t>(e.start), 4);
        put(16, 2);
        put(12, 2);
        put(static_cast<uint16_t>(e.family), 2);
        put(e.face, 1);
        put(0, 1);
        put(static_cast<uint16_t>(e.size), 2);
        put(e.red, 2);
        put(e.green, 2);
        put(e.blue, 2);
    }
    return data;
}

TEST(StyledTextTest, SetTextAndStyleFormatsTheTextByTheStyleData) {
    struct Case {
        const char* name;
        std::string text;
        std::string data;
        std::string expected;
    };
    const std::string twoRuns =
        StyleData({{0, 20, 0x01, 14, 0xFFFF, 0, 0}, {3, 99, 0x06, 0, 0, 0, 0}});
    std::string truncated = twoRuns;
    // Dropping one byte leaves the data one byte shorter than the count says, so the whole text
    // falls back to the default style.
    truncated.pop_back();
    // Each case starts on a text that holds an unrelated run, and the expectation shows none of
    // it, so SetTextAndStyle replaces the whole content. Data that is empty, unreadable, short, or
    // has starts going backwards gives one default run. A start inside a character moves forward
    // to the next character. A start past the text is dropped.
    const Case cases[] = {
        {"empty data", "one\r\ntwo", "", "[System 0]one\ntwo|0,0"},
        {"unknown data", "abc", "not style data", "[System 0]abc|0"},
        {"two runs", "abcdef", twoRuns, "[Times 14 #ff0000 b]abc[System 0 i u]def|0"},
        {"a length that does not fit", "abcdef", truncated, "[System 0]abcdef|0"},
        {"starts going backwards", "abcdef",
         StyleData({{3, 20, 0, 0, 0, 0, 0}, {1, 21, 0, 0, 0, 0, 0}}), "[System 0]abcdef|0"},
        {"text before the first start", "abcdef", StyleData({{2, 22, 0, 9, 0, 0x8000, 0}}),
         "[System 0]ab[Courier 9 #008000]cdef|0"},
        {"a start inside a character", "\xC3\xA9xy",
         StyleData({{0, 0, 0, 0, 0, 0, 0}, {1, 21, 1, 0, 0, 0, 0}}),
         "[System 0]\xC3\xA9[Helvetica 0 b]xy|0"},
        {"a start past the text", "ab", StyleData({{0, 4, 0, 0, 0, 0, 0}, {50, 21, 1, 0, 0, 0, 0}}),
         "[Monaco 0]ab|0"},
    };
    for (const Case& c : cases) {
        StyledText text;
        text.AppendRun(MakeRun("left over from the previous entry"));
        text.SetTextAndStyle(c.text, c.data);
        EXPECT_EQ(Describe(text), c.expected) << c.name;
    }
}

TEST(StyledTextTest, SetTextAndStyleUsesTheGivenDefaultsWhereTheDataSaysNothing) {
    TextStyle defaults;
    defaults.Font = "Helvetica";
    defaults.Size = 12;
    StyledText text;
    // The only element starts at 2 and its size field is 0, yet the whole text takes the given
    // defaults, including the two bytes before the first start.
    text.SetTextAndStyle("abcd", StyleData({{2, 1, 0, 0, 0, 0, 0}}), defaults);
    EXPECT_EQ(Describe(text), "[Helvetica 12]abcd|0");
    // RTF font sizes are in half points, so the default size 12 is written as \fs24.
    EXPECT_EQ(platform::RTFWriter::Write(text),
              "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil Helvetica;}}"
              "{\\colortbl\\red0\\green0\\blue0;}\\uc0 \\f0\\fs24 abcd}");
}

TEST(StyledTextTest, MapStartsMovesEveryStartAndLeavesOtherDataAlone) {
    const std::string data = StyleData({{0, 20, 0x01, 14, 0, 0, 0}, {3, 0, 0x02, 0, 0, 0, 0}});
    // MapStarts rewrites only the start fields: 0 becomes 1 and 3 becomes 7, while family, face
    // and size stay as they were.
    const std::string moved =
        platform::StyleRunData::MapStarts(data, [](size_t start) { return start * 2 + 1; });
    EXPECT_EQ(moved, StyleData({{1, 20, 0x01, 14, 0, 0, 0}, {7, 0, 0x02, 0, 0, 0, 0}}));
    // Empty or unreadable data comes back unchanged, whatever the mapping would return.
    for (const std::string& other : {std::string(), std::string("not style data")}) {
        EXPECT_EQ(platform::StyleRunData::MapStarts(other, [](size_t) { return size_t{9}; }),
                  other);
    }
}

}  // namespace
