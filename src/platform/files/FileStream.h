#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/BinaryStream.h"
#include "platform/files/FileSystem.h"

namespace platform {

// A BinaryStream on a file descriptor. Reads go through a buffer, so walking many small records
// costs few system calls; writes go straight to the file at the position.
class FileStream final : public BinaryStream {
public:
    static std::unique_ptr<FileStream> Open(const std::filesystem::path& path,
                                            FileSystem::Access access);
    ~FileStream() override;

    int64_t Position() const override { return mPosition; }
    [[nodiscard]] bool SetPosition(int64_t position) override;
    int64_t Length() const override { return mLength; }
    [[nodiscard]] bool SetLength(int64_t length) override;
    std::string Read(int64_t count) override;
    [[nodiscard]] bool Write(std::string_view bytes) override;
    [[nodiscard]] bool Sync() override;
    [[nodiscard]] bool Close() override;

private:
    FileStream(int descriptor, int64_t length, bool writable);

    int mDescriptor;
    int64_t mLength;
    bool mWritable;
    // Written since the last sync.
    bool mWritten = false;
    int64_t mPosition = 0;
    // Bytes of the file from mBufferStart, kept for reading.
    std::string mBuffer;
    int64_t mBufferStart = 0;
};

}  // namespace platform
