#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/BinaryStream.h"

namespace platform {

// A reference to a file or folder by path, which need not exist. Streams open through the
// installed FileSystem.
class FolderItem {
public:
    explicit FolderItem(std::filesystem::path path);

    const std::filesystem::path& Path() const { return mPath; }
    // The path as UTF-8 text.
    std::string NativePath() const;
    std::string Name() const;

    bool Exists() const;
    bool IsFolder() const;
    // Bytes in the file; 0 when it does not exist.
    int64_t Length() const;

    FolderItem Child(const std::string& name) const;
    // The folder that holds this item; none at the root.
    std::optional<FolderItem> Parent() const;

    // Creates the folder and any missing folders above it.
    bool CreateAsFolder() const;
    bool Delete() const;

    // nullptr when the file cannot be opened.
    std::unique_ptr<BinaryStream> OpenAsBinaryFile(bool writable) const;
    // Creates the file, or empties an existing one. The type names a document kind and has no
    // effect on disk.
    std::unique_ptr<BinaryStream> CreateBinaryFile(const std::string& type) const;

    bool operator==(const FolderItem& other) const { return mPath == other.mPath; }

private:
    std::filesystem::path mPath;
};

}  // namespace platform
