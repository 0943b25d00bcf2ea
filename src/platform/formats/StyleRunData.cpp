/*
 * Reads and rewrites the fixed-layout style-run records. Parse checks the whole buffer's shape
 * before it builds any span. MapStarts uses Parse as its check, then patches only the four start
 * bytes of each record in a copy. Both read numbers most significant byte first through one
 * helper. Data that Parse rejects yields no spans, and MapStarts then returns its input unchanged.
 */
#include "platform/formats/StyleRunData.h"

#include <cstdint>

namespace platform {

namespace {

constexpr size_t kHeaderSize = 2;
constexpr size_t kElementSize = 20;

// Assembles width bytes, most significant first. The caller has already checked that offset +
// width lies inside data, and casts the result to int16_t or int32_t where the field is signed.
uint32_t BigEndian(std::string_view data, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t k = 0; k < width; ++k) {
        value = (value << 8) | static_cast<unsigned char>(data[offset + k]);
    }
    return value;
}

// Family numbers with no name here, 0 and 1 included, fall back to the caller's default font.
std::string FamilyName(int16_t family, const std::string& defaultFont) {
    switch (family) {
        case 2:
            return "New York";
        case 3:
            return "Geneva";
        case 4:
            return "Monaco";
        case 20:
            return "Times";
        case 21:
            return "Helvetica";
        case 22:
            return "Courier";
        case 23:
            return "Symbol";
        default:
            return defaultFont;
    }
}

}  // namespace

std::vector<StyleRunData::Span> StyleRunData::Parse(std::string_view data,
                                                    const TextStyle& defaults) {
    if (data.size() < kHeaderSize) {
        return {};
    }
    // count is signed, so a first byte of 0x80 or more makes it negative and the data is rejected.
    // With count 2 the data must be exactly 2 + 40 = 42 bytes.
    const auto count = static_cast<int16_t>(BigEndian(data, 0, 2));
    if (count <= 0 || data.size() != kHeaderSize + kElementSize * static_cast<size_t>(count)) {
        return {};
    }
    std::vector<Span> spans;
    for (size_t offset = kHeaderSize; offset < data.size(); offset += kElementSize) {
        const auto start = static_cast<int32_t>(BigEndian(data, offset, 4));
        // Starts may repeat but may not decrease. A start beyond the end of the text is not
        // rejected here.
        if (start < 0 || (!spans.empty() && static_cast<size_t>(start) < spans.back().Start)) {
            return {};
        }
        const auto face = static_cast<unsigned char>(data[offset + 10]);
        Span span;
        span.Start = static_cast<size_t>(start);
        span.Style.Font =
            FamilyName(static_cast<int16_t>(BigEndian(data, offset + 8, 2)), defaults.Font);
        span.Style.Bold = (face & 0x01) != 0;
        span.Style.Italic = (face & 0x02) != 0;
        span.Style.Underline = (face & 0x04) != 0;
        const auto size = static_cast<int16_t>(BigEndian(data, offset + 12, 2));
        // A size of 0 or below keeps the caller's default size.
        span.Style.Size = size > 0 ? static_cast<float>(size) : defaults.Size;
        span.Style.TextColor = Color::RGB(static_cast<uint8_t>(data[offset + 14]),
                                          static_cast<uint8_t>(data[offset + 16]),
                                          static_cast<uint8_t>(data[offset + 18]));
        spans.push_back(std::move(span));
    }
    return spans;
}

std::string StyleRunData::MapStarts(std::string_view data,
                                    const std::function<size_t(size_t)>& newStart) {
    // Parsed only to validate the data and to read the starts; the styles are discarded.
    const std::vector<Span> spans = Parse(data, TextStyle{});
    std::string mapped(data);
    if (spans.empty()) {
        return mapped;
    }
    for (size_t k = 0; k < spans.size(); ++k) {
        const auto start = static_cast<uint32_t>(newStart(spans[k].Start));
        const size_t offset = kHeaderSize + k * kElementSize;
        for (size_t byte = 0; byte < 4; ++byte) {
            // Writes the new start big-endian over bytes 0 to 3 of record k. Every other byte is
            // copied unchanged.
            mapped[offset + byte] = static_cast<char>(start >> (8 * (3 - byte)));
        }
    }
    return mapped;
}

}  // namespace platform
