#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk that takes a given number of bytes and then dies: a write that does not fit in what is
// left is refused whole, and from then on every write, sync, close and rename fails, as if the
// machine had stopped at that moment. What reached the disk before stays there. Given a number of
// syncs too, it dies instead at the sync after them, which fails with the writes before it on the
// disk, as a disk's error reported at a sync leaves them. Installed for the object's lifetime.
class FaultInjectingFileSystem final : public ForwardingFileSystem {
public:
    explicit FaultInjectingFileSystem(int64_t byteBudget,
                                      int64_t syncBudget = std::numeric_limits<int64_t>::max())
        : mBudget(byteBudget), mSyncBudget(syncBudget) {}

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;

    bool Dead() const { return mDead; }
    // Whether the disk still works; once it has died, each refusal records an input/output
    // error as its cause.
    bool Alive() const;
    int64_t BytesWritten() const { return mBytesWritten; }

    // Called by the streams of this file system.
    bool TakeBytes(int64_t count);
    bool TakeSync();

private:
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override;

    int64_t mBudget;
    int64_t mSyncBudget;
    int64_t mBytesWritten = 0;
    int64_t mSyncs = 0;
    bool mDead = false;
};

// Counts the bytes an operation writes, without failing any.
int64_t BytesWrittenBy(const std::function<void()>& operation);

}  // namespace testing_support
