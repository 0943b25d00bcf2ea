#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blockfile/XBExtent.h"
#include "platform/values/MemoryBlock.h"
#include "platform/values/Variant.h"

namespace blockfile {

class XBDataMap;
class XBDocument;
class XBNotificationProtocol;

// One record of a block file in memory: a type, an id, a data buffer that is read from the file
// the first time it is asked for, the record's position in the file (and whether the disk holds a
// free record there) and two changed flags, for the header and the data. Blocks are made for their
// XBDocument (MakeFor) and always held by std::shared_ptr; a block reaches its document through a
// weak back link, so a block whose document is gone (or that was closed) has no owner.
class XBBlock : public std::enable_shared_from_this<XBBlock> {
public:
    // Position and size of a block that has no record in the file yet.
    static constexpr int64_t NotInFile = -1000;

    XBBlock() = default;
    virtual ~XBBlock() = default;
    XBBlock(const XBBlock&) = delete;
    XBBlock& operator=(const XBBlock&) = delete;

    // The typed view through which getValue and setValue work; none unless somebody attaches one.
    std::shared_ptr<XBDataMap> DataMap;

    // A block of owner for the record at extent ({NotInFile, NotInFile} for a block without
    // one) with that type and id, without data and unchanged; made here so that what makes
    // blocks for a document needs only its reference.
    static std::shared_ptr<XBBlock> MakeFor(XBDocument& owner, const XBExtent& extent, int64_t type,
                                            int64_t id);

    int64_t type() const { return mType; }
    int64_t id() const { return mID; }
    int64_t positionInFile() const { return mPositionInFile; }
    // The data size of the record (record length - 8).
    int64_t sizeInFile() const { return mSizeInFile; }
    // None once the block was closed or its document is gone.
    std::shared_ptr<XBDocument> owner() const { return mOwner.lock(); }
    // Whether the type or id changed since the last save (the record's header is to be written).
    bool headerChanged() const { return mChanged; }
    bool dataChanged() const { return mDataChanged; }
    // Whether the block holds a buffer (read from the file or set), so that data() reads nothing.
    bool isLoaded() const { return mData != nullptr; }
    // The size of the buffer the block holds, 0 without one; reads nothing.
    int64_t loadedSize() const { return mData ? mData->Size() : 0; }
    bool isChanged() const { return mChanged || mDataChanged; }
    // Whether the record at the block's position is a free record on the disk, so that the block
    // may be written into it. Any other record is live data, which no write ever touches: only what
    // writes the file or keeps its free space (the save, the free space) says otherwise.
    bool freeOnDisk() const { return mFreeOnDisk; }

    void setType(int64_t newType);
    void setID(int64_t newID);
    // What writes the file or keeps its free space moves a block's record through its free space
    // (XBFreeSpace::moveRecord), which indexes a listed block again.
    void setPositionInFile(int64_t position) { mPositionInFile = position; }
    void setSizeInFile(int64_t size) { mSizeInFile = size; }
    void setFreeOnDisk(bool free) { mFreeOnDisk = free; }
    void setOwner(const std::shared_ptr<XBDocument>& newOwner);
    // The first four bytes of text (cut at a character boundary, zero-padded) read as a
    // little-endian number: "AB" gives 0x4241.
    void setTypeFromString(std::string_view text);
    // The inverse of setTypeFromString: the type's low four bytes, least significant first.
    std::string typeAsString() const;

    // The block's own buffer, read from the file first when there is none; none for a block
    // without record and data. Callers change it in place and then mark the block changed.
    platform::MemoryBlockRef data();
    // The whole buffer as bytes, loaded like data(); empty when there is no buffer.
    std::string dataAsString();
    // Copies count bytes of the data at offset into bytes: from the buffer when the block has
    // one, else straight from its record in the file, keeping no buffer, so that reading a field
    // of many blocks costs no buffer each. False, copying nothing, where the data holds fewer;
    // NilObjectException where data() raises it.
    bool readData(int64_t offset, void* bytes, int64_t count);
    // The whole data as bytes, without keeping a buffer: the buffer's when the block has one, else
    // its record's as the file lends them (read into copy where it cannot), so that reading it
    // once copies nothing. Valid until the block or its document is used again.
    // NilObjectException where data() raises it.
    std::string_view viewData(std::string& copy);
    // Replaces the buffer (shared, not copied) and marks the data changed.
    void setData(platform::MemoryBlockRef newData);
    void setDataFromString(std::string_view bytes);

    void makeBlockDirty();
    // Each flag takes its argument when that argument is a Boolean and is left as it is otherwise.
    void setChanged(const platform::Variant& header, const platform::Variant& changedData);

    // Reads the data from the record through the owner; a block freshly read counts as unchanged.
    void loadFromFile();
    // Drops the buffer and forgets a change of the data.
    void purgeDataMemory();
    // With save, writes a block whose header changed first, and keeps the buffer when that write
    // failed. A change of the data alone is dropped.
    void purgeDataMemory(bool save);
    // Writes the block through its owner in a save of its own, handed to it as saveDirtyBlocks
    // hands each changed block. True when it reached the file; false (flags kept) when it did
    // not, or when the block had no change to save.
    bool saveToFile();
    // Hands the block to its owner's deleteBlock; writes nothing.
    void Delete();
    // Makes the next write append the block as a new record, leaving the old one as it is.
    void prepareRelocate();
    // Drops the data, the owner and every subscriber. Its document lets go of it: no save writes
    // it, a free asked for it among its changes, and it is never handed out again.
    void Close();

    // Read and write through DataMap; NilObjectException when there is none.
    platform::Variant getValue(int64_t key) const;
    void setValue(int64_t key, const platform::Variant& value);

    // Subscribers are not owned; one that is gone is skipped.
    void subscribeForChanges(const std::shared_ptr<XBNotificationProtocol>& subscriber);
    void unsubscribeForChanges(const std::shared_ptr<XBNotificationProtocol>& subscriber);

protected:
    // Tells every subscriber but sender that this block changed.
    void sendNotificationOfChange(const std::shared_ptr<XBNotificationProtocol>& sender);

    std::vector<std::weak_ptr<XBNotificationProtocol>> mSubscribers;

private:
    // The document hands a block's buffer over without loading it; its changed blocks keep
    // whether its change was noted and make its data ready for its save; the block list keeps its
    // place, and the free space its slot.
    friend class XBBlockList;
    friend class XBChangedBlocks;
    friend class XBDocument;
    friend class XBFreeSpace;

    // Sets the owner and the record fields, drops the data and clears the header flag.
    void initForDocument(const std::shared_ptr<XBDocument>& owner, int64_t position, int64_t size,
                         int64_t newType, int64_t newID);
    std::shared_ptr<XBDocument> requireOwner() const;
    // Gives a block without a buffer what its save writes: a free block whose data changed zeros
    // over the bytes its record holds; a block in use its record's data (the whole record is
    // rewritten), or 8 zero bytes kept in memory where it has no record.
    void prepareToSave();
    // Tells the owner that the block has a change to save, once until its next save.
    void noteChanged();
    // Tells the owner that the block now has another type or id.
    void noteRetyped(int64_t oldType, int64_t oldID);

    bool mChanged = false;
    platform::MemoryBlockRef mData;
    bool mDataChanged = false;
    int64_t mID = -1;
    std::weak_ptr<XBDocument> mOwner;
    int64_t mPositionInFile = NotInFile;
    int64_t mSizeInFile = NotInFile;
    int64_t mType = 0;
    bool mFreeOnDisk = false;
    // Its place in its owner's block list (its index there; a larger number stands later), or -1
    // when it is not in it.
    int64_t mPlace = -1;
    // Its slot in its owner's free space, or -1 when it is not listed there.
    int64_t mFreeSlot = -1;
    // The owner has noted the block's change and will look at it when it saves.
    bool mChangeNoted = false;
};

// What a block's record fields say of its record, for what writes the file or keeps its free
// space. A record with a negative data size has no room for a type and an id: it cannot be
// rewritten or freed where it lies.
bool HasUsableRecord(const XBBlock& block);
// Whether the block is a free block: type 0, id -1.
bool IsFree(const XBBlock& block);
// The position just past the block's record.
int64_t EndOf(const XBBlock& block);

}  // namespace blockfile
