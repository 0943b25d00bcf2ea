#pragma once

#include <memory>
#include <string>
#include <vector>

#include "help/KW1HelpContent.h"
#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLNode.h"

namespace help {

// A topic of a help book, with its text and its subtopics to any depth.
class KW1HelpTopic {
public:
    KW1HelpTopic() = default;
    // A topic read from a "topic" element: its "label" and "title", its last "content" element
    // and its "topic" children in order; everything else in it is passed over.
    explicit KW1HelpTopic(const platform::XMLNode& element);

    // A "topic" element holding the content element (none for a topic without content), then
    // the subtopics.
    std::shared_ptr<platform::XMLNode> xml(platform::XMLDocument& document) const;

    // nullptr for a topic without a "content" element.
    std::shared_ptr<KW1HelpContent> Content;
    // The text of the topic's row in the topic list.
    std::string Label;
    // Kept and written back; nothing shows it.
    std::string Title;
    std::vector<std::shared_ptr<KW1HelpTopic>> Topic;
};

}  // namespace help
