#pragma once

#include <memory>
#include <vector>

#include "help/KW1HelpTextRun.h"
#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLNode.h"

namespace help {

// The text of a help topic: runs in document order.
class KW1HelpContent {
public:
    KW1HelpContent() = default;
    // The runs of a "content" element's "text" children; everything else in it is passed over.
    explicit KW1HelpContent(const platform::XMLNode& element);

    // A "content" element with one "text" element per run that holds text.
    std::shared_ptr<platform::XMLNode> xml(platform::XMLDocument& document) const;

    std::vector<std::shared_ptr<KW1HelpTextRun>> Text;
};

}  // namespace help
