/*
 * Passes file operations to the real file system and is the installed one while it lives. Fakes
 * change behaviour by overriding operations or by wrapping streams in Wrap.
 */
#include "support/ForwardingFileSystem.h"

namespace testing_support {

ForwardingFileSystem::ForwardingFileSystem() {
    Install(this);
}

ForwardingFileSystem::~ForwardingFileSystem() {
    Install(nullptr);
}

std::unique_ptr<platform::BinaryStream> ForwardingFileSystem::Open(
    const std::filesystem::path& path, Access access) {
    auto opened = Real().Open(path, access);
    // Wrap sees only streams the real disk opened; a failed open returns nullptr without calling
    // it.
    return opened ? Wrap(std::move(opened), path, access) : nullptr;
}

bool ForwardingFileSystem::Rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    return Real().Rename(from, to);
}

bool ForwardingFileSystem::Remove(const std::filesystem::path& path) {
    return Real().Remove(path);
}

bool ForwardingFileSystem::SyncFolder(const std::filesystem::path& folder) {
    return Real().SyncFolder(folder);
}

std::unique_ptr<platform::BinaryStream> ForwardingFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& /*path*/,
    Access /*access*/) {
    // By default the stream goes out unchanged.
    return opened;
}

}  // namespace testing_support
