#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "blockfile/XBBlockIndex.h"
#include "blockfile/XBExtent.h"

namespace blockfile {

class XBBlock;
class XBDocument;

// The block list of a document: its records in use, and their index by type and id. Each stands
// at a place, its index in the list: places are counted from 0 as records join the list, and a
// record keeps its place while it stays; one that leaves leaves its place empty. A record opening
// read stands as the file holds it until its block is made, when first asked for.
class XBBlockList {
public:
    // A record of the list as it stands: its block's, once that is made.
    struct Record {
        XBExtent Extent;
        int64_t Type;
        int64_t ID;
        // None until the block is made.
        const XBBlock* Block;
    };

    // Its blocks are made for owner.
    explicit XBBlockList(XBDocument& owner) : mOwner(owner) {}

    // Empties the list; the blocks it held are in none.
    void clear();
    // Room for that many records, so that opening them copies nothing.
    void reserve(size_t records) { mListed.reserve(records); }
    // Opening found the record at extent in use: it joins the list at the next place.
    void opened(const XBExtent& extent, int64_t type, int64_t id);
    // Opening is over: indexes every record it found.
    void indexOpened();
    // The block joins the list at the next place.
    void append(const std::shared_ptr<XBBlock>& block);
    // The block leaves the list; nothing happens for a block that is not in it.
    void remove(const std::shared_ptr<XBBlock>& block);
    // The block, in the list, had another type or id.
    void reindex(const XBBlock& block, int64_t oldType, int64_t oldID);

    // The blocks in the list.
    int64_t count() const { return mCount; }
    // The places of the list, empty ones among them.
    int64_t places() const { return static_cast<int64_t>(mListed.size()); }
    // Whether the record at place still lies at extent, where opening found it; false for a place
    // opening did not fill.
    bool liesAsOpened(int64_t place, const XBExtent& extent) const;
    // The record at place; none where the place is empty or outside the list.
    std::optional<Record> recordAt(int64_t place) const;
    // The block at place, made when first asked for; none where the place is empty or outside
    // the list.
    std::shared_ptr<XBBlock> blockAt(int64_t place) const;
    std::vector<std::shared_ptr<XBBlock>> blocksAt(const std::vector<int64_t>& places) const;
    // The index-th block in the list, empty places not counted; OutOfBoundsException outside it.
    std::shared_ptr<XBBlock> blockByIndex(int64_t index) const;
    const XBBlockIndex& index() const { return mIndex; }
    // Closes every block that was made.
    void closeBlocks();

private:
    // A record read from the file, whose block is made when first asked for, or a block. Size,
    // type and id are the record's as the file holds them, in 32 bits each; once the block is
    // made, they are the block's to tell. A file's worth of these is most of what opening keeps.
    struct Listed {
        int64_t Position;
        std::shared_ptr<XBBlock> Block;
        int32_t Size;
        int32_t Type;
        int32_t ID;
        bool Left = false;
    };

    XBDocument& mOwner;
    // Made on demand, hence mutable.
    mutable std::vector<Listed> mListed;
    int64_t mCount = 0;
    // The places opening filled, which come first.
    int64_t mOpened = 0;
    XBBlockIndex mIndex;
};

}  // namespace blockfile
