#include "platform/formats/RTFWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/values/Text.h"

namespace platform {

namespace {

std::string FontName(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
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
            if (character >= 0x10000) {
                AppendUnit(rtf, 0xD800 + ((character - 0x10000) >> 10));
                AppendUnit(rtf, 0xDC00 + ((character - 0x10000) & 0x3FF));
            } else {
                AppendUnit(rtf, character);
            }
            controlWordPending = true;
        }
    }
    if (controlWordPending) {
        rtf += ' ';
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
        if (fontIndex.emplace(style.Font, fontIndex.size()).second) {
            fontTable += "{\\f" + std::to_string(fontIndex.size() - 1) + "\\fnil " +
                         FontName(style.Font) + ";}";
        }
        if (colorIndex.emplace(style.TextColor.Value(), colorIndex.size()).second) {
            colorTable += "\\red" + std::to_string(style.TextColor.Red) + "\\green" +
                          std::to_string(style.TextColor.Green) + "\\blue" +
                          std::to_string(style.TextColor.Blue) + ";";
        }
    }
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252" + fontTable + "}" + colorTable + "}\\uc0 ";

    TextStyle last{"", 0, Color{}, false, false, false};
    int lastAlignment = Paragraph::kDefault;
    const std::vector<Paragraph>& paragraphs = text.Paragraphs();
    size_t paragraph = 0;
    int64_t position = 0;
    for (const StyleRun& run : text.Runs()) {
        const TextStyle& style = run.Style;
        bool decided = false;
        while (paragraph + 1 < paragraphs.size() && paragraphs[paragraph + 1].Start <= position) {
            ++paragraph;
        }
        if (paragraph < paragraphs.size() && paragraphs[paragraph].Alignment != lastAlignment) {
            lastAlignment = paragraphs[paragraph].Alignment;
            switch (lastAlignment) {
                case Paragraph::kDefault:
                case Paragraph::kLeft:
                    rtf += "\\ql";
                    break;
                case Paragraph::kCentre:
                    rtf += "\\qc";
                    break;
                case Paragraph::kRight:
                    rtf += "\\qr";
                    break;
                default:
                    break;
            }
            decided = true;
        }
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
            rtf += "\\fs" + std::to_string(HalfPoints(style.Size)) + " ";
        } else if (decided) {
            rtf += ' ';
        }
        AppendText(rtf, run.Text);
        position += Text::CharacterCount(run.Text);
    }
    return rtf + "}";
}

}  // namespace platform
