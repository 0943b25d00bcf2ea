#pragma once

#include <string>

#include "platform/values/Color.h"

namespace platform {

// The formatting of a run of styled text. The defaults are a text area's own: the system font at
// the area's default size (0), black, plain.
struct TextStyle {
    std::string Font = "System";
    // Points; 0 means the text area's default size.
    float Size = 0;
    Color TextColor;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace platform
