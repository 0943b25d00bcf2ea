/*
 * Reads a "topic" element and its nested "topic" elements into a tree of topics, and writes such a
 * tree back out as elements. Each nested topic is read and written by recursion through its own
 * constructor and xml().
 */
#include "help/KW1HelpTopic.h"

#include "platform/values/Text.h"

namespace help {

KW1HelpTopic::KW1HelpTopic(const platform::XMLNode& element)
    : Label(element.Attribute("label")), Title(element.Attribute("title")) {
    // Children are taken in document order, so when there are several "content" children each
    // replaces the one before it, and subtopics keep their order.
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::XMLNode& child = *element.Child(i);
        if (platform::Text::Same(child.Name(), "content")) {
            Content = std::make_shared<KW1HelpContent>(child);
        } else if (platform::Text::Same(child.Name(), "topic")) {
            Topic.push_back(std::make_shared<KW1HelpTopic>(child));
        }
    }
}

std::shared_ptr<platform::XMLNode> KW1HelpTopic::xml(platform::XMLDocument& document) const {
    auto element = document.CreateElement("topic");
    element->SetAttribute("label", Label);
    element->SetAttribute("title", Title);
    // The "label" and "title" attributes are always written, even when empty. Content is written
    // before every subtopic, whatever order the read element had them in.
    if (Content) {
        element->AppendChild(Content->xml(document));
    }
    for (const auto& subtopic : Topic) {
        element->AppendChild(subtopic->xml(document));
    }
    return element;
}

}  // namespace help
