#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "journal/QLBlockController.h"
#include "journal/StyledTextArea.h"

namespace journal {

// The text of one journal entry, kept in one 'Styl' block. The current form of the block's data
// is Base64, without line breaks, of the entry's RTF in UTF-8; nothing else is in the block.
// The two older forms, kept only to convert old documents:
//   version 101: int32 n, n bytes of Base64 of the UTF-8 plain text in lines of 76 characters,
//                int32 m, m bytes of style data (platform::StyleRunData);
//   version 100: the same, but the n bytes are the plain text itself, each byte b stored as
//                (b + kScrambleAddend) mod 256.
// The lengths are little-endian and untrusted: reading stays within the block.
//
// A styled text without a block of its document (none was found, or its block was freed or
// handed out again since) reads as empty text and is passed over by Delete; one whose block holds
// no data reads as empty text too. hasText is false for both.
//
// The plain text is made from the stored RTF once and kept until the text is set again, so that
// searching an entry a second time reads nothing and parses nothing.
class QLStyledText final : public QLBlockController {
public:
    static constexpr int64_t kBlockType = 0x5374796C;  // 'Styl'
    // The version-100 scramble: one fixed addend for every byte of every entry.
    static constexpr uint8_t kScrambleAddend = 0x51;

    // Whether the block holds text: at least one byte of data.
    bool hasText() const;

    // The stored RTF.
    std::string getRTFData() const;
    // Replaces the block's data by rtf in the current form, to be written by the next save.
    // NilObjectException when the styled text has no block of its document.
    void setRTFData(const std::string& rtf);
    // The plain text of the stored RTF, one line feed per paragraph end.
    const std::string& Text() const;

    // The plain text of an older block: Base64-decoded (version 101) or unscrambled (scrambled,
    // version 100). Bytes as stored, of no particular encoding.
    std::string text_v101(bool scrambled) const;
    // The style data of an older block.
    std::string style_v101() const;
    // Replaces the block's data by the version-101 form of text and style.
    // NilObjectException when the styled text has no block of its document.
    void setTextAndStyle_v101(const std::string& text, const std::string& style);
    // Turns a version-101 block into the current form through area: the text and style data go
    // in, the area's RTF is stored. A text that is not UTF-8 is read as Windows-1252.
    // NilObjectException without an area.
    bool convertToRTFData(StyledTextArea* area);

    // Whether data is the current form whole: Base64 without line breaks, in groups of four
    // characters, padded only at its end. A record cut short or written over is not.
    static bool IsStoredForm(std::string_view data);
    // Whether data can be a text record's whole data: with no zero byte, as the current form has
    // none, or exactly an older form's two counted fields. A record whose length was hit to
    // swallow the records after it holds their headers, and those hold zero bytes.
    static bool CanBeWholeData(std::string_view data);

    static std::string scrambleText(std::string_view text);
    static std::string unscrambleText(std::string_view text);

protected:
    void Event_WillDeleteSelf() override;

private:
    // What the block holds as the two fields of an older form.
    struct OldForm {
        std::string Text;
        std::string Style;
    };
    OldForm readOldForm() const;
    // Whether Block is a styled-text block of its document: a freed block, or one handed out
    // again, is not.
    bool ownsBlock() const;
    // The block's data, or none when the styled text has no block of its document.
    platform::MemoryBlockRef storedData() const;
    void requireBlock() const;

    // The plain text of the stored RTF, once made; forgotten when the text is set.
    mutable std::optional<std::string> mPlainText;
};

}  // namespace journal
