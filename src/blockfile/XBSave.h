#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "blockfile/XBFileLayout.h"
#include "blockfile/XBFreeSpace.h"
#include "blockfile/XBRecordWalker.h"
#include "blockfile/XBSaveEnd.h"
#include "blockfile/XBSaveOwner.h"
#include "blockfile/XBSaveSession.h"
#include "blockfile/XBSaveStream.h"
#include "platform/files/BinaryStream.h"
#include "platform/values/MemoryBlock.h"

namespace blockfile {

class XBBlock;

// The saves of a block file, through one write stream kept open between them (XBSaveStream). A save
// writes every changed block to new space, in the steps of BLOCKFILE.md ("The save"), so that a cut
// anywhere leaves every block old or new: frees asked for, turn by turn, and data, synced; the
// headers that make new copies live, those of the blocks others name and of the copies before their
// old ones first, each synced in turn; then the frees of the old copies and the zeros over their
// data. BLOCKFILE.md counts the syncs that takes. Here a save begins, and writes each block handed
// to it (step 1), holding back the header that makes it live; its end (XBSaveEnd) writes the
// merges, those headers and what follows them. A save that fails takes back in memory whatever it
// could not make sure of, and the next save frees or cuts off what it left in the file.
class XBSave {
public:
    // Saves the blocks of owner's file, into the free space owner keeps, keeping the file's
    // layout in line with what it writes. It owns only its write stream and the save under way.
    XBSave(XBSaveOwner& owner, XBFreeSpace& freeSpace, XBFileLayout& layout);
    ~XBSave();
    XBSave(const XBSave&) = delete;
    XBSave& operator=(const XBSave&) = delete;

    // A save around writes, which hands blocks to it (write) and may sync between them (sync):
    // true when writes said so and the save is on the disk. The file is opened (or created) when
    // no write stream is open; false (with a message) when it can be neither. The save alone
    // makes what writes handed it live and durable (steps 1 to 5), or takes it all back. A tidy
    // save also merges free records and cuts them off the end. The blocks of first (those other
    // blocks name) go live in step 2 ahead of the rest, which follow only once they are synced.
    // An exception from writes fails the save, ends it and goes on. A save runs from its document
    // to its stream, one at a time, and tells what went wrong only once it is over: a run while
    // one is under way (from writes, or from what runs during a write) is refused, false,
    // touching nothing.
    bool run(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first,
             const std::function<bool()>& writes);
    // Writes the block's record, through the stream, as part of the save under way; its header
    // flag is cleared, and its data flag where it had a buffer to write. False when it could not
    // be written.
    bool write(const std::shared_ptr<XBBlock>& block);
    // Makes room, in the save under way, for the records that writing blocks may append, so that
    // a save of many blocks builds its one write of them in one buffer, not by copying what it
    // has into ever larger ones (fresh pages from the system each time once they are large).
    void reserveAppends(const std::vector<std::shared_ptr<XBBlock>>& blocks);
    // Makes what the save wrote so far durable, as frees asked for one after another need;
    // false, syncing nothing, once the save failed.
    bool sync();
    // What the system said when the last save failed (an error number for platform::FileError),
    // 0 when it gave no cause.
    int failureCode() const { return mStream.failureCode(); }
    // Whether set holds block. Every look-up a save makes in a set of its blocks goes through
    // here, so that tests can count what they pass over.
    bool lookUp(const std::unordered_set<const XBBlock*>& set, const XBBlock* block);
    // What tests count to show that a save costs each block the same however many there are: the
    // blocks the look-ups of the saves so far passed over (placing the blocks others name ahead,
    // telling which headers go live first).
    int64_t blocksLookedAt() const { return mBlocksLookedAt; }

    // Whether a write stream is open under the file system in use, which reads must then go
    // through.
    bool holdsStream() const { return mStream.isOpen(); }
    // That stream, with the records appended so far written to it; where they cannot be, the
    // save under way fails.
    platform::BinaryStream* streamForReading() { return mStream.forReading(); }
    // Closes the write stream (syncing what the last save freed) and forgets the save; false
    // when the close failed.
    bool close();

private:
    using Written = XBSaveSession::Written;
    using Pending = XBSaveSession::Pending;

    // Starts a save, unless one is under way: writes step 1's free headers over what earlier saves
    // left in doubt and what opening could not read.
    bool begin(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first);
    // Step 1 for what earlier saves left in doubt and what opening could not read: the file is
    // made whole again before any new record goes into it.
    bool writePrologue();
    // A freed block's record becomes a free record where it is, its data bytes left as they are;
    // a buffer given (zeros) goes over its data once the free header is synced: zeros that
    // reached the disk without it would be the block's data.
    bool writeFreeRecordOf(const std::shared_ptr<XBBlock>& block,
                           const platform::MemoryBlockRef& buffer);
    // The extent of a record that leaves its place, grown to take in the damage too short for a
    // record of its own that ends where it begins: its free header then goes where the damage
    // begins.
    XBExtent withShortGapBefore(const XBExtent& extent);
    bool writeNewRecord(const std::shared_ptr<XBBlock>& block, std::string_view data,
                        Written& written);
    // Holds back the header that makes the block's record at position live: its type and id,
    // with its length when whole. A copy before its old one goes live with the first headers.
    // Whether it goes with them.
    bool makeLiveLater(const XBBlock& block, int64_t position, bool whole, bool beforeOldCopy);

    XBSaveOwner& mOwner;
    XBFreeSpace& mFreeSpace;
    XBFileLayout& mLayout;
    XBSaveSession mSession;
    XBSaveStream mStream{mOwner, mLayout, mSession};
    XBSaveEnd mEnd{mStream, mSession, mFreeSpace, mLayout};
    int64_t mBlocksLookedAt = 0;
};

}  // namespace blockfile
