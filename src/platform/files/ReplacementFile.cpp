#include "platform/files/ReplacementFile.h"

#include <unistd.h>

#include "platform/files/FileSystem.h"

namespace platform {

std::unique_ptr<ReplacementFile> ReplacementFile::Begin(const FolderItem& target) {
    const auto folder = target.Parent();
    if (!folder) {
        return nullptr;
    }
    FolderItem temporary =
        folder->Child(target.Name() + ".new-" + std::to_string(static_cast<long>(::getpid())));
    auto stream = FileSystem::Current().Open(temporary.Path(), FileSystem::Access::Create);
    if (!stream) {
        return nullptr;
    }
    return std::unique_ptr<ReplacementFile>(
        new ReplacementFile(target, std::move(temporary), std::move(stream)));
}

ReplacementFile::ReplacementFile(FolderItem target, FolderItem temporary,
                                 std::unique_ptr<BinaryStream> stream)
    : mTarget(std::move(target)), mTemporary(std::move(temporary)), mStream(std::move(stream)) {}

ReplacementFile::~ReplacementFile() {
    // A version never committed is thrown away, closed or not.
    if (!mCommitted) {
        FileSystem::Current().Remove(mTemporary.Path());
    }
}

bool ReplacementFile::Commit() {
    if (!mStream->Close() || !FileSystem::Current().Rename(mTemporary.Path(), mTarget.Path())) {
        return false;
    }
    mCommitted = true;
    return true;
}

}  // namespace platform
