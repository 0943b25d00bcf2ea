#pragma once

#include <string>
#include <string_view>

namespace platform {

class Base64 {
public:
    // bytes in Base64; with lineLength above 0, a CR LF after every lineLength characters
    // (except at the very end).
    static std::string Encode(std::string_view bytes, int lineLength = 0);
    // The bytes of text, skipping CR and LF; decoding stops at the first character that is
    // neither Base64 nor padding.
    static std::string Decode(std::string_view text);
};

}  // namespace platform
