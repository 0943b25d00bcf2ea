#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "StyledTextDescription.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

using platform::Paragraph;
using platform::StyledText;

namespace {

// Random styled texts whose paragraph alignments are what RTF carries: alignment is written
// where a run begins, and a left paragraph before the first centred or right one reads back as
// the default.
class StyledTextGenerator {
public:
    explicit StyledTextGenerator(unsigned seed) : mRandom(seed) {}

    StyledText Next() {
        StyledText text;
        std::vector<int64_t> runStarts;
        const int runs = Pick(0, 8);
        for (int r = 0; r < runs; ++r) {
            runStarts.push_back(text.Length());
            text.AppendRun(Run());
        }
        AlignAsCarried(text, runStarts);
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    template <typename T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
    }

    platform::StyleRun Run() {
        static const std::vector<std::string> kFonts = {
            "System",  "Times",   "Courier New", "\xE6\x98\x8E\xE6\x9C\x9D", "\xC3\x9Cn\xC3\xAF",
            "A{B}\\C", " Padded "};
        static const std::vector<std::string> kPieces = {"a",
                                                         "Z",
                                                         "9",
                                                         " ",
                                                         "\t",
                                                         "{",
                                                         "}",
                                                         "\\",
                                                         "\\par",
                                                         ";",
                                                         "-",
                                                         "\xC3\xA9",
                                                         "\xE4\xB8\xAD",
                                                         "\xF0\x9F\x98\x80",
                                                         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                                                         "\xEF\xBF\xBD",
                                                         std::string("\0", 1),
                                                         "\n",
                                                         "\r\n",
                                                         "\r"};
        std::string text;
        for (int pieces = Pick(1, 6); pieces > 0; --pieces) {
            text += OneOf(kPieces);
        }
        const platform::Color color = platform::Color::RGB(static_cast<uint8_t>(Pick(0, 255)),
                                                           static_cast<uint8_t>(Pick(0, 255)),
                                                           static_cast<uint8_t>(Pick(0, 255)));
        std::string flags;
        for (const char flag : {'b', 'i', 'u'}) {
            if (Pick(0, 1) == 1) {
                flags += flag;
            }
        }
        return quillory_test::MakeRun(text, OneOf(kFonts), static_cast<float>(Pick(0, 160)) / 2,
                                      color, flags);
    }

    void AlignAsCarried(StyledText& text, const std::vector<int64_t>& runStarts) {
        const std::vector<Paragraph>& paragraphs = text.Paragraphs();
        int chosen = Paragraph::kLeft;
        bool centredOrRightSeen = false;
        for (size_t p = 0; p < paragraphs.size(); ++p) {
            const int64_t end = p + 1 < paragraphs.size() ? paragraphs[p + 1].Start : text.Length();
            bool runBegins = false;
            for (const int64_t start : runStarts) {
                runBegins = runBegins || (start >= paragraphs[p].Start && start < end);
            }
            // A paragraph in which no run begins reads back with the alignment before it.
            if (runBegins) {
                chosen = Pick(Paragraph::kLeft, Paragraph::kRight);
            }
            centredOrRightSeen = centredOrRightSeen || chosen != Paragraph::kLeft;
            text.SetParagraphAlignment(p, chosen == Paragraph::kLeft && !centredOrRightSeen
                                              ? Paragraph::kDefault
                                              : chosen);
        }
    }

    std::mt19937 mRandom;
};

TEST(RTFRoundTripTest, WhatIsWrittenReadsBackEqual) {
    StyledTextGenerator generator(20240601);
    for (int n = 0; n < 400; ++n) {
        const StyledText text = generator.Next();
        const std::string rtf = platform::RTFWriter::Write(text);
        const StyledText back = platform::RTFReader::Read(rtf);
        ASSERT_EQ(back, text) << "case " << n << "\nwritten: " << rtf
                              << "\nexpected: " << quillory_test::Describe(text)
                              << "\nread:     " << quillory_test::Describe(back);
    }
}

}  // namespace
