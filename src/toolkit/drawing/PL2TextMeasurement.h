#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace toolkit {

class PL2Graphics;

// A view's text measured in the view's font: its width on one line, the line height and the
// ascent. They are measured through the context that first asks and kept until the text, the
// font or the theme changes, so that painting the view again measures nothing. The key is the
// font the view asks for, applied to the context before every answer, never whatever font a
// context happens to carry, so what is kept holds in any context.
class PL2TextMeasurement {
public:
    struct Font {
        std::string Name;
        int64_t Size = 0;
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;

        bool operator==(const Font&) const = default;
    };

    // Whole pixels, as PL2Graphics measures them.
    struct Metrics {
        int64_t Width = 0;
        int64_t LineHeight = 0;
        int64_t Ascent = 0;
    };

    // Applies font to g, then answers the metrics of text: those kept when text, font and the
    // theme are still the ones they were measured for, else measured through g and kept.
    const Metrics& Measure(PL2Graphics& g, const std::string& text, const Font& font);

private:
    struct Key {
        std::string Text;
        Font TextFont;
        uint64_t ThemeChanges = 0;

        bool operator==(const Key&) const = default;
    };

    std::optional<Key> mKey;
    Metrics mMetrics;
};

}  // namespace toolkit
