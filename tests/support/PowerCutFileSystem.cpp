/*
 * Logs what is done to one watched file and replays that log to build what the file would hold
 * after a power cut. Wrap puts a LoggingStream on each writable open of that path, and the stream
 * appends each truncation, write and sync to the file system's log before passing the call on. A
 * Create open first logs a truncation to 0. Surviving starts from the bytes read at construction
 * and replays everything up to the last sync before the chosen operation. It then applies part of
 * the rest as the Cut says, splitting writes into pages with Tear.
 */
#include "support/PowerCutFileSystem.h"

#include <algorithm>

#include "support/TemporaryFolder.h"

namespace testing_support {

namespace {

using Op = PowerCutFileSystem::Op;

// A sync changes nothing. For example, a write of "xy" at 5 into the three-byte "abc" zero-fills
// bytes 3 and 4 before placing xy.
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

// A write whose pages reached the disk each on its own, each kept or lost at random.
void ApplyPages(std::string& file, const Op& write, std::mt19937& random) {
    if (write.What != Op::Kind::Write) {
        Apply(file, write, write.Bytes.size());
        return;
    }
    // One fair coin decides both each page and whether the length survives.
    const auto coin = [&random] { return std::bernoulli_distribution(0.5)(random); };
    PowerCutFileSystem::Tear(
        file, write, [&coin](int) { return coin(); }, coin);
}

class LoggingStream final : public ForwardingStream {
public:
    LoggingStream(PowerCutFileSystem& fileSystem, std::unique_ptr<platform::BinaryStream> real)
        : ForwardingStream(std::move(real)), mFileSystem(fileSystem) {}
    // Closing in the destructor logs the final sync of a stream that is dropped without being
    // closed.
    ~LoggingStream() override { Close(); }

    bool SetLength(int64_t length) override {
        mFileSystem.Record({Op::Kind::Truncate, length, {}});
        mUnsynced = true;
        return Inner().SetLength(length);
    }
    bool Write(std::string_view bytes) override {
        // The offset is read before the write moves it.
        mFileSystem.Record({Op::Kind::Write, Inner().Position(), std::string(bytes)});
        mUnsynced = true;
        return Inner().Write(bytes);
    }
    bool Sync() override {
        // A sync is logged only after a change, so repeated syncs and closes add no entries.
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

// The bytes on disk now are the starting point of every replay; a missing file starts empty.
PowerCutFileSystem::PowerCutFileSystem(platform::FolderItem file)
    : mFile(std::move(file)),
      mInitial(mFile.Exists() ? TemporaryFolder::ReadBytes(mFile) : std::string()) {}

std::unique_ptr<platform::BinaryStream> PowerCutFileSystem::Wrap(
    std::unique_ptr<platform::BinaryStream> opened, const std::filesystem::path& path,
    Access access) {
    // Other paths and read-only opens go through unlogged.
    if (access == Access::ReadOnly || path != mFile.Path()) {
        return opened;
    }
    if (access == Access::Create || access == Access::CreateToRename) {
        Record({Op::Kind::Truncate, 0, {}});
    }
    return std::make_unique<LoggingStream>(*this, std::move(opened));
}

void PowerCutFileSystem::Tear(std::string& file, const Op& write,
                              const std::function<bool(int page)>& kept,
                              const std::function<bool()>& lengthKept) {
    bool lost = false;
    size_t from = 0;
    for (int page = 0; from < write.Bytes.size(); ++page) {
        const int64_t at = write.Offset + static_cast<int64_t>(from);
        // Pages are cut at absolute file offsets: a 200-byte write at 4000 gives page 0 with 96
        // bytes up to 4096 and page 1 with the remaining 104.
        const size_t to = std::min(write.Bytes.size(),
                                   static_cast<size_t>((at / kPage + 1) * kPage - write.Offset));
        if (kept(page)) {
            Apply(file, Op{Op::Kind::Write, at, write.Bytes.substr(from, to - from)}, to - from);
        } else {
            lost = true;
        }
        from = to;
    }
    const auto end = static_cast<size_t>(write.Offset) + write.Bytes.size();
    // Kept later pages have already lengthened the file over lost ones, leaving zeros there.
    // lengthKept is asked only when a lost page leaves the file short of the write's end.
    if (lost && file.size() < end && lengthKept()) {
        file.resize(end, '\0');
    }
}

void PowerCutFileSystem::Record(Op op) {
    mLog.push_back(std::move(op));
}

int64_t PowerCutFileSystem::SyncsBetween(size_t from, size_t to) const {
    // from and to must lie within the log.
    return std::count_if(mLog.begin() + static_cast<std::ptrdiff_t>(from),
                         mLog.begin() + static_cast<std::ptrdiff_t>(to),
                         [](const Op& op) { return op.What == Op::Kind::Sync; });
}

std::string PowerCutFileSystem::Surviving(size_t at, Cut cut, std::mt19937& random) const {
    size_t synced = 0;
    // For a log of write, truncate, sync, write, write and at = 4, synced becomes 3, so the first
    // three entries are replayed in full. at may be at most the log's size.
    for (size_t i = 0; i < at; ++i) {
        if (mLog[i].What == Op::Kind::Sync) {
            synced = i + 1;
        }
    }
    std::string file = mInitial;
    for (size_t i = 0; i < synced; ++i) {
        Apply(file, mLog[i], mLog[i].Bytes.size());
    }
    if (cut == Cut::AnySubset) {
        // The operation under way is included unless at is the log's end. Each candidate is
        // dropped half the time; otherwise it is applied whole or torn with equal odds, and a torn
        // truncation applies whole.
        const size_t last = std::min(at + 1, mLog.size());
        for (size_t i = synced; i < last; ++i) {
            if (!std::bernoulli_distribution(0.5)(random)) {
                continue;
            }
            if (std::bernoulli_distribution(0.5)(random)) {
                Apply(file, mLog[i], mLog[i].Bytes.size());
            } else {
                ApplyPages(file, mLog[i], random);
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
            // The operation under way is never among the kept ones.
            kept = std::uniform_int_distribution<size_t>(0, at - synced)(random);
            break;
        case Cut::KeepAllBefore:
        case Cut::TearPages:
            kept = at - synced;
            break;
    }
    for (size_t i = synced; i < synced + kept; ++i) {
        Apply(file, mLog[i], mLog[i].Bytes.size());
    }
    // When at is the log's end there is no operation under way, and this gives the same bytes as
    // KeepAllBefore.
    if (cut == Cut::TearPages && at < mLog.size()) {
        ApplyPages(file, mLog[at], random);
    }
    return file;
}

}  // namespace testing_support
