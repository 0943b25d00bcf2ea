/*
 * Writes the password dialogs' answers into the caller's MemoryBlock, either as NUL-terminated
 * text at offset 0 or as a single zero byte.
 */
#include "dialogs/PasswordBuffer.h"

#include <algorithm>
#include <string>

#include "platform/values/Text.h"

namespace dialogs {

void PasswordBuffer::WriteText(platform::MemoryBlock& buffer, std::string_view text) {
    // The last byte is held back for the NUL. For example, 31 bytes take 30 bytes of text, and a
    // 0-byte buffer takes none.
    const auto capacity = static_cast<size_t>(std::max<int64_t>(buffer.Size() - 1, 0));
    const std::string cut = platform::Text::CutToBytes(text, capacity);
    buffer.SetStringValue(0, cut);
    // The NUL is written only when a byte is left after the text.
    if (buffer.Size() > static_cast<int64_t>(cut.size())) {
        buffer.SetUInt8Value(static_cast<int64_t>(cut.size()), 0);
    }
}

void PasswordBuffer::WriteTyped(platform::MemoryBlock& buffer, std::string_view text) {
    const auto needed = static_cast<int64_t>(text.size()) + 1;
    // The buffer only ever grows; one already larger keeps its size.
    if (buffer.Size() < needed) {
        buffer.Resize(needed);
    }
    WriteText(buffer, text);
}

void PasswordBuffer::WriteRemoval(platform::MemoryBlock& buffer) {
    buffer.Resize(1);
    buffer.SetUInt8Value(0, 0);
}

}  // namespace dialogs
