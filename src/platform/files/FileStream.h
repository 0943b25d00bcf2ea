#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/BinaryStream.h"
#include "platform/files/FileSystem.h"

namespace platform {

// A BinaryStream on a file descriptor. Reads get exactly the bytes asked for. A read-only stream
// reads through windows of the file mapped into memory, so walking many small records costs few
// system calls and copies only what is read. There are two windows, each moved along as the reads
// it serves move, the one used longer ago giving way: reads that go back and forth between two
// places of the file (an entry and its text) move neither. The file must not be cut shorter than
// the stream's length while it is open, since a mapping would then reach past its end. A writable
// stream reads and writes straight at the position.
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
    std::string_view View(int64_t position, int64_t count) override;
    void WillRead(int64_t position) override;
    [[nodiscard]] bool Write(std::string_view bytes) override;
    [[nodiscard]] bool Sync() override;
    [[nodiscard]] bool Close() override;

private:
    FileStream(int descriptor, int64_t length, bool writable);

    // A mapped stretch of the file: bytes [Start, Start + Length) at Bytes.
    struct Window {
        char* Bytes = nullptr;
        int64_t Start = 0;
        int64_t Length = 0;
        // When it last served a read: the window with the smaller number gives way.
        uint64_t LastUse = 0;

        bool Holds(int64_t position, int64_t count) const {
            return Bytes != nullptr && position >= Start && position + count <= Start + Length;
        }
    };

    // The mapped bytes [position, position + count) of a read-only stream, a window moved to
    // them first where none holds them; none when they are not to be read through a window.
    const char* Mapped(int64_t position, int64_t count);
    // The bytes from the window that holds them whole, or none.
    const char* InWindow(int64_t position, int64_t count);
    static void Unmap(Window& window);
    // Reads count bytes at the position with the system's read; the number read.
    int64_t ReadDirectly(char* buffer, int64_t count);

    int mDescriptor;
    int64_t mLength;
    bool mWritable;
    // Written since the last sync.
    bool mWritten = false;
    int64_t mPosition = 0;
    std::array<Window, 2> mWindows;
    uint64_t mUses = 0;
};

}  // namespace platform
