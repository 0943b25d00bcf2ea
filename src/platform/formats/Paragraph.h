#pragma once

#include <cstdint>

namespace platform {

// A paragraph of styled text: where it begins, in characters from the start of the text, and how
// it is aligned.
struct Paragraph {
    static constexpr int kDefault = 0;
    static constexpr int kLeft = 1;
    static constexpr int kCentre = 2;
    static constexpr int kRight = 3;

    int64_t Start = 0;
    int Alignment = kDefault;

    bool operator==(const Paragraph&) const = default;
};

}  // namespace platform
