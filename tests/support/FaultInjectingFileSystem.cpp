#include "support/FaultInjectingFileSystem.h"

#include <cerrno>
#include <functional>
#include <limits>

#include "platform/files/FileError.h"

namespace testing_support {

namespace {

class FaultInjectingStream final : public platform::BinaryStream {
public:
    FaultInjectingStream(FaultInjectingFileSystem& fileSystem,
                         std::unique_ptr<platform::BinaryStream> real)
        : mFileSystem(fileSystem), mReal(std::move(real)) {}

    int64_t Position() const override { return mReal->Position(); }
    bool SetPosition(int64_t position) override { return mReal->SetPosition(position); }
    int64_t Length() const override { return mReal->Length(); }
    bool SetLength(int64_t length) override {
        return mFileSystem.Alive() && mReal->SetLength(length);
    }
    std::string Read(int64_t count) override { return mReal->Read(count); }
    bool Write(std::string_view bytes) override {
        return mFileSystem.TakeBytes(static_cast<int64_t>(bytes.size())) && mReal->Write(bytes);
    }
    bool Sync() override { return mFileSystem.Alive() && mReal->Sync(); }
    bool Close() override {
        const bool closed = mReal->Close();
        return closed && mFileSystem.Alive();
    }

private:
    FaultInjectingFileSystem& mFileSystem;
    std::unique_ptr<platform::BinaryStream> mReal;
};

}  // namespace

FaultInjectingFileSystem::FaultInjectingFileSystem(int64_t byteBudget) : mBudget(byteBudget) {
    platform::FileSystem::Install(this);
}

FaultInjectingFileSystem::~FaultInjectingFileSystem() {
    platform::FileSystem::Install(nullptr);
}

std::unique_ptr<platform::BinaryStream> FaultInjectingFileSystem::Open(
    const std::filesystem::path& path, Access access) {
    if (access != Access::ReadOnly && !Alive()) {
        return nullptr;
    }
    auto real = Real().Open(path, access);
    if (!real) {
        return nullptr;
    }
    return std::make_unique<FaultInjectingStream>(*this, std::move(real));
}

bool FaultInjectingFileSystem::Rename(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    return Alive() && Real().Rename(from, to);
}

bool FaultInjectingFileSystem::Remove(const std::filesystem::path& path) {
    return Alive() && Real().Remove(path);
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
    if (count > mBudget - mBytesWritten) {
        mDead = true;
        platform::FileError::Record(EIO);
        return false;
    }
    mBytesWritten += count;
    return true;
}

int64_t BytesWrittenBy(const std::function<void()>& operation) {
    FaultInjectingFileSystem counter(std::numeric_limits<int64_t>::max());
    operation();
    return counter.BytesWritten();
}

}  // namespace testing_support
