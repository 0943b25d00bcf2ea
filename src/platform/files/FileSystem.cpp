#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files/FileStream.h"

namespace platform {

namespace {

bool SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

class RealFileSystem final : public FileSystem {
public:
    std::unique_ptr<BinaryStream> Open(const std::filesystem::path& path, Access access) override {
        return FileStream::Open(path, access);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 && SyncFolder(to.parent_path());
    }
    bool Remove(const std::filesystem::path& path) override {
        std::error_code error;
        return std::filesystem::remove(path, error);
    }
};

FileSystem* gInstalled = nullptr;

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
}

}  // namespace platform
