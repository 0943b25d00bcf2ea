#pragma once

#include <memory>

#include "platform/files/FolderItem.h"

namespace platform {

// Keeps a document to one holder: an advisory lock on the document file itself, so that every
// name that reaches the file (its path, a relative one, a symbolic link, a folder reached through
// one, a hard link) finds the one lock, and nothing is written beside the document. While this
// object lives, every other Acquire or AcquireNew of the file is refused, in this process as in
// any other. The operating system drops the lock when the process ends, however it ends; programs
// the process starts do not inherit it. The lock belongs to the file, not to its name: a file
// renamed into the document's place is not held until it is acquired itself.
class FileLock {
public:
    // nullptr when another holder has the document (FileError cleared), or the document cannot
    // be opened, for one because it does not exist (the cause recorded with FileError).
    static std::unique_ptr<FileLock> Acquire(const FolderItem& document);
    // Acquire for a document about to be written for the first time: the file is created empty
    // when it does not exist yet (through a symbolic link, where the link leads), so that the
    // file held is the one the holder goes on to write, and its folder is synced through the
    // installed FileSystem so that the new name is durable before anything is written to it.
    // nullptr, with no file left behind, when that sync fails.
    static std::unique_ptr<FileLock> AcquireNew(const FolderItem& document);
    // Whether a holder, in this process or another, has the file that name reaches now.
    static bool IsHeld(const FolderItem& document);
    ~FileLock();

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int descriptor);

    int mDescriptor;
};

}  // namespace platform
