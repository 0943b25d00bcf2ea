#include "blockfile/XBFreeSpace.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_set>
#include <utility>

#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"

namespace blockfile {

using namespace xbformat;

namespace {

constexpr int64_t kNoBound = std::numeric_limits<int64_t>::max();

// A block of the free list that was freed but whose record on the disk is still live. One its
// user closed is let go with its free: no save is handed a block without its document.
bool WaitsForItsFree(const XBBlock& block) {
    return block.isChanged() && IsFree(block) && HasUsableRecord(block) && block.owner();
}

// A free record the disk holds as it is known: one that may take new data, merge or be cut.
bool IsSettled(const XBBlock& block) {
    return IsFree(block) && !block.isChanged() && HasUsableRecord(block);
}

}  // namespace

std::vector<std::shared_ptr<XBBlock>> XBFreeSpace::blocks() const {
    std::vector<int64_t> listed;
    for (size_t slot = 0; slot < mListings.size(); ++slot) {
        if (mListings[slot].Listed) {
            listed.push_back(static_cast<int64_t>(slot));
        }
    }
    // Slots are given again as blocks leave: the order they were listed in is their own.
    std::sort(listed.begin(), listed.end(), [this](int64_t a, int64_t b) {
        return mListings[static_cast<size_t>(a)].Order < mListings[static_cast<size_t>(b)].Order;
    });
    std::vector<std::shared_ptr<XBBlock>> blocks;
    blocks.reserve(listed.size());
    for (const int64_t slot : listed) {
        blocks.push_back(blockAt(slot));
    }
    return blocks;
}

bool XBFreeSpace::contains(const std::shared_ptr<XBBlock>& block) const {
    return block && slotOf(*block) != kNoSlot;
}

int64_t XBFreeSpace::slotOf(const XBBlock& block) const {
    const int64_t slot = block.mFreeSlot;
    return slot >= 0 && static_cast<size_t>(slot) < mListings.size() &&
                   mListings[static_cast<size_t>(slot)].Block.get() == &block
               ? slot
               : kNoSlot;
}

const std::shared_ptr<XBBlock>& XBFreeSpace::blockAt(int64_t slot) const {
    Listing& listing = mListings[static_cast<size_t>(slot)];
    if (!listing.Block) {
        listing.Block = XBBlock::MakeFor(mOwner, listing.Extent, kFreeType, kFreeID);
        listing.Block->setFreeOnDisk(true);
        listing.Block->mFreeSlot = slot;
    }
    return listing.Block;
}

void XBFreeSpace::opened(const XBExtent& extent) {
    const auto slot = static_cast<int64_t>(mListings.size());
    mListings.push_back(Listing{nullptr, mNextListed++, extent, true,
                                extent.Position >= 0 && extent.Size >= 0, false});
    mLookedAt += mBySize.add(extent.Size, slot, mListings.back().Order);
    // Only free records side by side can merge: the next merge looks at those alone.
    if (slot > 0 && mListings[static_cast<size_t>(slot - 1)].Placed) {
        const XBExtent& before = mListings[static_cast<size_t>(slot - 1)].Extent;
        if (before.Position + kHeader + before.Size == extent.Position) {
            markUnmerged(slot - 1);
            markUnmerged(slot);
        }
    }
}

void XBFreeSpace::indexOpened() {
    // Opening lists the free records by position, each at the next slot.
    std::vector<XBFreeIndex::Entry> byPosition;
    byPosition.reserve(mListings.size());
    for (size_t slot = 0; slot < mListings.size(); ++slot) {
        if (const Listing& listing = mListings[slot]; listing.Placed) {
            byPosition.push_back(
                {listing.Extent.Position, listing.Extent.Size, static_cast<int64_t>(slot)});
        }
    }
    mByPosition.assign(byPosition);
}

std::shared_ptr<XBBlock> XBFreeSpace::add(const XBExtent& extent, bool onDisk) {
    auto block = XBBlock::MakeFor(mOwner, extent, kFreeType, kFreeID);
    block->setFreeOnDisk(onDisk);
    add(block);
    return block;
}

void XBFreeSpace::add(const std::shared_ptr<XBBlock>& block) {
    if (block && !contains(block)) {
        list(block);
    }
}

void XBFreeSpace::list(const std::shared_ptr<XBBlock>& block) {
    int64_t slot = kNoSlot;
    if (!mEmptySlots.empty()) {
        slot = mEmptySlots.back();
        mEmptySlots.pop_back();
    } else {
        slot = static_cast<int64_t>(mListings.size());
        mListings.emplace_back();
    }
    mListings[static_cast<size_t>(slot)] = Listing{
        block, mNextListed++, {block->positionInFile(), block->sizeInFile()}, true, false, false};
    block->mFreeSlot = slot;
    index(slot);
    markUnmerged(slot);
}

void XBFreeSpace::addFreed(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    const int64_t turn = mNextTurn++;
    for (const auto& block : blocks) {
        add(block);
        if (block && mAskedAt.emplace(block.get(), mNextAsked).second) {
            mAsked.emplace(mNextAsked++, Asked{block, turn});
        }
    }
}

void XBFreeSpace::remove(const std::shared_ptr<XBBlock>& block) {
    if (const int64_t slot = block ? slotOf(*block) : kNoSlot; slot != kNoSlot) {
        erase(slot);
    }
}

void XBFreeSpace::moveRecord(const std::shared_ptr<XBBlock>& block, const XBExtent& extent) {
    const int64_t slot = slotOf(*block);
    if (slot != kNoSlot) {
        unindex(slot);
    }
    block->setPositionInFile(extent.Position);
    block->setSizeInFile(extent.Size);
    if (slot != kNoSlot) {
        mListings[static_cast<size_t>(slot)].Extent = extent;
        index(slot);
    }
}

void XBFreeSpace::erase(int64_t slot) {
    Listing& listing = mListings[static_cast<size_t>(slot)];
    unindex(slot);
    if (listing.Block) {
        if (const auto asked = mAskedAt.find(listing.Block.get()); asked != mAskedAt.end()) {
            mAsked.erase(asked->second);
            mAskedAt.erase(asked);
        }
        listing.Block->mFreeSlot = kNoSlot;
    }
    listing = Listing{};
    mEmptySlots.push_back(slot);
}

void XBFreeSpace::index(int64_t slot) {
    Listing& listing = mListings[static_cast<size_t>(slot)];
    mLookedAt += mBySize.add(listing.Extent.Size, slot, listing.Order);
    listing.Placed = listing.Extent.Position >= 0 && listing.Extent.Size >= 0;
    if (listing.Placed) {
        mByPosition.insert({listing.Extent.Position, listing.Extent.Size, slot});
    }
}

void XBFreeSpace::unindex(int64_t slot) {
    const Listing& listing = mListings[static_cast<size_t>(slot)];
    mBySize.remove(listing.Extent.Size, slot);
    if (listing.Placed) {
        mByPosition.erase({listing.Extent.Position, listing.Extent.Size, slot});
    }
}

void XBFreeSpace::markUnmerged(int64_t slot) {
    Listing& listing = mListings[static_cast<size_t>(slot)];
    if (listing.Unmerged) {
        return;
    }
    listing.Unmerged = true;
    mUnmerged.push_back(slot);
    // Slots that left the list stay here until a merge looks: without merges, they are let go
    // from time to time.
    if (mUnmerged.size() > 2 * mListings.size() + 64) {
        std::erase_if(mUnmerged, [this](int64_t marked) {
            return !mListings[static_cast<size_t>(marked)].Unmerged;
        });
        std::sort(mUnmerged.begin(), mUnmerged.end());
        mUnmerged.erase(std::unique(mUnmerged.begin(), mUnmerged.end()), mUnmerged.end());
    }
}

std::shared_ptr<XBBlock> XBFreeSpace::endingAt(int64_t end,
                                               const std::function<bool(const XBBlock&)>& wanted) {
    const auto last = mByPosition.lastBefore(end);
    if (!last || last->Position + kHeader + last->Size != end) {
        return nullptr;
    }
    ++mLookedAt;
    const std::shared_ptr<XBBlock>& block = blockAt(last->Slot);
    return wanted(*block) ? block : nullptr;
}

std::shared_ptr<XBBlock> XBFreeSpace::firstFrom(int64_t position, int64_t until, int64_t atLeast,
                                                int64_t atMost,
                                                const std::function<bool(const XBBlock&)>& wanted) {
    for (auto entry = mByPosition.first(position, atLeast, atMost);
         entry && entry->Position <= until; entry = mByPosition.next(*entry, atLeast, atMost)) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock>& block = blockAt(entry->Slot);
        if (wanted(*block)) {
            return block;
        }
    }
    return nullptr;
}

void XBFreeSpace::closeAll() {
    for (const Listing& listing : mListings) {
        if (listing.Block) {
            listing.Block->Close();
        }
    }
    clear();
}

void XBFreeSpace::clear() {
    for (const Listing& listing : mListings) {
        if (listing.Block) {
            listing.Block->mFreeSlot = kNoSlot;
        }
    }
    mListings.clear();
    mEmptySlots.clear();
    mByPosition.clear();
    mBySize.clear();
    mUnmerged.clear();
    mAsked.clear();
    mAskedAt.clear();
}

bool XBFreeSpace::waitsStill(std::map<int64_t, Asked>::iterator asked) {
    ++mLookedAt;
    if (WaitsForItsFree(*asked->second.Block)) {
        return true;
    }
    // Written: it never waits again, unless a save that failed takes it back, and nothing looks
    // here while a save is under way.
    mAskedAt.erase(asked->second.Block.get());
    mAsked.erase(asked);
    return false;
}

std::shared_ptr<XBBlock> XBFreeSpace::takeForSize(int64_t size) {
    // No record has a negative size: the caller makes a block without one.
    if (size < 0) {
        return nullptr;
    }
    // Only the blocks of that size are looked at, in the order they were listed.
    for (int64_t slot = mBySize.first(size); slot != XBFreeSizes::kNone;) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock> candidate = blockAt(slot);
        const int64_t taken = slot;
        slot = mBySize.next(slot);
        if (candidate->type() != kFreeType || !candidate->owner()) {
            erase(taken);
        } else if (!(WaitsForItsFree(*candidate) && laterFreesWait(*candidate))) {
            // Handed out, a block whose free waits would be freed as the old copy of its new
            // user, after the frees behind it.
            erase(taken);
            return candidate;
        }
    }
    return nullptr;
}

bool XBFreeSpace::laterFreesWait(const XBBlock& block) {
    while (!mAsked.empty()) {
        const auto last = std::prev(mAsked.end());
        if (waitsStill(last)) {
            const auto at = mAskedAt.find(&block);
            return at == mAskedAt.end() || at->second < last->first;
        }
    }
    return false;
}

std::vector<std::shared_ptr<XBBlock>> XBFreeSpace::freesWaitingBefore(const XBBlock& block) {
    const auto at = mAskedAt.find(&block);
    if (!WaitsForItsFree(block) || at == mAskedAt.end()) {
        return {};
    }
    const int64_t order = at->second;
    std::vector<std::shared_ptr<XBBlock>> waiting;
    for (auto asked = mAsked.begin(); asked != mAsked.end() && asked->first < order;) {
        const auto next = std::next(asked);
        if (waitsStill(asked)) {
            waiting.push_back(asked->second.Block);
        }
        asked = next;
    }
    return waiting;
}

std::vector<std::vector<std::shared_ptr<XBBlock>>> XBFreeSpace::inTurns(
    std::vector<std::shared_ptr<XBBlock>> freed) {
    struct Keyed {
        int64_t Order;
        int64_t Turn;
        std::shared_ptr<XBBlock> Block;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(freed.size());
    for (auto& block : freed) {
        ++mLookedAt;
        const auto at = mAskedAt.find(block.get());
        if (at != mAskedAt.end()) {
            keyed.push_back({at->second, mAsked.at(at->second).Turn, std::move(block)});
        } else {
            // Never asked for as a free: after all that were, each in a turn of its own.
            const auto alone = -1 - static_cast<int64_t>(keyed.size());
            keyed.push_back({std::numeric_limits<int64_t>::max(), alone, std::move(block)});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.Order < b.Order; });
    std::vector<std::vector<std::shared_ptr<XBBlock>>> turns;
    for (size_t k = 0; k < keyed.size(); ++k) {
        if (k == 0 || keyed[k].Turn != keyed[k - 1].Turn) {
            turns.emplace_back();
        }
        turns.back().push_back(std::move(keyed[k].Block));
    }
    return turns;
}

std::shared_ptr<XBBlock> XBFreeSpace::find(int64_t size, int64_t end, int64_t after) {
    const auto fits = [size, end](const XBBlock& candidate) {
        const int64_t position = candidate.positionInFile();
        const int64_t rest = candidate.sizeInFile() - size;
        // Its header is rewritten, which must reach the disk whole; so is the header of a rest
        // split off, which must lie within one page too: one across a page is never written
        // again, so that rest could take no data and head no merge, and its room would lie
        // unused for as long as the record before it lives.
        return candidate.freeOnDisk() && IsSettled(candidate) && EndOf(candidate) <= end &&
               WithinOnePage(position, kHeader) &&
               (rest == 0 ||
                (rest >= kHeader && WithinOnePage(position + kHeader + size, kHeader)));
    };
    const auto first =
        firstFrom(std::numeric_limits<int64_t>::min(), kNoBound, size, kNoBound, fits);
    if (!first || after == kNoBound) {
        return first;
    }
    // One behind is taken only where it is no larger than the first: a larger one split for the
    // data would leave less room for large records than the first fit does.
    const auto behind = firstFrom(after + 1, kNoBound, size, first->sizeInFile(), fits);
    return behind ? behind : first;
}

// Records never overlap, so the free record that ends where the chain does is the last record;
// the blocks in use need not be looked at.
std::vector<XBExtent> XBFreeSpace::cutTail(int64_t& end,
                                           std::vector<std::shared_ptr<XBBlock>>& freed) {
    std::vector<XBExtent> cut;
    std::unordered_set<const XBBlock*> gone;
    while (const auto block = endingAt(end, IsSettled)) {
        end = block->positionInFile();
        cut.push_back(XBExtent{end, block->sizeInFile()});
        remove(block);
        gone.insert(block.get());
        block->Close();
    }
    if (!gone.empty()) {
        std::erase_if(freed, [&gone](const auto& block) { return gone.contains(block.get()); });
    }
    return cut;
}

std::vector<XBFreeSpace::Merge> XBFreeSpace::merge(
    const std::vector<std::shared_ptr<XBBlock>>& except,
    const std::vector<std::shared_ptr<XBBlock>>& freedHere) {
    std::unordered_set<const XBBlock*> left;
    for (const auto& block : except) {
        left.insert(block.get());
    }
    std::unordered_set<const XBBlock*> freedNow;
    for (const auto& block : freedHere) {
        freedNow.insert(block.get());
    }
    const auto mergeable = [&](const XBBlock& block) {
        return IsSettled(block) && (block.freeOnDisk() || freedNow.contains(&block)) &&
               !left.contains(&block);
    };
    std::vector<int64_t> unmerged;
    unmerged.swap(mUnmerged);
    std::erase_if(unmerged,
                  [this](int64_t slot) { return !mListings[static_cast<size_t>(slot)].Unmerged; });
    // By position, so that the merges come out by position whatever the order they were marked
    // in; a slot marked twice once.
    const auto positionOf = [this](int64_t slot) {
        return mListings[static_cast<size_t>(slot)].Extent.Position;
    };
    std::sort(unmerged.begin(), unmerged.end(), [&](int64_t a, int64_t b) {
        return std::pair{positionOf(a), a} < std::pair{positionOf(b), b};
    });
    unmerged.erase(std::unique(unmerged.begin(), unmerged.end()), unmerged.end());
    std::vector<Merge> merges;
    for (const int64_t slot : unmerged) {
        // Taken in, or looked at with a run before it.
        if (!mListings[static_cast<size_t>(slot)].Unmerged) {
            continue;
        }
        ++mLookedAt;
        const std::shared_ptr<XBBlock> block = blockAt(slot);
        if (!mergeable(*block)) {
            // Looked at again once it can merge.
            mUnmerged.push_back(slot);
            continue;
        }
        // Every other record that can merge was merged with its neighbours when it was looked
        // at, so the run around this one holds all that merge now.
        std::deque<std::shared_ptr<XBBlock>> run{block};
        while (const auto before = endingAt(run.front()->positionInFile(), mergeable)) {
            run.push_front(before);
        }
        for (;;) {
            const int64_t end = EndOf(*run.back());
            const auto behind = firstFrom(end, end, 0, kNoBound, mergeable);
            if (!behind) {
                break;
            }
            run.push_back(behind);
        }
        for (const auto& member : run) {
            mListings[static_cast<size_t>(slotOf(*member))].Unmerged = false;
        }
        // A header cut in two by a page boundary could reach the disk half written: a record
        // with one stays as it is, and those behind it merge into the next.
        const auto head = std::find_if(run.begin(), run.end(), [](const auto& member) {
            return WithinOnePage(member->positionInFile(), kHeader);
        });
        if (head == run.end() || std::next(head) == run.end()) {
            continue;
        }
        const std::shared_ptr<XBBlock> first = *head;
        const int64_t size = EndOf(*run.back()) - first->positionInFile() - kHeader;
        moveRecord(first, {first->positionInFile(), size});
        first->setFreeOnDisk(false);
        Merge& merge =
            merges.emplace_back(Merge{first, XBExtent{first->positionInFile(), size}, {}});
        for (auto member = std::next(head); member != run.end(); ++member) {
            merge.TakenIn.push_back((*member)->positionInFile());
            remove(*member);
            (*member)->Close();
        }
    }
    // Those left to look at again, with any marked meanwhile.
    std::erase_if(mUnmerged,
                  [this](int64_t slot) { return !mListings[static_cast<size_t>(slot)].Unmerged; });
    return merges;
}

bool XBFreeSpace::extendToFree(int64_t start, int64_t end) {
    const auto joined = endingAt(
        start, [](const XBBlock& block) { return IsSettled(block) && block.freeOnDisk(); });
    if (!joined) {
        return false;
    }
    remove(joined);
    joined->Close();
    keepToFree({joined->positionInFile(), end - joined->positionInFile() - kHeader});
    return true;
}

void XBFreeSpace::doubt(const std::vector<XBExtent>& extents) {
    for (const XBExtent& extent : extents) {
        if (const auto found = firstFrom(extent.Position, extent.Position, 0, kNoBound,
                                         [](const XBBlock&) { return true; })) {
            remove(found);
            found->Close();
        }
        keepToFree(extent);
    }
}

std::vector<XBExtent> XBFreeSpace::extentsToFree() const {
    std::vector<XBExtent> extents;
    extents.reserve(mExtentsToFree.size());
    for (const auto& [position, size] : mExtentsToFree) {
        extents.push_back({position, size});
    }
    return extents;
}

void XBFreeSpace::keepToFree(const XBExtent& extent) {
    const int64_t end = extent.Position + extent.Size;
    // Kept extents never overlap (they are records, or a record with the short span behind it),
    // so only the one starting last at or before this one could hold it.
    if (auto holder = mExtentsToFree.upper_bound(extent.Position);
        holder != mExtentsToFree.begin()) {
        --holder;
        if (holder->first + holder->second >= end) {
            return;
        }
    }
    for (auto kept = mExtentsToFree.lower_bound(extent.Position);
         kept != mExtentsToFree.end() && kept->first <= end;) {
        kept = kept->first + kept->second <= end ? mExtentsToFree.erase(kept) : std::next(kept);
    }
    mExtentsToFree.emplace(extent.Position, extent.Size);
}

void XBFreeSpace::freed(int64_t position) {
    mExtentsToFree.erase(position);
}

}  // namespace blockfile
