/*
 * Formats a message as one tracing line. Each parameter becomes key:value text, and then come the
 * category, the selector's four bytes as characters and its decimal value, and the joined
 * parameters.
 */
#include "toolkit/messaging/PL2Message.h"

#include <vector>

#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace toolkit {

namespace {

std::string TextOrUnknown(const platform::Variant& value) {
    try {
        return value.ToText();
    } catch (const platform::TypeMismatchException&) {
        return "__Unknown";
    }
}

}  // namespace

PL2Message::PL2Message() : params(platform::Dictionary::Make()) {}

std::string PL2Message::description() const {
    if (!params) {
        throw platform::NilObjectException();
    }
    std::vector<std::string> items;
    for (const auto& [key, value] : *params) {
        items.push_back(TextOrUnknown(key) + ":" + TextOrUnknown(value));
    }
    // The code's characters in reading order, most significant byte first.
    const auto code = static_cast<uint32_t>(selector);
    // Each cast keeps the low eight bits of the shifted code, so a selector wider than 32 bits
    // shows only its low four bytes here.
    const std::string characters{static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                                 static_cast<char>(code >> 8), static_cast<char>(code)};
    std::string text = category + ": '" + characters +
                       "'=" + platform::Text::Format(static_cast<double>(selector), "#") + " (";
    // No items give "( )", and two give "( k1:v1, k2:v2 )".
    for (size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + items[i];
    }
    return text + " )";
}

}  // namespace toolkit
