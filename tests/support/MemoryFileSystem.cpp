/*
 * Keeps each file as a string shared between the map and every stream opened on it, so a write
 * through a stream shows at once in File and Files and follows the bytes through Rename. Open
 * makes a MemoryStream over that string, and Create or CreateToRename first puts an empty string
 * at the path. Streams reject a write that passes the size limit as a whole. A closed stream still
 * answers Position and Length, lets Close succeed again, and returns false or nothing for the
 * rest.
 */
#include "support/MemoryFileSystem.h"

#include <algorithm>

namespace testing_support {

namespace {

class MemoryStream final : public platform::BinaryStream {
public:
    MemoryStream(std::shared_ptr<std::string> bytes, bool writable, int64_t sizeLimit)
        : mBytes(std::move(bytes)), mWritable(writable), mSizeLimit(sizeLimit) {}

    int64_t Position() const override { return mPosition; }
    // A position past the end is accepted. Read there returns nothing, and Write zero-fills the
    // gap.
    bool SetPosition(int64_t position) override {
        if (mClosed || position < 0) {
            return false;
        }
        mPosition = position;
        return true;
    }
    int64_t Length() const override { return static_cast<int64_t>(mBytes->size()); }
    bool SetLength(int64_t length) override {
        if (mClosed || !mWritable || length < 0 || length > mSizeLimit) {
            return false;
        }
        mBytes->resize(static_cast<size_t>(length), '\0');
        return true;
    }
    std::string Read(int64_t count) override {
        if (mClosed || count <= 0 || mPosition >= Length()) {
            return {};
        }
        const int64_t take = std::min(count, Length() - mPosition);
        std::string bytes =
            mBytes->substr(static_cast<size_t>(mPosition), static_cast<size_t>(take));
        mPosition += take;
        return bytes;
    }
    bool Write(std::string_view bytes) override {
        const int64_t end = mPosition + static_cast<int64_t>(bytes.size());
        // With limit 100, position 95 and 10 bytes, end is 105: the write fails and nothing is
        // written.
        if (mClosed || !mWritable || end > mSizeLimit) {
            return false;
        }
        if (end > Length()) {
            // Growing with zeros first lets the copy below land at mPosition even when that lies
            // past the old end.
            mBytes->resize(static_cast<size_t>(end), '\0');
        }
        std::copy(bytes.begin(), bytes.end(), mBytes->begin() + mPosition);
        mPosition = end;
        return true;
    }
    // There is nothing to flush, so Sync only reports whether the stream is still open.
    bool Sync() override { return !mClosed; }
    bool Close() override {
        mClosed = true;
        return true;
    }

private:
    std::shared_ptr<std::string> mBytes;
    bool mWritable;
    int64_t mSizeLimit;
    int64_t mPosition = 0;
    bool mClosed = false;
};

}  // namespace

void MemoryFileSystem::SetFile(const std::filesystem::path& path, std::string bytes) {
    // Assigning a new shared string leaves streams already open on this path holding the old
    // bytes.
    mFiles[path] = std::make_shared<std::string>(std::move(bytes));
}

const std::string* MemoryFileSystem::File(const std::filesystem::path& path) const {
    const auto found = mFiles.find(path);
    // The pointer stays good only while the shared string it points into lives.
    return found == mFiles.end() ? nullptr : found->second.get();
}

std::map<std::filesystem::path, std::string> MemoryFileSystem::Files() const {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& [path, bytes] : mFiles) {
        // Copies, so later writes do not change the returned map.
        files.emplace(path, *bytes);
    }
    return files;
}

std::unique_ptr<platform::BinaryStream> MemoryFileSystem::Open(const std::filesystem::path& path,
                                                               Access access) {
    if (access == Access::Create || access == Access::CreateToRename) {
        SetFile(path, {});
    }
    const auto found = mFiles.find(path);
    if (found == mFiles.end()) {
        return nullptr;
    }
    // Without a create access, a missing path gives nullptr.
    return std::make_unique<MemoryStream>(found->second, access != Access::ReadOnly, mSizeLimit);
}

bool MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto found = mFiles.find(from);
    if (found == mFiles.end()) {
        return false;
    }
    // Copied before erase, which destroys the map's pointer; an existing file at the target is
    // replaced.
    auto bytes = found->second;
    mFiles.erase(found);
    mFiles[to] = std::move(bytes);
    return true;
}

bool MemoryFileSystem::Remove(const std::filesystem::path& path) {
    return mFiles.erase(path) > 0;
}

}  // namespace testing_support
