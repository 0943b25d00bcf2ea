#include "platform/formats/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// For each place in a group of four, each character's six bits already shifted to that place;
// a character outside the alphabet sets bits above the group's 24, so one test tells whether all
// four belong.
constexpr uint32_t kNotInAlphabet = 0xFF000000;
using PlacedTable = std::array<std::array<uint32_t, 256>, 4>;
constexpr PlacedTable PlacedTables() {
    constexpr std::array<int8_t, 256> values = DecodeTable();
    PlacedTable tables{};
    for (size_t place = 0; place < 4; ++place) {
        for (size_t c = 0; c < 256; ++c) {
            tables[place][c] = values[c] < 0
                                   ? kNotInAlphabet
                                   : static_cast<uint32_t>(values[c]) << (6 * (3 - place));
        }
    }
    return tables;
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen characters to twelve bytes at once while all sixteen are in the alphabet, with the
// processor's byte shuffles: each character's nibbles look up whether it belongs and what to add
// to it to get its six bits, and two multiply-adds pack the bits. The characters decoded, a
// multiple of sixteen; out must have room for sixteen bytes past the last twelve.
__attribute__((target("ssse3"))) size_t DecodeBlocks(const char* in, size_t count, char* out) {
    // A character is out of the alphabet when the bits its low and its high nibble look up here
    // meet.
    const __m128i byLow = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                        0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i byHigh = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10,
                                         0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // What to add by high nibble: '+' (0x2B) and '/' (0x2F) share one, '/' taking the one before.
    const __m128i shift = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i slash = _mm_set1_epi8('/');
    // Each group's 24 bits, most significant byte first.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    size_t done = 0;
    for (; done + 16 <= count; done += 16, out += 12) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), nibble);
        const __m128i low = _mm_and_si128(chars, nibble);
        const __m128i outside =
            _mm_and_si128(_mm_shuffle_epi8(byLow, low), _mm_shuffle_epi8(byHigh, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())) != 0xFFFF) {
            break;
        }
        const __m128i values = _mm_add_epi8(
            chars, _mm_shuffle_epi8(shift, _mm_add_epi8(_mm_cmpeq_epi8(chars, slash), high)));
        // Pairs of six bits into twelve, then pairs of twelve into twenty-four.
        const __m128i twelves = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i groups = _mm_madd_epi16(twelves, _mm_set1_epi32(0x00011000));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(groups, order));
    }
    return done;
}

bool CanDecodeBlocks() {
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}
#else
size_t DecodeBlocks(const char*, size_t, char*) {
    return 0;
}

bool CanDecodeBlocks() {
    return false;
}
#endif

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
    static constexpr PlacedTable kPlaced = PlacedTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // Room for every group and for the wide stores past the last one, decoded straight into it and
    // cut to what was decoded.
    std::string bytes(text.size() / 4 * 3 + 16, '\0');
    const bool inBlocks = CanDecodeBlocks();
    char* out = bytes.data();
    const auto put = [&out](uint32_t triple) {
        out[0] = static_cast<char>(triple >> 16);
        out[1] = static_cast<char>(triple >> 8);
        out[2] = static_cast<char>(triple);
        out += 3;
    };
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (count == 0) {
            if (inBlocks) {
                const size_t decoded = DecodeBlocks(text.data() + i, text.size() - i, out);
                i += decoded;
                out += decoded / 4 * 3;
            }
            // Whole groups four characters at a time.
            for (; i + 4 <= text.size(); i += 4) {
                const uint32_t triple = kPlaced[0][in[i]] | kPlaced[1][in[i + 1]] |
                                        kPlaced[2][in[i + 2]] | kPlaced[3][in[i + 3]];
                if ((triple & kNotInAlphabet) != 0) {
                    break;
                }
                put(triple);
            }
            if (i == text.size()) {
                break;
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
    if (count == 2) {
        *out++ = static_cast<char>(group >> 4);
    } else if (count == 3) {
        *out++ = static_cast<char>(group >> 10);
        *out++ = static_cast<char>(group >> 2);
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace platform
