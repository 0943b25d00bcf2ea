/*
 * Default byte-level helpers built only on the pure virtual Read and Write, so a subclass gets
 * them by supplying those two; ReadInto and View stay virtual for streams that can do better from
 * memory.
 */
#include "platform/files/BinaryStream.h"

#include <algorithm>

namespace platform {

int64_t BinaryStream::ReadInto(char* buffer, int64_t count) {
    const std::string bytes = Read(count);
    std::copy(bytes.begin(), bytes.end(), buffer);
    return static_cast<int64_t>(bytes.size());
}

std::string_view BinaryStream::View(int64_t /*position*/, int64_t /*count*/) {
    return {};
}

int BinaryStream::ReadByte() {
    const std::string byte = Read(1);
    return byte.empty() ? -1 : static_cast<unsigned char>(byte[0]);
}

int32_t BinaryStream::ReadInt32() {
    const std::string bytes = Read(4);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t byte = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        // Big-endian puts byte 0 in the top eight bits: bytes 01 02 03 04 read as 0x01020304, and
        // little-endian as 0x04030201.
        value |= byte << (BigEndian ? 8 * (3 - i) : 8 * i);
    }
    return static_cast<int32_t>(value);
}

bool BinaryStream::WriteInt32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    char bytes[4];
    for (size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>(bits >> (BigEndian ? 8 * (3 - i) : 8 * i));
    }
    return Write(std::string_view(bytes, 4));
}

}  // namespace platform
