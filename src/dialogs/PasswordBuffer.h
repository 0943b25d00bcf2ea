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

    // Writes text at offset 0 followed by a NUL, cut at a character boundary to what fits before
    // the buffer's last byte: the same 30-byte cut the journal applies to the stored password.
    // Never writes past the buffer, whatever its size.
    static void WriteText(platform::MemoryBlock& buffer, std::string_view text);
    // One zero byte: the password is to be removed.
    static void WriteRemoval(platform::MemoryBlock& buffer);
};

}  // namespace dialogs
