#include "blockfile/XBSave.h"

#include <algorithm>
#include <limits>

#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"
#include "platform/files/FileError.h"
#include "platform/runtime/MessageBox.h"

namespace blockfile {

using namespace xbformat;

namespace {

std::string_view BytesOf(const platform::MemoryBlock& buffer) {
    return {reinterpret_cast<const char*>(buffer.Data()), static_cast<size_t>(buffer.Size())};
}

}  // namespace

XBSave::XBSave(XBSaveOwner& owner, XBFreeSpace& freeSpace, XBFileLayout& layout)
    : mOwner(owner), mFreeSpace(freeSpace), mLayout(layout) {}

XBSave::~XBSave() = default;

bool XBSave::close() {
    mSession = XBSaveSession{};
    return mStream.close();
}

// The write stream is opened by the first save and kept for the next ones.
bool XBSave::begin(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first) {
    // A save started while one is under way would wipe that one's record of what it wrote, and
    // that save would end having made none of it live.
    if (mSession.UnderWay) {
        return false;
    }
    bool created = false;
    if (!mStream.open(created)) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "XBDocument::writeDataForBlock\rio is nil.", mStream.failureCode()));
        return false;
    }
    if (created) {
        mLayout.created();
    }
    mSession = XBSaveSession(tidy, first);
    if (!writePrologue()) {
        mStream.fail();
    }
    return true;
}

bool XBSave::run(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first,
                 const std::function<bool()>& writes) {
    if (!begin(tidy, first)) {
        return false;
    }
    bool written = false;
    try {
        written = writes();
    } catch (...) {
        mStream.fail();
        mEnd.run();
        throw;
    }
    const bool bufferMissing = mSession.BufferMissing;
    const bool saved = mEnd.run() && written;
    // Told once the save is over: a message box may run the program's events, a timed save among
    // them, which must find no save under way.
    if (bufferMissing) {
        platform::MessageBox::Show("Memory block, mb, was nil in writeDataForBlock method.");
    }
    return saved;
}

bool XBSave::writePrologue() {
    const auto end = mLayout.chainEnd(*mStream.forReading());
    if (!end) {
        return false;
    }
    mSession.StartEnd = *end;
    if (mStream.length() > *end) {
        if (!mStream.setLength(*end)) {
            return false;
        }
        mStream.leaveCutUnsynced();
    }
    for (const XBRecordWalker::Region& region : mLayout.damage()) {
        const int64_t span = region.End - region.Start;
        if (region.End > *end) {
            continue;
        }
        // Too short for a free record of its own, it joins the free record in front of it (one
        // whose header this save does not write), or becomes a record too short for a type and
        // an id.
        if (span < kHeader && mFreeSpace.extendToFree(region.Start, region.End)) {
            continue;
        }
        if (span < kLengthField) {
            // Too short even for a length: it is freed with the record behind it, which the
            // document hands to this save to move.
            mSession.ShortGaps.push_back(region);
            continue;
        }
        const std::string record =
            span >= kHeader ? FreeRecordHeader(span - kHeader) : Int32Bytes(span - kLengthField);
        if (!mStream.writeAt(region.Start, record)) {
            return false;
        }
        mSession.Repaired.push_back(region);
    }
    for (const XBExtent& extent : mFreeSpace.extentsToFree()) {
        if (extent.Position + kHeader + extent.Size > *end) {
            continue;
        }
        if (!mStream.writeAt(extent.Position, FreeRecordHeader(extent.Size))) {
            return false;
        }
        mSession.Refreed.push_back(extent);
    }
    return true;
}

bool XBSave::write(const std::shared_ptr<XBBlock>& block) {
    if (mSession.Failed) {
        return false;
    }
    mOwner.recordLeft(*block);
    platform::MemoryBlockRef buffer;
    if (block->dataChanged()) {
        buffer = block->data();
        mSession.BufferMissing = mSession.BufferMissing || !buffer;
    }
    if (buffer && buffer->Size() > std::numeric_limits<int32_t>::max() - 8) {
        return false;
    }
    mSession.Blocks.push_back(Written{.Block = block,
                                      .Changed = block->headerChanged(),
                                      .DataChanged = block->dataChanged(),
                                      .Before = {block->positionInFile(), block->sizeInFile()},
                                      .FreeOnDiskBefore = block->freeOnDisk()});
    const size_t index = mSession.Blocks.size() - 1;
    const bool hasRecord = HasUsableRecord(*block);
    bool written = false;
    if (hasRecord && IsFree(*block)) {
        mSession.Blocks[index].InPlace = true;
        const XBExtent freed = withShortGapBefore({block->positionInFile(), block->sizeInFile()});
        if (freed.Position != block->positionInFile()) {
            // Its new header takes no data before it is synced.
            mFreeSpace.moveRecord(block, freed);
            block->setFreeOnDisk(false);
        }
        written = writeFreeRecordOf(block, buffer);
    } else if (hasRecord && block->freeOnDisk() &&
               (!buffer || buffer->Size() == block->sizeInFile()) &&
               WithinOnePage(block->positionInFile(), kHeader)) {
        // A free record of its own to fill: the data goes in first, its type and id once the
        // data is synced.
        mSession.Blocks[index].InPlace = true;
        const int64_t position = block->positionInFile();
        written =
            !buffer || buffer->Size() == 0 || mStream.writeAt(position + kHeader, BytesOf(*buffer));
        makeLiveLater(*block, position, false, false);
    } else {
        // Written straight from the block's buffer, or from its record read back.
        std::string_view data;
        std::string read;
        if (buffer) {
            data = BytesOf(*buffer);
        } else if (hasRecord) {
            // A new header for a live record: the record moves whole, or not at all when its
            // bytes cannot be read back whole.
            if (!mStream.readAt(block->positionInFile() + kHeader, block->sizeInFile(), read)) {
                return false;
            }
            data = read;
        }
        if (hasRecord && block->freeOnDisk()) {
            mSession.Blocks[index].GivenUp =
                mFreeSpace.add({block->positionInFile(), block->sizeInFile()}, true);
        } else if (hasRecord) {
            mSession.Blocks[index].OldCopy =
                withShortGapBefore({block->positionInFile(), block->sizeInFile()});
        }
        written = writeNewRecord(block, data, mSession.Blocks[index]);
    }
    if (!written) {
        return mStream.fail();
    }
    block->setChanged(false, buffer ? platform::Variant(false) : platform::Variant());
    return true;
}

void XBSave::reserveAppends(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    size_t bytes = mSession.Appended.size();
    for (const auto& block : blocks) {
        if (!block->isChanged()) {
            continue;
        }
        // Its data, or its record's when only its header changed; its header, and a free record
        // before it where that header would cross a page.
        const int64_t size = block->dataChanged() && block->isLoaded()
                                 ? block->loadedSize()
                                 : std::max<int64_t>(block->sizeInFile(), 0);
        bytes += static_cast<size_t>(size + 2 * kHeader);
    }
    mSession.Appended.reserve(bytes);
}

bool XBSave::writeFreeRecordOf(const std::shared_ptr<XBBlock>& block,
                               const platform::MemoryBlockRef& buffer) {
    const int64_t position = block->positionInFile();
    if (!mStream.writeAt(position, FreeRecordHeader(block->sizeInFile()))) {
        return false;
    }
    if (buffer && buffer->Size() > 0) {
        mSession.zeroLater({position, std::min(buffer->Size(), block->sizeInFile())},
                           mStream.length());
    }
    return true;
}

XBExtent XBSave::withShortGapBefore(const XBExtent& extent) {
    const auto gap = std::find_if(
        mSession.ShortGaps.begin(), mSession.ShortGaps.end(),
        [&](const XBRecordWalker::Region& region) { return region.End == extent.Position; });
    if (gap == mSession.ShortGaps.end()) {
        return extent;
    }
    const XBExtent grown{gap->Start, extent.Size + extent.Position - gap->Start};
    mSession.ShortGaps.erase(gap);
    return grown;
}

bool XBSave::writeNewRecord(const std::shared_ptr<XBBlock>& block, std::string_view data,
                            Written& written) {
    const auto size = static_cast<int64_t>(data.size());
    int64_t position = 0;
    bool split = false;
    // After the old copy where it can, which then loses to it without a sync of its free.
    const int64_t after = written.OldCopy ? written.OldCopy->Position : -1;
    if (const auto free = mFreeSpace.find(size, *mLayout.knownEnd(), after)) {
        position = free->positionInFile();
        const int64_t rest = free->sizeInFile() - size;
        mFreeSpace.remove(free);
        written.Taken = free;
        if (rest > 0) {
            // The rest is a free record from here on, its header written inside the free record
            // still whole; the header that cuts that one short comes with the type and id.
            const XBExtent remainder{position + kHeader + size, rest - kHeader};
            written.Remainder = mFreeSpace.add(remainder, false);
            if (!mStream.writeAt(remainder.Position, FreeRecordHeader(remainder.Size))) {
                return false;
            }
            written.Remainder->setFreeOnDisk(true);
        }
        if (size > 0 && !mStream.writeAt(position + kHeader, data)) {
            return false;
        }
        split = rest > 0;
    } else {
        const int64_t end = *mLayout.knownEnd();
        if (mSession.Appended.empty()) {
            mSession.AppendStart = end;
        }
        position = end;
        if (!WithinOnePage(position, kHeader)) {
            // A header across a page boundary could reach the disk in part: a free record
            // moves the record onto the next page.
            mSession.Fillers.push_back(XBExtent{position, 0});
            mSession.Appended += FreeRecordHeader(0);
            position += kHeader;
        }
        mSession.Appended += FreeRecordHeader(size);
        mSession.Appended += data;
        mLayout.setEnd(position + kHeader + size);
    }
    mFreeSpace.moveRecord(block, {position, size});
    block->setFreeOnDisk(false);
    const bool first = makeLiveLater(*block, position, split,
                                     written.OldCopy && position < written.OldCopy->Position);
    if (split && !first) {
        written.SplitHeader = mSession.LiveHeaders.size() - 1;
    }
    return true;
}

bool XBSave::lookUp(const std::unordered_set<const XBBlock*>& set, const XBBlock* block) {
    if (set.empty()) {
        return false;
    }
    mBlocksLookedAt += static_cast<int64_t>(set.bucket_size(set.bucket(block)));
    return set.contains(block);
}

// A header within one page reaches the disk whole or not at all.
bool XBSave::makeLiveLater(const XBBlock& block, int64_t position, bool whole, bool beforeOldCopy) {
    const std::string typeAndID = Int32Bytes(block.type()) + Int32Bytes(block.id());
    // A copy before its old one loses to it while the old one is live: it may go live with the
    // blocks others name, whatever it names, and the free of its old copy with the rest.
    const bool first = beforeOldCopy || lookUp(mSession.First, &block);
    std::vector<Pending>& headers = first ? mSession.FirstHeaders : mSession.LiveHeaders;
    if (whole) {
        headers.push_back({position, Int32Bytes(block.sizeInFile() + 8) + typeAndID});
    } else {
        headers.push_back({position + kLengthField, typeAndID});
    }
    return first;
}

bool XBSave::sync() {
    if (mSession.Failed) {
        return false;
    }
    return mStream.sync();
}

}  // namespace blockfile
