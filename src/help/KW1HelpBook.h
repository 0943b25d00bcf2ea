#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "help/KW1HelpContent.h"
#include "help/KW1HelpStyleSheet.h"
#include "help/KW1HelpTopic.h"
#include "platform/desktop/TextArea.h"
#include "platform/formats/StyledText.h"

namespace help {

// A help book: the styles of all its style sheets, merged, and its top-level topics. It is read
// once from the help book's XML and only read afterwards.
class KW1HelpBook {
public:
    KW1HelpBook();

    // Reads the help book text. Its layout carries no meaning: every line ending and every TAB is
    // deleted before the XML is parsed. The root element's "topic" children become Topic, its
    // "stylesheet" children are merged in order into a new StyleSheet, so a later style of a
    // name wins; everything else is passed over. False, leaving the book as it was, when the
    // text is not well-formed XML; LoadError then tells why.
    bool LoadXml(std::string_view text);
    // Why the last LoadXml failed; "" after one that succeeded.
    const std::string& LoadError() const { return mLoadError; }

    // The content as styled text: one style run per text run, in the style that the sheet
    // holds under the run's name (the default style for a name it lacks), with generic font
    // names resolved. No content gives empty text.
    platform::StyledText RenderContentToStyledText(
        const std::shared_ptr<KW1HelpContent>& content) const;
    // Replaces everything the text area shows with the rendered content.
    void RenderContentToEditField(const std::shared_ptr<KW1HelpContent>& content,
                                  platform::TextArea& field) const;

    // The whole book as a "helpbook" element's XML text, with one merged style sheet first.
    std::string xmlString() const;

    std::shared_ptr<KW1HelpStyleSheet> StyleSheet;
    std::vector<std::shared_ptr<KW1HelpTopic>> Topic;

private:
    std::string mLoadError;
};

}  // namespace help
