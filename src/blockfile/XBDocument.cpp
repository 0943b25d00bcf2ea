#include "blockfile/XBDocument.h"

#include <algorithm>
#include <unordered_set>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"
#include "platform/files/ErrorLog.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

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

std::shared_ptr<XBDocument> XBDocument::Create() {
    return std::shared_ptr<XBDocument>(new XBDocument());
}

XBDocument::~XBDocument() = default;

void XBDocument::initWithFile(const platform::FolderItem& newFile) {
    setFile(newFile);
}

void XBDocument::setFile(const platform::FolderItem& newFile) {
    if (!closeStreams()) {
        platform::ErrorLog::Report(
            "The journal's file could not be closed wholly: what its last save freed may not be "
            "freed on the disk.");
    }
    mFile = newFile;
    mLayout.forget();
    mFreeSpace.forgetExtentsToFree();
}

void XBDocument::loadBlockList() {
    clearLists();
    mFreeSpace.forgetExtentsToFree();
    mLayout.forget();
    if (!mFile) {
        throw platform::NilObjectException("The document has no file.");
    }
    // A fresh stream, kept for the reads of block data that follow.
    platform::BinaryStream* const opened = mReader.openForOpening();
    if (opened == nullptr) {
        return;
    }
    platform::BinaryStream& stream = *opened;
    const FileHeader header = ReadFileHeader(stream);
    if (!HasSignature(header) && !TrustData) {
        platform::MessageBox::Show("Bad document type!");
        return;
    }
    if (HasSignature(header) && !platform::Text::Same(header.Version, "0100")) {
        platform::MessageBox::Show("Document version not compatible.");
        return;
    }
    const int64_t headerLength = HasSignature(header) ? kFileHeader : 0;
    const int64_t firstRecord = HasSignature(header) ? header.FirstRecord : 0;
    // Records in use get their blocks when asked for: opening makes only the free ones, and the
    // reader keeps the data of small records while the walk is beside them.
    XBRecordWalker walker(stream, firstRecord, mLayout.typeRules());
    // Room for records of half a kilobyte on average, more than most files have: growing the
    // lists would copy every record read so far.
    const auto expected = static_cast<size_t>(stream.Length() / kTypicalRecord);
    mList.reserve(expected);
    mReader.reserve(expected);
    while (const auto record = walker.next()) {
        const XBExtent extent{record->Position, record->Length - 8};
        if (record->Type == kFreeType && record->ID == kFreeID) {
            mFreeSpace.opened(extent);
            continue;
        }
        mList.opened(extent, record->Type, record->ID);
        mReader.opened(stream, extent);
    }
    mList.indexOpened();
    mFreeSpace.indexOpened();
    mLayout.opened(headerLength, firstRecord, walker.endPosition(), walker.damage());
}

void XBDocument::loadDataAsChanged(const std::shared_ptr<XBBlock>& block) {
    if (!mFile || !block || !HasUsableRecord(*block)) {
        return;
    }
    block->setData(readRecordData(*block));
}

void XBDocument::readDataOf(XBBlock& block) {
    if (mFile && HasUsableRecord(block)) {
        block.mData = readRecordData(block);
    }
}

void XBDocument::loadDataForBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    const auto unloaded = [](const std::shared_ptr<XBBlock>& block) {
        return block && !block->mData && HasUsableRecord(*block);
    };
    if (!mFile || std::none_of(blocks.begin(), blocks.end(), unloaded)) {
        return;
    }
    for (const auto& block : blocks) {
        if (unloaded(block)) {
            block->mData = readRecordData(*block);
            block->mDataChanged = false;
        }
    }
}

std::string_view XBDocument::recordData(const XBBlock& block, int64_t offset, int64_t count,
                                        std::string& copy) {
    if (!mFile || !HasUsableRecord(block)) {
        return {};
    }
    const XBExtent extent{block.positionInFile(), block.sizeInFile()};
    return mReader.recordData(copyPlace(block.mPlace, extent), extent, offset, count, copy);
}

platform::MemoryBlockRef XBDocument::readRecordData(const XBBlock& block) {
    std::string copy;
    const std::string_view data = recordData(block, 0, block.sizeInFile(), copy);
    auto buffer =
        platform::MemoryBlock::Filled(static_cast<int64_t>(data.size()), [&](uint8_t* bytes) {
            std::copy(data.begin(), data.end(), bytes);
            return static_cast<int64_t>(data.size());
        });
    buffer->LittleEndian = true;
    return buffer;
}

std::shared_ptr<XBBlock> XBDocument::blockByIndex(int64_t index) const {
    return mList.blockByIndex(index);
}

std::shared_ptr<XBBlock> XBDocument::findBlockByTypeAndID(int64_t type, int64_t id) const {
    return mList.blockAt(mList.index().first(type, id));
}

bool XBDocument::containsBlock(int64_t type, int64_t id) const {
    return mList.index().first(type, id) != XBBlockIndex::kNone;
}

int64_t XBDocument::blockCountOfType(int64_t type) const {
    return mList.index().countOfType(type);
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByType(int64_t type) const {
    return mList.blocksAt(mList.index().allOfType(type));
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByTypeAndID(int64_t type,
                                                                          int64_t id) const {
    return mList.blocksAt(mList.index().all(type, id));
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::selectBlocksByType(
    int64_t type, int64_t headSize,
    const std::function<bool(int64_t id, std::string_view head)>& wanted) {
    std::vector<std::shared_ptr<XBBlock>> chosen;
    std::string copy;
    // wanted may look blocks up, which makes them, though never moves the index.
    const std::vector<int64_t> places = mList.index().allOfType(type);
    for (const int64_t place : places) {
        const std::string_view head = headAt(place, headSize, copy);
        if (wanted(mList.recordAt(place)->ID, head)) {
            chosen.push_back(mList.blockAt(place));
        }
    }
    return chosen;
}

int64_t XBDocument::copyPlace(int64_t place, const XBExtent& extent) const {
    return mList.liesAsOpened(place, extent) ? place : XBRecordReader::kNoPlace;
}

std::string_view XBDocument::headAt(int64_t place, int64_t headSize, std::string& copy) {
    const XBBlockList::Record record = *mList.recordAt(place);
    if (record.Block != nullptr && record.Block->mData) {
        return std::string_view(
            reinterpret_cast<const char*>(record.Block->mData->Data()),
            static_cast<size_t>(std::clamp<int64_t>(headSize, 0, record.Block->mData->Size())));
    }
    if (mFile && record.Extent.Position >= 0 && record.Extent.Size > 0 && headSize > 0) {
        return mReader.recordData(copyPlace(place, record.Extent), record.Extent, 0,
                                  std::min(record.Extent.Size, headSize), copy);
    }
    return {};
}

void XBDocument::surveyRecords(const std::function<int64_t(int64_t type)>& headSize,
                               const std::function<void(const ListedRecord&)>& visit) {
    std::string copy;
    for (int64_t place = 0; place < mList.places(); ++place) {
        if (const auto record = mList.recordAt(place)) {
            visit(ListedRecord{place, record->Extent.Position, record->Extent.Size, record->Type,
                               record->ID, headAt(place, headSize(record->Type), copy)});
        }
    }
}

std::shared_ptr<XBBlock> XBDocument::blockAtPlace(int64_t place) const {
    return mList.blockAt(place);
}

void XBDocument::surveyFreeRecords(int64_t headSize,
                                   const std::function<void(const FreeRecord&)>& visit) {
    std::string copy;
    for (const auto& block : mFreeSpace.blocks()) {
        if (!HasUsableRecord(*block) || block->type() != kFreeType) {
            continue;
        }
        const std::string_view head =
            headSize > 0 && block->sizeInFile() > 0
                ? recordData(*block, 0, std::min(block->sizeInFile(), headSize), copy)
                : std::string_view();
        visit(FreeRecord{block->positionInFile(), block->sizeInFile(), head});
    }
}

std::string XBDocument::fileBytes(int64_t start, int64_t count) {
    std::string copy;
    return std::string(mReader.fileBytes(start, count, copy));
}

std::shared_ptr<XBBlock> XBDocument::freeBlockForSize(int64_t size) {
    std::shared_ptr<XBBlock> chosen = mFreeSpace.takeForSize(size);
    if (!chosen) {
        chosen =
            XBBlock::MakeFor(*this, {XBBlock::NotInFile, XBBlock::NotInFile}, kFreeType, kFreeID);
    }
    mList.append(chosen);
    if (size > 0) {
        chosen->setData(XBNewMemoryBlock(size));
    }
    return chosen;
}

void XBDocument::deleteBlock(const std::shared_ptr<XBBlock>& block) {
    deleteBlocks({block});
}

void XBDocument::deleteBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    std::vector<std::shared_ptr<XBBlock>> freed;
    freed.reserve(blocks.size());
    for (const auto& block : blocks) {
        if (!block) {
            continue;
        }
        if (!HasUsableRecord(*block)) {
            if (block->type() == kFreeType || block->id() == kFreeID) {
                mFreeSpace.remove(block);
            }
            block->Close();
            mList.remove(block);
            continue;
        }
        block->setType(kFreeType);
        block->setID(kFreeID);
        block->purgeDataMemory();
        mList.remove(block);
        freed.push_back(block);
    }
    mFreeSpace.addFreed(freed);
}

int64_t XBDocument::writeDataForBlock(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        throw platform::NilObjectException("No block to write.");
    }
    // A block closed, or another document's, has no record here that its new one could supersede.
    if (block->owner().get() != this) {
        return -1;
    }
    return saveAlone(block, [&] { return mSave.write(block); }) ? 0 : -1;
}

bool XBDocument::saveBlock(const std::shared_ptr<XBBlock>& block) {
    return saveAlone(block, [&] { return handToSave(block); });
}

bool XBDocument::saveAlone(const std::shared_ptr<XBBlock>& block,
                           const std::function<bool()>& write) {
    // The owner frees a record that names another before that one: a free that did not reach
    // the disk when asked for keeps the later ones waiting.
    for (const auto& earlier : mFreeSpace.freesWaitingBefore(*block)) {
        if (!saveBlock(earlier)) {
            return false;
        }
    }
    return mFile && mSave.run(false, {}, write);
}

bool XBDocument::handToSave(const std::shared_ptr<XBBlock>& block) {
    block->prepareToSave();
    if (!mSave.write(block)) {
        return false;
    }
    block->setChanged(false, false);
    return true;
}

bool XBDocument::saveDirtyBlocks() {
    return saveDirtyBlocks({});
}

bool XBDocument::saveDirtyBlocks(const std::vector<std::shared_ptr<XBBlock>>& first) {
    moveRecordsBehindShortDamage();
    // Only the blocks told of a change are looked at: freed records first (a deletion that did
    // not reach the disk yet), then the block list's in list order.
    std::vector<std::shared_ptr<XBBlock>> changed;
    changed.swap(mChangedBlocks);
    std::vector<std::shared_ptr<XBBlock>> freed;
    std::vector<std::shared_ptr<XBBlock>> listed;
    for (const auto& block : changed) {
        block->mChangeNoted = false;
        if (!block->isChanged() || block->owner().get() != this) {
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
            if (block->isChanged() && block->owner().get() == this) {
                noteChanged(block);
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

void XBDocument::moveRecordsBehindShortDamage() {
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

bool XBDocument::isChanged() const {
    return std::any_of(mChangedBlocks.begin(), mChangedBlocks.end(), [this](const auto& block) {
        return block->mPlace >= 0 && block->isChanged() && block->owner().get() == this;
    });
}

bool XBDocument::isChanged(int64_t type) const {
    return std::any_of(mChangedBlocks.begin(), mChangedBlocks.end(), [&](const auto& block) {
        return block->mPlace >= 0 && block->type() == type && block->isChanged() &&
               block->owner().get() == this;
    });
}

std::shared_ptr<XBBlock> XBDocument::convertBlock(const std::shared_ptr<XBBlock>& source,
                                                  const std::shared_ptr<XBBlock>& target) {
    if (!source || !target) {
        return nullptr;
    }
    mFreeSpace.moveRecord(target, {source->positionInFile(), source->sizeInFile()});
    target->setFreeOnDisk(source->freeOnDisk());
    target->setType(source->type());
    target->setID(source->id());
    if (source->isChanged()) {
        target->setData(source->mData);
    } else {
        target->purgeDataMemory();
    }
    return target;
}

void XBDocument::notifyFreeBlockChange(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        return;
    }
    if (block->type() != kFreeType) {
        mFreeSpace.remove(block);
    } else {
        mFreeSpace.add(block);
    }
}

void XBDocument::Close() {
    clearLists();
    mFile.reset();
    // Nobody is left to act on a failure: what the last save freed may still be whole on the
    // disk, which costs nothing but room.
    if (!closeStreams()) {
        platform::ErrorLog::Report(
            "The journal's file could not be closed wholly: what its last save freed may not be "
            "freed on the disk.");
    }
    mFreeSpace.forgetExtentsToFree();
    mLayout.forget();
}

void XBDocument::clearLists() {
    mList.closeBlocks();
    mList.clear();
    mReader.forgetCopies();
    mFreeSpace.closeAll();
    for (const auto& block : mChangedBlocks) {
        block->mChangeNoted = false;
    }
    mChangedBlocks.clear();
}

void XBDocument::noteChanged(const std::shared_ptr<XBBlock>& block) {
    if (!block->mChangeNoted) {
        block->mChangeNoted = true;
        mChangedBlocks.push_back(block);
    }
}

void XBDocument::noteRetyped(XBBlock& block, int64_t oldType, int64_t oldID) {
    mList.reindex(block, oldType, oldID);
}

bool XBDocument::closeStreams() {
    closeReadStream();
    return mSave.close();
}

std::unique_ptr<platform::BinaryStream> XBDocument::openForWriting(bool& created) {
    created = false;
    std::unique_ptr<platform::BinaryStream> stream = mFile->OpenAsBinaryFile(true);
    if (!stream && !mFile->Exists()) {
        if (documentTypeString.empty()) {
            documentTypeString = "XBDocument";
        }
        stream = mFile->CreateBinaryFile(documentTypeString);
        created = stream != nullptr;
    }
    return stream;
}

void XBDocument::closeReadStream() {
    mReader.closeStream();
}

void XBDocument::recordLeft(const XBBlock& block) {
    mReader.recordLeft(block.mPlace);
}

}  // namespace blockfile
