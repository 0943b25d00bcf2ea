#pragma once

#include <string>
#include <string_view>

#include "dialogs/PasswordBuffer.h"

namespace dialogs {

// How a password typed at the prompt meets the one the journal keeps: exactly, byte for byte,
// nothing cut and no letter case ignored. The set-up fields take no more than a journal keeps,
// so a password set can be typed back as it was set.
class PasswordMatch {
public:
    // The most bytes of text a journal keeps of its password.
    static constexpr size_t kKeptBytes = PasswordBuffer::kSize - 1;

    static bool Opens(std::string_view typed, std::string_view kept);
    // What the person is told when typed does not open the journal. A journal whose password an
    // older version cut to what it keeps (a longer text typed at its set-up) opens only with what
    // it kept; someone who types the whole longer text is told how many characters of it count,
    // which tells nothing to anyone who does not know them already.
    static std::string Refusal(std::string_view typed, std::string_view kept);
};

}  // namespace dialogs
