#pragma once

#include <map>
#include <memory>
#include <string>

#include "help/KW1HelpStyle.h"
#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLNode.h"

namespace help {

// The styles of a help book by name, at most one per name. Styles are shared, not copied: a
// merged sheet holds the very style objects of the sheets merged into it.
class KW1HelpStyleSheet {
public:
    using StyleDictionary = std::map<std::string, std::shared_ptr<KW1HelpStyle>>;

    KW1HelpStyleSheet() = default;
    // The styles of a "stylesheet" element: every element inside it, whatever its name, is read
    // as a style; a later style of a name replaces an earlier one. Text and comments between
    // the styles are not styles and are passed over.
    explicit KW1HelpStyleSheet(const platform::XMLNode& element);

    // Stores every style of other under its name, replacing a style of that name.
    void combineSheet(const KW1HelpStyleSheet& other);

    // The style stored under name, or a new default style (not stored) when there is none.
    std::shared_ptr<KW1HelpStyle> FindRule(const std::string& name) const;
    // The first stored style, in name order, that looks like style; else style itself.
    std::shared_ptr<KW1HelpStyle> FindRule(const std::shared_ptr<KW1HelpStyle>& style) const;
    // The font to show for a style's font: "System" for none, "Times" for "serif", "Helvetica"
    // for "sans-serif", any other name unchanged.
    static std::string fontFromName(const std::string& name);

    // A "stylesheet" element with one "style" element per style, in name order.
    std::shared_ptr<platform::XMLNode> xml(platform::XMLDocument& document) const;

    StyleDictionary Style;
};

}  // namespace help
