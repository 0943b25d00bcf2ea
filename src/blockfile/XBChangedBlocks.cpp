#include "blockfile/XBChangedBlocks.h"

#include <algorithm>
#include <unordered_set>

#include "blockfile/XBBlock.h"
#include "blockfile/XBBlockList.h"
#include "blockfile/XBFileLayout.h"
#include "blockfile/XBFreeSpace.h"
#include "blockfile/XBRecordFormat.h"
#include "blockfile/XBSave.h"

namespace blockfile {

using namespace xbformat;

namespace {

std::unordered_set<const XBBlock*> BlockSet(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    std::unordered_set<const XBBlock*> set;
    set.reserve(blocks.size());
    for (const auto& block : blocks) {
        set.insert(block.get());
    }
    return set;
}

}  // namespace

XBChangedBlocks::XBChangedBlocks(const XBDocument& document,
                                 const std::optional<platform::FolderItem>& file,
                                 const XBBlockList& list, XBFreeSpace& freeSpace,
                                 const XBFileLayout& layout, XBSave& save)
    : mDocument(document),
      mFile(file),
      mList(list),
      mFreeSpace(freeSpace),
      mLayout(layout),
      mSave(save) {}

void XBChangedBlocks::note(const std::shared_ptr<XBBlock>& block) {
    if (!block->mChangeNoted) {
        block->mChangeNoted = true;
        mBlocks.push_back(block);
    }
}

void XBChangedBlocks::clear() {
    for (const auto& block : mBlocks) {
        block->mChangeNoted = false;
    }
    mBlocks.clear();
}

bool XBChangedBlocks::any() const {
    return std::any_of(mBlocks.begin(), mBlocks.end(), [this](const auto& block) {
        return block->mPlace >= 0 && block->isChanged() && isOwn(*block);
    });
}

bool XBChangedBlocks::any(int64_t type) const {
    return std::any_of(mBlocks.begin(), mBlocks.end(), [&](const auto& block) {
        return block->mPlace >= 0 && block->type() == type && block->isChanged() && isOwn(*block);
    });
}

bool XBChangedBlocks::isOwn(const XBBlock& block) const {
    return block.owner().get() == &mDocument;
}

bool XBChangedBlocks::writeAlone(const std::shared_ptr<XBBlock>& block) {
    return isOwn(*block) && inSaveOfItsOwn(block, [&] { return mSave.write(block); });
}

bool XBChangedBlocks::saveAlone(const std::shared_ptr<XBBlock>& block) {
    return inSaveOfItsOwn(block, [&] { return handToSave(block); });
}

bool XBChangedBlocks::inSaveOfItsOwn(const std::shared_ptr<XBBlock>& block,
                                     const std::function<bool()>& write) {
    // The owner frees a record that names another before that one: a free that did not reach
    // the disk when asked for keeps the later ones waiting.
    for (const auto& earlier : mFreeSpace.freesWaitingBefore(*block)) {
        if (!saveAlone(earlier)) {
            return false;
        }
    }
    return mFile && mSave.run(false, {}, write);
}

bool XBChangedBlocks::handToSave(const std::shared_ptr<XBBlock>& block) {
    block->prepareToSave();
    if (!mSave.write(block)) {
        return false;
    }
    block->setChanged(false, false);
    return true;
}

bool XBChangedBlocks::saveAll(const std::vector<std::shared_ptr<XBBlock>>& first) {
    moveRecordsBehindShortDamage();
    // Only the blocks told of a change are looked at: freed records first (a deletion that did
    // not reach the disk yet), then the block list's in list order.
    std::vector<std::shared_ptr<XBBlock>> changed;
    changed.swap(mBlocks);
    std::vector<std::shared_ptr<XBBlock>> freed;
    std::vector<std::shared_ptr<XBBlock>> listed;
    for (const auto& block : changed) {
        block->mChangeNoted = false;
        if (!block->isChanged() || !isOwn(*block)) {
            continue;
        }
        if (block->mPlace >= 0) {
            listed.push_back(block);
        } else if (mFreeSpace.contains(block)) {
            freed.push_back(block);
        }
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a->mPlace < b->mPlace; });
    // The blocks of first are placed first: a rest one of them split off a free record may go
    // to a block that goes live after it, never the other way round, since the rest is on the
    // chain of records only once the header that split it is.
    // Each block is looked up in a set: a save of many blocks costs each of them one look-up.
    const std::unordered_set<const XBBlock*> firstSet = BlockSet(first);
    std::stable_partition(listed.begin(), listed.end(),
                          [&](const auto& block) { return mSave.lookUp(firstSet, block.get()); });
    // In the order they were freed, turn by turn.
    const std::vector<std::vector<std::shared_ptr<XBBlock>>> turns =
        mFreeSpace.inTurns(std::move(freed));
    // Whatever is not saved in the end is told again, so that the next save tries it.
    const auto noteUnsaved = [&] {
        for (const auto& block : changed) {
            if (block->isChanged() && isOwn(*block)) {
                note(block);
            }
        }
    };
    if (listed.empty() && turns.empty() && mFreeSpace.extentsToFree().empty() &&
        mLayout.damage().empty()) {
        noteUnsaved();
        return true;
    }
    // Each block is handed to the save, which writes it through its stream.
    const auto writes = [&] {
        mSave.reserveAppends(listed);
        bool saved = true;
        for (size_t k = 0; k < turns.size(); ++k) {
            // Each turn of frees is on the disk before the next goes out; the frees of one turn
            // go out together, in any order a disk likes.
            if (k > 0) {
                static_cast<void>(mSave.sync());
            }
            for (const auto& block : turns[k]) {
                saved = handToSave(block) && saved;
            }
        }
        for (const auto& block : listed) {
            saved = handToSave(block) && saved;
        }
        return saved;
    };
    bool saved = false;
    try {
        saved = mFile && mSave.run(true, first, writes);
    } catch (...) {
        noteUnsaved();
        throw;
    }
    noteUnsaved();
    return saved;
}

void XBChangedBlocks::moveRecordsBehindShortDamage() {
    if (mLayout.damage().empty()) {
        return;
    }
    const std::vector<std::shared_ptr<XBBlock>> frees = mFreeSpace.blocks();
    const auto freeAt = [&](int64_t position, bool ending) -> std::shared_ptr<XBBlock> {
        const auto found = std::find_if(frees.begin(), frees.end(), [&](const auto& block) {
            return HasUsableRecord(*block) && IsFree(*block) &&
                   (ending ? block->freeOnDisk() && !block->isChanged() && EndOf(*block) == position
                           : block->positionInFile() == position);
        });
        return found == frees.end() ? nullptr : *found;
    };
    for (const XBRecordWalker::Region& region : mLayout.damage()) {
        // The save joins damage to a free record before it by itself, where no change of that
        // record waits (one marked here for the damage before it among them).
        if (region.End - region.Start >= kLengthField || freeAt(region.Start, true)) {
            continue;
        }
        std::shared_ptr<XBBlock> behind = freeAt(region.End, false);
        for (int64_t place = 0; !behind && place < mList.places(); ++place) {
            const auto record = mList.recordAt(place);
            if (record && record->Extent.Position == region.End) {
                behind = mList.blockAt(place);
            }
        }
        // A header change rewrites the record whole, elsewhere: a free one stays where it is.
        if (behind && HasUsableRecord(*behind) && !behind->isChanged()) {
            behind->setChanged(platform::Variant(true), platform::Variant());
        }
    }
}

}  // namespace blockfile
