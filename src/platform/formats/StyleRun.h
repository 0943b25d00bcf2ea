#pragma once

#include <string>

#include "platform/formats/TextStyle.h"

namespace platform {

// Characters of styled text that share one style. A paragraph end in the text is one line feed.
struct StyleRun {
    std::string Text;
    TextStyle Style;

    bool operator==(const StyleRun&) const = default;
};

}  // namespace platform
