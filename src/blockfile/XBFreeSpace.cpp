#include "blockfile/XBFreeSpace.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_set>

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
    return {mBlocks.begin(), mBlocks.end()};
}

bool XBFreeSpace::contains(const std::shared_ptr<XBBlock>& block) const {
    return block && mListed.contains(block.get());
}

std::shared_ptr<XBBlock> XBFreeSpace::add(const XBExtent& extent, bool onDisk) {
    auto block = XBBlock::MakeFor(mOwner, extent, kFreeType, kFreeID);
    block->setFreeOnDisk(onDisk);
    add(block);
    return block;
}

void XBFreeSpace::add(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        return;
    }
    if (contains(block)) {
        resized(block);
        return;
    }
    const auto at = mBlocks.insert(mBlocks.end(), block);
    const auto sized = mBySize.emplace(SizeKey{block->sizeInFile(), mNextListed++}, block).first;
    mListed.emplace(block.get(), Listing{at, sized});
    indexEnd(block);
    mByPosition.insert(block);
    mUnmerged.insert(block.get());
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
    if (!block) {
        return;
    }
    const auto found = mListed.find(block.get());
    if (found != mListed.end()) {
        erase(found);
    }
}

void XBFreeSpace::resized(const std::shared_ptr<XBBlock>& block) {
    if (const auto listed = block ? mListed.find(block.get()) : mListed.end();
        listed != mListed.end()) {
        indexSizeAgain(listed->second);
    }
}

void XBFreeSpace::erase(std::unordered_map<const XBBlock*, Listing>::iterator listed) {
    const std::shared_ptr<XBBlock> block = *listed->second.At;
    mBlocks.erase(listed->second.At);
    mBySize.erase(listed->second.Sized);
    mListed.erase(listed);
    unindexEnd(*block);
    mByPosition.erase(*block);
    mUnmerged.erase(block.get());
    if (const auto asked = mAskedAt.find(block.get()); asked != mAskedAt.end()) {
        mAsked.erase(asked->second);
        mAskedAt.erase(asked);
    }
}

void XBFreeSpace::indexSizeAgain(Listing& listing) {
    auto node = mBySize.extract(listing.Sized);
    node.key().Size = node.mapped()->sizeInFile();
    listing.Sized = mBySize.insert(std::move(node)).position;
}

void XBFreeSpace::indexEnd(const std::shared_ptr<XBBlock>& block) {
    if (HasUsableRecord(*block)) {
        mByEnd.emplace(EndOf(*block), block);
    }
}

void XBFreeSpace::unindexEnd(const XBBlock& block) {
    const auto [from, to] = mByEnd.equal_range(EndOf(block));
    for (auto indexed = from; indexed != to; ++indexed) {
        if (indexed->second.get() == &block) {
            mByEnd.erase(indexed);
            return;
        }
    }
}

std::shared_ptr<XBBlock> XBFreeSpace::endingAt(int64_t end,
                                               const std::function<bool(const XBBlock&)>& wanted) {
    std::shared_ptr<XBBlock> found;
    std::vector<std::shared_ptr<XBBlock>> moved;
    const auto [from, to] = mByEnd.equal_range(end);
    for (auto indexed = from; indexed != to;) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock> block = indexed->second;
        if (!contains(block) || EndOf(*block) != end) {
            // Gone from the list, or its record changed since it was indexed.
            indexed = mByEnd.erase(indexed);
            if (contains(block)) {
                moved.push_back(block);
            }
            continue;
        }
        if (wanted(*block)) {
            found = block;
            break;
        }
        ++indexed;
    }
    for (const auto& block : moved) {
        indexEnd(block);
    }
    return found;
}

std::shared_ptr<XBBlock> XBFreeSpace::firstFrom(int64_t position, int64_t until, int64_t atLeast,
                                                int64_t atMost,
                                                const std::function<bool(const XBBlock&)>& wanted) {
    for (auto entry = mByPosition.first(position, atLeast, atMost);
         entry && entry->Position <= until; entry = mByPosition.next(*entry, atLeast, atMost)) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock>& block = entry->Block;
        if (block->positionInFile() != entry->Position || block->sizeInFile() != entry->Size) {
            // Its record changed since it was indexed: indexed again, it is met again where it
            // lies now if that is further on.
            mByPosition.insert(block);
        } else if (wanted(*block)) {
            return block;
        }
    }
    return nullptr;
}

void XBFreeSpace::closeAll() {
    for (const auto& block : mBlocks) {
        block->Close();
    }
    clear();
}

void XBFreeSpace::clear() {
    mBlocks.clear();
    mListed.clear();
    mBySize.clear();
    mByEnd.clear();
    mByPosition.clear();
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
    // Only the blocks indexed at that size are looked at, in the order they were listed.
    for (auto sized = mBySize.lower_bound(SizeKey{size, 0});
         sized != mBySize.end() && sized->first.Size == size;) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock> candidate = sized->second;
        ++sized;
        const auto listed = mListed.find(candidate.get());
        if (candidate->type() != kFreeType || !candidate->owner()) {
            erase(listed);
        } else if (candidate->sizeInFile() != size) {
            // Its record changed since it was indexed: indexed again among those of its size now.
            indexSizeAgain(listed->second);
        } else if (!(WaitsForItsFree(*candidate) && laterFreesWait(*candidate))) {
            // Handed out, a block whose free waits would be freed as the old copy of its new
            // user, after the frees behind it.
            erase(listed);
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
    const std::vector<std::shared_ptr<XBBlock>>& except) {
    std::unordered_set<const XBBlock*> left;
    for (const auto& block : except) {
        left.insert(block.get());
    }
    const auto mergeable = [&left](const XBBlock& block) {
        return IsSettled(block) && block.freeOnDisk() && !left.contains(&block);
    };
    std::vector<std::shared_ptr<XBBlock>> unmerged;
    unmerged.reserve(mUnmerged.size());
    for (const XBBlock* block : mUnmerged) {
        unmerged.push_back(*mListed.at(block).At);
    }
    // By position, so that the merges come out by position whatever the order of the set.
    std::sort(unmerged.begin(), unmerged.end(), [](const auto& a, const auto& b) {
        return a->positionInFile() < b->positionInFile();
    });
    std::vector<Merge> merges;
    for (const auto& block : unmerged) {
        // Taken in, or looked at with a run before it.
        if (!mUnmerged.contains(block.get())) {
            continue;
        }
        ++mLookedAt;
        if (!mergeable(*block)) {
            // Looked at again once it can merge.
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
            mUnmerged.erase(member.get());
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
        unindexEnd(*first);
        first->setSizeInFile(size);
        indexEnd(first);
        mByPosition.insert(first);
        resized(first);
        first->setFreeOnDisk(false);
        Merge& merge =
            merges.emplace_back(Merge{first, XBExtent{first->positionInFile(), size}, {}});
        for (auto member = std::next(head); member != run.end(); ++member) {
            merge.TakenIn.push_back((*member)->positionInFile());
            remove(*member);
            (*member)->Close();
        }
    }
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
