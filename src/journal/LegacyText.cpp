/*
 * Reads text that does not validate as UTF-8 as Windows-1252, one byte at a time, and carries its
 * style starts to the new byte offsets. Valid UTF-8 leaves both strings unchanged.
 */
#include "journal/LegacyText.h"

#include <algorithm>
#include <vector>

#include "platform/formats/StyleRunData.h"
#include "platform/values/Text.h"

namespace journal {

void LegacyText::MakeUTF8(std::string& text, std::string& styleData) {
    if (platform::Text::IsValidUTF8(text)) {
        return;
    }
    // newOffset[i]: where byte i of the old text begins in the new one.
    std::vector<size_t> newOffset;
    newOffset.reserve(text.size() + 1);
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char byte : text) {
        newOffset.push_back(converted.size());
        converted += platform::Text::FromWindows1252(std::string_view(&byte, 1));
    }
    newOffset.push_back(converted.size());
    styleData = platform::StyleRunData::MapStarts(styleData, [&newOffset](size_t start) {
        // A start past the old end clamps to the last slot, which is the new length.
        return newOffset[std::min(start, newOffset.size() - 1)];
    });
    text = std::move(converted);
}

}  // namespace journal
