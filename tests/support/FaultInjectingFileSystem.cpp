/*
 * Simulates a disk that fails once a byte or sync budget runs out. Streams charge their writes and
 * syncs to the file system. When a charge does not fit, the disk is marked dead, and from then on
 * writes, syncs, truncations, renames, removals, closes and writable opens fail with a recorded
 * input/output error. Reads go on working.
 */
#include "support/FaultInjectingFileSystem.h"

#include <cerrno>
#include <functional>
#include <limits>

#include "platform/files/FileError.h"

namespace testing_support {

namespace {

class FaultInjectingStream final : public ForwardingStream {
public:
    FaultInjectingStream(FaultInjectingFileSystem& fileSystem,
                         std::unique_ptr<platform::BinaryStream> real)
        : ForwardingStream(std::move(real)), mFileSystem(fileSystem) {}

    bool SetLength(int64_t length) override {
        return mFileSystem.Alive() && Inner().SetLength(length);
    }
    bool Write(std::string_view bytes) override {
        return mFileSystem.TakeBytes(static_cast<int64_t>(bytes.size())) && Inner().Write(bytes);
    }
    bool Sync() override { return mFileSystem.TakeSync() && Inner().Sync(); }
    bool Close() override {
        // The real stream is closed first, so a dead disk still releases the file while reporting
        // failure.
        const bool closed = Inner().Close();
        return closed && mFileSystem.Alive();
    }

private:
    FaultInjectingFileSystem& mFileSystem;
};

}  // namespace

std::unique_ptr<platform::BinaryStream> FaultInjectingFileSystem::Open(
    const std::filesystem::path& path, Access access) {
    // Read-only opens stay allowed, so a test can inspect what reached the disk.
    if (access != Access::ReadOnly && !Alive()) {
        return nullptr;
    }
    return ForwardingFileSystem::Open(path, access);
}

bool FaultInjectingFileSystem::Rename(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    return Alive() && ForwardingFileSystem::Rename(from, to);
}

bool FaultInjectingFileSystem::Remove(const std::filesystem::path& path) {
    return Alive() && ForwardingFileSystem::Remove(path);
}

std::unique_ptr<platform::BinaryStream> FaultInjectingFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& /*path*/,
    Access /*access*/) {
    return std::make_unique<FaultInjectingStream>(*this, std::move(opened));
}

bool FaultInjectingFileSystem::Alive() const {
    if (mDead) {
        platform::FileError::Record(EIO);
    }
    return !mDead;
}

bool FaultInjectingFileSystem::TakeBytes(int64_t count) {
    if (!Alive()) {
        return false;
    }
    // Subtracting first avoids overflow with a huge budget. With a budget of 10 and 8 bytes
    // written, a 3-byte write is refused whole.
    if (count > mBudget - mBytesWritten) {
        mDead = true;
        platform::FileError::Record(EIO);
        return false;
    }
    mBytesWritten += count;
    return true;
}

bool FaultInjectingFileSystem::TakeSync() {
    if (!Alive()) {
        return false;
    }
    // A sync budget of 2 lets two syncs through and kills the disk at the third.
    if (mSyncs >= mSyncBudget) {
        mDead = true;
        platform::FileError::Record(EIO);
        return false;
    }
    ++mSyncs;
    return true;
}

int64_t BytesWrittenBy(const std::function<void()>& operation) {
    // This budget never runs out, and the counter is installed only for this call.
    FaultInjectingFileSystem counter(std::numeric_limits<int64_t>::max());
    operation();
    return counter.BytesWritten();
}

}  // namespace testing_support
