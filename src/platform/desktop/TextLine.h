#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// How one line of UTF-8 text is read and drawn, in code-point positions as Text counts them.
// A character as people see it (a letter with its combining marks, an emoji with its modifiers
// and joined parts, a flag, CR LF) is one grapheme cluster of one or more code points; a line
// drawn from left to right shows runs of right-to-left script (Hebrew, Arabic) reversed.
class TextLine {
public:
    // Stretch [Start, End) of the text, drawn in one direction.
    struct Run {
        int64_t Start = 0;
        int64_t End = 0;
        bool RightToLeft = false;

        bool operator==(const Run&) const = default;
    };

    // The positions at which the text's characters begin, then the text's length: 0 and the
    // length always, nothing else for an empty text.
    static std::vector<int64_t> CharacterBoundaries(std::string_view text);

    // The text's runs as a line that runs left to right draws them, leftmost first; each run is
    // made of whole characters, cut at boundaries (CharacterBoundaries of the text or of one with
    // the same characters). An empty text has none; a text with no right-to-left script has one.
    static std::vector<Run> VisualRuns(std::string_view text,
                                       const std::vector<int64_t>& boundaries);
};

}  // namespace platform
