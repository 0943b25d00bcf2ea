#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A positioned stream of bytes over a file. Every operation that can fail says so: a write, a
// seek, a sync or a close that returns false did not happen (or not wholly), and callers must
// report it. Reads never allocate beyond what the stream holds.
class BinaryStream {
public:
    virtual ~BinaryStream() = default;

    // The byte order of ReadInt32 and WriteInt32. Files of this program use the default.
    bool BigEndian = true;

    virtual int64_t Position() const = 0;
    [[nodiscard]] virtual bool SetPosition(int64_t position) = 0;
    virtual int64_t Length() const = 0;
    // Truncates or extends (with zeros) the stream.
    [[nodiscard]] virtual bool SetLength(int64_t length) = 0;
    bool EndOfFile() const { return Position() >= Length(); }

    // Up to count bytes from the position; fewer at the end of the stream.
    virtual std::string Read(int64_t count) = 0;
    // Reads up to count bytes from the position into buffer, which holds at least count bytes;
    // the number read, fewer at the end of the stream.
    virtual int64_t ReadInto(char* buffer, int64_t count);
    // The count bytes at position as the stream holds them in memory, lent without a copy where
    // it can (a read-only file's kept buffer) and readable until the stream is next used; empty
    // where it cannot, or where the stream holds fewer. Counts as a read; the position stays.
    virtual std::string_view View(int64_t position, int64_t count);
    // A hint that the bytes at position are read next: a stream that lends bytes from memory
    // starts bringing those it holds into the processor's cache, so that a walk from record to
    // record waits on memory less. Not a read; the position stays.
    virtual void WillRead(int64_t /*position*/) {}
    // Writes all of bytes at the position, or reports failure.
    [[nodiscard]] virtual bool Write(std::string_view bytes) = 0;
    // Forces what was written to the disk.
    [[nodiscard]] virtual bool Sync() = 0;
    // Flushes, syncs a stream that was written, and closes. Closing twice is harmless.
    [[nodiscard]] virtual bool Close() = 0;

    // A byte, or -1 at the end of the stream.
    int ReadByte();
    // Four bytes in the stream's order; bytes missing at the end of the stream read as zero.
    int32_t ReadInt32();
    [[nodiscard]] bool WriteInt32(int32_t value);
};

}  // namespace platform
