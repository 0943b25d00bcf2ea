#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk with little room left. A write that makes a file longer takes room; when there is not
// enough, it writes what fits and fails with "No space left on device", as a full disk does.
// Making a file shorter gives its room back. Everything else works. Installed for the object's
// lifetime.
class FullDiskFileSystem final : public ForwardingFileSystem {
public:
    explicit FullDiskFileSystem(int64_t room) : mRoom(room) {}

    int64_t Room() const { return mRoom; }
    // Called by the streams: the bytes of growth that fit, taken from the room.
    int64_t Take(int64_t growth);
    void GiveBack(int64_t bytes) { mRoom += bytes; }

private:
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override;

    int64_t mRoom;
};

}  // namespace testing_support
