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

TEST(MD5, DigestOfAKnownText) {
    EXPECT_EQ(Base64::Encode(platform::MD5::Digest("PL2View")), "8GHWGPQSJShgz/yJYXGu1Q==");
}
