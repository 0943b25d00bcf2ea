#pragma once

#include <cstdint>
#include <string>

#include "platform/values/Color.h"

namespace journal {

// The six formatting attributes of styled text, as a window's formatting controls show them.
struct StyleInfo {
    bool Bold = false;
    platform::Color Color;
    std::string Font;
    bool Italic = false;
    int64_t Size = 0;
    bool Underline = false;
};

}  // namespace journal
