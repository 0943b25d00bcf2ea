#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/BinaryStream.h"
#include "platform/files/FileSystem.h"

namespace platform {

// A BinaryStream on a file descriptor. Reads get exactly the bytes asked for. A read-only stream
// reads through a window of the file mapped into memory (moved along as reads move), so walking
// many small records costs few system calls and copies only what is read; the file must not be
// cut shorter than the stream's length while it is open, since the mapping would then reach
// past its end. A writable stream reads and writes straight at the position.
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
    int64_t ReadInto(char* buffer, int64_t count) override;
    [[nodiscard]] bool Write(std::string_view bytes) override;
    [[nodiscard]] bool Sync() override;
    [[nodiscard]] bool Close() override;

private:
    FileStream(int descriptor, int64_t length, bool writable);

    // The mapped bytes [position, position + count) of a read-only stream, the window moved to
    // them first; none when they are not to be read through the window.
    const char* Mapped(int64_t position, int64_t count);
    void Unmap();
    // Reads count bytes at the position with the system's read; the number read.
    int64_t ReadDirectly(char* buffer, int64_t count);

    int mDescriptor;
    int64_t mLength;
    bool mWritable;
    // Written since the last sync.
    bool mWritten = false;
    int64_t mPosition = 0;
    // The mapped window of a read-only stream: bytes [mWindowStart, + mWindowLength).
    char* mWindow = nullptr;
    int64_t mWindowStart = 0;
    int64_t mWindowLength = 0;
};

}  // namespace platform
