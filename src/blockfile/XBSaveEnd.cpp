#include "blockfile/XBSaveEnd.h"

#include <algorithm>

#include "blockfile/XBBlock.h"
#include "blockfile/XBFileLayout.h"
#include "blockfile/XBFreeSpace.h"
#include "blockfile/XBRecordFormat.h"
#include "blockfile/XBSaveStream.h"

namespace blockfile {

using namespace xbformat;

XBSaveEnd::XBSaveEnd(XBSaveStream& stream, XBSaveSession& session, XBFreeSpace& freeSpace,
                     XBFileLayout& layout)
    : mStream(stream), mSession(session), mFreeSpace(freeSpace), mLayout(layout) {}

bool XBSaveEnd::run() {
    const bool saved = !mSession.Failed && (!mSession.Tidy || writeMerges()) && makeLive();
    if (saved) {
        // What the last save freed is on the disk now, with this one's records.
        mStream.forgetUnsynced();
        finishSave();
    } else {
        // Their lengths may not be on the disk: the next save writes them again, whole. Taken
        // before the blocks are taken back: a block this save freed may head one.
        std::vector<XBExtent> merged;
        for (const auto& head : mSession.MergedHeads) {
            merged.push_back({head->positionInFile(), head->sizeInFile()});
        }
        mSession.takeBack(mFreeSpace, mLayout);
        doubtUnsyncedFrees();
        mFreeSpace.doubt(merged);
    }
    if (!saved || mSession.Failed) {
        // Nothing about a stream that failed is trusted: the next save opens the file again.
        mStream.letGo();
    }
    mSession = XBSaveSession{};
    return saved;
}

bool XBSaveEnd::writeMerges() {
    // What this save made of free space may change yet: it is taken back if the save fails. A
    // record it freed where it lies (a deleted block's) is on the chain where it was, whatever
    // becomes of this save's headers: it merges now, its merge going out with the last turn of
    // frees, once every turn before it is synced.
    std::vector<std::shared_ptr<XBBlock>> madeHere;
    std::vector<std::shared_ptr<XBBlock>> freedHere;
    for (const Written& written : mSession.Blocks) {
        madeHere.push_back(written.Remainder);
        madeHere.push_back(written.GivenUp);
        if (written.InPlace && IsFree(*written.Block) &&
            written.Block->positionInFile() == written.Before.Position) {
            freedHere.push_back(written.Block);
        }
    }
    const std::vector<XBFreeSpace::Merge> merges = mFreeSpace.merge(madeHere, freedHere);
    for (const XBFreeSpace::Merge& merge : merges) {
        mSession.MergedHeads.push_back(merge.Block);
    }
    for (const XBFreeSpace::Merge& merge : merges) {
        // The whole header, in one write: a head freed by the last save whose free header the
        // disk lost is then freed by this write, or stays the old copy it was, which its new
        // copy supersedes.
        if (!mStream.writeAt(merge.Head.Position, FreeRecordHeader(merge.Head.Size))) {
            return false;
        }
        for (const int64_t header : merge.TakenIn) {
            mSession.Zeros.push_back({header, std::string(kHeader, '\0')});
        }
    }
    return true;
}

bool XBSaveEnd::makeLive() {
    if (!mStream.writeAppends()) {
        return false;
    }
    std::vector<Written*> beforeOldCopies;
    for (Written& written : mSession.Blocks) {
        if (written.OldCopy && written.Block->positionInFile() < written.OldCopy->Position) {
            beforeOldCopies.push_back(&written);
        }
    }
    // The old copies of the copies before their old ones are freed, or cut off where they end the
    // file, with the last headers, once their new copies went live with the first: the save's own
    // last sync then makes them win, and makes the cut durable before anything is appended.
    const std::optional<int64_t> cutTo =
        mSession.Tidy ? cutTailLater(beforeOldCopies) : std::nullopt;
    std::vector<Pending> rest = std::move(mSession.LiveHeaders);
    // The rest of a free record split for a block of the last headers is on the chain only once
    // the length that cuts the free record short is: a copy there that goes live with the first
    // headers would be live nowhere, its old one freed. So that length goes ahead with the first
    // headers, the front a free record of its own until its type and id follow.
    std::vector<Written*> splitsAhead;
    for (Written& written : mSession.Blocks) {
        if (written.SplitHeader && !mSession.FirstHeaders.empty()) {
            Pending& header = rest[*written.SplitHeader];
            mSession.FirstHeaders.push_back(
                {header.Position, header.Bytes.substr(0, static_cast<size_t>(kLengthField))});
            header = {header.Position + kLengthField,
                      header.Bytes.substr(static_cast<size_t>(kLengthField))};
            splitsAhead.push_back(&written);
        }
    }
    for (const Written* written : beforeOldCopies) {
        if (!written->OldCopyCut) {
            rest.push_back({written->OldCopy->Position, FreeRecordHeader(written->OldCopy->Size)});
        }
    }
    // The blocks that others name go live once the data is synced, the rest once they are.
    if (!mSession.FirstHeaders.empty() &&
        !(mStream.sync() && writeHeaders(mSession.FirstHeaders))) {
        return false;
    }
    // A cut of free records only, whose free headers are on the disk, needs no sync before it.
    const bool cutsOldCopies =
        std::any_of(beforeOldCopies.begin(), beforeOldCopies.end(),
                    [](const Written* written) { return written->OldCopyCut; });
    if (!rest.empty() || cutsOldCopies) {
        if (!mStream.sync()) {
            return false;
        }
        for (Written* written : beforeOldCopies) {
            written->LiveBeforeOldCopy = true;
        }
        for (Written* written : splitsAhead) {
            written->SplitOnDisk = true;
        }
        if (!writeHeaders(rest)) {
            return false;
        }
    }
    return (!cutTo || mStream.setLength(*cutTo)) && mStream.sync();
}

bool XBSaveEnd::writeHeaders(const std::vector<Pending>& headers) {
    // A sync made what the last save freed durable.
    mStream.forgetUnsynced();
    for (const Pending& header : headers) {
        if (!mStream.writeAt(header.Position, header.Bytes)) {
            return false;
        }
    }
    return true;
}

std::optional<int64_t> XBSaveEnd::cutTailLater(std::vector<Written*>& beforeOldCopies) {
    const int64_t start = *mLayout.knownEnd();
    int64_t end = start;
    for (;;) {
        const auto old = std::find_if(
            beforeOldCopies.begin(), beforeOldCopies.end(), [end](const Written* written) {
                return !written->OldCopyCut &&
                       written->OldCopy->Position + kHeader + written->OldCopy->Size == end;
            });
        if (old != beforeOldCopies.end()) {
            (*old)->OldCopyCut = true;
            end = (*old)->OldCopy->Position;
            continue;
        }
        // Free records cut off leave the list at once: whether the save succeeds or not, they
        // are free records on the disk or nothing.
        std::vector<std::shared_ptr<XBBlock>> none;
        if (mFreeSpace.cutTail(end, none).empty()) {
            break;
        }
    }
    if (end == start) {
        return std::nullopt;
    }
    mLayout.setEnd(end);
    return end;
}

void XBSaveEnd::doubtUnsyncedFrees() {
    mFreeSpace.doubt(mStream.unsyncedFrees());
    if (mStream.unsyncedCut()) {
        mLayout.setEnd(std::nullopt);
    }
    mStream.forgetUnsynced();
}

void XBSaveEnd::finishSave() {
    std::vector<std::shared_ptr<XBBlock>> freed;
    std::vector<std::shared_ptr<XBBlock>> freedSynced;
    mSession.settle(mFreeSpace, mLayout, freed, freedSynced);
    for (const XBExtent& extent : mSession.Refreed) {
        // Whatever a record there held, its free header is on the disk now.
        mSession.zeroLater(extent, mStream.length());
    }

    // The old copies are superseded now: cut off with the free records at the end of the file,
    // or written as zero-filled free records.
    std::vector<XBExtent> doubtful;
    for (const auto& block : freed) {
        doubtful.push_back(XBExtent{block->positionInFile(), block->sizeInFile()});
    }
    bool ok = true;
    bool truncated = false;
    if (mSession.Tidy) {
        int64_t end = *mLayout.knownEnd();
        const std::vector<XBExtent> cut = mFreeSpace.cutTail(end, freed);
        mLayout.setEnd(end);
        if (!cut.empty()) {
            doubtful.insert(doubtful.end(), cut.begin(), cut.end());
            ok = mStream.setLength(end);
            truncated = true;
            std::erase_if(freedSynced,
                          [end](const auto& block) { return block->positionInFile() >= end; });
        }
    }
    for (const auto& block : freed) {
        ok = ok && mStream.writeAt(block->positionInFile(), FreeRecordHeader(block->sizeInFile()));
    }
    // Zeros go only over records whose free headers are synced (else they would be the data of
    // an old copy the disk kept live) or superseded by a later copy.
    for (const auto* blocks : {&freed, &freedSynced}) {
        for (const auto& block : *blocks) {
            if (ok && block->sizeInFile() > 0) {
                ok = mStream.writeAt(block->positionInFile() + kHeader,
                                     std::string(static_cast<size_t>(block->sizeInFile()), '\0'));
            }
        }
    }
    // None past the end of the file: what was cut off stays cut off.
    const int64_t end = *mLayout.knownEnd();
    for (const Pending& zeros : mSession.Zeros) {
        const int64_t held =
            std::clamp<int64_t>(end - zeros.Position, 0, static_cast<int64_t>(zeros.Bytes.size()));
        ok = ok && (held == 0 || mStream.writeAt(zeros.Position,
                                                 zeros.Bytes.substr(0, static_cast<size_t>(held))));
    }
    // Their lengths are on the disk: they may take new data.
    for (const auto& head : mSession.MergedHeads) {
        head->setFreeOnDisk(true);
    }
    if (ok) {
        // Made durable by the next save's sync, or the close of the document.
        mStream.leaveUnsynced(doubtful, truncated);
        for (const auto* blocks : {&freed, &freedSynced}) {
            for (const auto& block : *blocks) {
                block->setFreeOnDisk(true);
            }
        }
        return;
    }
    // What this part of the save did is in doubt.
    mSession.doubtFrees(mFreeSpace, mLayout, std::move(doubtful), freedSynced);
}

}  // namespace blockfile
