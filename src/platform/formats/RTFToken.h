#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// One piece of RTF as RTFTokenizer reads it.
struct RTFToken {
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, Character, Text };

    Kind Type = Kind::End;
    // ControlWord: the letters of its name (empty for a control symbol such as \~).
    std::string_view Name;
    bool HasParameter = false;
    // 0 when there is none; saturated to the 32-bit range.
    int32_t Parameter = 0;
    // ControlWord: it directly follows the group's "{" (or "{\*").
    bool FirstInGroup = false;
    // Character: the byte, escaped or raw.
    char Byte = 0;
    // Text: a run of raw bytes other than \ { } and line breaks, read as one.
    std::string_view Text;
};

}  // namespace platform
