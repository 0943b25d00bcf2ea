/*
 * Checks RTFPlainScanner::PlainText, which either returns the plain text of an RTF string or
 * declines with an empty optional. The reference is RTFReader::Read(...).PlainText(). The scanner
 * must accept the plain shapes RTFWriter produces and may decline anything else, but whatever it
 * accepts must match the reader byte for byte; RTFReader::PlainText is held to the same reference.
 * A table of hand-made cases fixes which inputs are accepted, and seeded generated and damaged
 * texts test the agreement at scale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "StyledTextGenerator.h"
#include "platform/formats/RTFPlainScanner.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"

using platform::RTFPlainScanner;
using platform::RTFReader;

namespace {

// The text the full reader reads, the one that counts.
std::string ReadText(const std::string& rtf) {
    return RTFReader::Read(rtf).PlainText();
}

// A byte from 0xF0 to 0xF4 starts a four-byte UTF-8 sequence, that is, a character above U+FFFF,
// which RTF must write as two surrogate halves.
bool HasCharacterBeyond16Bits(const std::string& text) {
    return text.find_first_of("\xF0\xF1\xF2\xF3\xF4") != std::string::npos;
}

// The scanner takes what the writer writes and leaves anything else to the reader; either way the
// plain text is the reader's, byte for byte.
TEST(RTFPlainScannerTest, ScansWhatTheWriterWritesAndLeavesTheRestToTheReader) {
    // Scanned says whether the scanner must accept this input, not merely whether it may.
    struct Case {
        const char* Name;
        std::string RTF;
        bool Scanned;
    };
    const Case cases[] = {
        {"what the writer writes",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil System;}{\\f1\\fnil A\\{B\\}\\\\C;}}"
         "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\\uc0 \\f0\\fs24 Hello\\b\\cf1 "
         "World\\par \\b0\\i\\f1 \\{x\\}\\\\y\\u233 \\u8364 }",
         true},
        {"paragraph ends of every kind", "{\\rtf1 a\\par b\\\r\nc\\\nd\\u13 e\\u10 f}", true},
        {"units negative, out of range or nothing", "{\\rtf1 \\u-3 \\u70000 \\u65 \\u0 \\u x}",
         true},
        {"raw line breaks", "{\\rtf1 a\r\nb\rc\n}\r\n", true},
        {"words that only style", "{\\rtf1\\pard\\qc\\ul\\ulnone\\foo a\\b0\\fs-4 b}", true},
        {"a delimiter other than a space", "{\\rtf1\\par.x\\b;y}", true},
        {"parameters beyond 32 bits", "{\\rtf1\\u99999999999999999999 \\u-99999999999 x}", true},
        {"a missing closing brace", "{\\rtf1 abc", true},
        {"a backslash at the very end", "{\\rtf1 a\\", true},
        {"an unfinished table", "{\\rtf1 a{\\fonttbl{\\f0 X;}", true},
        {"a table holding escapes", "{\\rtf1{\\fonttbl{\\f0 Caf\\'e9\\}\xC3\xA9;}}x}", true},
        {"no text", "{\\rtf1}", true},
        {"surrogate halves", "{\\rtf1 \\u-10179\\u-8704 !}", false},
        {"a lone surrogate half", "{\\rtf1 a\\u-8704 b}", false},
        {"a hexadecimal character", "{\\rtf1 \\'e9}", false},
        {"a destination group", "{\\rtf1{\\*\\generator x;}a}", false},
        {"a group of text", "{\\rtf1 a{\\b b}c}", false},
        {"binary data", "{\\rtf1 a\\bin3 }}}b}", false},
        {"binary data in a table", "{\\rtf1{\\fonttbl\\bin1 }}x}", false},
        {"a destination in a table", "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 00}A;}}x}", false},
        {"a destination in a table taking a brace's backslash",
         "{\\rtf1{\\fonttbl{\\f0{\\*\\}}\\f0 xl;}}\\f0 x}", false},
        {"raw bytes above 0x7F", "{\\rtf1\\ansi caf\xE9 and \xC3\xA9}", false},
        {"a control symbol", "{\\rtf1 a\\~b}", false},
        {"a table named after the text began", "{\\rtf1 a\\fonttbl b}", false},
        {"text after the document's group", "{\\rtf1 a}b", false},
        {"a } that closes no group", "{\\rtf1 a}}b", false},
        {"another first word", "{\\rtfx a}", false},
        {"a table whose name follows a line break", "{\\rtf1{\r\n\\fonttbl x;}y}", false},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this iteration.
        SCOPED_TRACE(c.Name);
        const std::string expected = ReadText(c.RTF);
        const std::optional<std::string> scanned = RTFPlainScanner::PlainText(c.RTF);
        EXPECT_EQ(scanned.has_value(), c.Scanned);
        // Only an accepted result is compared, since a declined one has no text to check.
        if (scanned) {
            EXPECT_EQ(*scanned, expected);
        }
        EXPECT_EQ(RTFReader::PlainText(c.RTF), expected);
    }
    // Input that does not start with the RTF prefix reads as empty text.
    EXPECT_EQ(RTFReader::PlainText("Hello"), "");
}

// Styled texts of every kind, as the writer writes them, are scanned unless a character beyond 16
// bits needs surrogate halves, and read as the reader reads them.
TEST(RTFPlainScannerTest, WrittenTextsAreScannedAsTheReaderReadsThem) {
    // Seed 17 makes the 600 generated texts the same on every run, so a failing case number can be
    // reproduced.
    quillory_test::StyledTextGenerator generator(17);
    for (int n = 0; n < 600; ++n) {
        const platform::StyledText text = generator.Next();
        const std::string rtf = platform::RTFWriter::Write(text);
        const std::string expected = ReadText(rtf);
        const std::optional<std::string> scanned = RTFPlainScanner::PlainText(rtf);
        // The scanner must decline exactly the texts that need surrogate halves, as the table
        // above declines surrogate pairs. ASSERT stops at the first failing case and puts its RTF
        // in the message.
        ASSERT_EQ(scanned.has_value(), !HasCharacterBeyond16Bits(text.PlainText()))
            << "case " << n << ": " << rtf;
        if (scanned) {
            ASSERT_EQ(*scanned, expected) << "case " << n << ": " << rtf;
        }
        ASSERT_EQ(RTFReader::PlainText(rtf), expected) << "case " << n << ": " << rtf;
    }
}

// Written RTF broken by inserted pieces, cuts and deletions reads the same either way: whatever
// the scanner takes, it takes rightly.
TEST(RTFPlainScannerTest, DamagedRTFReadsAsTheReaderReadsIt) {
    // Fragments to splice in, each aimed at a path the scanner must either handle or decline:
    // braces, escapes, surrogate halves, hex and binary data, tables, character sets and line
    // breaks.
    const std::vector<std::string> pieces = {
        "{",       "}",          "\\",          "\\\\",       "\\{",          "\\par ",
        "\\u233 ", "\\u-10179 ", "\\u-8704 ",   "\\'e9",      "\\bin2 ",      "\\*",
        "\\~",     "\\fonttbl ", "\\colortbl ", "{\\b x}",    "{\\fonttbl ;", "\xC3\xA9",
        "\r\n",    "\\\r\n",     ";",           "\\f0",       "\\fs-",        "\\u",
        "\\rtfx",  "{\\*\\x y}", "\\ansi ",     "\\mac \x8E", "\\uc0 ",       " "};
    quillory_test::StyledTextGenerator generator(29);
    std::mt19937 random(31);
    // Returns a uniform index from 0 to count - 1. count must be at least 1, which holds because
    // no edit below empties rtf.
    const auto pick = [&](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    for (int n = 0; n < 2000; ++n) {
        std::string rtf = platform::RTFWriter::Write(generator.Next());
        // One to three edits per text. at starts at 1, so byte 0 is never erased, and an erase at
        // the very end removes nothing.
        for (size_t edits = 1 + pick(3); edits > 0; --edits) {
            const size_t at = 1 + pick(rtf.size());
            switch (pick(3)) {
                case 0:
                    rtf.insert(at, pieces[pick(pieces.size())]);
                    break;
                case 1:
                    rtf.erase(at, 1 + pick(8));
                    break;
                default:
                    // A cut shortens the text to at bytes, but never to fewer than six.
                    rtf.resize(std::max<size_t>(at, 6));
                    break;
            }
        }
        const std::string expected = ReadText(rtf);
        const std::optional<std::string> scanned = RTFPlainScanner::PlainText(rtf);
        // Acceptance is not required here: a declined result is fine, but an accepted one must
        // equal the reader's text.
        if (scanned) {
            ASSERT_EQ(*scanned, expected) << "case " << n << ": " << rtf;
        }
        ASSERT_EQ(RTFReader::PlainText(rtf), expected) << "case " << n << ": " << rtf;
    }
}

}  // namespace
