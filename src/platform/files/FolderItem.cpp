/*
 * Wraps a filesystem path with queries that answer false or 0 on any error instead of throwing.
 * Deletion and every stream open go through FileSystem::Current, so a file system a test installed
 * sees them.
 */
#include "platform/files/FolderItem.h"

#include "platform/files/FileSystem.h"

namespace platform {

FolderItem::FolderItem(std::filesystem::path path) : mPath(std::move(path)) {}

std::string FolderItem::NativePath() const {
    const std::u8string text = mPath.u8string();
    return {text.begin(), text.end()};
}

std::string FolderItem::Name() const {
    const std::u8string text = mPath.filename().u8string();
    return {text.begin(), text.end()};
}

bool FolderItem::Exists() const {
    std::error_code error;
    return std::filesystem::exists(mPath, error);
}

bool FolderItem::IsFolder() const {
    std::error_code error;
    return std::filesystem::is_directory(mPath, error);
}

int64_t FolderItem::Length() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(mPath, error);
    // A missing file, a folder or any other error reads as 0 bytes.
    return error ? 0 : static_cast<int64_t>(size);
}

FolderItem FolderItem::Child(const std::string& name) const {
    return FolderItem(mPath / std::filesystem::path(std::u8string(name.begin(), name.end())));
}

std::optional<FolderItem> FolderItem::Parent() const {
    // A path with no relative part, such as "/", is a root and has none. A bare relative name like
    // "a" gets an empty parent path.
    if (!mPath.has_relative_path()) {
        return std::nullopt;
    }
    return FolderItem(mPath.parent_path());
}

bool FolderItem::CreateAsFolder() const {
    std::error_code error;
    std::filesystem::create_directories(mPath, error);
    // The result is whether a folder stands there afterwards, so a folder that already existed
    // also counts as success.
    return IsFolder();
}

bool FolderItem::Delete() const {
    return FileSystem::Current().Remove(mPath);
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool writable) const {
    return FileSystem::Current().Open(
        mPath, writable ? FileSystem::Access::ReadWrite : FileSystem::Access::ReadOnly);
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile(const std::string& /*type*/) const {
    return FileSystem::Current().Open(mPath, FileSystem::Access::Create);
}

}  // namespace platform
