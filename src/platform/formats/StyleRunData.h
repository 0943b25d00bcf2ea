#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/TextStyle.h"

namespace platform {

// The style-run data that journals of the older formats keep beside an entry's plain text: the
// classic styled-text scrap. Numbers are big-endian:
//   int16 count, then count elements of 20 bytes each:
//   int32 start (a byte offset into the text), int16 line height and int16 ascent (unused),
//   int16 font family number, uint8 face (bit 0 bold, bit 1 italic, bit 2 underline),
//   one unused byte, int16 size in points (0 = default size), uint16 red, green and blue (the
//   high byte of each is the colour's byte).
// Family numbers 0 and 1 (the system and the application font) and unknown numbers mean the
// default font.
class StyleRunData {
public:
    struct Span {
        size_t Start = 0;
        TextStyle Style;
    };

    // The spans of data in text order. None when data is empty or not in this form: a length
    // other than 2 + 20 x count, a negative start or starts that go backwards.
    static std::vector<Span> Parse(std::string_view data, const TextStyle& defaults);
    // data with every start replaced by newStart(start), for a text whose bytes were re-encoded.
    // Data that is not in this form comes back as it is.
    static std::string MapStarts(std::string_view data,
                                 const std::function<size_t(size_t)>& newStart);
};

}  // namespace platform
