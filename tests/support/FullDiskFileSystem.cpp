#include "support/FullDiskFileSystem.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/FileError.h"

namespace testing_support {

namespace {

class FullDiskStream final : public platform::BinaryStream {
public:
    FullDiskStream(FullDiskFileSystem& disk, std::unique_ptr<platform::BinaryStream> real)
        : mDisk(disk), mReal(std::move(real)) {}

    int64_t Position() const override { return mReal->Position(); }
    bool SetPosition(int64_t position) override { return mReal->SetPosition(position); }
    int64_t Length() const override { return mReal->Length(); }
    bool SetLength(int64_t length) override {
        const int64_t before = mReal->Length();
        if (length > before && mDisk.Take(length - before) < length - before) {
            platform::FileError::Record(ENOSPC);
            return false;
        }
        if (!mReal->SetLength(length)) {
            return false;
        }
        mDisk.GiveBack(std::max<int64_t>(before - length, 0));
        return true;
    }
    std::string Read(int64_t count) override { return mReal->Read(count); }
    bool Write(std::string_view bytes) override {
        const int64_t end = mReal->Position() + static_cast<int64_t>(bytes.size());
        const int64_t growth = std::max<int64_t>(end - mReal->Length(), 0);
        const int64_t fits = mDisk.Take(growth);
        if (fits == growth) {
            return mReal->Write(bytes);
        }
        const auto written = static_cast<size_t>(
            std::max<int64_t>(static_cast<int64_t>(bytes.size()) - (growth - fits), 0));
        if (written > 0) {
            mReal->Write(bytes.substr(0, written));
        }
        platform::FileError::Record(ENOSPC);
        return false;
    }
    bool Sync() override { return mReal->Sync(); }
    bool Close() override { return mReal->Close(); }

private:
    FullDiskFileSystem& mDisk;
    std::unique_ptr<platform::BinaryStream> mReal;
};

}  // namespace

FullDiskFileSystem::FullDiskFileSystem(int64_t room) : mRoom(room) {
    Install(this);
}

FullDiskFileSystem::~FullDiskFileSystem() {
    Install(nullptr);
}

std::unique_ptr<platform::BinaryStream> FullDiskFileSystem::Open(const std::filesystem::path& path,
                                                                 Access access) {
    auto real = Real().Open(path, access);
    if (!real || access == Access::ReadOnly) {
        return real;
    }
    return std::make_unique<FullDiskStream>(*this, std::move(real));
}

bool FullDiskFileSystem::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
    return Real().Rename(from, to);
}

bool FullDiskFileSystem::Remove(const std::filesystem::path& path) {
    return Real().Remove(path);
}

int64_t FullDiskFileSystem::Take(int64_t growth) {
    const int64_t taken = std::min(growth, mRoom);
    mRoom -= taken;
    return taken;
}

}  // namespace testing_support
