#include "platform/formats/RTFWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/values/Text.h"

namespace platform {

namespace {

std::string FontName(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        // A ';' would end the font's entry in the table, so it is replaced rather than escaped;
        // backslashes and braces are escaped.
        if (c == ';') {
            escaped += '_';
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// Twice the size in points, as the whole number \fs takes; a size beyond what a reader can hold,
// or not a number, must not make the output unreadable.
long long HalfPoints(float size) {
    // 10.5 points gives 21. The result is clamped to the 32-bit range the reader's parameter
    // holds, and NaN gives 0.
    const double halfPoints = std::round(static_cast<double>(size) * 2);
    if (std::isnan(halfPoints)) {
        return 0;
    }
    return static_cast<long long>(std::clamp(halfPoints, double{INT32_MIN}, double{INT32_MAX}));
}

void AppendUnit(std::string& rtf, char32_t unit) {
    const int value = unit >= 0x8000 ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    rtf += "\\u" + std::to_string(value);
}

void AppendText(std::string& rtf, std::string_view text) {
    bool controlWordPending = false;
    for (size_t i = 0; i < text.size();) {
        const char32_t character = Text::NextCodePoint(text, i);
        // controlWordPending means the output ends in a control word, so a space has to separate
        // it from an ASCII letter, digit or space that the reader would otherwise take as part of
        // it.
        if (character == '\n') {
            rtf += "\\par";
            controlWordPending = true;
        } else if (character >= 1 && character <= 127) {
            if (controlWordPending) {
                rtf += ' ';
                controlWordPending = false;
            }
            if (character == '\\' || character == '{' || character == '}') {
                rtf += '\\';
            }
            rtf += static_cast<char>(character);
        } else {
            // A character above U+FFFF is split into a surrogate pair: U+1F600 gives 0xD83D and
            // 0xDE00.
            if (character >= 0x10000) {
                AppendUnit(rtf, 0xD800 + ((character - 0x10000) >> 10));
                AppendUnit(rtf, 0xDC00 + ((character - 0x10000) & 0x3FF));
            } else {
                AppendUnit(rtf, character);
            }
            controlWordPending = true;
        }
    }
    // The next call starts with nothing pending and its first character could be a digit, which
    // would be read as this word's parameter, so the last word is ended here.
    if (controlWordPending) {
        rtf += ' ';
    }
}

// Whether each paragraph reads right to left. Nothing in the text sets a direction: the screen
// and the printout take each paragraph's from its letters, and so does what is written here, for
// readers that take it from the RTF.
std::vector<bool> RightToLeftParagraphs(const StyledText& text) {
    std::vector<bool> directions;
    directions.reserve(text.ParagraphCount());
    const std::string plain = text.PlainText();
    for (const std::string_view paragraph : Text::Split(plain, '\n')) {
        // Never more entries than there are paragraphs, however many pieces the split gives.
        if (directions.size() == text.ParagraphCount()) {
            break;
        }
        directions.push_back(Text::ReadsRightToLeft(paragraph));
    }
    return directions;
}

const char* AlignmentWord(int alignment) {
    switch (alignment) {
        case Paragraph::kDefault:
        case Paragraph::kLeft:
            return "\\ql";
        case Paragraph::kCentre:
            return "\\qc";
        case Paragraph::kRight:
            return "\\qr";
        default:
            return "";
    }
}

}  // namespace

std::string RTFWriter::Write(const StyledText& text) {
    std::map<std::string, size_t> fontIndex;
    std::unordered_map<uint32_t, size_t> colorIndex;
    std::string fontTable = "{\\fonttbl";
    std::string colorTable = "{\\colortbl";
    for (const StyleRun& run : text.Runs()) {
        const TextStyle& style = run.Style;
        // Fonts are numbered in order of first use, the index being the map's size before the
        // insertion, so the first run's font is \f0.
        if (fontIndex.emplace(style.Font, fontIndex.size()).second) {
            fontTable += "{\\f" + std::to_string(fontIndex.size() - 1) + "\\fnil " +
                         FontName(style.Font) + ";}";
        }
        // Colours are keyed by their packed Value; an entry's index is its position in the table,
        // which \cf refers to.
        if (colorIndex.emplace(style.TextColor.Value(), colorIndex.size()).second) {
            colorTable += "\\red" + std::to_string(style.TextColor.Red) + "\\green" +
                          std::to_string(style.TextColor.Green) + "\\blue" +
                          std::to_string(style.TextColor.Blue) + ";";
        }
    }
    // The tables' closing braces are added here.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252" + fontTable + "}" + colorTable + "}\\uc0 ";

    // Starting from an empty font, size 0 and every flag off, the first run writes each style that
    // differs from these.
    TextStyle last{"", 0, Color{}, false, false, false};
    int lastAlignment = Paragraph::kDefault;
    // What RTF takes when nothing is said: left to right, for paragraphs and for characters.
    bool lastRightToLeft = false;
    const std::vector<Paragraph>& paragraphs = text.Paragraphs();
    const std::vector<bool> rightToLeft = RightToLeftParagraphs(text);
    size_t paragraph = 0;
    int64_t position = 0;
    for (const StyleRun& run : text.Runs()) {
        const TextStyle& style = run.Style;
        bool styled = false;
        // A run is written a paragraph at a time, so that each paragraph's words open it.
        for (std::string_view rest = run.Text; !rest.empty();) {
            const size_t lineFeed = rest.find('\n');
            const std::string_view piece =
                lineFeed == std::string_view::npos ? rest : rest.substr(0, lineFeed + 1);
            rest.remove_prefix(piece.size());
            bool decided = false;
            // position counts the characters written so far; paragraph advances to the last
            // paragraph that starts at or before it.
            while (paragraph + 1 < paragraphs.size() &&
                   paragraphs[paragraph + 1].Start <= position) {
                ++paragraph;
            }
            if (paragraph < paragraphs.size() && paragraphs[paragraph].Alignment != lastAlignment) {
                lastAlignment = paragraphs[paragraph].Alignment;
                rtf += AlignmentWord(lastAlignment);
                decided = true;
            }
            // The characters' direction goes before their style words: a reader that keeps a
            // size and a face for each direction gives the ones that follow to that direction.
            if (paragraph < rightToLeft.size() && rightToLeft[paragraph] != lastRightToLeft) {
                lastRightToLeft = rightToLeft[paragraph];
                rtf += lastRightToLeft ? "\\rtlpar\\rtlch" : "\\ltrpar\\ltrch";
                decided = true;
            }
            // Style words go only before a run's first piece, since its later pieces share the
            // same style.
            if (!styled) {
                styled = true;
                auto flag = [&](bool value, bool& lastValue, const char* on, const char* off) {
                    if (value != lastValue) {
                        lastValue = value;
                        rtf += value ? on : off;
                        decided = true;
                    }
                };
                flag(style.Bold, last.Bold, "\\b", "\\b0");
                flag(style.Italic, last.Italic, "\\i", "\\i0");
                flag(style.Underline, last.Underline, "\\ul", "\\ul0");
                if (!Text::Same(style.Font, last.Font)) {
                    last.Font = style.Font;
                    rtf += "\\f" + std::to_string(fontIndex.at(style.Font));
                    decided = true;
                }
                if (style.TextColor.Value() != last.TextColor.Value()) {
                    last.TextColor = style.TextColor;
                    rtf += "\\cf" + std::to_string(colorIndex.at(style.TextColor.Value()));
                    decided = true;
                }
                if (style.Size != last.Size) {
                    last.Size = style.Size;
                    rtf += "\\fs" + std::to_string(HalfPoints(style.Size));
                    decided = true;
                }
            }
            // A space ends the last control word so that the piece's first character is not read
            // into it; with no word written, none is needed.
            if (decided) {
                rtf += ' ';
            }
            AppendText(rtf, piece);
            // Advanced by characters, not bytes, the measure it is compared in with each
            // paragraph's Start.
            position += Text::CharacterCount(piece);
        }
    }
    // Closes the document's group opened by "{\rtf1".
    return rtf + "}";
}

}  // namespace platform
