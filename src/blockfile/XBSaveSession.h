#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "blockfile/XBExtent.h"
#include "blockfile/XBRecordWalker.h"

namespace blockfile {

class XBBlock;
class XBFileLayout;
class XBFreeSpace;

// One save, from the opening of its write stream to its close: what it did to each block and to
// the free space, and the writes it holds back until what they depend on is synced. XBSave writes
// the file; what a save did in memory is made to count here once the disk has it, or taken back.
class XBSaveSession {
public:
    // What a save did to one block, made to count once the disk has it, or taken back.
    struct Written {
        std::shared_ptr<XBBlock> Block;
        bool Changed;
        bool DataChanged;
        XBExtent Before;
        bool FreeOnDiskBefore;
        // Written over its own record rather than moved.
        bool InPlace = false;
        // The block's live record before the save, freed once the new one is on the disk.
        std::optional<XBExtent> OldCopy{};
        // The free block whose record the new record took, and the rest split off it.
        std::shared_ptr<XBBlock> Taken{};
        std::shared_ptr<XBBlock> Remainder{};
        // The free record the block had and gave up for an extent of another size.
        std::shared_ptr<XBBlock> GivenUp{};
        // A new copy before its old one, live and synced, whose old one's free was written.
        bool LiveBeforeOldCopy = false;
        // That old copy ended the file and was cut off with the last headers instead.
        bool OldCopyCut = false;
        // The front of a free record it split goes live with the last headers: that header's
        // index among them. Its length, which puts the rest on the chain, goes ahead with the
        // first headers where there are any, and is synced once SplitOnDisk.
        std::optional<size_t> SplitHeader{};
        bool SplitOnDisk = false;
    };
    // A write held back until what it depends on is synced.
    struct Pending {
        int64_t Position;
        std::string Bytes;
    };

    // No save under way.
    XBSaveSession() = default;
    // A save under way, that merges free records and cuts them off the end when tidy, and whose
    // blocks of first (those other blocks name) go live ahead of the rest.
    XBSaveSession(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first);

    // The save is on the disk: the free space takes in what it freed, refreed, put as fillers and
    // repaired, and the damage it wrote over is gone. The old copies it frees now, and those
    // freed with its last headers (their new copies lie before them, so their frees are synced),
    // become free blocks in freed and freedSynced.
    void settle(XBFreeSpace& freeSpace, XBFileLayout& layout,
                std::vector<std::shared_ptr<XBBlock>>& freed,
                std::vector<std::shared_ptr<XBBlock>>& freedSynced) const;
    // The frees the save wrote once it was on the disk (of doubtful, and of freedSynced) may not
    // have reached it: the next save frees those extents again, with the ones it refreed and the
    // free records it merged, and zeroes them once their free headers are synced (a merged
    // record's data among them, which still holds the headers it took in). Where the file ends
    // is not known.
    void doubtFrees(XBFreeSpace& freeSpace, XBFileLayout& layout, std::vector<XBExtent> doubtful,
                    const std::vector<std::shared_ptr<XBBlock>>& freedSynced) const;
    // The save failed: nothing it wrote counts. Every block gets back its extent and its flags,
    // the free records it took are freed again by the next save, and what it appended is cut
    // off.
    void takeBack(XBFreeSpace& freeSpace, XBFileLayout& layout) const;
    // Holds back zeros over the data of the record at extent that a file of fileLength bytes
    // holds, to go out once its free header is synced.
    void zeroLater(const XBExtent& extent, int64_t fileLength);

    // Begun and not yet ended: no other save may begin.
    bool UnderWay = false;
    // Where the chain of records ended when it began.
    std::optional<int64_t> StartEnd;
    // Whether it merges free records and cuts them off the end (saves of the block list).
    bool Tidy = false;
    // Something it wrote or synced failed: it ends taken back.
    bool Failed = false;
    // A block handed to it had a change of its data but no buffer: its header alone went.
    bool BufferMissing = false;
    std::vector<Written> Blocks;
    // Extents in doubt and damage it wrote as free records.
    std::vector<XBExtent> Refreed;
    std::vector<XBRecordWalker::Region> Repaired;
    // Damage too short even for a length, with no free record before it: freed with the record
    // behind it, which the save moves (or frees, where it is freed anyway).
    std::vector<XBRecordWalker::Region> ShortGaps;
    // The records it appends, from AppendStart: one write of free records. A disk may keep
    // any of its pages and lose the others (zeros where a later one was kept); opening reads
    // what is left of it behind the last whole record as no damage, and the next save cuts
    // it off.
    int64_t AppendStart = 0;
    std::string Appended;
    // Free records put before an append whose header would cross a page boundary.
    std::vector<XBExtent> Fillers;
    // The headers that make its new records live, written once their data is synced: those
    // of the blocks others name first, and the rest once those are synced. A set, so that a
    // save of many blocks others name costs each block one look-up.
    std::unordered_set<const XBBlock*> First;
    std::vector<Pending> FirstHeaders;
    std::vector<Pending> LiveHeaders;
    // Free records it merged, their lengths synced with its data.
    std::vector<std::shared_ptr<XBBlock>> MergedHeads;
    // Zeros over the data of records it freed and over the headers merges took in, written
    // once the headers that free them are synced.
    std::vector<Pending> Zeros;
};

}  // namespace blockfile
