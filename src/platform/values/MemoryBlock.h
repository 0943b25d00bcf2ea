#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Color.h"

namespace platform {

// A resizable, zero-filled byte buffer with typed access at byte offsets. Numbers are read and
// written in the order LittleEndian says. Every access is bounds-checked and raises
// OutOfBoundsException when it would reach outside the buffer. Buffers are shared by reference
// (MemoryBlockRef), so a callee can resize the caller's buffer.
class MemoryBlock {
public:
    // Raises NilObjectException for a negative size: the framework cannot make such a buffer.
    explicit MemoryBlock(int64_t size = 0);
    // A buffer of what fill writes into room for size bytes, which is not zeroed first; fill
    // returns how many bytes it wrote, and the buffer holds those. Raises NilObjectException for
    // a negative size.
    template <typename Fill>
    static std::shared_ptr<MemoryBlock> Filled(int64_t size, Fill&& fill) {
        auto block = std::make_shared<MemoryBlock>();
        block->mBytes.resize(static_cast<size_t>(CheckedSize(size)));
        block->mBytes.resize(
            static_cast<size_t>(std::clamp<int64_t>(fill(block->mBytes.data()), 0, size)));
        return block;
    }

    bool LittleEndian = true;

    int64_t Size() const { return static_cast<int64_t>(mBytes.size()); }
    // Keeps the leading bytes and zero-fills any new ones.
    void Resize(int64_t size);

    uint8_t UInt8Value(int64_t offset) const;
    int16_t Int16Value(int64_t offset) const;
    uint32_t UInt32Value(int64_t offset) const;
    int32_t Int32Value(int64_t offset) const;
    float SingleValue(int64_t offset) const;
    double DoubleValue(int64_t offset) const;
    Color ColorValue(int64_t offset) const;

    void SetUInt8Value(int64_t offset, uint8_t value);
    void SetInt16Value(int64_t offset, int16_t value);
    void SetUInt32Value(int64_t offset, uint32_t value);
    void SetInt32Value(int64_t offset, int32_t value);
    void SetSingleValue(int64_t offset, float value);
    void SetDoubleValue(int64_t offset, double value);
    void SetColorValue(int64_t offset, Color value);

    // length bytes from offset, as a byte string.
    std::string StringValue(int64_t offset, int64_t length) const;
    // Writes the bytes of value at offset; the buffer must hold them.
    void SetStringValue(int64_t offset, std::string_view value);
    // The bytes from offset up to the first NUL or the end of the buffer.
    std::string CString(int64_t offset) const;

    // The whole buffer as a byte string.
    std::string ToString() const { return {mBytes.begin(), mBytes.end()}; }
    const uint8_t* Data() const { return mBytes.data(); }
    uint8_t* Data() { return mBytes.data(); }

private:
    // size, or NilObjectException when it is negative.
    static int64_t CheckedSize(int64_t size);
    void Check(int64_t offset, int64_t length) const;
    uint64_t ReadUnsigned(int64_t offset, int width) const;
    void WriteUnsigned(int64_t offset, int width, uint64_t value);

    // Bytes the buffer grows by are left as they are, so that Filled writes each byte once;
    // everywhere else new bytes are zeroed explicitly.
    template <typename T>
    struct UninitializedAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UninitializedAllocator<U>;
        };
        template <typename U>
        void construct(U* place) noexcept {
            ::new (static_cast<void*>(place)) U;
        }
        template <typename U, typename... Args>
        void construct(U* place, Args&&... args) {
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
        }
    };

    std::vector<uint8_t, UninitializedAllocator<uint8_t>> mBytes;
};

using MemoryBlockRef = std::shared_ptr<MemoryBlock>;

}  // namespace platform
