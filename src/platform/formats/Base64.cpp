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
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4 + 8);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded += kAlphabet[(group >> 18) & 63];
        encoded += kAlphabet[(group >> 12) & 63];
        encoded += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        encoded += left > 2 ? kAlphabet[group & 63] : '=';
    }
    if (lineLength <= 0 || encoded.size() <= static_cast<size_t>(lineLength)) {
        return encoded;
    }
    std::string wrapped;
    wrapped.reserve(encoded.size() + encoded.size() / static_cast<size_t>(lineLength) * 2);
    for (size_t i = 0; i < encoded.size(); i += static_cast<size_t>(lineLength)) {
        if (i > 0) {
            wrapped += "\r\n";
        }
        wrapped.append(encoded, i, static_cast<size_t>(lineLength));
    }
    return wrapped;
}

std::string Base64::Decode(std::string_view text) {
    static constexpr std::array<int8_t, 256> kTable = DecodeTable();
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            continue;
        }
        const int8_t value = kTable[static_cast<unsigned char>(c)];
        if (value < 0) {
            break;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            bytes += static_cast<char>(group >> 16);
            bytes += static_cast<char>(group >> 8);
            bytes += static_cast<char>(group);
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        bytes += static_cast<char>(group >> 4);
    } else if (count == 3) {
        bytes += static_cast<char>(group >> 10);
        bytes += static_cast<char>(group >> 2);
    }
    return bytes;
}

}  // namespace platform
