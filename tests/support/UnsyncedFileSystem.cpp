#include "support/UnsyncedFileSystem.h"

#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

namespace {

class UnsyncedStream final : public platform::BinaryStream {
public:
    explicit UnsyncedStream(std::unique_ptr<platform::BinaryStream> real)
        : mReal(std::move(real)) {}
    int64_t Position() const override { return mReal->Position(); }
    bool SetPosition(int64_t position) override { return mReal->SetPosition(position); }
    int64_t Length() const override { return mReal->Length(); }
    bool SetLength(int64_t length) override { return mReal->SetLength(length); }
    std::string Read(int64_t count) override { return mReal->Read(count); }
    bool Write(std::string_view bytes) override { return mReal->Write(bytes); }
    bool Sync() override { return false; }
    // The real stream closes; this one says it failed all the same.
    bool Close() override {
        static_cast<void>(mReal->Close());
        return false;
    }

private:
    std::unique_ptr<platform::BinaryStream> mReal;
};

}  // namespace

UnsyncedFileSystem::UnsyncedFileSystem() {
    Install(this);
}

UnsyncedFileSystem::~UnsyncedFileSystem() {
    Install(nullptr);
}

std::unique_ptr<platform::BinaryStream> UnsyncedFileSystem::Open(const std::filesystem::path& path,
                                                                 Access access) {
    auto real = Real().Open(path, access);
    return real ? std::make_unique<UnsyncedStream>(std::move(real)) : nullptr;
}

bool UnsyncedFileSystem::Rename(const std::filesystem::path& /*from*/,
                                const std::filesystem::path& /*to*/) {
    return false;
}

bool UnsyncedFileSystem::Remove(const std::filesystem::path& /*path*/) {
    return false;
}

}  // namespace testing_support
