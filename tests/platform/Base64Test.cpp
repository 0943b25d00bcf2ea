#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/formats/Base64.h"
#include "platform/formats/MD5.h"

using platform::Base64;

TEST(Base64, EncodesAndDecodesWithPadding) {
    struct Case {
        std::string bytes, encoded;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foobar", "Zm9vYmFy"}, Case{std::string("\0\xFF", 2), "AP8="}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), c.bytes);
    }
}

TEST(Base64, WrapsAtTheLineLengthWithCrLfAndDecodingSkipsBreaks) {
    const std::string bytes(120, 'x');
    const std::string wrapped = Base64::Encode(bytes, 76);
    EXPECT_EQ(wrapped.find("\r\n"), 76u);
    EXPECT_EQ(wrapped.size(), 160u + 2 * 2);
    EXPECT_EQ(Base64::Decode(wrapped), bytes);
    EXPECT_EQ(Base64::Encode(std::string(57, 'x'), 76).find('\r'), std::string::npos);
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy\r\n"), "foobar");
}

// Whole groups decode four characters at a time; a line break, padding or a character outside
// the alphabet anywhere falls back to one at a time and decodes the same.
TEST(Base64, DecodesGroupsSplitOrCutAnywhere) {
    struct Case {
        std::string text, bytes;
    };
    for (const Case& c :
         {Case{"Zm9\r\nvYmFy", "foobar"}, Case{"Z\nm9vYmFy", "foobar"}, Case{"Zm9v!mFy", "foo"},
          Case{"Zm9vY!Fy", "foo"}, Case{"Zm9vYg==Zm9v", "foob"}, Case{"Zm9vYmE", "fooba"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
    std::string bytes(5000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << "longer than one chunk";
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes, 76)), bytes);
}

// Sixteen characters decode at once where all of them belong: a line break or a stray character
// anywhere in a block falls back to one at a time and decodes as the alphabet says, bit by bit.
TEST(Base64, ABreakOrAStrayCharacterAnywhereDecodesAsTheAlphabetSays) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto bitByBit = [&](std::string_view text) {
        std::string bytes;
        uint32_t bits = 0;
        int held = 0;
        for (const char c : text) {
            if (c == '\r' || c == '\n') {
                continue;
            }
            const size_t value = alphabet.find(c);
            if (value == std::string::npos) {
                break;
            }
            bits = bits << 6 | static_cast<uint32_t>(value);
            held += 6;
            if (held >= 8) {
                held -= 8;
                bytes += static_cast<char>(bits >> held);
            }
        }
        return bytes;
    };
    std::string bytes(60, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 37 + 11);
    }
    const std::string text = Base64::Encode(bytes) + alphabet;
    for (size_t at = 0; at <= text.size(); ++at) {
        SCOPED_TRACE(at);
        for (const char* inserted : {"\r\n", "!", "=", "\x80"}) {
            std::string changed = text;
            changed.insert(at, inserted);
            EXPECT_EQ(Base64::Decode(changed), bitByBit(changed)) << inserted;
        }
    }
    EXPECT_EQ(Base64::Decode(text), bitByBit(text));
}

TEST(MD5, DigestOfAKnownText) {
    EXPECT_EQ(Base64::Encode(platform::MD5::Digest("PL2View")), "8GHWGPQSJShgz/yJYXGu1Q==");
}
