#pragma once

#include <string>
#include <string_view>

#include "dialogs/PasswordBuffer.h"

namespace dialogs {

// How a password typed at the prompt meets the one the journal keeps. A journal keeps at most 30
// bytes of a password: what is typed opens it when it is what is kept, byte for byte, or when it
// is longer than a journal keeps and was cut to what is kept as a journal cuts it. The set-up
// keeps the characters (as the eye sees them) that fit whole; older versions cut inside the
// character that did not fit, between its code points or at the last byte; either cut of a text
// typed again in full gives what was kept.
class PasswordMatch {
public:
    // The most bytes of text a journal keeps of its password.
    static constexpr size_t kKeptBytes = PasswordBuffer::kSize - 1;

    static bool Opens(std::string_view typed, std::string_view kept);
    // What the person is told when typed does not open the journal: only that it is wrong, and
    // for a text longer than a journal keeps, how many of the characters typed count.
    static std::string Refusal(std::string_view typed, std::string_view kept);
};

}  // namespace dialogs
