#pragma once

#include <memory>

#include "platform/files/FolderItem.h"

namespace platform {

// Keeps a document to one process: a lock file beside the document, held while this object
// lives. The operating system drops the lock when the process ends, however it ends.
class FileLock {
public:
    // nullptr when another holder has the document, or the lock file cannot be made.
    static std::unique_ptr<FileLock> Acquire(const FolderItem& document);
    ~FileLock();

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(FolderItem lockFile, int descriptor);

    FolderItem mLockFile;
    int mDescriptor;
};

}  // namespace platform
