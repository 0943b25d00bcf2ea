#pragma once

#include <filesystem>
#include <memory>

#include "platform/files/FileSystem.h"

namespace testing_support {

// A disk that takes every write but cannot make it durable: sync, close, rename and remove
// fail, while the real streams underneath close all the same. Installed for the object's
// lifetime.
class UnsyncedFileSystem final : public platform::FileSystem {
public:
    UnsyncedFileSystem();
    ~UnsyncedFileSystem() override;

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
};

}  // namespace testing_support
