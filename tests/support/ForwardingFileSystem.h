#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace testing_support {

// A stream that passes every operation on to the stream it wraps. A fake disk's streams derive
// from it and change only what the fake changes.
class ForwardingStream : public platform::BinaryStream {
public:
    explicit ForwardingStream(std::unique_ptr<platform::BinaryStream> inner)
        : mInner(std::move(inner)) {}

    int64_t Position() const override { return mInner->Position(); }
    bool SetPosition(int64_t position) override { return mInner->SetPosition(position); }
    int64_t Length() const override { return mInner->Length(); }
    bool SetLength(int64_t length) override { return mInner->SetLength(length); }
    std::string Read(int64_t count) override { return mInner->Read(count); }
    int64_t ReadInto(char* buffer, int64_t count) override {
        return mInner->ReadInto(buffer, count);
    }
    std::string_view View(int64_t position, int64_t count) override {
        return mInner->View(position, count);
    }
    void WillRead(int64_t position) override { mInner->WillRead(position); }
    bool Write(std::string_view bytes) override { return mInner->Write(bytes); }
    bool Sync() override { return mInner->Sync(); }
    bool Close() override { return mInner->Close(); }

protected:
    platform::BinaryStream& Inner() const { return *mInner; }

private:
    std::unique_ptr<platform::BinaryStream> mInner;
};

// A disk that passes every operation on to the real one, and is the installed file system for
// as long as it lives. A fake disk derives from it and changes only what it fakes: the
// operations it overrides, and through Wrap the streams of the files it opens.
class ForwardingFileSystem : public platform::FileSystem {
public:
    ForwardingFileSystem();
    // Puts the real disk back.
    ~ForwardingFileSystem() override;
    ForwardingFileSystem(const ForwardingFileSystem&) = delete;
    ForwardingFileSystem& operator=(const ForwardingFileSystem&) = delete;

    // The real disk's stream, as Wrap hands it out; nullptr when the real disk opened none.
    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    bool SyncFolder(const std::filesystem::path& folder) override;

protected:
    // The stream handed out for one the real disk opened: that stream itself, unless the fake
    // wraps it.
    virtual std::unique_ptr<platform::BinaryStream> Wrap(
        std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& path,
        Access access);
};

}  // namespace testing_support
