#include "support/UnsyncedFileSystem.h"

#include <utility>

namespace testing_support {

namespace {

class UnsyncedStream final : public ForwardingStream {
public:
    using ForwardingStream::ForwardingStream;

    bool Sync() override { return false; }
    // The real stream closes; this one says it failed all the same.
    bool Close() override {
        static_cast<void>(Inner().Close());
        return false;
    }
};

}  // namespace

bool UnsyncedFileSystem::Rename(const std::filesystem::path& /*from*/,
                                const std::filesystem::path& /*to*/) {
    return false;
}

bool UnsyncedFileSystem::Remove(const std::filesystem::path& /*path*/) {
    return false;
}

std::unique_ptr<platform::BinaryStream> UnsyncedFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& /*path*/,
    Access /*access*/) {
    return std::make_unique<UnsyncedStream>(std::move(opened));
}

}  // namespace testing_support
