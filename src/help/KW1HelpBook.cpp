/*
 * Reads a help book's XML into topics and one merged style sheet, then renders topic content as
 * styled text. LoadXml removes line endings and tabs, parses, and on success starts a new
 * StyleSheet into which each "stylesheet" child is merged in order, while each "topic" child is
 * appended to Topic. Rendering looks up every run's style by name. xmlString writes the book back
 * with the merged sheet first.
 */
#include "help/KW1HelpBook.h"

#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLException.h"
#include "platform/values/Text.h"

namespace help {

// Starts with an empty sheet, so FindRule works even before any load.
KW1HelpBook::KW1HelpBook() : StyleSheet(std::make_shared<KW1HelpStyleSheet>()) {}

bool KW1HelpBook::LoadXml(std::string_view text) {
    // Layout whitespace inside text goes too: "a\n\tb" becomes "ab". Error positions refer to this
    // compacted text, which has no line breaks left.
    const std::string compact =
        platform::Text::ReplaceAll(platform::Text::ReplaceLineEndings(text, ""), "\t", "");
    platform::XMLDocument document;
    try {
        document = platform::XMLDocument::Parse(compact);
    } catch (const platform::XMLException& error) {
        mLoadError = "Line " + std::to_string(error.Line()) + ", column " +
                     std::to_string(error.Column()) + ": " + error.Message();
        return false;
    }
    mLoadError.clear();
    // Each successful load starts from an empty sheet, so styles from an earlier load are dropped.
    // Topic is only appended to, so topics from an earlier load stay.
    StyleSheet = std::make_shared<KW1HelpStyleSheet>();
    const platform::XMLNode& root = *document.Root();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const platform::XMLNode& child = *root.Child(i);
        if (platform::Text::Same(child.Name(), "topic")) {
            Topic.push_back(std::make_shared<KW1HelpTopic>(child));
        } else if (platform::Text::Same(child.Name(), "stylesheet")) {
            StyleSheet->combineSheet(KW1HelpStyleSheet(child));
        }
    }
    return true;
}

platform::StyledText KW1HelpBook::RenderContentToStyledText(
    const std::shared_ptr<KW1HelpContent>& content) const {
    platform::StyledText text;
    if (!content) {
        return text;
    }
    for (const auto& run : content->Text) {
        // A run whose style name is not in the sheet gets a new default style: "System", size 0,
        // black and plain.
        const std::shared_ptr<KW1HelpStyle> style = StyleSheet->FindRule(run->StyleName);
        platform::StyleRun styled;
        styled.Style.Bold = style->Bold;
        styled.Style.Underline = style->Underline;
        styled.Style.Italic = style->Italic;
        styled.Style.Size = static_cast<float>(style->TextSize);
        // An empty font name becomes "System". "serif" and "sans-serif" become concrete fonts.
        styled.Style.Font = KW1HelpStyleSheet::fontFromName(style->TextFont);
        styled.Text = run->Text;
        styled.Style.TextColor = style->TextColor;
        text.AppendRun(std::move(styled));
    }
    return text;
}

void KW1HelpBook::RenderContentToEditField(const std::shared_ptr<KW1HelpContent>& content,
                                           platform::TextArea& field) const {
    field.StyledContent(RenderContentToStyledText(content));
}

std::string KW1HelpBook::xmlString() const {
    platform::XMLDocument document;
    const auto root = document.CreateElement("helpbook");
    document.AppendChild(root);
    root->AppendChild(StyleSheet->xml(document));
    // The topics follow the sheet in the order they were loaded.
    for (const auto& topic : Topic) {
        root->AppendChild(topic->xml(document));
    }
    return root->ToString();
}

}  // namespace help
