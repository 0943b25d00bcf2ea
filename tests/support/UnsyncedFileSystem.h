#pragma once

#include <filesystem>
#include <memory>

#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk that takes every write but cannot make it durable: sync, close, rename and remove
// fail, while the real streams underneath close all the same. Installed for the object's
// lifetime.
class UnsyncedFileSystem final : public ForwardingFileSystem {
public:
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;

private:
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override;
};

}  // namespace testing_support
