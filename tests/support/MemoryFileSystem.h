#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/ForwardingFileSystem.h"

namespace testing_support {

// Files held in memory, so a fuzzer can run thousands of inputs a second: nothing reaches the
// real disk. Installed for the object's lifetime. A write that would make a file larger than the
// limit fails.
class MemoryFileSystem final : public ForwardingFileSystem {
public:
    explicit MemoryFileSystem(int64_t sizeLimit) : mSizeLimit(sizeLimit) {}

    void SetFile(const std::filesystem::path& path, std::string bytes);
    // The file's bytes, or nullptr.
    const std::string* File(const std::filesystem::path& path) const;
    // Every file it holds, by path, with its bytes.
    std::map<std::filesystem::path, std::string> Files() const;

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;

private:
    int64_t mSizeLimit;
    std::map<std::filesystem::path, std::shared_ptr<std::string>> mFiles;
};

}  // namespace testing_support
