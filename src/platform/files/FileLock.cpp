#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<FileLock> FileLock::Acquire(const FolderItem& document) {
    const auto folder = document.Parent();
    if (!folder) {
        return nullptr;
    }
    const FolderItem lockFile = folder->Child(document.Name() + ".lock");
    // A holder that just released the lock may have removed the file we opened; then the lock
    // we took is on a file nobody else will find, so try again on the current one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor = ::open(lockFile.Path().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            return nullptr;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            ::close(descriptor);
            return nullptr;
        }
        struct stat held {};
        struct stat current {};
        if (::fstat(descriptor, &held) == 0 && ::stat(lockFile.Path().c_str(), &current) == 0 &&
            held.st_ino == current.st_ino && held.st_dev == current.st_dev) {
            return std::unique_ptr<FileLock>(new FileLock(lockFile, descriptor));
        }
        ::close(descriptor);
    }
    return nullptr;
}

FileLock::FileLock(FolderItem lockFile, int descriptor)
    : mLockFile(std::move(lockFile)), mDescriptor(descriptor) {}

FileLock::~FileLock() {
    ::unlink(mLockFile.Path().c_str());
    ::close(mDescriptor);
}

}  // namespace platform
