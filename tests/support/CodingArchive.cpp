/*
 * Turns a recorded archive into text, so that two archives can be compared line by line. The key
 * list gives the order of the writes. The indented lines show each value with the archives nested
 * under it.
 */
#include "support/CodingArchive.h"

#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"

namespace testing_support {

namespace {

// Arrays and dictionaries are written element by element through recursion, and strings are
// quoted; an array of "a" and "b" becomes ["a", "b"].
std::string ValueText(const platform::Variant& value) {
    if (const auto array =
            value.Holds<platform::VariantArrayRef>() ? value.ArrayValue() : nullptr) {
        std::string text = "[";
        for (size_t i = 0; i < array->size(); ++i) {
            text += (i == 0 ? "" : ", ") + ValueText((*array)[i]);
        }
        return text + "]";
    }
    if (const auto d = value.Holds<platform::DictionaryRef>() ? value.DictionaryValue() : nullptr) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, entry] : *d) {
            text += (first ? "" : ", ") + ValueText(key) + ": " + ValueText(entry);
            first = false;
        }
        return text + "}";
    }
    if (value.IsObject()) {
        return "<object>";
    }
    if (value.Holds<std::string>()) {
        return "\"" + value.StringValue() + "\"";
    }
    return value.ToText();
}

// Each nested archive adds its type name two spaces deeper and its entries four spaces deeper.
// Null slots, for elements not archived on their own, add nothing.
void AddLines(const CodingArchive& archive, const std::string& indent,
              std::vector<std::string>& lines) {
    for (const CodingArchive::Entry& entry : archive.Entries) {
        lines.push_back(indent + entry.Operation + " " + entry.Key + " = " +
                        ValueText(entry.Value) + (entry.ByReference ? " (by reference)" : ""));
        for (const auto& object : entry.Objects) {
            if (object) {
                lines.push_back(indent + "  " + object->TypeName);
                AddLines(*object, indent + "    ", lines);
            }
        }
    }
}

}  // namespace

std::vector<std::string> CodingArchive::Keys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : Entries) {
        keys.push_back(entry.Operation + " " + entry.Key);
    }
    return keys;
}

std::vector<std::string> CodingArchive::Lines() const {
    // The type name opens the list unindented, and the entries follow two spaces in.
    std::vector<std::string> lines{TypeName};
    AddLines(*this, "  ", lines);
    return lines;
}

}  // namespace testing_support
