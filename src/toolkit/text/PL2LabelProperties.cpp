/*
 * Maps message keys to the two label properties through LabelProperty, which yields the property
 * name, or "" for any other key. Check screens a key list, Get answers each key from the given
 * values, and Set applies a dictionary through the caller's setters.
 */
#include "toolkit/text/PL2LabelProperties.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr const char* kTextProperty = "text";
constexpr const char* kColorProperty = "color";

// "text" or "color", else "".
std::string LabelProperty(const platform::Variant& key) {
    // The key must hold a string before its text is compared.
    if (key.Holds<std::string>() &&
        (key.StringValue() == kTextProperty || key.StringValue() == kColorProperty)) {
        return key.StringValue();
    }
    return "";
}

}  // namespace

bool PL2LabelProperties::Check(const platform::VariantArray& keys) {
    // An empty key list passes.
    return std::all_of(keys.begin(), keys.end(),
                       [](const platform::Variant& key) { return !LabelProperty(key).empty(); });
}

bool PL2LabelProperties::Get(const platform::VariantArray& keys,
                             const platform::DictionaryRef& result, const std::string& text,
                             platform::Color color) {
    for (const platform::Variant& key : keys) {
        const std::string property = LabelProperty(key);
        if (property.empty()) {
            return false;
        }
        if (property == kTextProperty) {
            // The value is stored under the key Variant as it came.
            result->Value(key, text);
        } else {
            result->Value(key, color);
        }
    }
    return true;
}

void PL2LabelProperties::Set(const platform::DictionaryRef& values,
                             const std::function<void(const std::string&)>& setText,
                             const std::function<void(platform::Color)>& setColor) {
    for (const auto& [key, value] : *values) {
        // Any other key yields "", which matches neither branch, so it is passed over.
        const std::string property = LabelProperty(key);
        if (property == kTextProperty) {
            setText(value.ToText());
        } else if (property == kColorProperty) {
            setColor(value.ColorValue());
        }
    }
}

}  // namespace toolkit
