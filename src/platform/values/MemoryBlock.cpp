/*
 * Keeps the bytes in a vector and sends every typed read and write through Check, then through
 * ReadUnsigned or WriteUnsigned, which order the bytes by LittleEndian as it stands at the moment
 * of the call. Signed values travel as unsigned integers of the same width by two's-complement
 * conversion, floats and doubles by bit_cast, and colors through Color's integer value. String
 * access copies raw bytes, NULs included, except CString, which stops at one.
 */
#include "platform/values/MemoryBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/values/RuntimeException.h"

namespace platform {

MemoryBlock::MemoryBlock(int64_t size) {
    mBytes.resize(static_cast<size_t>(CheckedSize(size)), 0);
}

int64_t MemoryBlock::CheckedSize(int64_t size) {
    if (size < 0) {
        throw NilObjectException("A memory block cannot have a negative size.");
    }
    return size;
}

void MemoryBlock::Resize(int64_t size) {
    if (size < 0) {
        // Negative sizes are refused before the cast to size_t could turn them into a huge
        // request.
        throw OutOfBoundsException("A memory block cannot have a negative size.");
    }
    mBytes.resize(static_cast<size_t>(size), 0);
}

void MemoryBlock::Check(int64_t offset, int64_t length) const {
    // Comparing length with Size() - offset, once offset is known to lie in range, avoids the
    // overflow that offset + length could reach; a zero length at offset Size() passes, so empty
    // accesses at the end are allowed.
    if (offset < 0 || length < 0 || offset > Size() || length > Size() - offset) {
        throw OutOfBoundsException("Memory block access outside its " + std::to_string(Size()) +
                                   " bytes (offset " + std::to_string(offset) + ", length " +
                                   std::to_string(length) + ").");
    }
}

uint64_t MemoryBlock::ReadUnsigned(int64_t offset, int width) const {
    Check(offset, width);
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // Byte i carries the bits from 8*i upward when little-endian and from the top down
        // otherwise: bytes 01 02 read at width 2 give 0x0201 little-endian and 0x0102 big-endian.
        const int shift = LittleEndian ? 8 * i : 8 * (width - 1 - i);
        value |= uint64_t{mBytes[static_cast<size_t>(offset + i)]} << shift;
    }
    return value;
}

void MemoryBlock::WriteUnsigned(int64_t offset, int width, uint64_t value) {
    Check(offset, width);
    for (int i = 0; i < width; ++i) {
        const int shift = LittleEndian ? 8 * i : 8 * (width - 1 - i);
        mBytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> shift);
    }
}

uint8_t MemoryBlock::UInt8Value(int64_t offset) const {
    return static_cast<uint8_t>(ReadUnsigned(offset, 1));
}
int16_t MemoryBlock::Int16Value(int64_t offset) const {
    // The low 16 bits convert as two's complement, so bytes FF FF read as -1.
    return static_cast<int16_t>(ReadUnsigned(offset, 2));
}
uint32_t MemoryBlock::UInt32Value(int64_t offset) const {
    return static_cast<uint32_t>(ReadUnsigned(offset, 4));
}
int32_t MemoryBlock::Int32Value(int64_t offset) const {
    return static_cast<int32_t>(ReadUnsigned(offset, 4));
}
float MemoryBlock::SingleValue(int64_t offset) const {
    // The four bytes hold the float's bit pattern in the buffer's byte order.
    return std::bit_cast<float>(UInt32Value(offset));
}
double MemoryBlock::DoubleValue(int64_t offset) const {
    return std::bit_cast<double>(ReadUnsigned(offset, 8));
}
Color MemoryBlock::ColorValue(int64_t offset) const {
    return Color::FromValue(UInt32Value(offset));
}

void MemoryBlock::SetUInt8Value(int64_t offset, uint8_t value) {
    WriteUnsigned(offset, 1, value);
}
void MemoryBlock::SetInt16Value(int64_t offset, int16_t value) {
    WriteUnsigned(offset, 2, static_cast<uint16_t>(value));
}
void MemoryBlock::SetUInt32Value(int64_t offset, uint32_t value) {
    WriteUnsigned(offset, 4, value);
}
void MemoryBlock::SetInt32Value(int64_t offset, int32_t value) {
    WriteUnsigned(offset, 4, static_cast<uint32_t>(value));
}
void MemoryBlock::SetSingleValue(int64_t offset, float value) {
    WriteUnsigned(offset, 4, std::bit_cast<uint32_t>(value));
}
void MemoryBlock::SetDoubleValue(int64_t offset, double value) {
    WriteUnsigned(offset, 8, std::bit_cast<uint64_t>(value));
}
void MemoryBlock::SetColorValue(int64_t offset, Color value) {
    SetUInt32Value(offset, value.Value());
}

std::string MemoryBlock::StringValue(int64_t offset, int64_t length) const {
    Check(offset, length);
    return {reinterpret_cast<const char*>(mBytes.data()) + offset, static_cast<size_t>(length)};
}

void MemoryBlock::SetStringValue(int64_t offset, std::string_view value) {
    Check(offset, static_cast<int64_t>(value.size()));
    // Skipping an empty value keeps memcpy from being handed the data pointer of an empty view.
    if (!value.empty()) {
        std::memcpy(mBytes.data() + offset, value.data(), value.size());
    }
}

std::string MemoryBlock::CString(int64_t offset) const {
    // Offset may equal Size(), which yields an empty string.
    Check(offset, 0);
    std::string text;
    for (size_t i = static_cast<size_t>(offset); i < mBytes.size() && mBytes[i] != 0; ++i) {
        text.push_back(static_cast<char>(mBytes[i]));
    }
    return text;
}

}  // namespace platform
