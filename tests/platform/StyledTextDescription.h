#pragma once

#include <string>

#include "platform/formats/StyledText.h"

namespace quillory_test {

// A run for test tables. flags holds 'b', 'i' and 'u' for bold, italic and underline.
platform::StyleRun MakeRun(std::string text, std::string font = "System", float size = 0,
                           platform::Color color = {}, std::string_view flags = "");

// Styled text as one line, with adjacent runs of one style merged, for example
// "[Times 12 #ff0000 b]Hi[System 0]!|0,2": each run's font, size, colour when not black, flags
// and text, then the paragraph alignments.
std::string Describe(const platform::StyledText& text);

}  // namespace quillory_test
