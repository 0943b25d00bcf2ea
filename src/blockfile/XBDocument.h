#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"

namespace blockfile {

class XBBlock;

// A block file as a whole: bound to one file, it keeps the file's blocks in a list of blocks in
// use and a list of free blocks, and is the only code that reads or writes the file. Opening
// reads the record headers only; a block's data is read when first asked for. A changed block is
// rewritten in place while its data size is unchanged; otherwise it is appended at the end of the
// file first, and only once that append is on disk is its old place turned into a zero-filled
// free record. Record headers are 32-bit big-endian; nothing in the file is trusted.
class XBDocument : public std::enable_shared_from_this<XBDocument> {
public:
    static std::shared_ptr<XBDocument> Create();
    ~XBDocument() = default;
    XBDocument(const XBDocument&) = delete;
    XBDocument& operator=(const XBDocument&) = delete;

    // The kind of file created for a missing file; "XBDocument" when still empty then.
    std::string documentTypeString;
    // Reads a file without the "XBD!" header from offset 0 instead of refusing it.
    bool TrustData = false;

    // Bind the document to a file; nothing is read.
    void initWithFile(const platform::FolderItem& newFile);
    void setFile(const platform::FolderItem& newFile);
    std::optional<platform::FolderItem> file() const { return mFile; }

    // Rebuilds both lists from the file's record headers. A file that cannot be opened gives no
    // blocks; a refused header is shown and gives none. NilObjectException without a file.
    void loadBlockList();
    // Gives the block the data of its record: only the bytes the file holds, nothing for a block
    // without a record or with a negative size. NilObjectException when the file cannot be read.
    void loadDataForBlock(const std::shared_ptr<XBBlock>& block);
    // Reads the data of every block of blocks that has none yet, as loadFromFile does, through
    // one stream: loading many small blocks costs one open of the file.
    void loadDataForBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks);

    int64_t blockCount() const { return static_cast<int64_t>(mBlockList.size()); }
    // OutOfBoundsException outside the list.
    std::shared_ptr<XBBlock> blockByIndex(int64_t index) const;
    // The first block of the block list with that type and id, or none.
    std::shared_ptr<XBBlock> findBlockByTypeAndID(int64_t type, int64_t id) const;
    std::vector<std::shared_ptr<XBBlock>> getBlockListByType(int64_t type) const;
    std::vector<std::shared_ptr<XBBlock>> getBlockListByTypeAndID(int64_t type, int64_t id) const;

    // A free block whose record has exactly that data size, or a new block without a record;
    // either way added to the block list, with a zero buffer of that size when size > 0. The
    // caller gives it a type and an id.
    std::shared_ptr<XBBlock> freeBlockForSize(int64_t size);
    // A block with a record becomes a free block (written by its next save); one without is
    // closed and forgotten. Writes nothing.
    void deleteBlock(const std::shared_ptr<XBBlock>& block);

    // Writes the block's record: 0 when it is in the file, -1 (flags kept) when it is not.
    int64_t writeDataForBlock(const std::shared_ptr<XBBlock>& block);
    // Saves every changed block of the block list through one write stream, and returns once
    // what was written is on disk. False when any block could not be saved; those keep their
    // flags, so a later save tries again.
    bool saveDirtyBlocks();
    // Whether a block in use has a change to save.
    bool isChanged() const;

    // Gives target the record of source; neither list changes.
    std::shared_ptr<XBBlock> convertBlock(const std::shared_ptr<XBBlock>& source,
                                          const std::shared_ptr<XBBlock>& target);
    // Puts a block of type 0 in the free list and takes a block of any other type out of it.
    void notifyFreeBlockChange(const std::shared_ptr<XBBlock>& block);
    // Closes every block and forgets the file.
    void Close();

private:
    // A region of the file: a record's position and data size.
    struct Place {
        int64_t Position;
        int64_t Size;
    };
    // Where the walk over the file's records ended, and the last record it read.
    struct Tail {
        int64_t End;
        int64_t LastRecord;
    };

    XBDocument() = default;

    // The bytes of the block's record that stream holds, given to the block as its data.
    static void readRecordData(platform::BinaryStream& stream, XBBlock& block);
    bool beginWrite();
    bool endWrite();
    bool writeRecordOf(const std::shared_ptr<XBBlock>& block);
    bool writeAt(int64_t position, const std::string& bytes);
    bool writeFreeRecord(const Place& place);
    bool freePendingPlaces();
    std::optional<int64_t> prepareAppend();
    Tail walkFile(platform::BinaryStream& stream);

    std::vector<std::shared_ptr<XBBlock>> mBlockList;
    std::optional<platform::FolderItem> mFile;
    std::unique_ptr<platform::BinaryStream> mFileIOStream;
    int64_t mFileIOStreamRefCount = 0;
    std::vector<std::shared_ptr<XBBlock>> mFreeBlockList;

    // Old places of moved blocks whose free record is not on disk yet; freed before any other
    // write, so no older copy of a block is ever left ahead of its newest record.
    std::vector<Place> mPlacesToFree;
    // What the open write stream wrote; it counts once the stream closed (and synced) cleanly.
    std::vector<Place> mPlacesFreedInWrite;
    struct Written {
        std::shared_ptr<XBBlock> Block;
        bool Changed;
        bool DataChanged;
    };
    std::vector<Written> mBlocksWrittenInWrite;
    // The end of the file's record walk; none until known.
    std::optional<Tail> mTail;
    // The bytes of the file header, which no write may touch (0 without one).
    int64_t mFileHeaderLength = 0;
};

}  // namespace blockfile
