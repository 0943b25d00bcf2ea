#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/files/BinaryStream.h"

namespace platform {

// The one door through which the program opens, renames and removes files. Tests install a
// wrapper (for example one that fails after a number of bytes) to see what the program does when
// the disk does. An operation that fails records its cause with FileError.
class FileSystem {
public:
    enum class Access {
        ReadOnly,
        ReadWrite,  // an existing file
        Create,     // a new or emptied file, read-write
        // The same, for a file renamed into place once written: its name need not survive a
        // power cut, since the rename makes the name that counts durable.
        CreateToRename,
    };

    virtual ~FileSystem() = default;

    // nullptr when the file cannot be opened that way. A file created (Create) makes its name
    // durable.
    virtual std::unique_ptr<BinaryStream> Open(const std::filesystem::path& path,
                                               Access access) = 0;
    // Replaces to with from in one step, and makes the change durable.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Makes the names in folder durable: a file created or renamed there survives a power cut.
    // Open of a new file and Rename do it through the installed file system.
    virtual bool SyncFolder(const std::filesystem::path& folder) = 0;

    // The installed file system, the real one unless a test installed another.
    static FileSystem& Current();
    // Installs fileSystem (not owned); nullptr puts the real one back.
    static void Install(FileSystem* fileSystem);
    // Changes with every Install. A stream kept open must not be used once it changed: the file
    // system that opened it may be gone.
    static uint64_t Generation();
    // The disk itself. Once it is in use, a write past the process's file-size limit fails (and
    // is reported) instead of ending the program.
    static FileSystem& Real();
};

}  // namespace platform
