#include "blockfile/XBBlockList.h"

#include "blockfile/XBBlock.h"
#include "platform/values/RuntimeException.h"

namespace blockfile {

void XBBlockList::clear() {
    for (const Listed& listed : mListed) {
        if (listed.Block) {
            listed.Block->mPlace = -1;
        }
    }
    mListed.clear();
    mCount = 0;
    mOpened = 0;
    mIndex.clear();
}

void XBBlockList::opened(const XBExtent& extent, int64_t type, int64_t id) {
    // The walk read each of these from 32 bits.
    mListed.push_back(Listed{extent.Position, nullptr, static_cast<int32_t>(extent.Size),
                             static_cast<int32_t>(type), static_cast<int32_t>(id)});
    ++mCount;
    ++mOpened;
}

void XBBlockList::indexOpened() {
    // With room for all of them made first.
    mIndex.reserve(mListed.size());
    for (size_t place = 0; place < mListed.size(); ++place) {
        mIndex.add(mListed[place].Type, mListed[place].ID, static_cast<int64_t>(place));
    }
}

void XBBlockList::append(const std::shared_ptr<XBBlock>& block) {
    block->mPlace = static_cast<int64_t>(mListed.size());
    // The block tells its own size, type and id: the list's stand for it only until it is made.
    mListed.push_back(Listed{block->positionInFile(), block, 0, 0, 0});
    ++mCount;
    mIndex.add(block->type(), block->id(), block->mPlace);
}

void XBBlockList::remove(const std::shared_ptr<XBBlock>& block) {
    const int64_t place = block->mPlace;
    if (place < 0 || place >= places() || mListed[static_cast<size_t>(place)].Block != block) {
        return;
    }
    mIndex.remove(block->type(), block->id(), place);
    block->mPlace = -1;
    Listed& listed = mListed[static_cast<size_t>(place)];
    listed.Block.reset();
    listed.Left = true;
    --mCount;
}

void XBBlockList::reindex(const XBBlock& block, int64_t oldType, int64_t oldID) {
    mIndex.remove(oldType, oldID, block.mPlace);
    mIndex.add(block.type(), block.id(), block.mPlace);
}

bool XBBlockList::liesAsOpened(int64_t place, const XBExtent& extent) const {
    // What opening found stays in the list: once a block is made, the block tells where it lies.
    if (place < 0 || place >= mOpened) {
        return false;
    }
    const Listed& listed = mListed[static_cast<size_t>(place)];
    return listed.Position == extent.Position && listed.Size == extent.Size;
}

std::optional<XBBlockList::Record> XBBlockList::recordAt(int64_t place) const {
    if (place < 0 || place >= places() || mListed[static_cast<size_t>(place)].Left) {
        return std::nullopt;
    }
    const Listed& listed = mListed[static_cast<size_t>(place)];
    if (const XBBlock* block = listed.Block.get()) {
        return Record{
            {block->positionInFile(), block->sizeInFile()}, block->type(), block->id(), block};
    }
    return Record{{listed.Position, listed.Size}, listed.Type, listed.ID, nullptr};
}

std::shared_ptr<XBBlock> XBBlockList::blockAt(int64_t place) const {
    if (place < 0 || place >= places()) {
        return nullptr;
    }
    Listed& listed = mListed[static_cast<size_t>(place)];
    if (!listed.Block && !listed.Left) {
        // Lookups are const to their callers: making the block changes nothing they can see.
        auto block =
            XBBlock::MakeFor(mOwner, {listed.Position, listed.Size}, listed.Type, listed.ID);
        block->mPlace = place;
        listed.Block = std::move(block);
    }
    return listed.Block;
}

std::vector<std::shared_ptr<XBBlock>> XBBlockList::blocksAt(
    const std::vector<int64_t>& places) const {
    std::vector<std::shared_ptr<XBBlock>> blocks;
    blocks.reserve(places.size());
    for (const int64_t place : places) {
        blocks.push_back(blockAt(place));
    }
    return blocks;
}

std::shared_ptr<XBBlock> XBBlockList::blockByIndex(int64_t index) const {
    if (index < 0 || index >= mCount) {
        throw platform::OutOfBoundsException("No block at index " + std::to_string(index) + ".");
    }
    if (mCount == places()) {
        return blockAt(index);
    }
    // Once a block has left the list, the places it left empty lie among the others.
    for (size_t place = 0;; ++place) {
        if (!mListed[place].Left && index-- == 0) {
            return blockAt(static_cast<int64_t>(place));
        }
    }
}

void XBBlockList::closeBlocks() {
    for (const Listed& listed : mListed) {
        if (listed.Block) {
            listed.Block->Close();
        }
    }
}

}  // namespace blockfile
