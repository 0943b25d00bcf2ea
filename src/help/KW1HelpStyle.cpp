/*
 * Reads a style from an element's attributes, compares styles by appearance, and writes every
 * property back as an attribute. Booleans are read as true only for "yes" and written as "yes" or
 * "no", so writing a style and reading it back keeps its flags.
 */
#include "help/KW1HelpStyle.h"

#include "platform/values/Text.h"
#include "platform/values/ValueConversion.h"

namespace help {

namespace {

bool IsYes(const std::string& value) {
    return platform::Text::Same(value, "yes");
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

// Every property comes from its attribute, so a missing one gives whatever the conversion or
// Attribute returns, not the class default.
KW1HelpStyle::KW1HelpStyle(const platform::XMLNode& element)
    : Bold(IsYes(element.Attribute("bold"))),
      Italic(IsYes(element.Attribute("italic"))),
      Name(element.Attribute("name")),
      TextColor(platform::ValueConversion::TextToColor(element.Attribute("textcolor"))),
      TextFont(element.Attribute("font")),
      TextSize(platform::ValueConversion::TextToInteger(element.Attribute("textsize"))),
      Underline(IsYes(element.Attribute("underline"))) {}

// Name is left out, so "h1" and "title" with the same look are equal. FindRule(style) depends on
// this to find a stored style that looks the same.
bool KW1HelpStyle::isEqual(const KW1HelpStyle& other) const {
    return Bold == other.Bold && Italic == other.Italic && TextColor == other.TextColor &&
           platform::Text::Same(TextFont, other.TextFont) && TextSize == other.TextSize &&
           Underline == other.Underline;
}

std::shared_ptr<platform::XMLNode> KW1HelpStyle::xml(platform::XMLDocument& document) const {
    auto element = document.CreateElement("style");
    // "no" is written for false and reads back as false, since only "yes" sets a flag.
    element->SetAttribute("bold", YesNo(Bold));
    element->SetAttribute("italic", YesNo(Italic));
    element->SetAttribute("underline", YesNo(Underline));
    element->SetAttribute("name", Name);
    element->SetAttribute("font", TextFont);
    element->SetAttribute("textsize", platform::ValueConversion::IntegerToText(TextSize));
    element->SetAttribute("textcolor", platform::ValueConversion::ColorToText(TextColor));
    return element;
}

}  // namespace help
