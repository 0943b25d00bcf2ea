#include "blockfile/XBFreeSpace.h"

#include <algorithm>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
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

bool XBFreeSpace::contains(const std::shared_ptr<XBBlock>& block) const {
    return std::find(mBlocks.begin(), mBlocks.end(), block) != mBlocks.end();
}

std::shared_ptr<XBBlock> XBFreeSpace::add(const XBExtent& extent, bool onDisk) {
    auto block = std::make_shared<XBBlock>();
    block->initForDocument(mOwner.shared_from_this(), extent.Position, extent.Size, kFreeType,
                           kFreeID);
    block->setFreeOnDisk(onDisk);
    mBlocks.push_back(block);
    return block;
}

void XBFreeSpace::add(const std::shared_ptr<XBBlock>& block) {
    if (!contains(block)) {
        mBlocks.push_back(block);
    }
}

void XBFreeSpace::remove(const std::shared_ptr<XBBlock>& block) {
    const auto found = std::find(mBlocks.begin(), mBlocks.end(), block);
    if (found != mBlocks.end()) {
        mBlocks.erase(found);
    }
}

void XBFreeSpace::closeAll() {
    for (const auto& block : mBlocks) {
        block->Close();
    }
    mBlocks.clear();
}

void XBFreeSpace::clear() {
    mBlocks.clear();
}

std::shared_ptr<XBBlock> XBFreeSpace::takeForSize(int64_t size) {
    std::shared_ptr<XBBlock> chosen;
    std::vector<size_t> retyped;
    for (size_t i = 0; i < mBlocks.size(); ++i) {
        const auto& candidate = mBlocks[i];
        if (candidate->type() != kFreeType) {
            retyped.push_back(i);
        } else if (candidate->sizeInFile() == size &&
                   !(WaitsForItsFree(*candidate) &&
                     std::any_of(mBlocks.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 mBlocks.end(),
                                 [](const auto& later) { return WaitsForItsFree(*later); }))) {
            // Handed out, a block whose free waits would be freed as the old copy of its new
            // user, after the frees behind it.
            chosen = candidate;
            mBlocks.erase(mBlocks.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Every index noted lies before the chosen one, so erasing it moved none of them.
    for (auto i = retyped.rbegin(); i != retyped.rend(); ++i) {
        mBlocks.erase(mBlocks.begin() + static_cast<std::ptrdiff_t>(*i));
    }
    return chosen;
}

std::vector<std::shared_ptr<XBBlock>> XBFreeSpace::freesWaitingBefore(const XBBlock& block) const {
    if (!WaitsForItsFree(block)) {
        return {};
    }
    std::vector<std::shared_ptr<XBBlock>> waiting;
    for (const auto& free : mBlocks) {
        if (free.get() == &block) {
            return waiting;
        }
        if (WaitsForItsFree(*free)) {
            waiting.push_back(free);
        }
    }
    return {};
}

std::shared_ptr<XBBlock> XBFreeSpace::find(int64_t size, int64_t end, int64_t after) const {
    std::vector<std::shared_ptr<XBBlock>> fitting;
    for (const auto& candidate : mBlocks) {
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
    for (;;) {
        const auto last = std::find_if(mBlocks.begin(), mBlocks.end(), [end](const auto& block) {
            return IsSettled(*block) && EndOf(*block) == end;
        });
        if (last == mBlocks.end()) {
            break;
        }
        const std::shared_ptr<XBBlock> block = *last;
        end = block->positionInFile();
        cut.push_back(XBExtent{end, block->sizeInFile()});
        mBlocks.erase(last);
        freed.erase(std::remove(freed.begin(), freed.end(), block), freed.end());
        block->Close();
    }
    return cut;
}

std::vector<XBFreeSpace::Merge> XBFreeSpace::merge(
    const std::vector<std::shared_ptr<XBBlock>>& except) {
    std::vector<std::shared_ptr<XBBlock>> frees;
    std::copy_if(mBlocks.begin(), mBlocks.end(), std::back_inserter(frees), [&](const auto& block) {
        return IsSettled(*block) && block->freeOnDisk() &&
               std::find(except.begin(), except.end(), block) == except.end();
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
            head->setSizeInFile(size);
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
    const auto before = std::find_if(mBlocks.begin(), mBlocks.end(), [&](const auto& block) {
        return IsFree(*block) && block->freeOnDisk() && EndOf(*block) == start;
    });
    if (before == mBlocks.end()) {
        return false;
    }
    const auto joined = *before;
    mBlocks.erase(before);
    joined->Close();
    keepToFree({joined->positionInFile(), end - joined->positionInFile() - kHeader});
    return true;
}

void XBFreeSpace::doubt(const std::vector<XBExtent>& extents) {
    for (const XBExtent& extent : extents) {
        const auto found = std::find_if(mBlocks.begin(), mBlocks.end(), [&](const auto& block) {
            return block->positionInFile() == extent.Position;
        });
        if (found != mBlocks.end()) {
            (*found)->Close();
            mBlocks.erase(found);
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
