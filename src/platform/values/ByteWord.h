#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

// Eight bytes of text read as one number, so that a test looks at all eight at once: where text
// is long and mostly of one kind, a loop passes over it eight bytes a step. The tests are for
// bytes as they lie in memory, whatever the byte order.
class ByteWord {
public:
    // One in every byte; the high bit of every byte.
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHighBits = 0x8080808080808080ull;

    // The eight bytes from bytes on.
    static uint64_t At(const char* bytes) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // Whether one of the eight bytes is above 0x7F.
    static bool HoldsNonASCII(uint64_t word) { return (word & kHighBits) != 0; }
    // Whether one of them is below limit, for a limit of 0x80 at most.
    static bool HoldsByteBelow(uint64_t word, uint8_t limit) {
        return ((word - kOnes * limit) & ~word & kHighBits) != 0;
    }
    // Whether one of them may be low or above, for a low from 0x01 to 0x80: true when one is, and
    // perhaps too for the byte after one above 0x7F.
    static bool MayHoldByteFrom(uint64_t word, uint8_t low) {
        return ((word | (word + kOnes * static_cast<uint8_t>(0x80 - low))) & kHighBits) != 0;
    }
};

}  // namespace platform
