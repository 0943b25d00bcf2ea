#pragma once

#include <cstdint>

namespace platform {

// A four-character code as the 32-bit big-endian number of its four bytes, first character most
// significant: FourCharCode("getp") is 0x67657470, so the code reads in order in a hex dump.
constexpr int64_t FourCharCode(const char (&code)[5]) {
    return (int64_t{static_cast<unsigned char>(code[0])} << 24) |
           (int64_t{static_cast<unsigned char>(code[1])} << 16) |
           (int64_t{static_cast<unsigned char>(code[2])} << 8) |
           int64_t{static_cast<unsigned char>(code[3])};
}

}  // namespace platform
