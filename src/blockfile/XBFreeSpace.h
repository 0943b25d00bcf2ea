#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "blockfile/XBExtent.h"

namespace blockfile {

class XBBlock;
class XBDocument;

// The free space of a block file as its document knows it: the free list (a free block for each
// free record, and for each record freed but not yet saved as free), and the extents whose record
// a failed save left in doubt, to be written as free records again by the next save. It decides
// where new data goes, which free records merge and which are cut off the end; it writes nothing
// (the save, XBSave, writes what it decides, in the steps of BLOCKFILE.md).
class XBFreeSpace {
public:
    // Free records that follow one another, merged into the first: its new extent, and the
    // headers of the ones it took in.
    struct Merge {
        std::shared_ptr<XBBlock> Block;
        XBExtent Head;
        std::vector<int64_t> TakenIn;
    };

    // Its blocks are made for owner.
    explicit XBFreeSpace(XBDocument& owner) : mOwner(owner) {}

    // In the order the records were found and freed.
    const std::vector<std::shared_ptr<XBBlock>>& blocks() const { return mBlocks; }
    bool contains(const std::shared_ptr<XBBlock>& block) const;
    // A new free block for the record at extent; onDisk when the disk holds it as a free record.
    std::shared_ptr<XBBlock> add(const XBExtent& extent, bool onDisk);
    // Lists block unless it is listed: listed twice, one record could go to two users.
    void add(const std::shared_ptr<XBBlock>& block);
    void remove(const std::shared_ptr<XBBlock>& block);
    // Closes every block and forgets it.
    void closeAll();
    void clear();

    // The first free block of type 0 whose record has exactly that data size, taken out of the
    // list; none when there is none. A block whose free is still to be written is passed over
    // while frees asked for after it wait too. Blocks given another type leave the list.
    std::shared_ptr<XBBlock> takeForSize(int64_t size);
    // The blocks freed before block whose records are still to be written as free records, in
    // the order they were freed; none when block's own does not wait.
    std::vector<std::shared_ptr<XBBlock>> freesWaitingBefore(const XBBlock& block) const;

    // The settled free block within end that new data of size fits in (whole, or with room to
    // split off the rest, whose header then lies within one page as the block's own does): the
    // first one behind after that is no larger than the first of all, else the first of all;
    // none when none fits.
    std::shared_ptr<XBBlock> find(int64_t size, int64_t end, int64_t after) const;
    // Takes the free records that end the chain at end out of the list (and out of freed),
    // closing them, and moves end to the first of them; their extents. The caller truncates.
    std::vector<XBExtent> cutTail(int64_t& end, std::vector<std::shared_ptr<XBBlock>>& freed);
    // Merges runs of settled free records on the disk that follow one another (none of except)
    // into their first, whose header lies within one page; the merges, for the caller to write.
    // A merged block is not offered until the caller tells it is on the disk (setFreeOnDisk).
    std::vector<Merge> merge(const std::vector<std::shared_ptr<XBBlock>>& except);
    // The free record on the disk that ends at start leaves the list, to be freed again reaching
    // end; false when none ends there.
    bool extendToFree(int64_t start, int64_t end);

    // Extents whose record a failed save left in doubt; the next save writes them as free records
    // first thing.
    const std::vector<XBExtent>& extentsToFree() const { return mExtentsToFree; }
    // Extents whose free records may not be on the disk: no longer offered, and kept to free.
    void doubt(const std::vector<XBExtent>& extents);
    // An extent within another one is freed with it: two free records must never overlap.
    void keepToFree(const XBExtent& extent);
    // The extent kept to free at position was written as a free record.
    void freed(int64_t position);
    void forgetExtentsToFree() { mExtentsToFree.clear(); }

private:
    XBDocument& mOwner;
    std::vector<std::shared_ptr<XBBlock>> mBlocks;
    std::vector<XBExtent> mExtentsToFree;
};

}  // namespace blockfile
