/*
 * Gives a preferences record its typed values on top of the tag attributes it inherits. Every
 * value setter ends in SetValueText, which stores the text in the value attribute and marks the
 * record changed; the string, number and date setters write type first, the others leave it as it
 * is. Every getter starts from the decoded value text and converts it, so a record written as one
 * kind can be read as another.
 */
#include "prefs/RPreferenceData.h"

#include <cstdint>

#include "platform/values/Text.h"

namespace prefs {

namespace {

// The code point of one character as platform::Text counts them: a well-formed UTF-8 sequence,
// or a single byte.
char32_t CodePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character.front());
    if (character.size() == 1) {
        return lead;
    }
    // For a longer character the lead byte loses its length prefix and each later byte gives six
    // bits: for the bytes C3 A9, 0x7F >> 2 keeps 0x03 of the lead, and (3 << 6) | 0x29 gives 0xE9,
    // 233.
    char32_t value = lead & (0x7F >> character.size());
    for (size_t i = 1; i < character.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    return value;
}

}  // namespace

RPreferenceData::RPreferenceData() {
    SetTagName("RPReferenceData0100");
}

RPreferenceData::RPreferenceData(const std::string& text) : RPreferenceData() {
    ParseDocument(text);
    // The text was just read in, so the record starts unchanged.
    mChanged = false;
}

void RPreferenceData::FinishParse() {
    Parse();
}

std::string RPreferenceData::GetKey() const {
    return GetValue("key", "");
}

void RPreferenceData::SetKey(const std::string& key) {
    SetValue("key", key);
}

std::string RPreferenceData::GetType() const {
    return GetValue("type", "");
}

void RPreferenceData::SetType(const std::string& type) {
    SetValue("type", type);
    mChanged = true;
}

std::string RPreferenceData::GetString() const {
    return GetValue("value", "");
}

void RPreferenceData::SetString(const std::string& value) {
    SetType("String");
    SetValueText(value);
}

double RPreferenceData::GetNumber() const {
    return platform::Text::Val(GetString());
}

void RPreferenceData::SetNumber(double value) {
    SetType("Number");
    // Format with "#" keeps the stored text a whole number, which GetNumber reads back through
    // Val.
    SetValueText(platform::Text::Format(value, "#"));
}

platform::Date RPreferenceData::GetDate() const {
    return platform::Date(GetNumber());
}

void RPreferenceData::SetDate(const platform::Date& value) {
    SetType("Date");
    SetValueText(platform::Text::Format(value.TotalSeconds(), "#"));
}

bool RPreferenceData::GetBoolean() const {
    const std::string value = GetString();
    return platform::Text::Same(value, "true") || platform::Text::Same(value, "1");
}

void RPreferenceData::SetBoolean(bool value) {
    SetValueText(value ? "true" : "false");
}

platform::Color RPreferenceData::GetColor() const {
    const std::string value = GetString();
    // Components start at 0, so a value of one character gives that red with green and blue 0.
    uint8_t components[3] = {0, 0, 0};
    size_t offset = 0;
    for (uint8_t& component : components) {
        if (offset >= value.size()) {
            break;
        }
        const std::string_view rest = std::string_view(value).substr(offset);
        // The byte length of the first character of rest: SetColor writes components of 128 and
        // above as two-byte UTF-8, so each step moves one or two bytes.
        const size_t length = platform::Text::ByteOffsetOfCharacter(rest, 1);
        // A character beyond 255, which SetColor never writes, gives its low byte.
        component = static_cast<uint8_t>(CodePoint(rest.substr(0, length)) & 0xFF);
        offset += length;
    }
    return platform::Color::RGB(components[0], components[1], components[2]);
}

void RPreferenceData::SetColor(platform::Color value) {
    std::string text;
    platform::Text::AppendUTF8(text, value.Red);
    platform::Text::AppendUTF8(text, value.Green);
    platform::Text::AppendUTF8(text, value.Blue);
    SetValueText(text);
}

std::shared_ptr<RPreferenceData> RPreferenceData::GetObject() const {
    // SetObject's tag text was stored escaped and GetValue decodes it, so the new record is read
    // from the same text the other one wrote.
    return std::make_shared<RPreferenceData>(GetString());
}

void RPreferenceData::SetObject(const RPreferenceData& value) {
    SetValueText(value.GetStream());
}

void RPreferenceData::SetValueText(const std::string& text) {
    SetValue("value", text);
    mChanged = true;
}

}  // namespace prefs
