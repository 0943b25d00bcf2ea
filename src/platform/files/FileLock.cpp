#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/FileError.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

// The descriptor that holds the document's lock, or -1. A lock taken with flock belongs to the
// open file, not to the process: a second opening of the document in this process is refused
// like one in another, and the descriptors the program opens and closes on the document to read
// and write it leave the lock alone. Reading is all the lock needs.
int Hold(const FolderItem& document, int flags) {
    const int descriptor = ::open(document.Path().c_str(), O_RDONLY | O_CLOEXEC | flags, 0644);
    if (descriptor < 0) {
        FileError::Record(errno);
        return -1;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(descriptor);
        if (code == EWOULDBLOCK) {
            // Held by another: no failure of the system's to tell.
            FileError::Clear();
        } else {
            FileError::Record(code);
        }
        return -1;
    }
    return descriptor;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const FolderItem& document) {
    const int descriptor = Hold(document, 0);
    return descriptor < 0 ? nullptr : std::unique_ptr<FileLock>(new FileLock(descriptor));
}

std::unique_ptr<FileLock> FileLock::AcquireNew(const FolderItem& document) {
    std::error_code error;
    const bool created = !std::filesystem::exists(document.Path(), error);
    const int descriptor = Hold(document, O_CREAT);
    if (descriptor < 0) {
        return nullptr;
    }
    auto lock = std::unique_ptr<FileLock>(new FileLock(descriptor));
    // The name made here is the one the document's first save writes to, and that save finds
    // the file there already: unless its folder is synced now, a power cut after the save can
    // take the journal, whatever was synced of its bytes. Through a symbolic link the name made
    // is the link's target, in the target's folder.
    if (created) {
        const std::filesystem::path made = std::filesystem::is_symlink(document.Path(), error)
                                               ? std::filesystem::canonical(document.Path(), error)
                                               : document.Path();
        if (error || !FileSystem::Current().SyncFolder(made.parent_path())) {
            const int code = error ? error.value() : FileError::Code();
            // Not left behind for the next start to take for a journal.
            lock.reset();
            static_cast<void>(FileSystem::Current().Remove(made));
            FileError::Record(code);
            return nullptr;
        }
    }
    return lock;
}

bool FileLock::IsHeld(const FolderItem& document) {
    const int descriptor = ::open(document.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

FileLock::FileLock(int descriptor) : mDescriptor(descriptor) {}

FileLock::~FileLock() {
    ::close(mDescriptor);
}

}  // namespace platform
