/*
 * Reads little-endian numbers and NUL-terminated text from a record's data. The numeric readers
 * share one helper that refuses a field running past the data's end; UInt32At reports that as no
 * value, the others as 0.
 */
#include "journal/JournalBytes.h"

#include <algorithm>
#include <bit>

#include "blockfile/XBRecordWalker.h"

namespace journal {

namespace {

// The count bytes at offset, least significant first; none where the data holds fewer.
std::optional<uint64_t> LittleEndianAt(std::string_view data, int64_t offset, size_t count) {
    if (offset < 0 || data.size() < static_cast<size_t>(offset) + count) {
        return std::nullopt;
    }
    uint64_t value = 0;
    // Walks from the last byte down, shifting earlier ones up: bytes 01 02 at offset 0 give
    // 0x0201.
    for (size_t i = count; i-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(data[static_cast<size_t>(offset) + i]);
    }
    return value;
}

}  // namespace

std::optional<uint32_t> JournalBytes::UInt32At(std::string_view data, int64_t offset) {
    const auto value = LittleEndianAt(data, offset, 4);
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

int32_t JournalBytes::Int32At(std::string_view data, int64_t offset) {
    return static_cast<int32_t>(UInt32At(data, offset).value_or(0));
}

double JournalBytes::DoubleAt(std::string_view data, int64_t offset) {
    const auto value = LittleEndianAt(data, offset, 8);
    // The bits are reinterpreted, not converted, so the stored double comes back as written.
    return value ? std::bit_cast<double>(*value) : 0;
}

bool JournalBytes::IsPlausibleCount(int64_t count) {
    return count >= 0 && count <= blockfile::XBRecordWalker::kLargestPlausibleID;
}

std::string JournalBytes::TextAt(std::string_view data, int64_t offset, int64_t bytes) {
    const std::string_view field =
        data.substr(std::min(data.size(), static_cast<size_t>(offset)), static_cast<size_t>(bytes));
    // With no NUL, find gives npos and the whole field is kept.
    return std::string(field.substr(0, field.find('\0')));
}

}  // namespace journal
