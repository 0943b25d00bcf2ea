#pragma once

#include <string>
#include <string_view>

namespace platform {

class MD5 {
public:
    // The 16-byte RFC 1321 digest of bytes.
    static std::string Digest(std::string_view bytes);
};

}  // namespace platform
