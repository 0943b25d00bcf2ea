#include "blockfile/XBSaveSession.h"

#include <algorithm>

#include "blockfile/XBBlock.h"
#include "blockfile/XBFileLayout.h"
#include "blockfile/XBFreeSpace.h"
#include "blockfile/XBRecordFormat.h"

namespace blockfile {

using namespace xbformat;

XBSaveSession::XBSaveSession(bool tidy, const std::vector<std::shared_ptr<XBBlock>>& first)
    : UnderWay(true), Tidy(tidy) {
    First.reserve(first.size());
    for (const auto& block : first) {
        First.insert(block.get());
    }
}

void XBSaveSession::settle(XBFreeSpace& freeSpace, XBFileLayout& layout,
                           std::vector<std::shared_ptr<XBBlock>>& freed,
                           std::vector<std::shared_ptr<XBBlock>>& freedSynced) const {
    for (const Written& written : Blocks) {
        written.Block->setFreeOnDisk(IsFree(*written.Block));
        if (written.Taken) {
            written.Taken->Close();
        }
        if (written.OldCopy && !written.OldCopyCut) {
            (written.LiveBeforeOldCopy ? freedSynced : freed)
                .push_back(freeSpace.add(*written.OldCopy, false));
        }
    }
    for (const XBExtent& extent : Refreed) {
        freeSpace.freed(extent.Position);
        freeSpace.add(extent, true);
    }
    for (const XBExtent& filler : Fillers) {
        freeSpace.add(filler, true);
    }
    for (const XBRecordWalker::Region& region : Repaired) {
        if (region.End - region.Start >= kHeader) {
            freeSpace.add({region.Start, region.End - region.Start - kHeader}, true);
        }
    }
    layout.clearDamage();
}

void XBSaveSession::doubtFrees(XBFreeSpace& freeSpace, XBFileLayout& layout,
                               std::vector<XBExtent> doubtful,
                               const std::vector<std::shared_ptr<XBBlock>>& freedSynced) const {
    for (const auto& head : MergedHeads) {
        doubtful.push_back(XBExtent{head->positionInFile(), head->sizeInFile()});
    }
    doubtful.insert(doubtful.end(), Refreed.begin(), Refreed.end());
    for (const auto& block : freedSynced) {
        doubtful.push_back(XBExtent{block->positionInFile(), block->sizeInFile()});
    }
    freeSpace.doubt(doubtful);
    layout.setEnd(std::nullopt);
}

void XBSaveSession::takeBack(XBFreeSpace& freeSpace, XBFileLayout& layout) const {
    for (auto written = Blocks.rbegin(); written != Blocks.rend(); ++written) {
        const auto& block = written->Block;
        if (written->LiveBeforeOldCopy) {
            // Its new copy is live on the disk and the free of its old one may be too: the new
            // one stays the block, and the old one is freed again by the next save. Taken back,
            // the next save would free the new copy while the old one might be free already.
            block->setFreeOnDisk(false);
            if (written->Taken) {
                written->Taken->Close();
            }
            freeSpace.doubt({*written->OldCopy});
            continue;
        }
        // Told to its owner again, for the next save.
        block->setChanged(block->headerChanged() || written->Changed,
                          block->dataChanged() || written->DataChanged);
        freeSpace.moveRecord(block, written->Before);
        // An extent written into holds who knows what now: it counts as live until freed.
        block->setFreeOnDisk(written->FreeOnDiskBefore && !written->InPlace);
        if (written->Taken) {
            // Split on the disk, the front alone is in doubt: the rest is a record of its own,
            // which a copy that stays the block may hold.
            const int64_t position = written->Taken->positionInFile();
            freeSpace.keepToFree(
                written->SplitOnDisk
                    ? XBExtent{position, written->Remainder->positionInFile() - position - kHeader}
                    : XBExtent{position, written->Taken->sizeInFile()});
            written->Taken->Close();
        }
        if (written->SplitOnDisk && freeSpace.contains(written->Remainder)) {
            freeSpace.keepToFree(
                XBExtent{written->Remainder->positionInFile(), written->Remainder->sizeInFile()});
        }
        for (const auto& added : {written->Remainder, written->GivenUp}) {
            if (added) {
                freeSpace.remove(added);
                added->Close();
            }
        }
    }
    layout.setEnd(StartEnd);
}

void XBSaveSession::zeroLater(const XBExtent& extent, int64_t fileLength) {
    const int64_t held =
        std::clamp<int64_t>(fileLength - extent.Position - kHeader, 0, extent.Size);
    if (held > 0) {
        Zeros.push_back({extent.Position + kHeader, std::string(held, '\0')});
    }
}

}  // namespace blockfile
