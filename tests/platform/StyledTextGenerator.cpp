/*
 * Produces random StyledText values from a seeded mt19937. Next appends zero to eight runs built
 * by Run, then has AlignAsCarried give every paragraph an alignment. Run draws one to six text
 * pieces, a font, a colour, bold, italic and underline flags and a size, and passes them to
 * MakeRun. Every random value comes from Pick on the one engine, so the sequence of Pick calls
 * decides the text a seed gives. Adding, removing or reordering a Pick call changes every text
 * that follows it.
 */
#include "StyledTextGenerator.h"

#include "StyledTextDescription.h"

namespace quillory_test {

using platform::Paragraph;
using platform::StyledText;

StyledText StyledTextGenerator::Next() {
    StyledText text;
    // Zero runs is possible, which yields an empty text.
    const int runs = Pick(0, 8);
    for (int r = 0; r < runs; ++r) {
        text.AppendRun(Run());
    }
    // Alignment is set after all the runs are appended, so ParagraphCount covers the final text.
    AlignAsCarried(text);
    return text;
}

platform::StyleRun StyledTextGenerator::Run() {
    static const std::vector<std::string> kFonts = {
        "System",  "Times",   "Courier New", "\xE6\x98\x8E\xE6\x9C\x9D", "\xC3\x9Cn\xC3\xAF",
        "A{B}\\C", " Padded "};
    // The NUL piece is built with an explicit length, because a literal would end at the NUL and
    // leave an empty string.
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
                                                     "\xD7\xA9",
                                                     "\xD8\xB9",
                                                     "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                                                     "\xEF\xBF\xBD",
                                                     std::string("\0", 1),
                                                     "\n",
                                                     "\r\n",
                                                     "\r"};
    std::string text;
    // At least one piece is drawn, so no run has empty text.
    for (int pieces = Pick(1, 6); pieces > 0; --pieces) {
        text += OneOf(kPieces);
    }
    const platform::Color color =
        platform::Color::RGB(static_cast<uint8_t>(Pick(0, 255)), static_cast<uint8_t>(Pick(0, 255)),
                             static_cast<uint8_t>(Pick(0, 255)));
    std::string flags;
    for (const char flag : {'b', 'i', 'u'}) {
        // Each flag is chosen independently with a one-in-two chance.
        if (Pick(0, 1) == 1) {
            flags += flag;
        }
    }
    // The size is a half-step value from 0 to 80: a pick of 25 gives 12.5.
    return MakeRun(text, OneOf(kFonts), static_cast<float>(Pick(0, 160)) / 2, color, flags);
}

void StyledTextGenerator::AlignAsCarried(StyledText& text) {
    bool centredOrRightSeen = false;
    for (size_t p = 0; p < text.ParagraphCount(); ++p) {
        // The pick is inclusive of kLeft and kRight.
        const int chosen = Pick(Paragraph::kLeft, Paragraph::kRight);
        // Once a non-left alignment is picked, this stays true for all later paragraphs.
        centredOrRightSeen = centredOrRightSeen || chosen != Paragraph::kLeft;
        // For example, picks Left, Left, Centre, Left store Default, Default, Centre, Left.
        text.SetParagraphAlignment(
            p, chosen == Paragraph::kLeft && !centredOrRightSeen ? Paragraph::kDefault : chosen);
    }
}

}  // namespace quillory_test
