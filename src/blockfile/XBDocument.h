#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blockfile/XBBlockList.h"
#include "blockfile/XBChangedBlocks.h"
#include "blockfile/XBFileLayout.h"
#include "blockfile/XBFreeSpace.h"
#include "blockfile/XBRecordReader.h"
#include "blockfile/XBRecordWalker.h"
#include "blockfile/XBSave.h"
#include "blockfile/XBSaveOwner.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/values/MemoryBlock.h"

namespace blockfile {

class XBBlock;

// A block file as a whole: bound to one file, it keeps the file's blocks in a list of blocks in
// use (XBBlockList, whose lookups by type and id go through an index) and a list of free blocks
// (XBFreeSpace), and is the only code that reads or writes the file. Opening reads the record
// headers, and the data of small records beside them; a block in use is made when it is first
// asked for, and any other data is read when first asked for, exactly its bytes, through one open
// file (XBRecordReader). A save looks only at the blocks whose change it was told of, which
// XBChangedBlocks keeps and hands to the save in the order they go out. Nothing in the file is
// trusted.
//
// The file's layout (records one after another, each a length, a type and an id, then its data),
// how a save writes it so that a cut leaves every block old or new, and how opening reads damage
// are those of BLOCKFILE.md; XBSave writes, XBFreeSpace chooses the free records, XBRecordWalker
// reads. Damage found on opening is passed over to the next readable record; the next save turns
// what lay between into a free record, so its owner must keep a copy of the file first if it
// wants one.
class XBDocument : public std::enable_shared_from_this<XBDocument>, private XBSaveOwner {
public:
    static std::shared_ptr<XBDocument> Create();
    ~XBDocument();
    XBDocument(const XBDocument&) = delete;
    XBDocument& operator=(const XBDocument&) = delete;

    // The kind of file created for a missing file; "XBDocument" when still empty then.
    std::string documentTypeString;
    // Reads a file without the "XBD!" header from offset 0 instead of refusing it.
    bool TrustData = false;

    // The data size every record of a type has, as this document's user writes them: opening
    // takes a record of such a type whose length says otherwise for damage, not to swallow what
    // lies inside it (the records it hides are read), though a shorter one that leads straight
    // on is read as an older writer left it; one of that size is read whatever follows it. Told
    // before loadBlockList.
    void setFixedRecordSizes(std::vector<XBRecordWalker::FixedSize> sizes) {
        mLayout.setFixedSizes(std::move(sizes));
    }
    // How this document's user tells data that cannot be a whole record of a type: opening takes
    // a record of such a type whose data cannot be whole, and within which a chain of records
    // ends where it ends, for damage, and reads the records it hides; one whose data can be whole
    // is read whatever follows it. Told before loadBlockList.
    void setRecordDataChecks(std::vector<XBRecordWalker::DataCheck> checks) {
        mLayout.setDataChecks(std::move(checks));
    }

    // Bind the document to a file; nothing is read.
    void initWithFile(const platform::FolderItem& newFile);
    void setFile(const platform::FolderItem& newFile);
    std::optional<platform::FolderItem> file() const { return mFile; }

    // Rebuilds both lists from the file's whole records; the blocks of the lists before are
    // closed. A file that cannot be opened gives no blocks; a refused header is shown and gives
    // none. NilObjectException without a file.
    void loadBlockList();
    // Whether the last loadBlockList passed over stretches of the file that hold no readable
    // record (an append that was cut short is no damage). The next save overwrites them.
    bool isDamaged() const { return !mLayout.damage().empty(); }
    // Those stretches, in file order.
    const std::vector<XBRecordWalker::Region>& damage() const { return mLayout.damage(); }
    // Up to count bytes of the file from start, fewer at its end: what a stretch of damage holds.
    // NilObjectException when the file cannot be read.
    std::string fileBytes(int64_t start, int64_t count);
    // Gives the block the data of its record as a change of its data, so that its next save
    // rewrites the whole record: only the bytes the file holds, nothing for a block without a
    // record or with a negative size. NilObjectException when the file cannot be read.
    void loadDataAsChanged(const std::shared_ptr<XBBlock>& block);
    // Reads the data of every block of blocks that has none yet, as loadFromFile does, leaving
    // them unchanged, through one stream: loading many small blocks costs one open of the file.
    void loadDataForBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks);

    int64_t blockCount() const { return mList.count(); }
    // OutOfBoundsException outside the list.
    std::shared_ptr<XBBlock> blockByIndex(int64_t index) const;
    // The first block of the block list with that type and id, or none.
    std::shared_ptr<XBBlock> findBlockByTypeAndID(int64_t type, int64_t id) const;
    // Whether the block list holds a block with that type and id; makes none.
    bool containsBlock(int64_t type, int64_t id) const;
    // How many blocks of that type the block list holds; makes none.
    int64_t blockCountOfType(int64_t type) const;
    std::vector<std::shared_ptr<XBBlock>> getBlockListByType(int64_t type) const;
    std::vector<std::shared_ptr<XBBlock>> getBlockListByTypeAndID(int64_t type, int64_t id) const;
    // The blocks of that type that wanted picks, in list order. wanted is shown each block's id
    // and the first headSize bytes of its data (fewer where it holds fewer), read without making
    // the blocks it passes over; the bytes are valid during the call only. wanted may look blocks
    // up, but must change nothing. NilObjectException when the file cannot be read.
    std::vector<std::shared_ptr<XBBlock>> selectBlocksByType(
        int64_t type, int64_t headSize,
        const std::function<bool(int64_t id, std::string_view head)>& wanted);

    // A record of the block list, as it stands, told without its block being made.
    struct ListedRecord {
        // Its place in the block list (its index there, kept while it stays), which blockAtPlace
        // takes.
        int64_t Place;
        int64_t Position;
        int64_t Size;
        int64_t Type;
        int64_t ID;
        // The first bytes of its data, as many as asked for (fewer where it holds fewer); valid
        // during the call only.
        std::string_view Head;
    };
    // Shows visit every record of the block list in list order, with the first headSize(type)
    // bytes of its data. visit must change nothing. NilObjectException when the file cannot be
    // read.
    void surveyRecords(const std::function<int64_t(int64_t type)>& headSize,
                       const std::function<void(const ListedRecord&)>& visit);
    // The block at a place surveyRecords told, made when first asked for; none once it has left
    // the list.
    std::shared_ptr<XBBlock> blockAtPlace(int64_t place) const;
    // A free record, told with the first bytes of its data: what a save wrote there may not be
    // live yet.
    struct FreeRecord {
        int64_t Position;
        int64_t Size;
        std::string_view Head;
    };
    // Shows visit every free record the file holds, with the first headSize bytes of its data.
    // NilObjectException when the file cannot be read.
    void surveyFreeRecords(int64_t headSize, const std::function<void(const FreeRecord&)>& visit);

    // A free block whose record has exactly that data size, or a new block without a record;
    // either way added to the block list, with a zero buffer of that size when size > 0. The
    // caller gives it a type and an id. A free block whose record is still to be written is not
    // handed out while frees asked for after it wait for it.
    std::shared_ptr<XBBlock> freeBlockForSize(int64_t size);
    // A block with a record becomes a free block, whose record is written by its own save or by
    // the document's next one, which rewrites its header only; one without is closed and
    // forgotten. Writes nothing. A free of a turn of its own, as deleteBlocks has it.
    void deleteBlock(const std::shared_ptr<XBBlock>& block);
    // Deletes blocks together, as deleteBlock does each: one turn of frees. Frees reach the disk
    // turn by turn, in the order they were asked for, each turn synced before the next; a cut
    // may leave any of the frees of the turn under way on the disk and the others not. So many
    // frees cost one sync a turn, and what must leave the disk before what (an entry before its
    // text) goes in turns of its own.
    void deleteBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks);

    // Writes the block's record as it stands, in a save of its own: 0 once it is on the disk, -1
    // (flags kept) when it is not, or when the block is not this document's (closed, or another
    // document's). Frees reach the disk in the order they were asked for
    // (deleteBlocks): the record of a free block goes out only after those of the frees asked
    // for before it that are still to be written, each in a save of its own.
    int64_t writeDataForBlock(const std::shared_ptr<XBBlock>& block);
    // Saves every changed block of the block list, and every free block whose record is still
    // to be written (first, in the order they were freed, each turn synced before the next),
    // through the write stream, and returns once the save is on the disk; damage that opening
    // passed over is written over as free records. False when any of it could not be saved; those
    // blocks keep their flags, so a later save tries again.
    bool saveDirtyBlocks();
    // The same, with the changed blocks of first (blocks that others name) made live on the disk
    // before any other block of the save: no cut leaves a block of the save live while one of
    // first that it names is not.
    bool saveDirtyBlocks(const std::vector<std::shared_ptr<XBBlock>>& first);
    // What tests count to show that a save costs each block the same however many there are:
    // the blocks the saves so far passed over while placing the blocks of first ahead and
    // telling which headers go live first.
    int64_t blocksLookedAt() const { return mSave.blocksLookedAt(); }
    // What tests count to show that many frees cost each the same however many there are: the
    // free blocks the searches of the free space passed over.
    int64_t freeBlocksLookedAt() const { return mFreeSpace.blocksLookedAt(); }
    // What tests count to show that deleting many blocks costs each the same however many there
    // are: the places the index of the block list moved in memory.
    int64_t indexPlacesMoved() const { return mList.index().placesMoved(); }
    // Whether a block in use has a change to save.
    bool isChanged() const;
    // Whether a block in use of that type has a change to save.
    bool isChanged(int64_t type) const;
    // What the system said when the last save or write failed (an error number for
    // platform::FileError), 0 when it gave no cause.
    int failureCode() const { return mSave.failureCode(); }

    // Gives target the record of source; neither list changes.
    std::shared_ptr<XBBlock> convertBlock(const std::shared_ptr<XBBlock>& source,
                                          const std::shared_ptr<XBBlock>& target);
    // Puts a block of type 0 in the free list and takes a block of any other type out of it.
    void notifyFreeBlockChange(const std::shared_ptr<XBBlock>& block);
    // Closes every block, syncs and closes the file, and forgets it.
    void Close();

private:
    // Blocks tell their document of their changes, and read their records through it.
    friend class XBBlock;

    XBDocument() = default;

    // The bytes of the block's record data from offset, count of them (fewer where the file holds
    // fewer), as the reader reads them; none for a block without a usable record or a document
    // without a file. NilObjectException when the file cannot be read.
    std::string_view recordData(const XBBlock& block, int64_t offset, int64_t count,
                                std::string& copy);
    // The place whose copy the reader may answer from for the record at place and extent: its
    // own while it lies where opening found it, else none (kNoPlace).
    int64_t copyPlace(int64_t place, const XBExtent& extent) const;
    // The data of the block's record as a buffer of its own.
    platform::MemoryBlockRef readRecordData(const XBBlock& block);
    // Gives the block the data of its record, its flags untouched.
    void readDataOf(XBBlock& block);
    // The first headSize bytes of the data of the record at that place of the block list, as
    // selectBlocksByType shows them: the block's buffer where it holds one.
    std::string_view headAt(int64_t place, int64_t headSize, std::string& copy);

    void noteChanged(const std::shared_ptr<XBBlock>& block);
    void noteRetyped(XBBlock& block, int64_t oldType, int64_t oldID);
    // Empties both lists and closes the blocks they held: none of them is this document's any
    // more, so none is written again.
    void clearLists();
    // Closes the write stream between saves (syncing what the last save freed) and the read
    // stream; false when the close of the write stream failed.
    bool closeStreams();

    // What the save asks of the document: a missing file is created as documentTypeString.
    std::unique_ptr<platform::BinaryStream> openForWriting(bool& created) override;
    void closeReadStream() override;
    void recordLeft(const XBBlock& block) override;

    // Saves one changed block alone (XBBlock::saveToFile): handed to a save of its own.
    bool saveBlock(const std::shared_ptr<XBBlock>& block);

    // Fewer bytes than most records of a journal take: opening makes room for a file's worth of
    // records this size at once.
    static constexpr int64_t kTypicalRecord = 512;

    std::optional<platform::FolderItem> mFile;
    XBBlockList mList{*this};
    XBFreeSpace mFreeSpace{*this};
    // Where the records lie, as opening found them; the damage it passed over is rewritten as
    // free records by the next save.
    XBFileLayout mLayout;
    // Declared last: they work on the members above, and the reader reads through the save.
    XBSave mSave{*this, mFreeSpace, mLayout};
    XBRecordReader mReader{mFile, mSave};
    XBChangedBlocks mChanges{*this, mFile, mList, mFreeSpace, mLayout, mSave};
};

}  // namespace blockfile
