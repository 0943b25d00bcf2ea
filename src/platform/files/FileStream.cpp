/*
 * Opens files as descriptors and serves BinaryStream on them. Reads of a read-only stream go
 * through Buffered, which asks GoesOn whether a read continues forward from the last: those fill
 * the kept chunk, and others are read exactly into mExact. ReadDirectly makes and counts every
 * system read. Writes go straight to the descriptor, and mWritten tells Sync, and Close through
 * it, whether fdatasync is needed.
 */
#include "platform/files/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/files/ErrorLog.h"
#include "platform/files/FileError.h"

namespace platform {

namespace {
// Large enough that a walk over every record header makes few system calls, small enough to stay
// in the processor's cache while the walk goes through it.
constexpr int64_t kChunk = 256 * 1024;

// Shared by every stream on any thread, hence atomic; relaxed order is enough because only the
// total is ever read.
std::atomic<int64_t> sSystemReads{0};
}  // namespace

std::unique_ptr<FileStream> FileStream::Open(const std::filesystem::path& path,
                                             FileSystem::Access access) {
    int flags = O_CLOEXEC;
    switch (access) {
        case FileSystem::Access::ReadOnly:
            flags |= O_RDONLY;
            break;
        case FileSystem::Access::ReadWrite:
            flags |= O_RDWR;
            break;
        case FileSystem::Access::Create:
        case FileSystem::Access::CreateToRename:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        FileError::Record(errno);
        return nullptr;
    }
    struct stat status {};
    // Only regular files are streamed; a folder is recorded as EISDIR because fstat itself
    // succeeded there and has no error of its own to give.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        FileError::Record(S_ISDIR(status.st_mode) ? EISDIR : errno);
        ::close(descriptor);
        return nullptr;
    }
    // Any access but ReadOnly may write; the length is taken once here, and only this stream's own
    // writes and SetLength change it.
    return std::unique_ptr<FileStream>(
        new FileStream(descriptor, status.st_size, access != FileSystem::Access::ReadOnly));
}

FileStream::FileStream(int descriptor, int64_t length, bool writable)
    : mDescriptor(descriptor), mLength(length), mWritable(writable) {}

// A stream let go unclosed is closed here, where only the log can hear of a failure.
FileStream::~FileStream() {
    if (!Close()) {
        ErrorLog::Report("A file could not be closed wholly: what was written to it may be lost.");
    }
}

bool FileStream::SetPosition(int64_t position) {
    if (mDescriptor < 0 || position < 0) {
        return false;
    }
    // A position past the length is allowed: reads there return nothing, and a write there extends
    // the file.
    mPosition = position;
    return true;
}

bool FileStream::SetLength(int64_t length) {
    if (mDescriptor < 0 || !mWritable || length < 0) {
        return false;
    }
    if (::ftruncate(mDescriptor, length) != 0) {
        FileError::Record(errno);
        return false;
    }
    mLength = length;
    mWritten = true;
    return true;
}

std::string FileStream::Read(int64_t count) {
    if (mDescriptor < 0 || count <= 0 || mPosition >= mLength) {
        return {};
    }
    // Clamped to the length taken at open, so a read never allocates beyond it; 100 bytes asked at
    // 950 of 1000 reads 50.
    count = std::min(count, mLength - mPosition);
    if (const char* buffered = Buffered(mPosition, count, GoesOn(mPosition, count))) {
        mPosition += count;
        return std::string(buffered, static_cast<size_t>(count));
    }
    std::string bytes(static_cast<size_t>(count), '\0');
    // A short read from a file cut shorter shrinks the string to what came, and the position moves
    // by that much only.
    bytes.resize(static_cast<size_t>(ReadDirectly(bytes.data(), count, mPosition)));
    mLastReadStart = mPosition;
    mPosition += static_cast<int64_t>(bytes.size());
    mLastReadEnd = mPosition;
    return bytes;
}

int64_t FileStream::ReadInto(char* buffer, int64_t count) {
    if (mDescriptor < 0 || count <= 0 || mPosition >= mLength) {
        return 0;
    }
    count = std::min(count, mLength - mPosition);
    if (const char* buffered = Buffered(mPosition, count, GoesOn(mPosition, count))) {
        std::memcpy(buffer, buffered, static_cast<size_t>(count));
        mPosition += count;
        return count;
    }
    const int64_t read = ReadDirectly(buffer, count, mPosition);
    mLastReadStart = mPosition;
    mPosition += read;
    mLastReadEnd = mPosition;
    return read;
}

std::string_view FileStream::View(int64_t position, int64_t count) {
    if (mDescriptor < 0 || position < 0 || count <= 0 || count > mLength - position) {
        return {};
    }
    // Larger views are not kept: the buffer stays a chunk long.
    const char* buffered = count <= kChunk ? Buffered(position, count, true) : nullptr;
    return buffered != nullptr ? std::string_view(buffered, static_cast<size_t>(count))
                               : std::string_view();
}

void FileStream::WillRead(int64_t position) {
    // Only the buffer's bytes: reading a chunk for a hint would cost more than it saves.
    if (position >= mBufferStart &&
        position - mBufferStart < static_cast<int64_t>(mBuffer.size())) {
        __builtin_prefetch(mBuffer.data() + (position - mBufferStart));
    }
}

int64_t FileStream::ReadDirectly(char* buffer, int64_t count, int64_t position) {
    int64_t got = 0;
    while (got < count) {
        sSystemReads.fetch_add(1, std::memory_order_relaxed);
        const ssize_t n =
            ::pread(mDescriptor, buffer + got, static_cast<size_t>(count - got), position + got);
        // A signal interrupted the call before any byte moved, so it is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file or an error: the caller sees fewer bytes than it asked for.
        if (n <= 0) {
            break;
        }
        got += n;
    }
    return got;
}

bool FileStream::GoesOn(int64_t position, int64_t count) const {
    // With the last read at 1000 to 1100, a read of 50 at 1200 goes on, one at 900 or at 400000
    // does not, and a read of a chunk or more never does. A fresh stream's values make a read at 0
    // go on.
    return position > mLastReadStart && position - mLastReadEnd < kChunk && count < kChunk;
}

const char* FileStream::Buffered(int64_t position, int64_t count, bool kept) {
    // A writable stream never buffers, because its own writes would leave kept bytes stale.
    if (mWritable) {
        return nullptr;
    }
    const bool held = position >= mBufferStart &&
                      position + count <= mBufferStart + static_cast<int64_t>(mBuffer.size());
    if (!held) {
        if (!kept) {
            return nullptr;
        }
        // A look back or a far jump is read exactly into mExact, leaving the chunk in place for
        // the walk to come back to.
        if (!GoesOn(position, count)) {
            mExact.resize(static_cast<size_t>(count));
            // A file cut shorter since it was opened holds fewer bytes than asked for.
            if (ReadDirectly(mExact.data(), count, position) < count) {
                return nullptr;
            }
            mLastReadStart = position;
            mLastReadEnd = position + count;
            return mExact.data();
        }
        // At least a chunk and at most what remains: a 10-byte read at 1000 of a 100000-byte file
        // fills 99000 bytes.
        const int64_t wanted = std::min(std::max(kChunk, count), mLength - position);
        mBuffer.resize(static_cast<size_t>(wanted));
        // Shrunk to what the system gave, so mBuffer never claims bytes past the end of a file cut
        // shorter.
        mBuffer.resize(static_cast<size_t>(ReadDirectly(mBuffer.data(), wanted, position)));
        mBufferStart = position;
        // The buffer keeps its new start even when it falls short, but this read cannot be had
        // whole.
        if (static_cast<int64_t>(mBuffer.size()) < count) {
            return nullptr;
        }
    }
    mLastReadStart = position;
    mLastReadEnd = position + count;
    return mBuffer.data() + (position - mBufferStart);
}

bool FileStream::Write(std::string_view bytes) {
    if (mDescriptor < 0 || !mWritable) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(mDescriptor, bytes.data() + done, bytes.size() - done,
                                   mPosition + static_cast<int64_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            FileError::Record(n < 0 ? errno : ENOSPC);
            // What did reach the file still counts: it must be synced and read back as it is.
            mWritten = mWritten || done > 0;
            mLength = std::max(mLength, mPosition + static_cast<int64_t>(done));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    mWritten = true;
    mPosition += static_cast<int64_t>(done);
    mLength = std::max(mLength, mPosition);
    return true;
}

bool FileStream::Sync() {
    if (mDescriptor < 0) {
        return false;
    }
    if (!mWritten) {
        return true;
    }
    // The data and what is needed to read it back (the file's length); times need not wait.
    if (::fdatasync(mDescriptor) != 0) {
        FileError::Record(errno);
        return false;
    }
    mWritten = false;
    return true;
}

bool FileStream::Close() {
    if (mDescriptor < 0) {
        return true;
    }
    // Synced before the close so that written bytes are forced to disk; both outcomes are reported
    // together.
    const bool synced = Sync();
    mBuffer = std::string();
    const bool closed = ::close(mDescriptor) == 0;
    if (!closed) {
        FileError::Record(errno);
    }
    // Marked closed even when close failed, so a second Close returns true and the destructor does
    // not close the descriptor again.
    mDescriptor = -1;
    return synced && closed;
}

int64_t FileStream::SystemReads() {
    return sSystemReads.load(std::memory_order_relaxed);
}

}  // namespace platform
