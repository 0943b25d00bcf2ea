#include <gtest/gtest.h>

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

TEST(MD5, DigestOfAKnownText) {
    EXPECT_EQ(Base64::Encode(platform::MD5::Digest("PL2View")), "8GHWGPQSJShgz/yJYXGu1Q==");
}
