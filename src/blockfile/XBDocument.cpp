#include "blockfile/XBDocument.h"

#include <algorithm>
#include <limits>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordWalker.h"
#include "platform/files/ErrorLog.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace blockfile {

namespace {

constexpr int64_t kHeader = 12;
constexpr int64_t kFreeType = 0;
constexpr int64_t kFreeID = -1;

// Record headers go out in the stream's default order, most significant byte first.
void AppendInt32(std::string& bytes, int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(bits >> shift));
    }
}

std::string RecordHeader(int64_t length, int64_t type, int64_t id) {
    std::string bytes;
    bytes.reserve(kHeader);
    AppendInt32(bytes, length);
    AppendInt32(bytes, type);
    AppendInt32(bytes, id);
    return bytes;
}

struct FileHeader {
    int64_t FirstRecord;
    std::string Signature;
    std::string Version;
};

// From a stream just opened, at its first byte.
FileHeader ReadFileHeader(platform::BinaryStream& stream) {
    FileHeader header{stream.ReadInt32(), {}, {}};
    header.Signature = stream.Read(4);
    header.Version = stream.Read(4);
    return header;
}

bool HasSignature(const FileHeader& header) {
    return platform::Text::Same(header.Signature, "XBD!");
}

constexpr int64_t kFileHeader = 12;

// A record with a negative data size has no room for a type and an id: it cannot be rewritten
// or freed in place.
bool HasUsableRecord(const XBBlock& block) {
    return block.positionInFile() >= 0 && block.sizeInFile() >= 0;
}

template <typename List>
void EraseFirst(List& list, const std::shared_ptr<XBBlock>& block) {
    const auto found = std::find(list.begin(), list.end(), block);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

std::shared_ptr<XBDocument> XBDocument::Create() {
    return std::shared_ptr<XBDocument>(new XBDocument());
}

void XBDocument::initWithFile(const platform::FolderItem& newFile) {
    setFile(newFile);
}

void XBDocument::setFile(const platform::FolderItem& newFile) {
    mFile = newFile;
    mTail.reset();
    mFileHeaderLength = 0;
    mPlacesToFree.clear();
}

void XBDocument::loadBlockList() {
    mBlockList.clear();
    mFreeBlockList.clear();
    mPlacesToFree.clear();
    mTail.reset();
    if (!mFile) {
        throw platform::NilObjectException("The document has no file.");
    }
    const auto stream = mFile->OpenAsBinaryFile(false);
    if (!stream) {
        return;
    }
    const FileHeader header = ReadFileHeader(*stream);
    if (!HasSignature(header) && !TrustData) {
        platform::MessageBox::Show("Bad document type!");
        return;
    }
    if (HasSignature(header) && !platform::Text::Same(header.Version, "0100")) {
        platform::MessageBox::Show("Document version not compatible.");
        return;
    }
    mFileHeaderLength = HasSignature(header) ? kFileHeader : 0;
    const auto self = shared_from_this();
    XBRecordWalker walker(*stream, HasSignature(header) ? header.FirstRecord : 0);
    while (const auto record = walker.next()) {
        auto block = std::make_shared<XBBlock>();
        block->initForDocument(self, record->Position, record->Length - 8, record->Type,
                               record->ID);
        if (record->Type == kFreeType && record->ID == kFreeID) {
            mFreeBlockList.push_back(std::move(block));
        } else {
            mBlockList.push_back(std::move(block));
        }
    }
    mTail = Tail{walker.endPosition(), walker.lastRecordPosition()};
}

void XBDocument::loadDataForBlock(const std::shared_ptr<XBBlock>& block) {
    if (!mFile || !block || !HasUsableRecord(*block)) {
        return;
    }
    const auto stream = mFile->OpenAsBinaryFile(false);
    if (!stream) {
        throw platform::NilObjectException("The document's file cannot be opened for reading.");
    }
    readRecordData(*stream, *block);
}

void XBDocument::loadDataForBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    const auto unloaded = [](const std::shared_ptr<XBBlock>& block) {
        return block && !block->mData && HasUsableRecord(*block);
    };
    if (!mFile || std::none_of(blocks.begin(), blocks.end(), unloaded)) {
        return;
    }
    const auto stream = mFile->OpenAsBinaryFile(false);
    if (!stream) {
        throw platform::NilObjectException("The document's file cannot be opened for reading.");
    }
    for (const auto& block : blocks) {
        if (unloaded(block)) {
            readRecordData(*stream, *block);
            block->mDataChanged = false;
        }
    }
}

void XBDocument::readRecordData(platform::BinaryStream& stream, XBBlock& block) {
    const int64_t start = block.positionInFile() + kHeader;
    const int64_t held = std::clamp<int64_t>(stream.Length() - start, 0, block.sizeInFile());
    std::string bytes;
    if (held > 0 && stream.SetPosition(start)) {
        bytes = stream.Read(held);
    }
    auto buffer = XBNewMemoryBlock(static_cast<int64_t>(bytes.size()));
    buffer->SetStringValue(0, bytes);
    block.setData(std::move(buffer));
}

std::shared_ptr<XBBlock> XBDocument::blockByIndex(int64_t index) const {
    if (index < 0 || index >= blockCount()) {
        throw platform::OutOfBoundsException("No block at index " + std::to_string(index) + ".");
    }
    return mBlockList[static_cast<size_t>(index)];
}

std::shared_ptr<XBBlock> XBDocument::findBlockByTypeAndID(int64_t type, int64_t id) const {
    for (const auto& block : mBlockList) {
        if (block->type() == type && block->id() == id) {
            return block;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByType(int64_t type) const {
    std::vector<std::shared_ptr<XBBlock>> found;
    std::copy_if(mBlockList.begin(), mBlockList.end(), std::back_inserter(found),
                 [type](const auto& block) { return block->type() == type; });
    return found;
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByTypeAndID(int64_t type,
                                                                          int64_t id) const {
    std::vector<std::shared_ptr<XBBlock>> found;
    std::copy_if(
        mBlockList.begin(), mBlockList.end(), std::back_inserter(found),
        [type, id](const auto& block) { return block->type() == type && block->id() == id; });
    return found;
}

std::shared_ptr<XBBlock> XBDocument::freeBlockForSize(int64_t size) {
    std::shared_ptr<XBBlock> chosen;
    std::vector<size_t> retyped;
    for (size_t i = 0; i < mFreeBlockList.size(); ++i) {
        const auto& candidate = mFreeBlockList[i];
        if (candidate->type() != kFreeType) {
            retyped.push_back(i);
        } else if (candidate->sizeInFile() == size) {
            chosen = candidate;
            mFreeBlockList.erase(mFreeBlockList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Every index noted lies before the chosen one, so erasing it moved none of them.
    for (auto i = retyped.rbegin(); i != retyped.rend(); ++i) {
        mFreeBlockList.erase(mFreeBlockList.begin() + static_cast<std::ptrdiff_t>(*i));
    }
    if (!chosen) {
        chosen = std::make_shared<XBBlock>();
        chosen->initForDocument(shared_from_this(), XBBlock::NotInFile, XBBlock::NotInFile,
                                kFreeType, kFreeID);
    }
    mBlockList.push_back(chosen);
    if (size > 0) {
        chosen->setData(XBNewMemoryBlock(size));
    }
    return chosen;
}

void XBDocument::deleteBlock(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        return;
    }
    if (!HasUsableRecord(*block)) {
        if (block->type() == kFreeType || block->id() == kFreeID) {
            EraseFirst(mFreeBlockList, block);
        }
        block->Close();
        EraseFirst(mBlockList, block);
        return;
    }
    block->setType(kFreeType);
    block->setID(kFreeID);
    block->purgeDataMemory();
    // Listed twice, one record could be handed out to two users.
    if (std::find(mFreeBlockList.begin(), mFreeBlockList.end(), block) == mFreeBlockList.end()) {
        mFreeBlockList.push_back(block);
    }
    EraseFirst(mBlockList, block);
}

int64_t XBDocument::writeDataForBlock(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        throw platform::NilObjectException("No block to write.");
    }
    if (!mFile || !beginWrite()) {
        return -1;
    }
    bool written = false;
    try {
        written = writeRecordOf(block);
    } catch (...) {
        endWrite();
        throw;
    }
    const bool closed = endWrite();
    return written && closed ? 0 : -1;
}

bool XBDocument::saveDirtyBlocks() {
    if (!isChanged() && mPlacesToFree.empty()) {
        return true;
    }
    if (!mFile || !beginWrite()) {
        return false;
    }
    bool saved = true;
    try {
        saved = freePendingPlaces();
        // Saving never adds to the list, so the walk is not disturbed.
        for (size_t i = 0; i < mBlockList.size(); ++i) {
            const auto block = mBlockList[i];
            if (block->isChanged() && !block->saveToFile()) {
                saved = false;
            }
        }
    } catch (...) {
        endWrite();
        throw;
    }
    const bool closed = endWrite();
    return saved && closed;
}

bool XBDocument::isChanged() const {
    return std::any_of(mBlockList.begin(), mBlockList.end(),
                       [](const auto& block) { return block->isChanged(); });
}

std::shared_ptr<XBBlock> XBDocument::convertBlock(const std::shared_ptr<XBBlock>& source,
                                                  const std::shared_ptr<XBBlock>& target) {
    if (!source || !target) {
        return nullptr;
    }
    target->setPositionInFile(source->positionInFile());
    target->setSizeInFile(source->sizeInFile());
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
        EraseFirst(mFreeBlockList, block);
    } else if (std::find(mFreeBlockList.begin(), mFreeBlockList.end(), block) ==
               mFreeBlockList.end()) {
        mFreeBlockList.push_back(block);
    }
}

void XBDocument::Close() {
    for (const auto& block : mBlockList) {
        block->Close();
    }
    mBlockList.clear();
    for (const auto& block : mFreeBlockList) {
        block->Close();
    }
    mFreeBlockList.clear();
    mFile.reset();
    if (mFileIOStream) {
        // Only a write cut short leaves its stream open, and nobody is left to act on it.
        if (!mFileIOStream->Close()) {
            platform::ErrorLog::Report(
                "The journal's file could not be closed wholly: its last write may be lost.");
        }
        mFileIOStream.reset();
    }
    mPlacesToFree.clear();
    mPlacesFreedInWrite.clear();
    mBlocksWrittenInWrite.clear();
    mTail.reset();
}

bool XBDocument::beginWrite() {
    if (!mFileIOStream) {
        mFileIOStream = mFile->OpenAsBinaryFile(true);
        if (!mFileIOStream && !mFile->Exists()) {
            if (documentTypeString.empty()) {
                documentTypeString = "XBDocument";
            }
            mFileIOStream = mFile->CreateBinaryFile(documentTypeString);
        }
        mFileIOStreamRefCount = 0;
    }
    if (!mFileIOStream) {
        platform::MessageBox::Show("XBDocument::writeDataForBlock\rio is nil.");
        return false;
    }
    ++mFileIOStreamRefCount;
    return true;
}

// Closing syncs; only then does what the stream wrote count. When the close fails, every block
// written through it gets back the changed flags it had and every place it freed is freed again
// next time.
bool XBDocument::endWrite() {
    if (--mFileIOStreamRefCount > 0) {
        return true;
    }
    const bool closed = mFileIOStream->Close();
    mFileIOStream.reset();
    if (!closed) {
        for (const Written& written : mBlocksWrittenInWrite) {
            written.Block->mChanged = written.Block->mChanged || written.Changed;
            written.Block->mDataChanged = written.Block->mDataChanged || written.DataChanged;
        }
        mPlacesToFree.insert(mPlacesToFree.begin(), mPlacesFreedInWrite.begin(),
                             mPlacesFreedInWrite.end());
        mTail.reset();
    }
    mBlocksWrittenInWrite.clear();
    mPlacesFreedInWrite.clear();
    return closed;
}

bool XBDocument::writeRecordOf(const std::shared_ptr<XBBlock>& block) {
    if (!freePendingPlaces()) {
        return false;
    }
    const Written before{block, block->mChanged, block->mDataChanged};
    platform::MemoryBlockRef buffer;
    if (block->dataChanged()) {
        buffer = block->data();
        if (!buffer) {
            platform::MessageBox::Show("Memory block, mb, was nil in writeDataForBlock method.");
        }
    }
    const int64_t dataSize = buffer ? buffer->Size() : 0;
    if (dataSize > std::numeric_limits<int32_t>::max() - 8) {
        return false;
    }
    const bool inPlace = HasUsableRecord(*block) && (!buffer || dataSize == block->sizeInFile());

    const int64_t length = (buffer ? dataSize : (inPlace ? block->sizeInFile() : 0)) + 8;
    std::string bytes = RecordHeader(length, block->type(), block->id());
    if (buffer) {
        bytes.append(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(dataSize));
    }

    if (inPlace) {
        if (!writeAt(block->positionInFile(), bytes)) {
            return false;
        }
    } else {
        const auto end = prepareAppend();
        if (!end || !writeAt(*end, bytes)) {
            return false;
        }
        mTail = Tail{*end + static_cast<int64_t>(bytes.size()), *end};
        if (HasUsableRecord(*block)) {
            // The new record must be on disk before the old one is given up. When it may not
            // be, the block stays where it was and the new record is freed later.
            if (!mFileIOStream->Sync()) {
                mPlacesToFree.push_back(Place{*end, dataSize});
                return false;
            }
            const Place old{block->positionInFile(), block->sizeInFile()};
            block->setPositionInFile(*end);
            block->setSizeInFile(dataSize);
            if (!writeFreeRecord(old)) {
                mPlacesToFree.push_back(old);
                return false;
            }
            mPlacesFreedInWrite.push_back(old);
        } else {
            block->setPositionInFile(*end);
            block->setSizeInFile(dataSize);
        }
    }
    block->setChanged(false, buffer ? platform::Variant(false) : platform::Variant());
    mBlocksWrittenInWrite.push_back(before);
    return true;
}

bool XBDocument::writeAt(int64_t position, const std::string& bytes) {
    // A record that overlaps the file header (one starts below offset 12) is never written:
    // changing the header would change how the whole file is read.
    if (position < mFileHeaderLength) {
        return false;
    }
    if (mFileIOStream->SetPosition(position) && mFileIOStream->Write(bytes)) {
        return true;
    }
    // What a failed write left behind is unknown: the next append walks the file again.
    mTail.reset();
    return false;
}

bool XBDocument::writeFreeRecord(const Place& place) {
    std::string bytes = RecordHeader(place.Size + 8, kFreeType, kFreeID);
    bytes.resize(static_cast<size_t>(kHeader + place.Size), '\0');
    return writeAt(place.Position, bytes);
}

bool XBDocument::freePendingPlaces() {
    while (!mPlacesToFree.empty()) {
        const Place place = mPlacesToFree.front();
        if (!writeFreeRecord(place)) {
            return false;
        }
        mPlacesToFree.erase(mPlacesToFree.begin());
        mPlacesFreedInWrite.push_back(place);
    }
    return true;
}

// Where the next record goes: the end of the file, once the walk over the file's records is
// known to end exactly there, so the new record is found when the file is read again.
std::optional<int64_t> XBDocument::prepareAppend() {
    if (!mTail) {
        mTail = walkFile(*mFileIOStream);
    }
    const int64_t length = mFileIOStream->Length();
    const Tail tail = *mTail;
    int64_t lastRecord = tail.LastRecord;
    if (tail.End == length) {
        return length;
    }
    if (tail.End < 0 || (tail.End > length && tail.LastRecord < 0)) {
        // The records start outside the file: nothing appended would ever be read.
        return std::nullopt;
    }
    if (tail.End > length) {
        // The last record claims bytes past the end: it is cut to end where the file ends.
        const int64_t trimmed = length - tail.LastRecord - 4;
        std::string bytes;
        AppendInt32(bytes, trimmed);
        if (!writeAt(tail.LastRecord, bytes)) {
            return std::nullopt;
        }
        for (const auto* list : {&mBlockList, &mFreeBlockList}) {
            for (const auto& block : *list) {
                if (block->positionInFile() == tail.LastRecord) {
                    block->setSizeInFile(trimmed - 8);
                }
            }
        }
    } else {
        // The walk stops before the end (a cut-off header, a length that does not move on):
        // the rest of the file becomes one free record.
        const std::string bytes =
            RecordHeader(std::max<int64_t>(length - tail.End - 4, 8), kFreeType, kFreeID);
        if (!writeAt(tail.End, bytes)) {
            return std::nullopt;
        }
        lastRecord = tail.End;
    }
    if (!mFileIOStream->Sync()) {
        mTail.reset();
        return std::nullopt;
    }
    const int64_t end = mFileIOStream->Length();
    mTail = Tail{end, lastRecord};
    return end;
}

XBDocument::Tail XBDocument::walkFile(platform::BinaryStream& stream) {
    const FileHeader header = ReadFileHeader(stream);
    mFileHeaderLength = HasSignature(header) ? kFileHeader : 0;
    XBRecordWalker walker(stream, HasSignature(header) ? header.FirstRecord : 0);
    while (walker.next()) {
    }
    return Tail{walker.endPosition(), walker.lastRecordPosition()};
}

}  // namespace blockfile
