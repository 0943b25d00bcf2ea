#pragma once

#include <string>

namespace journal {

// The text of an entry of the older formats, made fit for the current one. Those entries may hold
// Windows-1252 bytes rather than UTF-8: a text that is not valid UTF-8 is read as Windows-1252,
// and its style data (platform::StyleRunData, whose starts are byte offsets) moves with it, so
// every style still begins at the same character.
class LegacyText {
public:
    static void MakeUTF8(std::string& text, std::string& styleData);
};

}  // namespace journal
