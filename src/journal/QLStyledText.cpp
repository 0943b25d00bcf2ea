/*
 * Reads and writes the text of one entry's block. The current form is Base64 of RTF: getRTFData
 * decodes it on every call, while Text parses it once into plain text held in mPlainText until a
 * setter clears it. The older two-field form is read through readOldForm, which cuts each
 * length-prefixed field to the bytes the block holds, and is written by setTextAndStyle_v101;
 * convertToRTFData reads it, passes it through a text area and stores the area's RTF. Every access
 * first checks ownsBlock, so a freed or reused block reads as empty and the setters throw.
 * IsStoredForm and CanBeWholeData judge raw record bytes without any block.
 */
#include "journal/QLStyledText.h"

#include <algorithm>
#include <optional>

#include "blockfile/ExtensibleBlockManager.h"
#include "journal/JournalBytes.h"
#include "journal/LegacyText.h"
#include "platform/formats/Base64.h"
#include "platform/formats/RTFReader.h"
#include "platform/values/RuntimeException.h"

namespace journal {

namespace {

// Width of each int32 count in the older form; each field starts this many bytes after its count.
constexpr int64_t kLengthField = 4;
constexpr int kOldBase64LineLength = 76;

// The field of length taken from the int32 at offset, cut to what the data holds. end receives
// where it ends; a negative length makes the field and all that follows unreadable.
std::string LengthPrefixedField(const platform::MemoryBlock& data, int64_t offset, int64_t& end) {
    end = data.Size();
    // A count that would start past the end, or is itself cut short, reads as an empty field with
    // end at the data's size, so the style field that follows also reads as empty.
    if (offset < 0 || offset + kLengthField > data.Size()) {
        return {};
    }
    const int32_t claimed = data.Int32Value(offset);
    if (claimed < 0) {
        return {};
    }
    const int64_t start = offset + kLengthField;
    // A claimed length beyond the data is cut: with Size 10 and offset 0, start is 4, and a claim
    // of 100 gives length 6 and end 10.
    const int64_t length = std::min<int64_t>(claimed, data.Size() - start);
    end = start + length;
    return data.StringValue(start, length);
}

}  // namespace

bool QLStyledText::hasText() const {
    const auto data = storedData();
    return data && data->Size() > 0;
}

std::string QLStyledText::getRTFData() const {
    if (!ownsBlock()) {
        return {};
    }
    std::string copy;
    // Nothing is kept here: unlike Text, each call decodes the block again.
    return platform::Base64::Decode(Block->viewData(copy));
}

void QLStyledText::setRTFData(const std::string& rtf) {
    requireBlock();
    // The kept plain text belongs to the old RTF, so it is dropped before the data changes; Text
    // rebuilds it on its next call.
    mPlainText.reset();
    Block->setDataFromString(platform::Base64::Encode(rtf));
}

const std::string& QLStyledText::Text() const {
    static const std::string none;
    // A block freed or handed out again holds another text: nothing kept is the text's.
    if (!ownsBlock()) {
        return none;
    }
    if (!mPlainText) {
        // The stored form is decoded where the file holds it, and only its text is read: searching
        // years of entries keeps their plain text, and neither copies nor keeps their stored form.
        std::string copy;
        mPlainText =
            platform::RTFReader::PlainText(platform::Base64::Decode(Block->viewData(copy)));
    }
    return *mPlainText;
}

std::string QLStyledText::text_v101(bool scrambled) const {
    const std::string stored = readOldForm().Text;
    // Version 100 stores the text itself shifted by kScrambleAddend; version 101 stores its
    // Base64.
    return scrambled ? unscrambleText(stored) : platform::Base64::Decode(stored);
}

std::string QLStyledText::style_v101() const {
    return readOldForm().Style;
}

void QLStyledText::setTextAndStyle_v101(const std::string& text, const std::string& style) {
    requireBlock();
    // Unlike the current form, the version-101 text field is Base64 broken into lines of
    // kOldBase64LineLength characters.
    const std::string encoded = platform::Base64::Encode(text, kOldBase64LineLength);
    const auto n = static_cast<int64_t>(encoded.size());
    const auto m = static_cast<int64_t>(style.size());
    // Two counts plus both fields: an encoded text of n = 8 bytes and a style of m = 3 give 4 + 8
    // + 4 + 3 = 19 bytes, with the style count at offset 12 and the style at 16.
    auto buffer = blockfile::XBNewMemoryBlock(2 * kLengthField + n + m);
    buffer->SetInt32Value(0, static_cast<int32_t>(n));
    buffer->SetStringValue(kLengthField, encoded);
    buffer->SetInt32Value(kLengthField + n, static_cast<int32_t>(m));
    buffer->SetStringValue(2 * kLengthField + n, style);
    // Without this, Text would go on returning the plain text of the data being replaced.
    mPlainText.reset();
    Block->setData(std::move(buffer));
    Block->makeBlockDirty();
}

bool QLStyledText::convertToRTFData(StyledTextArea* area) {
    if (!area) {
        throw platform::NilObjectException("No text area to convert through.");
    }
    std::string text = text_v101(false);
    std::string style = style_v101();
    // MakeUTF8 changes text and style in place before the area reads them.
    LegacyText::MakeUTF8(text, style);
    area->SetTextAndStyle(text, style);
    setRTFData(area->RTFText());
    return true;
}

bool QLStyledText::IsStoredForm(std::string_view data) {
    // Base64 without line breaks is a whole number of four-character groups: 8 characters pass
    // this test, 10 do not.
    if (data.size() % 4 != 0) {
        return false;
    }
    size_t padding = 0;
    // Counts up to three trailing '=' so that three are refused below: "xy==" has two and passes,
    // "x===" has three and fails.
    while (padding < 3 && padding < data.size() && data[data.size() - 1 - padding] == '=') {
        ++padding;
    }
    const auto alphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/';
    };
    return padding <= 2 &&
           std::all_of(data.begin(), data.end() - static_cast<long>(padding), alphabet);
}

bool QLStyledText::CanBeWholeData(std::string_view data) {
    // Data without a zero byte passes at once, whether or not it is valid Base64.
    if (data.find('\0') == std::string_view::npos) {
        return true;
    }
    // The older forms' counts are little-endian, as their writers stored them.
    constexpr size_t kCount = 4;
    const auto count = [&data](size_t offset) -> std::optional<size_t> {
        const auto value = JournalBytes::UInt32At(data, static_cast<int64_t>(offset));
        // A count larger than the whole data cannot be a field length and reads as none.
        return value && *value <= data.size() ? std::optional<size_t>(*value) : std::nullopt;
    };
    const auto text = count(0);
    const size_t textEnd = text ? kCount + *text : 0;
    const auto style = text ? count(textEnd) : std::nullopt;
    // The two fields must fill the data exactly: counts 8 and 3 fit only data of 4 + 8 + 4 + 3 =
    // 19 bytes, and one byte more or less fails.
    return style && textEnd + kCount + *style == data.size();
}

std::string QLStyledText::scrambleText(std::string_view text) {
    std::string scrambled(text);
    for (char& byte : scrambled) {
        // The sum wraps modulo 256 through the casts; unscrambleText subtracts the same addend, so
        // each undoes the other.
        byte = static_cast<char>(static_cast<uint8_t>(byte) + kScrambleAddend);
    }
    return scrambled;
}

std::string QLStyledText::unscrambleText(std::string_view text) {
    std::string plain(text);
    for (char& byte : plain) {
        byte = static_cast<char>(static_cast<uint8_t>(byte) - kScrambleAddend);
    }
    return plain;
}

void QLStyledText::Event_WillDeleteSelf() {
    freeBlock(kBlockType);
}

QLStyledText::OldForm QLStyledText::readOldForm() const {
    const auto data = storedData();
    if (!data) {
        return {};
    }
    OldForm form;
    int64_t textEnd = 0;
    // The style field starts where the text field ends; when the text count is unreadable, textEnd
    // is the data's size and the style reads as empty.
    form.Text = LengthPrefixedField(*data, 0, textEnd);
    int64_t styleEnd = 0;
    form.Style = LengthPrefixedField(*data, textEnd, styleEnd);
    return form;
}

bool QLStyledText::ownsBlock() const {
    // All three must hold: a block is set, it has an owner, and its type is still kBlockType.
    return Block && Block->owner() && Block->type() == kBlockType;
}

platform::MemoryBlockRef QLStyledText::storedData() const {
    return ownsBlock() ? Block->data() : nullptr;
}

void QLStyledText::requireBlock() const {
    if (!ownsBlock()) {
        throw platform::NilObjectException("The styled text has no block.");
    }
}

}  // namespace journal
