#include "platform/files/FileStream.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/ErrorLog.h"
#include "platform/files/FileError.h"

namespace platform {

namespace {
// Small enough that the mapped pages a walk touches stay a small part of the program's memory.
constexpr int64_t kWindow = 1024 * 1024;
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
    return true;
}

std::string FileStream::Read(int64_t count) {
    if (mDescriptor < 0 || count <= 0 || mPosition >= mLength) {
        return {};
    }
    count = std::min(count, mLength - mPosition);
    if (const char* mapped = Mapped(mPosition, count)) {
        mPosition += count;
        return std::string(mapped, static_cast<size_t>(count));
    }
    std::string bytes(static_cast<size_t>(count), '\0');
    bytes.resize(static_cast<size_t>(ReadDirectly(bytes.data(), count)));
    mPosition += static_cast<int64_t>(bytes.size());
    return bytes;
}

int64_t FileStream::ReadInto(char* buffer, int64_t count) {
    if (mDescriptor < 0 || count <= 0 || mPosition >= mLength) {
        return 0;
    }
    count = std::min(count, mLength - mPosition);
    if (const char* mapped = Mapped(mPosition, count)) {
        std::memcpy(buffer, mapped, static_cast<size_t>(count));
        mPosition += count;
        return count;
    }
    const int64_t read = ReadDirectly(buffer, count);
    mPosition += read;
    return read;
}

std::string_view FileStream::View(int64_t position, int64_t count) {
    if (mDescriptor < 0 || position < 0 || count <= 0 || count > mLength - position) {
        return {};
    }
    const char* mapped = Mapped(position, count);
    return mapped != nullptr ? std::string_view(mapped, static_cast<size_t>(count))
                             : std::string_view();
}

void FileStream::WillRead(int64_t position) {
    // Only the windows' bytes: moving a window for a hint would cost more than it saves.
    for (const Window& window : mWindows) {
        if (window.Holds(position, 1)) {
            __builtin_prefetch(window.Bytes + (position - window.Start));
            return;
        }
    }
}

int64_t FileStream::ReadDirectly(char* buffer, int64_t count) {
    int64_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(mDescriptor, buffer + got, static_cast<size_t>(count - got), mPosition + got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    return got;
}

const char* FileStream::Mapped(int64_t position, int64_t count) {
    if (mWritable || count > kWindow) {
        return nullptr;
    }
    if (const char* held = InWindow(position, count)) {
        return held;
    }
    Window& window = mWindows[0].LastUse <= mWindows[1].LastUse ? mWindows[0] : mWindows[1];
    Unmap(window);
    static const int64_t page = ::sysconf(_SC_PAGESIZE);
    const int64_t start = position / page * page;
    const int64_t length = std::min(std::max(kWindow, position + count - start), mLength - start);
    void* mapped =
        ::mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, mDescriptor, start);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    window = Window{static_cast<char*>(mapped), start, length, ++mUses};
    return window.Bytes + (position - start);
}

const char* FileStream::InWindow(int64_t position, int64_t count) {
    for (Window& window : mWindows) {
        if (window.Holds(position, count)) {
            window.LastUse = ++mUses;
            return window.Bytes + (position - window.Start);
        }
    }
    return nullptr;
}

void FileStream::Unmap(Window& window) {
    if (window.Bytes != nullptr) {
        ::munmap(window.Bytes, static_cast<size_t>(window.Length));
        window = Window{};
    }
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
    const bool synced = Sync();
    for (Window& window : mWindows) {
        Unmap(window);
    }
    const bool closed = ::close(mDescriptor) == 0;
    if (!closed) {
        FileError::Record(errno);
    }
    mDescriptor = -1;
    return synced && closed;
}

}  // namespace platform
