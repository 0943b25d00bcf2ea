#include "platform/formats/Base64.h"

#include <array>

namespace platform {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes, int lineLength) {
    const size_t groups = (bytes.size() + 2) / 3;
    std::string encoded(groups * 4, '=');
    const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]));
    };
    char* out = encoded.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        const uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = kAlphabet[(group >> 6) & 63];
        out[3] = kAlphabet[group & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const uint32_t group = byte(i) << 16 | (two ? byte(i + 1) << 8 : 0);
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        if (two) {
            out[2] = kAlphabet[(group >> 6) & 63];
        }
    }
    if (lineLength <= 0 || encoded.size() <= static_cast<size_t>(lineLength)) {
        return encoded;
    }
    std::string wrapped;
    wrapped.reserve(encoded.size() + encoded.size() / static_cast<size_t>(lineLength) * 2);
    for (size_t k = 0; k < encoded.size(); k += static_cast<size_t>(lineLength)) {
        if (k > 0) {
            wrapped += "\r\n";
        }
        wrapped.append(encoded, k, static_cast<size_t>(lineLength));
    }
    return wrapped;
}

std::string Base64::Decode(std::string_view text) {
    static constexpr std::array<int8_t, 256> kTable = DecodeTable();
    const auto value = [&](size_t i) { return kTable[static_cast<unsigned char>(text[i])]; };
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    // Decoded bytes leave a chunk at a time.
    char chunk[3 * 512];
    size_t filled = 0;
    const auto put = [&](uint32_t triple) {
        chunk[filled] = static_cast<char>(triple >> 16);
        chunk[filled + 1] = static_cast<char>(triple >> 8);
        chunk[filled + 2] = static_cast<char>(triple);
        filled += 3;
        if (filled == sizeof chunk) {
            bytes.append(chunk, filled);
            filled = 0;
        }
    };
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (count == 0 && i + 4 <= text.size()) {
            const int8_t a = value(i);
            const int8_t b = value(i + 1);
            const int8_t c = value(i + 2);
            const int8_t d = value(i + 3);
            if ((a | b | c | d) >= 0) {
                put(static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                    static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d));
                i += 4;
                continue;
            }
        }
        // A line break, padding, the end, or a group split by a line break: a character at a time.
        const char character = text[i++];
        if (character == '\r' || character == '\n') {
            continue;
        }
        const int8_t sextet = kTable[static_cast<unsigned char>(character)];
        if (sextet < 0) {
            break;
        }
        group = (group << 6) | static_cast<uint32_t>(sextet);
        if (++count == 4) {
            put(group);
            group = 0;
            count = 0;
        }
    }
    bytes.append(chunk, filled);
    if (count == 2) {
        bytes += static_cast<char>(group >> 4);
    } else if (count == 3) {
        bytes += static_cast<char>(group >> 10);
        bytes += static_cast<char>(group >> 2);
    }
    return bytes;
}

}  // namespace platform
