#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/files/FolderItem.h"
#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk that can lose its power. Everything goes through to the real disk, and what is done to
// one watched file is logged: each write, each truncation and each sync (a close syncs too).
// From the log it tells what the file would hold had the power gone while any one operation was
// under way: what was synced before it stays; of what was written since, the disk may have
// kept nothing, a prefix (in the order written), or everything before it and some pages of the
// write under way. A disk writes dirty pages back in any order, so a write across pages may
// reach it in any of its pages and not the others: each page (the part of the write within one
// page of the file) is kept or lost on its own, a lost page before a kept one reads as zeros, and
// the file's length may already cover the whole write while its last pages read as zeros. It may
// also have kept any subset of what was written since the last sync, the write under way
// included, each write kept or not and each page of a kept write kept or not. Installed for the
// object's lifetime.
class PowerCutFileSystem final : public ForwardingFileSystem {
public:
    static constexpr int64_t kPage = 4096;

    enum class Cut {
        DropUnsynced,   // nothing written since the last sync
        KeepSome,       // a random prefix of it
        KeepAllBefore,  // all of it but the operation under way
        TearPages,      // all of it, and each page of the write under way kept or not
        AnySubset,      // each write since the last sync, the one under way too, kept or not,
                        // and each page of a kept write kept or not
    };
    struct Op {
        enum class Kind { Write, Truncate, Sync } What;
        int64_t Offset;  // where a write goes; the length a truncation leaves
        std::string Bytes;
    };

    // Watches file, whose bytes on the disk now are taken as synced.
    explicit PowerCutFileSystem(platform::FolderItem file);

    const std::vector<Op>& Log() const { return mLog; }
    // The syncs logged in [from, to) that made writes durable.
    int64_t SyncsBetween(size_t from, size_t to) const;
    // The file's bytes had the power gone while operation at was under way.
    std::string Surviving(size_t at, Cut cut, std::mt19937& random) const;

    // What a write leaves in file where the disk kept only the pages of it that kept says
    // (numbered from 0, the page the write begins in): a lost page reads as zeros where a later
    // one was kept, and where any was lost the file's length may cover the whole write all the
    // same (asked of lengthKept only then).
    static void Tear(std::string& file, const Op& write, const std::function<bool(int page)>& kept,
                     const std::function<bool()>& lengthKept);

    // Called by the streams on the watched file.
    void Record(Op op);

private:
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override;

    platform::FolderItem mFile;
    std::string mInitial;
    std::vector<Op> mLog;
};

}  // namespace testing_support
