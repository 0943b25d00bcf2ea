/*
 * Wraps every stream opened for writing so that file growth is charged against the one room
 * counter the file system holds, and all writable files share the same free space. Read-only opens
 * come back unwrapped. Growth is taken before the inner stream is touched, and a SetLength that
 * shortens a file returns room.
 */
#include "support/FullDiskFileSystem.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/FileError.h"

namespace testing_support {

namespace {

class FullDiskStream final : public ForwardingStream {
public:
    FullDiskStream(FullDiskFileSystem& disk, std::unique_ptr<platform::BinaryStream> real)
        : ForwardingStream(std::move(real)), mDisk(disk) {}

    bool SetLength(int64_t length) override {
        const int64_t before = Inner().Length();
        // When the growth does not fit, Take drains whatever room is left, so after this failure
        // the room reads zero and the file keeps its old length.
        if (length > before && mDisk.Take(length - before) < length - before) {
            platform::FileError::Record(ENOSPC);
            return false;
        }
        if (!Inner().SetLength(length)) {
            return false;
        }
        // Only shrinking returns room: a 100-byte file cut to 40 gives back 60, while growing
        // gives back max(negative, 0), that is nothing.
        mDisk.GiveBack(std::max<int64_t>(before - length, 0));
        return true;
    }
    bool Write(std::string_view bytes) override {
        const int64_t end = Inner().Position() + static_cast<int64_t>(bytes.size());
        // Only bytes past the current end need room; overwriting inside the file is free.
        const int64_t growth = std::max<int64_t>(end - Inner().Length(), 0);
        const int64_t fits = mDisk.Take(growth);
        if (fits == growth) {
            return Inner().Write(bytes);
        }
        // Take position 90 in a 100-byte file, a 30-byte write and room 5: growth is 20 and fits
        // is 5, so 30 - 15 = 15 bytes go in, ending at 105.
        const auto written = static_cast<size_t>(
            std::max<int64_t>(static_cast<int64_t>(bytes.size()) - (growth - fits), 0));
        // What fits is written all the same, as on a real full disk; the write fails either way.
        if (written > 0) {
            static_cast<void>(Inner().Write(bytes.substr(0, written)));
        }
        platform::FileError::Record(ENOSPC);
        return false;
    }

private:
    // A reference, so the file system must outlive every stream it wraps.
    FullDiskFileSystem& mDisk;
};

}  // namespace

std::unique_ptr<platform::BinaryStream> FullDiskFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& /*path*/,
    Access access) {
    if (access == Access::ReadOnly) {
        return opened;
    }
    return std::make_unique<FullDiskStream>(*this, std::move(opened));
}

// With room 10 and growth 25, 10 is taken and the room drops to 0.
int64_t FullDiskFileSystem::Take(int64_t growth) {
    const int64_t taken = std::min(growth, mRoom);
    mRoom -= taken;
    return taken;
}

}  // namespace testing_support
