/*
 * Checks the text helpers in platform::Text: exact comparison, searching with full case folding,
 * cutting to a byte limit only at character boundaries, and finding those boundaries. It also
 * covers line endings, trimming, Windows-1252 decoding, UTF-8 checks, character counts, Val and
 * Format, Split, and the reading direction taken from the first strong letter. Each test is
 * independent and calls static functions on literal inputs.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/values/Text.h"

using platform::Text;

TEST(Text, ComparisonIsExactAndCaseSensitive) {
    // Same and Compare look at the exact text, so case matters. A longer text that starts with the
    // shorter one sorts after it.
    EXPECT_TRUE(Text::Same("Personal", "Personal"));
    EXPECT_FALSE(Text::Same("Personal", "personal"));
    EXPECT_LT(Text::Compare("a", "b"), 0);
    EXPECT_GT(Text::Compare("ab", "a"), 0);
}

TEST(Text, TheSearchIgnoresLetterCaseByFullCaseFolding) {
    struct Case {
        const char* text;
        const char* phrase;
        bool found;
    };
    for (const Case& c : {
             // Full folding lets one character match several: ß matches SS, and the fi ligature
             // matches "FI". Spaces are matched exactly, so a doubled or leading space fails, and
             // an accent never matches its absence. An empty phrase is found even in empty text.
             Case{"Cats and DOGS", "dogs", true},
             Case{"Lighthouses at dusk", "lighthouses", true},
             Case{"CAFÉ noir", "café", true},
             Case{"café noir", "CAFÉ", true},
             Case{"Straße", "STRASSE", true},
             Case{"STRASSE", "straße", true},
             Case{"ΣΟΦΙΑ", "σοφια", true},
             Case{"ﬁne print", "FINE", true},
             Case{"Cats and DOGS", "cats  and", false},
             Case{"Cats and DOGS", " cats", false},
             Case{"cafe", "café", false},
             Case{"", "", true},
             // At either end, across repeats, in a text shorter than the phrase, and letters
             // beyond ASCII that fold into it.
             Case{"EVENING light", "evening", true},
             Case{"the evening Light", "evening light", true},
             Case{"aaAab", "AAB", true},
             Case{"abcabcabd", "CABD", true},
             Case{"abcabcab", "cabd", false},
             Case{"ab", "abc", false},
             Case{"[Note] {x}", "] {X", true},
             Case{"Sun", "\xC5\xBFUN", true},
             Case{"\xE2\x84\xAA"
                  "ELVIN",
                  "kelvin", true},
         }) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.phrase);
        EXPECT_EQ(Text::ContainsIgnoringCase(c.text, c.phrase), c.found);
    }
    EXPECT_EQ(Text::CaseFolded("ẞ İ ŉ"), "ss i\u0307 \u02bcn");
    EXPECT_EQ(Text::CaseFolded("ab\xff"), "ab\uFFFD") << "a malformed byte folds to U+FFFD";
}

TEST(Text, CutToBytesCutsOnlyBetweenCharactersAsTheEyeSeesThem) {
    const std::string flag = "\U0001F1E9\U0001F1EA";  // Germany: two regional indicators
    const std::string france = "\U0001F1EB\U0001F1F7";
    // Man, woman and girl joined by zero-width joiners: 18 bytes.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string accented = "e\u0301";  // e and a combining acute accent
    const auto x = [](size_t count) { return std::string(count, 'x'); };
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    for (const Case& c : {
             // The limit is 30 bytes, and a character that would end past it is dropped whole. For
             // example, x(29) plus the two-byte é makes 31 bytes, so only x(29) is kept. The
             // 8-byte flag fits after x(22) but not after x(23), and the 18-byte family fits after
             // x(12). CR LF counts as one character, so both bytes go together. A malformed byte
             // counts as a one-byte character.
             Case{"abc", 30, "abc"},
             Case{x(40), 30, x(30)},
             Case{x(29) + "\u00E9", 30, x(29)},
             Case{x(28) + "\u00E9", 30, x(28) + "\u00E9"},
             Case{x(27) + "\U0001F600", 30, x(27)},
             Case{x(22) + flag, 30, x(22) + flag},
             Case{x(23) + flag, 30, x(23)},
             Case{x(26) + flag, 30, x(26)},
             Case{x(18) + flag + france, 30, x(18) + flag},
             Case{x(12) + family, 30, x(12) + family},
             Case{x(13) + family, 30, x(13)},
             Case{x(10) + family + "x", 30, x(10) + family + "x"},
             Case{x(27) + accented, 30, x(27) + accented},
             Case{x(28) + accented, 30, x(28)},
             Case{x(28) + accented + accented, 30, x(28)},
             Case{x(29) + "\r\n", 30, x(29)},
             Case{x(29) + "\xFF" + "y", 30, x(29) + "\xFF"},
             Case{"", 0, ""},
             Case{flag, 0, ""},
         }) {
        EXPECT_EQ(Text::CutToBytes(c.text, c.limit), c.expected) << c.text;
    }
    // Unlike TextLine's, these boundaries are byte offsets. "a" ends at 1, the two-indicator flag
    // adds 8 to reach 9, the e with its accent adds 3 to reach 12, and the malformed byte adds 1
    // to reach 13.
    EXPECT_EQ(Text::CharacterBoundaries(""), std::vector<size_t>{0});
    EXPECT_EQ(Text::CharacterBoundaries("a" + flag + accented + "\xFF"),
              (std::vector<size_t>{0, 1, 9, 12, 13}));
    // Offset 10 falls inside the 18-byte family, which starts at 3, so the result is 3. An offset
    // past the end clamps to the text's length, 3 + 18 = 21.
    EXPECT_EQ(Text::CharacterBoundaryAtOrBefore(x(3) + family, 10), 3u) << "inside the family";
    EXPECT_EQ(Text::CharacterBoundaryAtOrBefore(x(3) + family, 99), 21u);
}

TEST(Text, LineEndingsTrimAndWindows1252) {
    EXPECT_EQ(Text::ReplaceLineEndings("a\r\nb\rc\nd", "\n"), "a\nb\nc\nd");
    EXPECT_EQ(Text::Trim(" \t\r\nword \n"), "word");
    EXPECT_EQ(Text::Trim(" \n "), "");
    EXPECT_EQ(Text::FromWindows1252("caf\xE9 \x80"), "café €");
    EXPECT_TRUE(Text::IsValidUTF8("café 😀"));
    EXPECT_FALSE(Text::IsValidUTF8("caf\xE9"));
    EXPECT_FALSE(Text::IsValidUTF8("\xED\xA0\x80"));  // an encoded surrogate
    EXPECT_EQ(Text::CharacterCount("aé😀"), 3);
    // Character 3 is "b". Before it come 1 + 2 + 4 bytes, so its offset is 7.
    EXPECT_EQ(Text::ByteOffsetOfCharacter("aé😀b", 3), 7u);
}

TEST(Text, ValAndFormat) {
    // Val skips leading blanks and reads the number up to the first character that cannot continue
    // it. Text with no number gives 0.
    EXPECT_EQ(Text::Val("  12.5pt"), 12.5);
    EXPECT_EQ(Text::Val("-3"), -3);
    EXPECT_EQ(Text::Val("pt"), 0);
    struct Case {
        double value;
        std::string format, expected;
    };
    // The sections of a ";" format apply to positive, negative and zero values in that order. In
    // "#0.0##", the 0 after the point forces one decimal, and each # allows one more if needed. So
    // 3 gives "3.0", and 0.125 keeps all three decimals.
    for (const Case& c :
         {Case{12, "#", "12"}, Case{0, "#;-#;0", "0"}, Case{-4, "#;-#;0", "-4"},
          Case{12.5, "#0.0##", "12.5"}, Case{3, "#0.0##", "3.0"}, Case{0.125, "#0.0##", "0.125"}}) {
        EXPECT_EQ(Text::Format(c.value, c.format), c.expected) << c.format;
    }
}

TEST(Text, SplitKeepsEveryFieldBetweenTheSeparatorsEmptyOnesIncluded) {
    using Fields = std::vector<std::string_view>;
    // n separators always give n + 1 fields. A separator at the end adds an empty field, and the
    // empty string gives one empty field.
    EXPECT_EQ(Text::Split("1,2,3,4", ','), (Fields{"1", "2", "3", "4"}));
    EXPECT_EQ(Text::Split("a..b", '.'), (Fields{"a", "", "b"}));
    EXPECT_EQ(Text::Split("panel.", '.'), (Fields{"panel", ""}));
    EXPECT_EQ(Text::Split("", ','), (Fields{""}));
}

TEST(Text, TextReadsInTheDirectionOfItsFirstLetterThatHasOne) {
    const std::string shin = "\xD7\xA9";
    const std::string rightToLeftIsolate = "\xE2\x81\xA7";
    const std::string leftToRightIsolate = "\xE2\x81\xA6";
    const std::string popIsolate = "\xE2\x81\xA9";
    const struct {
        const char* name;
        std::string text;
        bool rightToLeft;
    } cases[] = {
        {"nothing", "", false},
        {"Latin", "ab", false},
        {"Hebrew", shin, true},
        {"Arabic", "\xD8\xB9", true},
        {"digits, blanks and stops before a Hebrew letter", "12. " + shin + " ab", true},
        {"a Latin letter before a Hebrew one", "a " + shin, false},
        {"only digits and marks", "12 - 34!\n", false},
        {"Hebrew after a Latin word set apart", rightToLeftIsolate + "ab" + popIsolate + shin,
         true},
        {"Latin after a Hebrew word set apart", leftToRightIsolate + shin + popIsolate + "ab",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::ReadsRightToLeft(c.text), c.rightToLeft) << c.name;
    }
}
