/*
 * Keeps styles in a map keyed by name. The constructor and combineSheet both insert_or_assign, so
 * a later style with a name replaces the earlier one. Lookups go by name, falling back to a new
 * default style, or by look, through map order. fontFromName turns generic or empty font names
 * into concrete ones.
 */
#include "help/KW1HelpStyleSheet.h"

#include "platform/values/Text.h"

namespace help {

KW1HelpStyleSheet::KW1HelpStyleSheet(const platform::XMLNode& element) {
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        const platform::XMLNode& child = *element.Child(i);
        if (child.NodeKind() == platform::XMLNode::Kind::Element) {
            auto style = std::make_shared<KW1HelpStyle>(child);
            // If two children are both named "h1", the second one stays.
            Style.insert_or_assign(style->Name, style);
        }
    }
}

void KW1HelpStyleSheet::combineSheet(const KW1HelpStyleSheet& other) {
    for (const auto& [name, style] : other.Style) {
        // Keyed by the style's own Name, which is the key it had in other. The object is shared,
        // not copied.
        Style.insert_or_assign(style->Name, style);
    }
}

std::shared_ptr<KW1HelpStyle> KW1HelpStyleSheet::FindRule(const std::string& name) const {
    const auto found = Style.find(name);
    // The default for a missing name is never stored, so every miss gets its own object.
    return found != Style.end() ? found->second : std::make_shared<KW1HelpStyle>();
}

std::shared_ptr<KW1HelpStyle> KW1HelpStyleSheet::FindRule(
    const std::shared_ptr<KW1HelpStyle>& style) const {
    // std::map iterates in name order, so among lookalikes "body" is returned before "para".
    for (const auto& [name, stored] : Style) {
        if (stored->isEqual(*style)) {
            return stored;
        }
    }
    return style;
}

std::string KW1HelpStyleSheet::fontFromName(const std::string& name) {
    // A style read without a "font" attribute has an empty TextFont and ends up here.
    if (name.empty()) {
        return "System";
    }
    if (platform::Text::Same(name, "serif")) {
        return "Times";
    }
    if (platform::Text::Same(name, "sans-serif")) {
        return "Helvetica";
    }
    return name;
}

std::shared_ptr<platform::XMLNode> KW1HelpStyleSheet::xml(platform::XMLDocument& document) const {
    auto element = document.CreateElement("stylesheet");
    for (const auto& [name, style] : Style) {
        element->AppendChild(style->xml(document));
    }
    return element;
}

}  // namespace help
