#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "blockfile/XBSaveSession.h"

namespace blockfile {

class XBFileLayout;
class XBFreeSpace;
class XBSaveStream;

// The end of a save, once its blocks are handed to it (XBSave): what they wrote is made live and
// durable, in the steps of BLOCKFILE.md ("The save"), or taken back in memory. The merges of a
// tidy save go out after the last turn of frees (step 1); the data is synced, then the headers
// that make the new copies live, those of the blocks others name and of the copies before their
// old ones first, each synced in turn (steps 2 and 3); then the frees of the old copies and the
// zeros over their data, which the next sync makes durable (steps 4 and 5). A save taken back
// leaves in doubt the frees the last one left unsynced; after any failure the stream is let go,
// and the next save opens the file again.
class XBSaveEnd {
public:
    // Ends session, the save under way, through stream, into the free space and the layout of
    // its file.
    XBSaveEnd(XBSaveStream& stream, XBSaveSession& session, XBFreeSpace& freeSpace,
              XBFileLayout& layout);

    // Makes the save live and durable, or takes it back; no save is under way after it. False
    // when it is not on the disk.
    bool run();

private:
    using Written = XBSaveSession::Written;
    using Pending = XBSaveSession::Pending;

    // Step 1 of a tidy save: merges runs of free records the disk holds (none this save made)
    // into their first, writing its whole header.
    bool writeMerges();
    // Steps 1 to 3: the data and the merges synced, then the headers that make it live, those of
    // first (and of copies before their old ones) and the rest (with the frees of those old
    // ones) each synced in turn.
    bool makeLive();
    // Writes headers made to wait for a sync that has just been made.
    bool writeHeaders(const std::vector<Pending>& headers);
    // Of a tidy save: where the file is cut off with the last headers, before the old copies of
    // the copies before their old ones and the free records that end it, which leave the free
    // space; none when nothing ends it.
    std::optional<int64_t> cutTailLater(std::vector<Written*>& beforeOldCopies);
    // Steps 4 and 5, after the save is on the disk. Whatever of them fails is left to the next
    // save, which frees those extents again.
    void finishSave();
    // The frees a save wrote after its last sync turned out not to reach the disk: their extents
    // are in doubt.
    void doubtUnsyncedFrees();

    XBSaveStream& mStream;
    XBSaveSession& mSession;
    XBFreeSpace& mFreeSpace;
    XBFileLayout& mLayout;
};

}  // namespace blockfile
