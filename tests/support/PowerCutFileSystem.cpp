#include "support/PowerCutFileSystem.h"

#include <algorithm>

#include "support/TemporaryFolder.h"

namespace testing_support {

namespace {

using Op = PowerCutFileSystem::Op;

void Apply(std::string& file, const Op& op, size_t bytes) {
    if (op.What == Op::Kind::Truncate) {
        file.resize(static_cast<size_t>(op.Offset), '\0');
        return;
    }
    if (op.What != Op::Kind::Write) {
        return;
    }
    const auto offset = static_cast<size_t>(op.Offset);
    if (file.size() < offset + bytes) {
        file.resize(offset + bytes, '\0');
    }
    file.replace(offset, bytes, op.Bytes, 0, bytes);
}

// Where a write across pages may be cut: its page boundaries, as offsets into its bytes.
std::vector<size_t> PageBoundaries(const Op& write) {
    const int64_t end = write.Offset + static_cast<int64_t>(write.Bytes.size());
    std::vector<size_t> boundaries;
    for (int64_t page = (write.Offset / PowerCutFileSystem::kPage + 1) * PowerCutFileSystem::kPage;
         page < end; page += PowerCutFileSystem::kPage) {
        boundaries.push_back(static_cast<size_t>(page - write.Offset));
    }
    return boundaries;
}

class LoggingStream final : public ForwardingStream {
public:
    LoggingStream(PowerCutFileSystem& fileSystem, std::unique_ptr<platform::BinaryStream> real)
        : ForwardingStream(std::move(real)), mFileSystem(fileSystem) {}
    ~LoggingStream() override { Close(); }

    bool SetLength(int64_t length) override {
        mFileSystem.Record({Op::Kind::Truncate, length, {}});
        mUnsynced = true;
        return Inner().SetLength(length);
    }
    bool Write(std::string_view bytes) override {
        mFileSystem.Record({Op::Kind::Write, Inner().Position(), std::string(bytes)});
        mUnsynced = true;
        return Inner().Write(bytes);
    }
    bool Sync() override {
        if (mUnsynced) {
            mFileSystem.Record({Op::Kind::Sync, 0, {}});
            mUnsynced = false;
        }
        return Inner().Sync();
    }
    bool Close() override {
        Sync();
        return Inner().Close();
    }

private:
    PowerCutFileSystem& mFileSystem;
    bool mUnsynced = false;
};

}  // namespace

PowerCutFileSystem::PowerCutFileSystem(platform::FolderItem file)
    : mFile(std::move(file)),
      mInitial(mFile.Exists() ? TemporaryFolder::ReadBytes(mFile) : std::string()) {}

std::unique_ptr<platform::BinaryStream> PowerCutFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& path,
    Access access) {
    if (access == Access::ReadOnly || path != mFile.Path()) {
        return opened;
    }
    if (access == Access::Create || access == Access::CreateToRename) {
        Record({Op::Kind::Truncate, 0, {}});
    }
    return std::make_unique<LoggingStream>(*this, std::move(opened));
}

void PowerCutFileSystem::Record(Op op) {
    mLog.push_back(std::move(op));
}

int64_t PowerCutFileSystem::SyncsBetween(size_t from, size_t to) const {
    return std::count_if(mLog.begin() + static_cast<std::ptrdiff_t>(from),
                         mLog.begin() + static_cast<std::ptrdiff_t>(to),
                         [](const Op& op) { return op.What == Op::Kind::Sync; });
}

std::string PowerCutFileSystem::Surviving(size_t at, Cut cut, std::mt19937& random) const {
    size_t synced = 0;
    for (size_t i = 0; i < at; ++i) {
        if (mLog[i].What == Op::Kind::Sync) {
            synced = i + 1;
        }
    }
    std::string file = mInitial;
    for (size_t i = 0; i < synced; ++i) {
        Apply(file, mLog[i], mLog[i].Bytes.size());
    }
    // A cut in a write across pages: where the kept part ends, anywhere from its first
    // boundary to its whole.
    const auto tornLength = [&random](const Op& write) {
        std::vector<size_t> ends = PageBoundaries(write);
        ends.push_back(write.Bytes.size());
        return ends[std::uniform_int_distribution<size_t>(0, ends.size() - 1)(random)];
    };
    if (cut == Cut::AnySubset) {
        const size_t last = std::min(at + 1, mLog.size());
        for (size_t i = synced; i < last; ++i) {
            if (std::bernoulli_distribution(0.5)(random)) {
                Apply(file, mLog[i], tornLength(mLog[i]));
            }
        }
        return file;
    }
    size_t kept = 0;
    switch (cut) {
        case Cut::DropUnsynced:
        case Cut::AnySubset:
            break;
        case Cut::KeepSome:
            kept = std::uniform_int_distribution<size_t>(0, at - synced)(random);
            break;
        case Cut::KeepAllBefore:
        case Cut::TearAtAPage:
            kept = at - synced;
            break;
    }
    for (size_t i = synced; i < synced + kept; ++i) {
        Apply(file, mLog[i], mLog[i].Bytes.size());
    }
    if (cut == Cut::TearAtAPage && at < mLog.size() && mLog[at].What == Op::Kind::Write) {
        const std::vector<size_t> boundaries = PageBoundaries(mLog[at]);
        if (!boundaries.empty()) {
            Apply(file, mLog[at],
                  boundaries[std::uniform_int_distribution<size_t>(0,
                                                                   boundaries.size() - 1)(random)]);
        }
    }
    return file;
}

}  // namespace testing_support
