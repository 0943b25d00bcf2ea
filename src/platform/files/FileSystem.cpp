#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/files/FileError.h"
#include "platform/files/FileStream.h"

namespace platform {

namespace {

bool Failed(int code) {
    FileError::Record(code);
    return false;
}

bool SyncFolderOnDisk(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return Failed(errno);
    }
    if (::fsync(descriptor) != 0) {
        const int code = errno;
        ::close(descriptor);
        return Failed(code);
    }
    return ::close(descriptor) == 0 || Failed(errno);
}

class RealFileSystem final : public FileSystem {
public:
    RealFileSystem() {
        // Past the process's file-size limit the system sends SIGXFSZ, whose default is to end
        // the program; ignored, the write fails with EFBIG and is reported like any other.
        std::signal(SIGXFSZ, SIG_IGN);
    }

    std::unique_ptr<BinaryStream> Open(const std::filesystem::path& path, Access access) override {
        std::error_code error;
        const bool isNew = access == Access::Create && !std::filesystem::exists(path, error);
        auto stream = FileStream::Open(path, access);
        // A new file's name is an entry of its folder: without a sync of the folder a power cut
        // can lose the file, whatever was synced of its bytes.
        if (stream && isNew && !Current().SyncFolder(path.parent_path())) {
            return nullptr;
        }
        return stream;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            return Failed(errno);
        }
        return Current().SyncFolder(to.parent_path());
    }
    bool Remove(const std::filesystem::path& path) override {
        std::error_code error;
        if (std::filesystem::remove(path, error)) {
            return true;
        }
        return Failed(error ? error.value() : ENOENT);
    }
    bool SyncFolder(const std::filesystem::path& folder) override {
        return SyncFolderOnDisk(folder);
    }
};

FileSystem* gInstalled = nullptr;
uint64_t gGeneration = 0;

}  // namespace

FileSystem& FileSystem::Real() {
    static RealFileSystem real;
    return real;
}

FileSystem& FileSystem::Current() {
    return gInstalled != nullptr ? *gInstalled : Real();
}

void FileSystem::Install(FileSystem* fileSystem) {
    gInstalled = fileSystem;
    ++gGeneration;
}

uint64_t FileSystem::Generation() {
    return gGeneration;
}

}  // namespace platform
