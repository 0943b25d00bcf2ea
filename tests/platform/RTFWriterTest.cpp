#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "StyledTextDescription.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

using platform::Color;
using platform::Paragraph;
using platform::StyledText;
using quillory_test::MakeRun;

namespace {

const std::string kHeader = "{\\rtf1\\ansi\\ansicpg1252";
// The tables for text that uses only the System font in default black.
const std::string kSystemBlack =
    "{\\fonttbl{\\f0\\fnil System;}}{\\colortbl\\red0\\green0\\blue0;}\\uc0 ";

// Builds a StyledText by appending the runs in the given order.
StyledText Runs(std::initializer_list<platform::StyleRun> runs) {
    StyledText text;
    for (const platform::StyleRun& run : runs) {
        text.AppendRun(run);
    }
    return text;
}

// One run in MakeRun's defaults, which the expected strings show as System at size 0 in black.
StyledText Plain(const std::string& text) {
    return Runs({MakeRun(text)});
}

const std::string kShin = "\xD7\xA9";
const std::string kLamed = "\xD7\x9C";
const std::string kAin = "\xD8\xB9";

TEST(RTFWriterTest, WritesExactlyTheseBytes) {
    struct Case {
        const char* name;
        // A function, so each case builds a fresh StyledText when it is run.
        std::function<StyledText()> text;
        std::string expected;
    };
    const Color red = Color::RGB(255, 0, 0);
    const Case cases[] = {
        {"empty text", [] { return StyledText{}; }, kHeader + "{\\fonttbl}{\\colortbl}\\uc0 }"},
        {"one run", [] { return Runs({MakeRun("Hello", "System", 12)}); },
         kHeader + kSystemBlack + "\\f0\\fs24 Hello}"},
        {"a bold red second run",
         [red] {
             // Size 12 is written as \fs24 in half points. The second run adds only the words that
             // change, \b and \cf1.
             return Runs({MakeRun("Hello", "System", 12), MakeRun("!", "System", 12, red, "b")});
         },
         kHeader + "{\\fonttbl{\\f0\\fnil System;}}"
                   "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\uc0 "
                   "\\f0\\fs24 Hello\\b\\cf1 !}"},
        {"flags switched off",
         [] {
             return Runs({MakeRun("a", "System", 0, {}, "biu"), MakeRun("b"), MakeRun("c")});
         },
         kHeader + kSystemBlack + "\\b\\i\\ul\\f0 a\\b0\\i0\\ul0 bc}"},
        {"half and zero sizes",
         [] {
             // 10.5 points is \fs21. Going back to size 0 writes \fs0 explicitly, while a first
             // run at size 0 writes no \fs at all.
             return Runs({MakeRun("a", "System", 10.5f), MakeRun("b", "System", 0)});
         },
         kHeader + kSystemBlack + "\\f0\\fs21 a\\fs0 b}"},
        {"sizes that are not numbers or out of reach",
         [] {
             // NaN is written as size 0. Sizes whose half-point value leaves the 32-bit range are
             // clamped to its ends: 1e20 gives 2147483647 and -1e20 gives -2147483648.
             return Runs({MakeRun("a", "System", std::numeric_limits<float>::quiet_NaN()),
                          MakeRun("b", "System", 1e20f), MakeRun("c", "System", -1e20f)});
         },
         kHeader + kSystemBlack + "\\f0\\fs0 a\\fs2147483647 b\\fs-2147483648 c}"},
        {"escaped braces and backslash", [] { return Plain("a{b}\\c"); },
         kHeader + kSystemBlack + "\\f0 a\\{b\\}\\\\c}"},
        {"a non-ASCII letter", [] { return Plain("\xC3\xA9!"); },
         kHeader + kSystemBlack + "\\f0 \\u233 !}"},
        {"the replacement character and NUL",
         [] { return Plain(std::string("\xEF\xBF\xBD\0", 4)); },
         kHeader + kSystemBlack + "\\f0 \\u-3\\u0 }"},
        {"an emoji as two surrogate halves", [] { return Plain("\xF0\x9F\x98\x80"); },
         kHeader + kSystemBlack + "\\f0 \\u-10179\\u-8704 }"},
        {"text after a paragraph end", [] { return Plain("x\nab"); },
         kHeader + kSystemBlack + "\\f0 x\\par ab}"},
        {"a CR LF pair is one paragraph end", [] { return Plain("x\r\nab"); },
         kHeader + kSystemBlack + "\\f0 x\\par ab}"},
        {"a leading empty line", [] { return Plain("\nab"); },
         kHeader + kSystemBlack + "\\f0 \\par ab}"},
        {"a tab and a semicolon as they are", [] { return Plain("a\t;"); },
         kHeader + kSystemBlack + "\\f0 a\t;}"},
        {"a centred paragraph after a left one",
         [] {
             // The first paragraph's explicit left alignment is written as \ql, before the font
             // word.
             StyledText text = Runs({MakeRun("one\n"), MakeRun("two")});
             text.SetParagraphAlignment(0, Paragraph::kLeft);
             text.SetParagraphAlignment(1, Paragraph::kCentre);
             return text;
         },
         kHeader + kSystemBlack + "\\ql\\f0 one\\par \\qc two}"},
        {"a paragraph that begins inside a run",
         [] {
             // A paragraph that starts mid-run gets its alignment word right after \par, inside
             // the run's text.
             StyledText text = Runs({MakeRun("a\nb"), MakeRun("c", "System", 0, {}, "b")});
             text.SetParagraphAlignment(1, Paragraph::kRight);
             return text;
         },
         kHeader + kSystemBlack + "\\f0 a\\par \\qr b\\b c}"},
        {"a paragraph's alignment inside a run that runs on past it",
         [] {
             // Alignment changes inside one run are written after each \par: \qc for b and \ql for
             // c.
             StyledText text = Plain("a\nb\nc");
             text.SetParagraphAlignment(1, Paragraph::kCentre);
             text.SetParagraphAlignment(2, Paragraph::kLeft);
             return text;
         },
         kHeader + kSystemBlack + "\\f0 a\\par \\qc b\\par \\ql c}"},
        {"a right-to-left paragraph after a left-to-right one in the same run",
         [] { return Plain("ab\n" + kShin + kLamed); },
         kHeader + kSystemBlack + "\\f0 ab\\par \\rtlpar\\rtlch \\u1513\\u1500 }"},
        {"left to right again after a right-to-left paragraph",
         [] { return Plain(kShin + "\nab"); },
         kHeader + kSystemBlack + "\\rtlpar\\rtlch\\f0 \\u1513\\par \\ltrpar\\ltrch ab}"},
        {"an Arabic paragraph", [] { return Plain(kAin); },
         kHeader + kSystemBlack + "\\rtlpar\\rtlch\\f0 \\u1593 }"},
        {"the first letter with a direction decides, not digits or blanks before it",
         [] { return Plain("12 " + kShin + " ab\nab " + kShin); },
         kHeader + kSystemBlack +
             "\\rtlpar\\rtlch\\f0 12 \\u1513  ab\\par \\ltrpar\\ltrch ab \\u1513 }"},
        {"a paragraph without letters reads left to right",
         [] { return Plain(kShin + "\n12\n" + kShin); },
         kHeader + kSystemBlack +
             "\\rtlpar\\rtlch\\f0 \\u1513\\par \\ltrpar\\ltrch 12\\par "
             "\\rtlpar\\rtlch \\u1513 }"},
        {"a direction said once for the runs of its paragraph, between alignment and style",
         [] {
             // The direction words come once per paragraph, after \qc and before the first run's
             // style. The second run writes only \b0\fs0 to leave bold and size 12.
             StyledText text = Runs({MakeRun(kShin, "System", 12, {}, "b"), MakeRun(kLamed)});
             text.SetParagraphAlignment(0, Paragraph::kCentre);
             return text;
         },
         kHeader + kSystemBlack + "\\qc\\rtlpar\\rtlch\\b\\f0\\fs24 \\u1513 \\b0\\fs0 \\u1500 }"},
        {"an alignment that writes no word still ends with a blank",
         [] {
             // 7 is no known alignment, so nothing is written for it, and the blank before a still
             // separates the text from \f0.
             StyledText text = Plain("a");
             text.SetParagraphAlignment(0, 7);
             return text;
         },
         kHeader + kSystemBlack + "\\f0 a}"},
        {"fonts and colours in order of first use",
         [red] {
             // Times and red are first used by the first run, so each takes index 0 in its table
             // and black takes 1; the third run reuses both indices.
             return Runs({MakeRun("a", "Times", 0, red), MakeRun("b", "Courier"),
                          MakeRun("c", "Times", 0, red)});
         },
         kHeader + "{\\fonttbl{\\f0\\fnil Times;}{\\f1\\fnil Courier;}}"
                   "{\\colortbl\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\\uc0 "
                   "\\f0\\cf0 a\\f1\\cf1 b\\f0\\cf0 c}"},
        {"colours differing only in alpha",
         [] {
             // Colours that differ only in alpha get separate entries, even though RTF writes the
             // same red, green and blue for both.
             return Runs({MakeRun("a", "System", 0, Color::RGB(1, 2, 3)),
                          MakeRun("b", "System", 0, Color::RGB(1, 2, 3, 128))});
         },
         kHeader + "{\\fonttbl{\\f0\\fnil System;}}"
                   "{\\colortbl\\red1\\green2\\blue3;\\red1\\green2\\blue3;}\\uc0 "
                   "\\f0\\cf0 a\\cf1 b}"},
        {"a font name that could break the table", [] { return Runs({MakeRun("a", "A;{B}\\")}); },
         kHeader + "{\\fonttbl{\\f0\\fnil A_\\{B\\}\\\\;}}{\\colortbl\\red0\\green0\\blue0;}\\uc0 "
                   "\\f0 a}"},
        {"a non-ASCII font name as its bytes",
         [] {
             return Runs({MakeRun("a",
                                  "\xC3\x9C"
                                  "ber")});
         },
         kHeader + "{\\fonttbl{\\f0\\fnil \xC3\x9C"
                   "ber;}}{\\colortbl\\red0\\green0\\blue0;}"
                   "\\uc0 \\f0 a}"},
        {"an empty font name", [] { return Runs({MakeRun("a", "")}); },
         kHeader + "{\\fonttbl{\\f0\\fnil ;}}{\\colortbl\\red0\\green0\\blue0;}\\uc0 a}"},
    };
    for (const Case& c : cases) {
        // Each mismatch reports the case name.
        EXPECT_EQ(platform::RTFWriter::Write(c.text()), c.expected) << c.name;
    }
}

}  // namespace
