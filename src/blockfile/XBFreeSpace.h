#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "blockfile/XBExtent.h"
#include "blockfile/XBFreeIndex.h"
#include "blockfile/XBFreeSizes.h"

namespace blockfile {

class XBBlock;
class XBDocument;

// The free space of a block file as its document knows it: the free list (a free block for each
// free record, and for each record freed but not yet saved as free), and the extents whose record
// a failed save left in doubt, to be written as free records again by the next save. It decides
// where new data goes, which free records merge and which are cut off the end; it writes nothing
// (the save, XBSave, writes what it decides, in the steps of BLOCKFILE.md).
//
// The list is indexed by where each record starts and by its size, and every change of a listed
// block's extent goes through moveRecord, which indexes it again: an index always tells where a
// listed record lies. Records never overlap, so the one that ends at a position is the last one
// before it. Listing a file's worth of free records allocates nothing per record: the block of a
// record opening found is made when first asked for.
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
    std::vector<std::shared_ptr<XBBlock>> blocks() const;
    bool contains(const std::shared_ptr<XBBlock>& block) const;
    // Opening found a free record on the disk at extent, after those it found before: it joins
    // the list, its block made when first asked for.
    void opened(const XBExtent& extent);
    // Opening is over: indexes every free record it found by position, in one pass.
    void indexOpened();
    // A new free block for the record at extent; onDisk when the disk holds it as a free record.
    std::shared_ptr<XBBlock> add(const XBExtent& extent, bool onDisk);
    // Lists block unless it is listed: listed twice, one record could go to two users.
    void add(const std::shared_ptr<XBBlock>& block);
    // Lists blocks freed together, whose records are still to be written as free records: one
    // turn of frees, after every turn asked for before it and before every later one.
    void addFreed(const std::vector<std::shared_ptr<XBBlock>>& blocks);
    void remove(const std::shared_ptr<XBBlock>& block);
    // Gives the block's record that extent: a record moved or resized. A listed block is indexed
    // again where it lies now and at its size, keeping its place in the list.
    void moveRecord(const std::shared_ptr<XBBlock>& block, const XBExtent& extent);
    // Closes every block and forgets it.
    void closeAll();
    void clear();

    // The first free block of type 0 whose record has exactly that data size, taken out of the
    // list; none when there is none. A block whose free is still to be written is passed over
    // while frees asked for after it wait too. Blocks of that size given another type, or closed
    // by their users, leave the list. Only the blocks of that size are looked at.
    std::shared_ptr<XBBlock> takeForSize(int64_t size);
    // The blocks freed before block whose records are still to be written as free records, in
    // the order they were freed; none when block's own does not wait.
    std::vector<std::shared_ptr<XBBlock>> freesWaitingBefore(const XBBlock& block);
    // The freed blocks of freed in the order their frees were asked for, in turns: a save writes
    // each turn whole before it syncs and goes on to the next.
    std::vector<std::vector<std::shared_ptr<XBBlock>>> inTurns(
        std::vector<std::shared_ptr<XBBlock>> freed);

    // The settled free block within end that new data of size fits in (whole, or with room to
    // split off the rest, whose header then lies within one page as the block's own does): the
    // first one behind after that is no larger than the first of all, else the first of all;
    // none when none fits.
    std::shared_ptr<XBBlock> find(int64_t size, int64_t end, int64_t after);
    // Takes the free records that end the chain at end out of the list (and out of freed),
    // closing them, and moves end to the first of them; their extents. The caller truncates.
    std::vector<XBExtent> cutTail(int64_t& end, std::vector<std::shared_ptr<XBBlock>>& freed);
    // Merges runs of settled free records that follow one another (none of except), on the disk
    // or written as free records where they lie by the save under way (freedHere), into their
    // first, whose header lies within one page; the merges, by position, for the caller to write.
    // Only runs around records listed or merged since they were last looked at here are looked
    // at: the others were merged then. A merged block is not offered until the caller tells it
    // is on the disk (setFreeOnDisk).
    std::vector<Merge> merge(const std::vector<std::shared_ptr<XBBlock>>& except,
                             const std::vector<std::shared_ptr<XBBlock>>& freedHere);
    // The settled free record on the disk that ends at start leaves the list (and is closed), to
    // be freed again reaching end; false when none ends there. One whose free header is still to
    // be written takes in nothing: the save it is handed to writes that header as it stands.
    bool extendToFree(int64_t start, int64_t end);

    // Extents whose record a failed save left in doubt, by position; the next save writes them as
    // free records first thing.
    std::vector<XBExtent> extentsToFree() const;
    // Extents whose free records may not be on the disk: no longer offered, and kept to free.
    void doubt(const std::vector<XBExtent>& extents);
    // An extent within another one is freed with it: two free records must never overlap.
    void keepToFree(const XBExtent& extent);
    // The extent kept to free at position was written as a free record.
    void freed(int64_t position);
    void forgetExtentsToFree() { mExtentsToFree.clear(); }

    // What tests count to show that the free space costs each free the same however many there
    // are: the free blocks its searches of the list passed over.
    int64_t blocksLookedAt() const { return mLookedAt; }

private:
    static constexpr int64_t kNoSlot = -1;

    // A listed block, at its slot (the number the indexes know it by; a slot left empty is given
    // to the next block listed), with the order it was listed in and the extent the indexes
    // hold for it.
    struct Listing {
        // None until made, for a record opening found.
        std::shared_ptr<XBBlock> Block;
        uint64_t Order = 0;
        XBExtent Extent{};
        // The slot holds a listed block; false for an empty one.
        bool Listed = false;
        // Indexed by position: it has a usable record.
        bool Placed = false;
        // Not looked at by a merge since it was listed, or looked at when it could not merge yet.
        bool Unmerged = false;
    };
    // A free asked for and still to be written: its block and its turn.
    struct Asked {
        std::shared_ptr<XBBlock> Block;
        int64_t Turn;
    };

    // The slot that lists block, or kNoSlot.
    int64_t slotOf(const XBBlock& block) const;
    // The block listed at slot, made when first asked for.
    const std::shared_ptr<XBBlock>& blockAt(int64_t slot) const;
    // Lists block last, at an empty slot; indexed, and to be looked at by the next merge.
    void list(const std::shared_ptr<XBBlock>& block);
    void erase(int64_t slot);
    void index(int64_t slot);
    void unindex(int64_t slot);
    void markUnmerged(int64_t slot);
    // The listed block that ends at end, if wanted picks it; none otherwise.
    std::shared_ptr<XBBlock> endingAt(int64_t end,
                                      const std::function<bool(const XBBlock&)>& wanted);
    // The first listed block from position on, up to one starting at until, of a size within
    // [atLeast, atMost], that wanted picks; none when none does.
    std::shared_ptr<XBBlock> firstFrom(int64_t position, int64_t until, int64_t atLeast,
                                       int64_t atMost,
                                       const std::function<bool(const XBBlock&)>& wanted);
    // Whether the free asked for still waits; one that does not is forgotten (it is written, and
    // nothing looks here while a save is under way that could take it back).
    bool waitsStill(std::map<int64_t, Asked>::iterator asked);
    // Whether a free asked for after block's still waits.
    bool laterFreesWait(const XBBlock& block);

    XBDocument& mOwner;
    // Blocks are made when first asked for, hence mutable.
    mutable std::vector<Listing> mListings;
    std::vector<int64_t> mEmptySlots;
    uint64_t mNextListed = 0;
    // Listed blocks by where their records start, and by their sizes in the order listed.
    XBFreeIndex mByPosition;
    XBFreeSizes mBySize;
    // The slots of the listings marked Unmerged, some perhaps more than once or no longer so.
    std::vector<int64_t> mUnmerged;
    // The frees asked for and not yet known to be written, by the order they were asked for.
    std::map<int64_t, Asked> mAsked;
    std::unordered_map<const XBBlock*, int64_t> mAskedAt;
    int64_t mNextAsked = 0;
    int64_t mNextTurn = 0;
    // Their sizes by their positions; none lies within another.
    std::map<int64_t, int64_t> mExtentsToFree;
    // Counted by const searches too.
    mutable int64_t mLookedAt = 0;
};

}  // namespace blockfile
