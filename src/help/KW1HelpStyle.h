#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLNode.h"
#include "platform/values/Color.h"

namespace help {

// A named text style of a help book.
class KW1HelpStyle {
public:
    // The default style: "System" at the text area's default size, black, plain, no name.
    KW1HelpStyle() = default;
    // A style read from a "style" element. It does not start from the defaults: each property
    // takes what its attribute gives, so a missing "font" gives an empty TextFont. "bold",
    // "italic" and "underline" are set only by the exact value "yes".
    explicit KW1HelpStyle(const platform::XMLNode& element);

    // Whether the two look the same: every property but Name, the colour's alpha byte included.
    bool isEqual(const KW1HelpStyle& other) const;

    // A "style" element carrying all seven attributes.
    std::shared_ptr<platform::XMLNode> xml(platform::XMLDocument& document) const;

    bool Bold = false;
    bool Italic = false;
    std::string Name;
    platform::Color TextColor;
    // A font name, or "serif" or "sans-serif", resolved when the style is shown.
    std::string TextFont = "System";
    // 0 means the text area's default size.
    int64_t TextSize = 0;
    bool Underline = false;
};

}  // namespace help
