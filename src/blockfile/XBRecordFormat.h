#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/BinaryStream.h"
#include "platform/values/Text.h"

// The bytes of a block file's records as the document, its save and its free space read and write
// them (the layout is BLOCKFILE.md's).
namespace blockfile::xbformat {

constexpr int64_t kHeader = 12;
constexpr int64_t kLengthField = 4;
constexpr int64_t kFreeType = 0;
constexpr int64_t kFreeID = -1;
constexpr int64_t kFileHeader = 12;
// The disk writes in pages: a write cut short keeps whole pages. A length that lies within one
// page is therefore written whole or not at all, which is what changing a length needs.
constexpr int64_t kPage = 4096;

// Record headers go out in the stream's default order, most significant byte first.
inline std::string Int32Bytes(int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(bits >> shift));
    }
    return bytes;
}

inline std::string RecordHeader(int64_t length, int64_t type, int64_t id) {
    return Int32Bytes(length) + Int32Bytes(type) + Int32Bytes(id);
}

// What a record's header says: the bytes after its length field, its type and its id.
struct HeaderFields {
    int64_t Length;
    int64_t Type;
    int64_t ID;
};

// The header at the front of bytes, as RecordHeader writes it; none where bytes holds fewer than
// a header.
inline std::optional<HeaderFields> ReadHeader(std::string_view bytes) {
    if (static_cast<int64_t>(bytes.size()) < kHeader) {
        return std::nullopt;
    }
    const auto field = [bytes](size_t at) -> int64_t {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        }
        return static_cast<int32_t>(value);
    };
    return HeaderFields{field(0), field(4), field(8)};
}

// The header of a free record of size data bytes.
inline std::string FreeRecordHeader(int64_t size) {
    return RecordHeader(size + kHeader - kLengthField, kFreeType, kFreeID);
}

struct FileHeader {
    int64_t FirstRecord;
    std::string Signature;
    std::string Version;
};

// From a stream just opened, at its first byte.
inline FileHeader ReadFileHeader(platform::BinaryStream& stream) {
    FileHeader header{stream.ReadInt32(), {}, {}};
    header.Signature = stream.Read(4);
    header.Version = stream.Read(4);
    return header;
}

inline bool HasSignature(const FileHeader& header) {
    return platform::Text::Same(header.Signature, "XBD!");
}

inline bool WithinOnePage(int64_t position, int64_t bytes) {
    return position / kPage == (position + bytes - 1) / kPage;
}

}  // namespace blockfile::xbformat
