#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/files/FileSystem.h"

namespace testing_support {

// A disk that counts what is done to one file, passing everything to the real disk: the opens,
// the bytes read, and the syncs that made writes durable (a close after a write syncs too).
// Installed for the object's lifetime. The benchmarks count with it too.
class CountingFileSystem final : public platform::FileSystem {
public:
    struct Counts {
        int64_t Opens = 0;
        int64_t BytesRead = 0;
        int64_t Syncs = 0;
    };

    explicit CountingFileSystem(std::filesystem::path watched);
    ~CountingFileSystem() override;
    CountingFileSystem(const CountingFileSystem&) = delete;
    CountingFileSystem& operator=(const CountingFileSystem&) = delete;

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;

    const Counts& Counted() const { return *mCounts; }

private:
    std::filesystem::path mWatched;
    // Shared with the streams, which may outlive the file system.
    std::shared_ptr<Counts> mCounts = std::make_shared<Counts>();
};

}  // namespace testing_support
