/*
 * Carries out the document's work by handing it to its parts. mList holds the blocks in use and
 * their index by type and id. mFreeSpace holds the free blocks, mReader reads record data through
 * one stream and keeps copies of small records, mChanges tracks changes and saves, and mLayout
 * records where the records lie. loadBlockList walks the file's records and sorts each into the
 * free space or the list, then builds both indexes once. Reads of record data go through
 * recordData or headAt, which let the reader answer from its copy only while the record still lies
 * where opening found it. setFile and Close close the streams before the file binding changes.
 */
#include "blockfile/XBDocument.h"

#include <algorithm>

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

// The constructor is private, so std::make_shared cannot reach it, while a plain new inside the
// class can.
std::shared_ptr<XBDocument> XBDocument::Create() {
    return std::shared_ptr<XBDocument>(new XBDocument());
}

XBDocument::~XBDocument() = default;

void XBDocument::initWithFile(const platform::FolderItem& newFile) {
    setFile(newFile);
}

void XBDocument::setFile(const platform::FolderItem& newFile) {
    // The streams belong to the old file and must be closed before mFile changes; a failed close
    // is only logged, and the binding goes ahead.
    if (!closeStreams()) {
        platform::ErrorLog::Report(
            "The journal's file could not be closed wholly: what its last save freed may not be "
            "freed on the disk.");
    }
    mFile = newFile;
    // The layout and the extents still to free described the old file.
    mLayout.forget();
    mFreeSpace.forgetExtentsToFree();
}

void XBDocument::loadBlockList() {
    // Clearing first closes the blocks of any earlier load, so the walk below fills empty lists
    // and indexes.
    clearLists();
    mFreeSpace.forgetExtentsToFree();
    mLayout.forget();
    if (!mFile) {
        throw platform::NilObjectException("The document has no file.");
    }
    // A fresh stream, kept for the reads of block data that follow.
    platform::BinaryStream* const opened = mReader.openForOpening();
    // A file that cannot be opened leaves both lists empty, with no message.
    if (opened == nullptr) {
        return;
    }
    platform::BinaryStream& stream = *opened;
    const FileHeader header = ReadFileHeader(stream);
    // With TrustData, a file without the signature is read from offset 0, since headerLength and
    // firstRecord both become 0 below.
    if (!HasSignature(header) && !TrustData) {
        platform::MessageBox::Show("Bad document type!");
        return;
    }
    // The version is checked only when the signature is there.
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
        // The extent's size is the record's length less 8; a length of 108 gives an extent of 100
        // bytes.
        const XBExtent extent{record->Position, record->Length - 8};
        // Only a record with both the free type and the free id is free space; a record of the
        // free type with another id goes to the block list.
        if (record->Type == kFreeType && record->ID == kFreeID) {
            mFreeSpace.opened(extent);
            continue;
        }
        mList.opened(extent, record->Type, record->ID);
        mReader.opened(stream, extent);
    }
    // The indexes are built once after the walk, not as each record is added.
    mList.indexOpened();
    mFreeSpace.indexOpened();
    // The next save needs the header length, the first record, where the walk ended and the damage
    // it passed over.
    mLayout.opened(headerLength, firstRecord, walker.endPosition(), walker.damage());
}

void XBDocument::loadDataAsChanged(const std::shared_ptr<XBBlock>& block) {
    if (!mFile || !block || !HasUsableRecord(*block)) {
        return;
    }
    // setData counts as a change, unlike the plain mData assignment in readDataOf and
    // loadDataForBlocks, so the next save rewrites this record.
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
    // Returns before touching the reader when no block needs data.
    if (!mFile || std::none_of(blocks.begin(), blocks.end(), unloaded)) {
        return;
    }
    for (const auto& block : blocks) {
        if (unloaded(block)) {
            block->mData = readRecordData(*block);
            // Freshly read data matches the file, so it is not marked for saving.
            block->mDataChanged = false;
        }
    }
}

std::string_view XBDocument::recordData(const XBBlock& block, int64_t offset, int64_t count,
                                        std::string& copy) {
    if (!mFile || !HasUsableRecord(block)) {
        return {};
    }
    // The extent comes from the block's current position and size; copyPlace checks whether the
    // reader's copy still describes it.
    const XBExtent extent{block.positionInFile(), block.sizeInFile()};
    return mReader.recordData(copyPlace(block.mPlace, extent), extent, offset, count, copy);
}

platform::MemoryBlockRef XBDocument::readRecordData(const XBBlock& block) {
    std::string copy;
    const std::string_view data = recordData(block, 0, block.sizeInFile(), copy);
    // The filler copies the view and reports how many bytes it wrote; an empty view gives a
    // zero-size buffer.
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
    // A record that a save has moved no longer matches what opening found, so the reader must read
    // it from the file instead of its copy.
    return mList.liesAsOpened(place, extent) ? place : XBRecordReader::kNoPlace;
}

std::string_view XBDocument::headAt(int64_t place, int64_t headSize, std::string& copy) {
    const XBBlockList::Record record = *mList.recordAt(place);
    // A block's buffer in memory wins over the file and may hold unsaved changes. For example, a
    // headSize of 64 on a 20-byte buffer gives 20 bytes, and a negative headSize gives none.
    if (record.Block != nullptr && record.Block->mData) {
        return std::string_view(
            reinterpret_cast<const char*>(record.Block->mData->Data()),
            static_cast<size_t>(std::clamp<int64_t>(headSize, 0, record.Block->mData->Size())));
    }
    // Otherwise the file is read only when there is a file, the record has a position and some
    // data, and bytes are asked for; any other case gives an empty head.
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
        // A place whose record has left the list gives no record and is skipped.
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
        // Skips free blocks that have no record, or whose type has since changed.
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
    // The result is copied into a string because the view may point into copy, which ends with
    // this call.
    return std::string(mReader.fileBytes(start, count, copy));
}

std::shared_ptr<XBBlock> XBDocument::freeBlockForSize(int64_t size) {
    std::shared_ptr<XBBlock> chosen = mFreeSpace.takeForSize(size);
    if (!chosen) {
        // With no free block of that size, a new block is made that has no position or size in the
        // file and carries the free type and id until the caller retypes it.
        chosen =
            XBBlock::MakeFor(*this, {XBBlock::NotInFile, XBBlock::NotInFile}, kFreeType, kFreeID);
    }
    // The block joins the block list either way, including a block taken from the free space.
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
        // A block without a usable record has nothing on the disk to free. It is taken out of the
        // free space if either its type or its id marks it as free, then closed and dropped.
        if (!HasUsableRecord(*block)) {
            if (block->type() == kFreeType || block->id() == kFreeID) {
                mFreeSpace.remove(block);
            }
            block->Close();
            mList.remove(block);
            continue;
        }
        // A block with a record becomes free in memory and loses its data; all such blocks of this
        // call reach the free space together, as one turn.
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
    // The bool result of the lone write becomes 0 for success and -1 for failure.
    return mChanges.writeAlone(block) ? 0 : -1;
}

bool XBDocument::saveBlock(const std::shared_ptr<XBBlock>& block) {
    return mChanges.saveAlone(block);
}

bool XBDocument::saveDirtyBlocks() {
    return saveDirtyBlocks({});
}

bool XBDocument::saveDirtyBlocks(const std::vector<std::shared_ptr<XBBlock>>& first) {
    return mChanges.saveAll(first);
}

bool XBDocument::isChanged() const {
    return mChanges.any();
}

bool XBDocument::isChanged(int64_t type) const {
    return mChanges.any(type);
}

std::shared_ptr<XBBlock> XBDocument::convertBlock(const std::shared_ptr<XBBlock>& source,
                                                  const std::shared_ptr<XBBlock>& target) {
    if (!source || !target) {
        return nullptr;
    }
    // The target takes over the source's position and size in the free space before its type and
    // id are copied.
    mFreeSpace.moveRecord(target, {source->positionInFile(), source->sizeInFile()});
    target->setFreeOnDisk(source->freeOnDisk());
    target->setType(source->type());
    target->setID(source->id());
    // Only changed data is carried over; unchanged data is purged, so later reads go to the
    // record.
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
    // Any type other than the free type takes the block out of the free list.
    if (block->type() != kFreeType) {
        mFreeSpace.remove(block);
    } else {
        mFreeSpace.add(block);
    }
}

void XBDocument::Close() {
    // The lists are cleared before mFile is reset, while the blocks still belong to the open
    // document.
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
    mChanges.clear();
}

void XBDocument::noteChanged(const std::shared_ptr<XBBlock>& block) {
    mChanges.note(block);
}

void XBDocument::noteRetyped(XBBlock& block, int64_t oldType, int64_t oldID) {
    mList.reindex(block, oldType, oldID);
}

bool XBDocument::closeStreams() {
    // The read stream closes first; only the write stream's close can report failure.
    closeReadStream();
    return mSave.close();
}

std::unique_ptr<platform::BinaryStream> XBDocument::openForWriting(bool& created) {
    created = false;
    std::unique_ptr<platform::BinaryStream> stream = mFile->OpenAsBinaryFile(true);
    // A file is created only when opening fails and the file does not exist; an existing file that
    // cannot be opened gives a null stream, with created left false.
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
