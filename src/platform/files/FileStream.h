#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/BinaryStream.h"
#include "platform/files/FileSystem.h"

namespace platform {

// A BinaryStream on a file descriptor. Reads get exactly the bytes asked for. A read-only stream
// reads with the system's positioned read into one buffer it keeps, from which it lends views: a
// walk from record to record or a scan a byte at a time (reads and views that go on forward from
// the last) is served a large chunk at a time, so it costs few system calls and no page faults of a
// mapping, while a read elsewhere asks the system for exactly its bytes. Its length is the file's
// when it was opened; a file cut shorter since gives short reads, and bytes written to the file by
// another stream after this one read them may be served as they were read. A writable stream reads
// and writes straight at the position.
class FileStream final : public BinaryStream {
public:
    static std::unique_ptr<FileStream> Open(const std::filesystem::path& path,
                                            FileSystem::Access access);
    ~FileStream() override;

    int64_t Position() const override { return mPosition; }
    [[nodiscard]] bool SetPosition(int64_t position) override;
    int64_t Length() const override { return mLength; }
    [[nodiscard]] bool SetLength(int64_t length) override;
    std::string Read(int64_t count) override;
    int64_t ReadInto(char* buffer, int64_t count) override;
    std::string_view View(int64_t position, int64_t count) override;
    void WillRead(int64_t position) override;
    [[nodiscard]] bool Write(std::string_view bytes) override;
    [[nodiscard]] bool Sync() override;
    [[nodiscard]] bool Close() override;

    // What tests count to show that a walk over a file costs few system calls: the reads every
    // stream so far asked the system for.
    static int64_t SystemReads();

private:
    FileStream(int descriptor, int64_t length, bool writable);

    // The bytes [position, position + count) of a read-only stream from the kept buffer. Where it
    // does not hold them and kept asks for them there, a read that goes on from the last reads a
    // chunk from position into it; any other is read exactly into a buffer of its own, so that a
    // look back (a record's data behind the walk) leaves the walk's chunk where it is. None when
    // they cannot be had whole (a file cut shorter), or are not to be kept.
    const char* Buffered(int64_t position, int64_t count, bool kept);
    // Whether a read of count bytes at position goes on forward from the last one, as a walk
    // over many records does, or a scan a byte at a time, each view overlapping the last.
    bool GoesOn(int64_t position, int64_t count) const;
    // Reads count bytes at position with the system's read; the number read.
    int64_t ReadDirectly(char* buffer, int64_t count, int64_t position);

    int mDescriptor;
    int64_t mLength;
    bool mWritable;
    // Written since the last sync.
    bool mWritten = false;
    int64_t mPosition = 0;
    // What a read-only stream last read into the buffer it keeps: the file's bytes from
    // mBufferStart.
    std::string mBuffer;
    int64_t mBufferStart = 0;
    // The bytes of the last view read exactly, lent until the next read.
    std::string mExact;
    // Where the last read began and ended: a fresh stream is read from its start.
    int64_t mLastReadStart = -1;
    int64_t mLastReadEnd = 0;
};

}  // namespace platform
