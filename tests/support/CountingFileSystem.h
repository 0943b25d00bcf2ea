#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk that counts what is done to one file: the opens, the bytes read and written, and the
// syncs that made writes durable (a close after a write syncs too). Installed for the object's
// lifetime. The benchmarks count with it too.
class CountingFileSystem final : public ForwardingFileSystem {
public:
    struct Counts {
        int64_t Opens = 0;
        int64_t BytesRead = 0;
        int64_t BytesWritten = 0;
        int64_t Syncs = 0;
    };

    explicit CountingFileSystem(std::filesystem::path watched) : mWatched(std::move(watched)) {}

    const Counts& Counted() const { return *mCounts; }

private:
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override;

    std::filesystem::path mWatched;
    // Shared with the streams, which may outlive the file system.
    std::shared_ptr<Counts> mCounts = std::make_shared<Counts>();
};

}  // namespace testing_support
