#pragma once

#include <cstdint>
#include <string_view>

#include "platform/values/MemoryBlock.h"

namespace dialogs {

// The buffer through which the password dialogs answer their caller. The caller makes it with
// 31 zero bytes; a dialog leaves in it a NUL-terminated text at offset 0 (a password, or the
// empty text for "no change"), or shrinks it to one zero byte for "remove the password".
class PasswordBuffer {
public:
    static constexpr int64_t kSize = 31;

    // Writes text at offset 0 followed by a NUL, cut between characters as the eye sees them to
    // what fits before the buffer's last byte (a set-up field takes no more than that). Never
    // writes past the buffer, whatever its size.
    static void WriteText(platform::MemoryBlock& buffer, std::string_view text);
    // Writes the whole of text at offset 0 followed by a NUL, the buffer grown first when it is
    // too small: what was typed at the prompt is compared as it was typed, never cut.
    static void WriteTyped(platform::MemoryBlock& buffer, std::string_view text);
    // One zero byte: the password is to be removed.
    static void WriteRemoval(platform::MemoryBlock& buffer);
};

}  // namespace dialogs
