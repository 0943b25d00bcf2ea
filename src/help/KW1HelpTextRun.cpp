/*
 * Builds a text run from a "text" element: its text children are joined in order, each "br"
 * element adds kLineBreak, and other elements are passed over. xml writes the run back as a single
 * text node, so line breaks go out inside the text, not as "br" elements.
 */
#include "help/KW1HelpTextRun.h"

#include "platform/values/Text.h"

namespace help {

KW1HelpTextRun::KW1HelpTextRun(const platform::XMLNode& element)
    : StyleName(element.Attribute("style")) {
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::XMLNode& child = *element.Child(i);
        if (child.NodeKind() == platform::XMLNode::Kind::Text) {
            Text += child.Text();
        } else if (child.NodeKind() == platform::XMLNode::Kind::Element &&
                   platform::Text::Same(child.Name(), "br")) {
            // Only an element named "br" adds a break. Any other element inside the run adds
            // nothing.
            Text += kLineBreak;
        }
    }
}

std::shared_ptr<platform::XMLNode> KW1HelpTextRun::xml(platform::XMLDocument& document) const {
    auto element = document.CreateElement("text");
    element->SetAttribute("style", StyleName);
    element->AppendChild(document.CreateTextNode(Text));
    return element;
}

}  // namespace help
