/*
 * Counts what happens to one watched file. Only streams opened on that path are wrapped, and each
 * wrapped stream adds its reads, writes and syncs to counts shared with the file system. The
 * counts are shared, so they stay valid whichever of the two outlives the other.
 */
#include "support/CountingFileSystem.h"

#include <utility>

namespace testing_support {

namespace {

class CountingStream final : public ForwardingStream {
public:
    CountingStream(std::shared_ptr<CountingFileSystem::Counts> counts,
                   std::unique_ptr<platform::BinaryStream> opened)
        : ForwardingStream(std::move(opened)), mCounts(std::move(counts)) {}
    // Closing on destruction counts a never-synced write as a sync.
    ~CountingStream() override { static_cast<void>(Close()); }

    // A length change marks the stream unsynced, as a write does.
    bool SetLength(int64_t length) override {
        mUnsynced = true;
        return ForwardingStream::SetLength(length);
    }
    std::string Read(int64_t count) override {
        std::string bytes = ForwardingStream::Read(count);
        mCounts->BytesRead += static_cast<int64_t>(bytes.size());
        return bytes;
    }
    int64_t ReadInto(char* buffer, int64_t count) override {
        const int64_t read = ForwardingStream::ReadInto(buffer, count);
        mCounts->BytesRead += read;
        return read;
    }
    // A view counts as read only by the bytes it actually covers.
    std::string_view View(int64_t position, int64_t count) override {
        const std::string_view lent = ForwardingStream::View(position, count);
        mCounts->BytesRead += static_cast<int64_t>(lent.size());
        return lent;
    }
    bool Write(std::string_view bytes) override {
        mUnsynced = true;
        mCounts->BytesWritten += static_cast<int64_t>(bytes.size());
        return ForwardingStream::Write(bytes);
    }
    bool Sync() override {
        // Counts only syncs that follow a change: a write, then a sync, then another sync gives
        // one.
        mCounts->Syncs += mUnsynced ? 1 : 0;
        mUnsynced = false;
        return ForwardingStream::Sync();
    }
    bool Close() override {
        // The close fails when either the sync or the close fails.
        const bool synced = Sync();
        return ForwardingStream::Close() && synced;
    }

private:
    std::shared_ptr<CountingFileSystem::Counts> mCounts;
    bool mUnsynced = false;
};

}  // namespace

std::unique_ptr<platform::BinaryStream> CountingFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& path,
    Access /*access*/) {
    // Streams on other paths go out unwrapped and are not counted.
    if (path != mWatched) {
        return opened;
    }
    ++mCounts->Opens;
    return std::make_unique<CountingStream>(mCounts, std::move(opened));
}

}  // namespace testing_support
