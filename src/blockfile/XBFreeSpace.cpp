#include "blockfile/XBFreeSpace.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"

namespace blockfile {

using namespace xbformat;

namespace {

// A block of the free list that was freed but whose record on the disk is still live.
bool WaitsForItsFree(const XBBlock& block) {
    return block.isChanged() && IsFree(block) && HasUsableRecord(block);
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
    if (!block || contains(block)) {
        return;
    }
    mListed.emplace(block.get(), mBlocks.insert(mBlocks.end(), block));
    indexEnd(block);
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
        erase(found->second);
    }
}

XBFreeSpace::Listed::iterator XBFreeSpace::erase(Listed::iterator listed) {
    const std::shared_ptr<XBBlock> block = *listed;
    mListed.erase(block.get());
    unindexEnd(*block);
    if (const auto asked = mAskedAt.find(block.get()); asked != mAskedAt.end()) {
        mAsked.erase(asked->second);
        mAskedAt.erase(asked);
    }
    return mBlocks.erase(listed);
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

void XBFreeSpace::closeAll() {
    for (const auto& block : mBlocks) {
        block->Close();
    }
    clear();
}

void XBFreeSpace::clear() {
    mBlocks.clear();
    mListed.clear();
    mByEnd.clear();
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
    for (auto listed = mBlocks.begin(); listed != mBlocks.end();) {
        ++mLookedAt;
        const std::shared_ptr<XBBlock> candidate = *listed;
        if (candidate->type() != kFreeType) {
            listed = erase(listed);
        } else if (candidate->sizeInFile() == size &&
                   !(WaitsForItsFree(*candidate) && laterFreesWait(*candidate))) {
            // Handed out, a block whose free waits would be freed as the old copy of its new
            // user, after the frees behind it.
            erase(listed);
            return candidate;
        } else {
            ++listed;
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

std::shared_ptr<XBBlock> XBFreeSpace::find(int64_t size, int64_t end, int64_t after) const {
    std::vector<std::shared_ptr<XBBlock>> fitting;
    for (const auto& candidate : mBlocks) {
        ++mLookedAt;
        const int64_t position = candidate->positionInFile();
        const int64_t rest = candidate->sizeInFile() - size;
        // Its header is rewritten, which must reach the disk whole; so is the header of a rest
        // split off, which must lie within one page too: one across a page is never written
        // again, so that rest could take no data and head no merge, and its room would lie
        // unused for as long as the record before it lives.
        const bool fits =
            WithinOnePage(position, kHeader) &&
            (rest == 0 || (rest >= kHeader && WithinOnePage(position + kHeader + size, kHeader)));
        if (candidate->freeOnDisk() && IsSettled(*candidate) && fits && EndOf(*candidate) <= end) {
            fitting.push_back(candidate);
        }
    }
    const auto byPosition = [](const auto& a, const auto& b) {
        return a->positionInFile() < b->positionInFile();
    };
    const auto first = std::min_element(fitting.begin(), fitting.end(), byPosition);
    if (first == fitting.end()) {
        return nullptr;
    }
    // One behind is taken only where it is no larger than the first: a larger one split for the
    // data would leave less room for large records than the first fit does.
    std::shared_ptr<XBBlock> behind;
    for (const auto& candidate : fitting) {
        if (candidate->positionInFile() > after &&
            candidate->sizeInFile() <= (*first)->sizeInFile() &&
            (!behind || byPosition(candidate, behind))) {
            behind = candidate;
        }
    }
    return behind ? behind : *first;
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
    std::vector<std::shared_ptr<XBBlock>> frees;
    std::copy_if(mBlocks.begin(), mBlocks.end(), std::back_inserter(frees), [&](const auto& block) {
        ++mLookedAt;
        return IsSettled(*block) && block->freeOnDisk() && !left.contains(block.get());
    });
    std::sort(frees.begin(), frees.end(), [](const auto& a, const auto& b) {
        return a->positionInFile() < b->positionInFile();
    });
    std::vector<Merge> merges;
    for (size_t first = 0; first < frees.size();) {
        // A header cut in two by a page boundary could reach the disk half written: a record
        // with one stays as it is, and those behind it merge into the next.
        if (!WithinOnePage(frees[first]->positionInFile(), kHeader)) {
            ++first;
            continue;
        }
        size_t last = first;
        while (last + 1 < frees.size() &&
               frees[last + 1]->positionInFile() == EndOf(*frees[last])) {
            ++last;
        }
        const auto& head = frees[first];
        if (last > first) {
            const int64_t size = EndOf(*frees[last]) - head->positionInFile() - kHeader;
            unindexEnd(*head);
            head->setSizeInFile(size);
            indexEnd(head);
            head->setFreeOnDisk(false);
            Merge& merge =
                merges.emplace_back(Merge{head, XBExtent{head->positionInFile(), size}, {}});
            for (size_t k = first + 1; k <= last; ++k) {
                merge.TakenIn.push_back(frees[k]->positionInFile());
                remove(frees[k]);
                frees[k]->Close();
            }
        }
        first = last + 1;
    }
    return merges;
}

bool XBFreeSpace::extendToFree(int64_t start, int64_t end) {
    const auto joined =
        endingAt(start, [](const XBBlock& block) { return IsFree(block) && block.freeOnDisk(); });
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
        const auto found = std::find_if(mBlocks.begin(), mBlocks.end(), [&](const auto& block) {
            ++mLookedAt;
            return block->positionInFile() == extent.Position;
        });
        if (found != mBlocks.end()) {
            (*found)->Close();
            erase(found);
        }
        keepToFree(extent);
    }
}

void XBFreeSpace::keepToFree(const XBExtent& extent) {
    const auto within = [](const XBExtent& inner, const XBExtent& outer) {
        return inner.Position >= outer.Position &&
               inner.Position + inner.Size <= outer.Position + outer.Size;
    };
    if (std::any_of(mExtentsToFree.begin(), mExtentsToFree.end(),
                    [&](const XBExtent& kept) { return within(extent, kept); })) {
        return;
    }
    std::erase_if(mExtentsToFree, [&](const XBExtent& kept) { return within(kept, extent); });
    mExtentsToFree.push_back(extent);
}

void XBFreeSpace::freed(int64_t position) {
    const auto found =
        std::find_if(mExtentsToFree.begin(), mExtentsToFree.end(),
                     [&](const XBExtent& extent) { return extent.Position == position; });
    if (found != mExtentsToFree.end()) {
        mExtentsToFree.erase(found);
    }
}

}  // namespace blockfile
