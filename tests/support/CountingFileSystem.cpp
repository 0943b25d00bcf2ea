#include "support/CountingFileSystem.h"

namespace testing_support {

namespace {

class CountingStream final : public platform::BinaryStream {
public:
    CountingStream(std::shared_ptr<CountingFileSystem::Counts> counts,
                   std::unique_ptr<platform::BinaryStream> real)
        : mCounts(std::move(counts)), mReal(std::move(real)) {}
    ~CountingStream() override { (void)Close(); }

    int64_t Position() const override { return mReal->Position(); }
    bool SetPosition(int64_t position) override { return mReal->SetPosition(position); }
    int64_t Length() const override { return mReal->Length(); }
    bool SetLength(int64_t length) override {
        mUnsynced = true;
        return mReal->SetLength(length);
    }
    std::string Read(int64_t count) override {
        std::string bytes = mReal->Read(count);
        mCounts->BytesRead += static_cast<int64_t>(bytes.size());
        return bytes;
    }
    int64_t ReadInto(char* buffer, int64_t count) override {
        const int64_t read = mReal->ReadInto(buffer, count);
        mCounts->BytesRead += read;
        return read;
    }
    bool Write(std::string_view bytes) override {
        mUnsynced = true;
        return mReal->Write(bytes);
    }
    bool Sync() override {
        mCounts->Syncs += mUnsynced ? 1 : 0;
        mUnsynced = false;
        return mReal->Sync();
    }
    bool Close() override {
        const bool synced = Sync();
        return mReal->Close() && synced;
    }

private:
    std::shared_ptr<CountingFileSystem::Counts> mCounts;
    std::unique_ptr<platform::BinaryStream> mReal;
    bool mUnsynced = false;
};

}  // namespace

CountingFileSystem::CountingFileSystem(std::filesystem::path watched)
    : mWatched(std::move(watched)) {
    Install(this);
}

CountingFileSystem::~CountingFileSystem() {
    Install(nullptr);
}

std::unique_ptr<platform::BinaryStream> CountingFileSystem::Open(const std::filesystem::path& path,
                                                                 Access access) {
    auto real = Real().Open(path, access);
    if (!real || path != mWatched) {
        return real;
    }
    ++mCounts->Opens;
    return std::make_unique<CountingStream>(mCounts, std::move(real));
}

bool CountingFileSystem::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
    return Real().Rename(from, to);
}

bool CountingFileSystem::Remove(const std::filesystem::path& path) {
    return Real().Remove(path);
}

}  // namespace testing_support
