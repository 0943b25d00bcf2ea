#pragma once

#include <memory>
#include <string>

#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLNode.h"

namespace help {

// Characters of a help topic that share one style, named and looked up when shown.
class KW1HelpTextRun {
public:
    // The end of line that a "br" element stands for.
    static constexpr const char* kLineBreak = "\n";

    KW1HelpTextRun() = default;
    // A run read from a "text" element: its text nodes in order, with a line break for each
    // "br" element. Other elements with what is inside them, comments and CDATA add nothing.
    explicit KW1HelpTextRun(const platform::XMLNode& element);

    // A "text" element holding Text as one text node; line breaks stay characters.
    std::shared_ptr<platform::XMLNode> xml(platform::XMLDocument& document) const;

    // The name of a style of the book's sheet; "" for a "text" element without "style".
    std::string StyleName;
    std::string Text;
};

}  // namespace help
