#include "platform/files/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/ErrorLog.h"
#include "platform/files/FileError.h"

namespace platform {

namespace {
constexpr int64_t kReadAhead = 64 * 1024;
}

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
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        FileError::Record(errno);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        FileError::Record(S_ISDIR(status.st_mode) ? EISDIR : errno);
        ::close(descriptor);
        return nullptr;
    }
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
    mBuffer.clear();
    return true;
}

std::string FileStream::Read(int64_t count) {
    if (mDescriptor < 0 || count <= 0 || mPosition >= mLength) {
        return {};
    }
    count = std::min(count, mLength - mPosition);
    const bool buffered = mPosition >= mBufferStart &&
                          mPosition + count <= mBufferStart + static_cast<int64_t>(mBuffer.size());
    if (!buffered) {
        const int64_t want = std::min(std::max(count, kReadAhead), mLength - mPosition);
        mBuffer.resize(static_cast<size_t>(want));
        int64_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(mDescriptor, mBuffer.data() + got,
                                      static_cast<size_t>(want - got), mPosition + got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += n;
        }
        mBuffer.resize(static_cast<size_t>(got));
        mBufferStart = mPosition;
        count = std::min(count, got);
    }
    std::string bytes =
        mBuffer.substr(static_cast<size_t>(mPosition - mBufferStart), static_cast<size_t>(count));
    mPosition += static_cast<int64_t>(bytes.size());
    return bytes;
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
            mBuffer.clear();
            mLength = std::max(mLength, mPosition + static_cast<int64_t>(done));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    mWritten = true;
    mBuffer.clear();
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
    if (::fsync(mDescriptor) != 0) {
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
    const bool synced = Sync();
    const bool closed = ::close(mDescriptor) == 0;
    if (!closed) {
        FileError::Record(errno);
    }
    mDescriptor = -1;
    mBuffer.clear();
    return synced && closed;
}

}  // namespace platform
