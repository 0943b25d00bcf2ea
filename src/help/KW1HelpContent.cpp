/*
 * Reads a content element's "text" children as runs in order and writes them back. xml skips runs
 * with empty text, so reading that output back can give fewer runs.
 */
#include "help/KW1HelpContent.h"

#include "platform/values/Text.h"

namespace help {

KW1HelpContent::KW1HelpContent(const platform::XMLNode& element) {
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::XMLNode& child = *element.Child(i);
        if (platform::Text::Same(child.Name(), "text")) {
            Text.push_back(std::make_shared<KW1HelpTextRun>(child));
        }
    }
}

std::shared_ptr<platform::XMLNode> KW1HelpContent::xml(platform::XMLDocument& document) const {
    auto element = document.CreateElement("content");
    for (const auto& run : Text) {
        // A run with no text is left out of the output.
        if (!run->Text.empty()) {
            element->AppendChild(run->xml(document));
        }
    }
    return element;
}

}  // namespace help
