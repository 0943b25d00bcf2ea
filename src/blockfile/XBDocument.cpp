#include "blockfile/XBDocument.h"

#include <algorithm>
#include <limits>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "platform/files/ErrorLog.h"
#include "platform/files/FileError.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace blockfile {

namespace {

constexpr int64_t kHeader = 12;
constexpr int64_t kLengthField = 4;
constexpr int64_t kFreeType = 0;
constexpr int64_t kFreeID = -1;
constexpr int64_t kFileHeader = 12;
// The disk writes in pages: a write cut short keeps whole pages. A length that lies within one
// page is therefore written whole or not at all, which is what changing a length needs.
constexpr int64_t kPage = 4096;

// Record headers go out in the stream's default order, most significant byte first.
std::string Int32Bytes(int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(bits >> shift));
    }
    return bytes;
}

std::string RecordHeader(int64_t length, int64_t type, int64_t id) {
    return Int32Bytes(length) + Int32Bytes(type) + Int32Bytes(id);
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

// A record with a negative data size has no room for a type and an id: it cannot be rewritten
// or freed in place.
bool HasUsableRecord(const XBBlock& block) {
    return block.positionInFile() >= 0 && block.sizeInFile() >= 0;
}

bool IsFree(const XBBlock& block) {
    return block.type() == kFreeType && block.id() == kFreeID;
}

bool WithinOnePage(int64_t position, int64_t bytes) {
    return position / kPage == (position + bytes - 1) / kPage;
}

int64_t EndOf(const XBBlock& block) {
    return block.positionInFile() + kHeader + block.sizeInFile();
}

// A block of the free list that was freed but whose record on the disk is still live.
bool WaitsForItsFree(const XBBlock& block) {
    return block.isChanged() && IsFree(block) && HasUsableRecord(block);
}

// Up to count bytes of the file from start, fewer at its end: lent by the stream where it can,
// else read into copy.
std::string_view FileBytes(platform::BinaryStream& stream, int64_t start, int64_t count,
                           std::string& copy) {
    const int64_t held = std::clamp<int64_t>(stream.Length() - start, 0, count);
    if (held == 0) {
        return {};
    }
    if (const std::string_view lent = stream.View(start, held); !lent.empty()) {
        return lent;
    }
    copy.resize(static_cast<size_t>(held));
    const int64_t read = stream.SetPosition(start) ? stream.ReadInto(copy.data(), held) : 0;
    copy.resize(static_cast<size_t>(read));
    return copy;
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
    mChainEnd.reset();
    mFirstRecord = 0;
    mFileHeaderLength = 0;
    mPlacesToFree.clear();
    mDamage.clear();
}

void XBDocument::loadBlockList() {
    clearLists();
    mPlacesToFree.clear();
    mDamage.clear();
    mChainEnd.reset();
    mFirstRecord = 0;
    mFileHeaderLength = 0;
    if (!mFile) {
        throw platform::NilObjectException("The document has no file.");
    }
    // A fresh stream: the file may have changed since the last one was opened. It is kept for
    // the reads of block data that follow.
    mReadStream = mFile->OpenAsBinaryFile(false);
    mReadGeneration = platform::FileSystem::Generation();
    if (!mReadStream) {
        return;
    }
    platform::BinaryStream& stream = *mReadStream;
    const FileHeader header = ReadFileHeader(stream);
    if (!HasSignature(header) && !TrustData) {
        platform::MessageBox::Show("Bad document type!");
        return;
    }
    if (HasSignature(header) && !platform::Text::Same(header.Version, "0100")) {
        platform::MessageBox::Show("Document version not compatible.");
        return;
    }
    mFileHeaderLength = HasSignature(header) ? kFileHeader : 0;
    mFirstRecord = HasSignature(header) ? header.FirstRecord : 0;
    // Records in use get their blocks when asked for: opening makes only the free ones, and reads
    // the data of small records while the walk is beside them.
    XBRecordWalker walker(stream, mFirstRecord);
    std::vector<Listed> inUse;
    // Room for records of half a kilobyte on average, more than most files have: growing the
    // list would copy every record read so far.
    inUse.reserve(static_cast<size_t>(stream.Length() / kTypicalRecord));
    std::string copy;
    while (const auto record = walker.next()) {
        const int64_t size = record->Length - 8;
        if (record->Type == kFreeType && record->ID == kFreeID) {
            newFreeBlock(Place{record->Position, size}, true);
            continue;
        }
        Listed& listed =
            inUse.emplace_back(Listed{record->Position, size, record->Type, record->ID, {}});
        if (size >= 0 && size <= kSmallData) {
            const std::string_view data = FileBytes(stream, record->Position + kHeader, size, copy);
            listed.HoldsData = static_cast<int64_t>(data.size()) == size;
            std::copy(data.begin(), data.end(), listed.Data.begin());
        }
    }
    mListed = std::move(inUse);
    mListedCount = static_cast<int64_t>(mListed.size());
    // Indexed at once, with room for all of them made first.
    mIndex.reserve(mListed.size());
    for (size_t order = 0; order < mListed.size(); ++order) {
        mIndex.add(mListed[order].Type, mListed[order].ID, static_cast<int64_t>(order));
    }
    mDamage = walker.damage();
    mChainEnd = walker.endPosition();
}

void XBDocument::loadDataForBlock(const std::shared_ptr<XBBlock>& block) {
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

platform::MemoryBlockRef XBDocument::readRecordData(const XBBlock& block) {
    if (const std::optional<std::string_view> read = dataReadOnOpening(block)) {
        auto buffer =
            platform::MemoryBlock::Filled(static_cast<int64_t>(read->size()), [&](uint8_t* bytes) {
                std::copy(read->begin(), read->end(), bytes);
                return static_cast<int64_t>(read->size());
            });
        buffer->LittleEndian = true;
        return buffer;
    }
    platform::BinaryStream& stream = requireReadingStream();
    const int64_t start = block.positionInFile() + kHeader;
    const int64_t held = std::clamp<int64_t>(stream.Length() - start, 0, block.sizeInFile());
    const bool positioned = held > 0 && stream.SetPosition(start);
    // Read straight into the block's buffer.
    auto buffer = platform::MemoryBlock::Filled(held, [&](uint8_t* bytes) {
        return positioned ? stream.ReadInto(reinterpret_cast<char*>(bytes), held) : 0;
    });
    buffer->LittleEndian = true;
    return buffer;
}

bool XBDocument::readRecordBytes(const XBBlock& block, int64_t offset, void* bytes, int64_t count) {
    if (!mFile || !HasUsableRecord(block) || count > block.sizeInFile() - offset) {
        return false;
    }
    if (const std::optional<std::string_view> read = dataReadOnOpening(block)) {
        const std::string_view field = read->substr(static_cast<size_t>(offset));
        std::copy_n(field.begin(), count, static_cast<char*>(bytes));
        return true;
    }
    std::string copy;
    const std::string_view held =
        FileBytes(requireReadingStream(), block.positionInFile() + kHeader + offset, count, copy);
    if (static_cast<int64_t>(held.size()) != count) {
        return false;
    }
    std::copy(held.begin(), held.end(), static_cast<char*>(bytes));
    return true;
}

std::optional<std::string_view> XBDocument::dataReadOnOpening(const XBBlock& block) const {
    if (block.mListOrder < 0) {
        return std::nullopt;
    }
    const Listed& listed = mListed[static_cast<size_t>(block.mListOrder)];
    if (!listed.HoldsData || listed.Position != block.positionInFile() ||
        listed.Size != block.sizeInFile()) {
        return std::nullopt;
    }
    return std::string_view(listed.Data.data(), static_cast<size_t>(listed.Size));
}

std::string_view XBDocument::viewRecordData(const XBBlock& block, std::string& copy) {
    if (!mFile || !HasUsableRecord(block)) {
        return {};
    }
    if (const std::optional<std::string_view> read = dataReadOnOpening(block)) {
        return *read;
    }
    return FileBytes(requireReadingStream(), block.positionInFile() + kHeader, block.sizeInFile(),
                     copy);
}

platform::BinaryStream* XBDocument::readingStream() {
    const uint64_t generation = platform::FileSystem::Generation();
    if (mFileIOStream && mWriteGeneration == generation) {
        // A read during a save may ask for a record it appended.
        if (!mSession.Appended.empty() && !flushAppends()) {
            return nullptr;
        }
        return mFileIOStream.get();
    }
    if (!mReadStream || mReadGeneration != generation) {
        mReadStream = mFile->OpenAsBinaryFile(false);
        mReadGeneration = generation;
    }
    return mReadStream.get();
}

platform::BinaryStream& XBDocument::requireReadingStream() {
    platform::BinaryStream* reading = readingStream();
    if (reading == nullptr) {
        throw platform::NilObjectException("The document's file cannot be opened for reading.");
    }
    return *reading;
}

std::shared_ptr<XBBlock> XBDocument::blockByIndex(int64_t index) const {
    if (index < 0 || index >= blockCount()) {
        throw platform::OutOfBoundsException("No block at index " + std::to_string(index) + ".");
    }
    if (mListedCount == static_cast<int64_t>(mListed.size())) {
        return listedBlock(index);
    }
    // Once a block has left the list, the places it left empty lie among the others.
    for (size_t order = 0;; ++order) {
        if (!mListed[order].Left && index-- == 0) {
            return listedBlock(static_cast<int64_t>(order));
        }
    }
}

std::shared_ptr<XBBlock> XBDocument::findBlockByTypeAndID(int64_t type, int64_t id) const {
    const int64_t order = mIndex.first(type, id);
    return order != XBBlockIndex::kNone ? listedBlock(order) : nullptr;
}

bool XBDocument::containsBlock(int64_t type, int64_t id) const {
    return mIndex.first(type, id) != XBBlockIndex::kNone;
}

int64_t XBDocument::blockCountOfType(int64_t type) const {
    return static_cast<int64_t>(mIndex.allOfType(type).size());
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByType(int64_t type) const {
    return listedBlocks(mIndex.allOfType(type));
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::getBlockListByTypeAndID(int64_t type,
                                                                          int64_t id) const {
    return listedBlocks(mIndex.all(type, id));
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::selectBlocksByType(
    int64_t type, int64_t headSize,
    const std::function<bool(int64_t id, std::string_view head)>& wanted) {
    std::vector<std::shared_ptr<XBBlock>> chosen;
    std::string copy;
    platform::BinaryStream* reading = nullptr;
    // wanted may look blocks up, which makes them, though never moves the index.
    const std::vector<int64_t> orders = mIndex.allOfType(type);
    for (const int64_t order : orders) {
        const Listed& listed = mListed[static_cast<size_t>(order)];
        const XBBlock* block = listed.Block.get();
        const Place place = block != nullptr ? Place{block->positionInFile(), block->sizeInFile()}
                                             : Place{listed.Position, listed.Size};
        std::string_view head;
        if (block != nullptr && block->mData) {
            head = std::string_view(
                reinterpret_cast<const char*>(block->mData->Data()),
                static_cast<size_t>(std::clamp<int64_t>(headSize, 0, block->mData->Size())));
        } else if (listed.HoldsData && place.Position == listed.Position &&
                   place.Size == listed.Size) {
            head =
                std::string_view(listed.Data.data(),
                                 static_cast<size_t>(std::clamp<int64_t>(headSize, 0, place.Size)));
        } else if (mFile && place.Position >= 0 && place.Size > 0 && headSize > 0) {
            reading = reading != nullptr ? reading : &requireReadingStream();
            head =
                FileBytes(*reading, place.Position + kHeader, std::min(place.Size, headSize), copy);
        }
        if (wanted(block != nullptr ? block->id() : listed.ID, head)) {
            chosen.push_back(listedBlock(order));
        }
    }
    return chosen;
}

std::vector<std::vector<std::shared_ptr<XBBlock>>> XBDocument::getBlockGroupsSharingIDs(
    int64_t type) const {
    std::vector<std::vector<std::shared_ptr<XBBlock>>> groups;
    for (const auto& group : mIndex.sharedIDs(type)) {
        groups.push_back(listedBlocks(group));
    }
    return groups;
}

std::shared_ptr<XBBlock> XBDocument::listedBlock(int64_t order) const {
    Listed& listed = mListed[static_cast<size_t>(order)];
    if (!listed.Block) {
        auto block = std::make_shared<XBBlock>();
        // Lookups are const to their callers: making the block changes nothing they can see.
        block->initForDocument(std::const_pointer_cast<XBDocument>(shared_from_this()),
                               listed.Position, listed.Size, listed.Type, listed.ID);
        block->mListOrder = order;
        listed.Block = std::move(block);
    }
    return listed.Block;
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::listedBlocks(
    const std::vector<int64_t>& orders) const {
    std::vector<std::shared_ptr<XBBlock>> blocks;
    blocks.reserve(orders.size());
    for (const int64_t order : orders) {
        blocks.push_back(listedBlock(order));
    }
    return blocks;
}

std::shared_ptr<XBBlock> XBDocument::freeBlockForSize(int64_t size) {
    std::shared_ptr<XBBlock> chosen;
    std::vector<size_t> retyped;
    for (size_t i = 0; i < mFreeBlockList.size(); ++i) {
        const auto& candidate = mFreeBlockList[i];
        if (candidate->type() != kFreeType) {
            retyped.push_back(i);
        } else if (candidate->sizeInFile() == size &&
                   !(WaitsForItsFree(*candidate) &&
                     std::any_of(mFreeBlockList.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 mFreeBlockList.end(),
                                 [](const auto& later) { return WaitsForItsFree(*later); }))) {
            // Handed out, a block whose free waits would be freed as the old copy of its new
            // user, after the frees behind it.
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
    appendToBlockList(chosen);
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
        removeFromBlockList(block);
        return;
    }
    block->setType(kFreeType);
    block->setID(kFreeID);
    block->purgeDataMemory();
    // Listed twice, one record could be handed out to two users.
    if (std::find(mFreeBlockList.begin(), mFreeBlockList.end(), block) == mFreeBlockList.end()) {
        mFreeBlockList.push_back(block);
    }
    removeFromBlockList(block);
}

int64_t XBDocument::writeDataForBlock(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        throw platform::NilObjectException("No block to write.");
    }
    // The owner frees a record that names another before that one: a free that did not reach
    // the disk when asked for keeps the later ones waiting. A save under way orders its own.
    if (mFileIOStreamRefCount == 0 && WaitsForItsFree(*block)) {
        for (const auto& earlier : freesWaitingBefore(*block)) {
            if (!earlier->saveToFile()) {
                return -1;
            }
        }
    }
    return writeOneBlock(block);
}

std::vector<std::shared_ptr<XBBlock>> XBDocument::freesWaitingBefore(const XBBlock& block) const {
    std::vector<std::shared_ptr<XBBlock>> waiting;
    for (const auto& free : mFreeBlockList) {
        if (free.get() == &block) {
            return waiting;
        }
        if (WaitsForItsFree(*free)) {
            waiting.push_back(free);
        }
    }
    return {};
}

bool XBDocument::writeDataForBlocks(const std::vector<std::shared_ptr<XBBlock>>& blocks) {
    if (!mFile || !beginWrite(false)) {
        return false;
    }
    bool written = true;
    try {
        for (const auto& block : blocks) {
            if (block->isChanged() && !block->saveToFile()) {
                written = false;
            }
        }
    } catch (...) {
        fail();
        endWrite();
        throw;
    }
    return endWrite() && written;
}

int64_t XBDocument::writeOneBlock(const std::shared_ptr<XBBlock>& block) {
    if (!mFile || !beginWrite(false)) {
        return -1;
    }
    bool written = false;
    try {
        written = writeBlock(block);
    } catch (...) {
        fail();
        endWrite();
        throw;
    }
    const bool saved = endWrite();
    return written && saved ? 0 : -1;
}

bool XBDocument::saveDirtyBlocks() {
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
        if (block->mListOrder >= 0) {
            listed.push_back(block);
        } else if (std::find(mFreeBlockList.begin(), mFreeBlockList.end(), block) !=
                   mFreeBlockList.end()) {
            freed.push_back(block);
        }
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a->mListOrder < b->mListOrder; });
    // In the order they were freed, which is the free list's.
    if (freed.size() > 1) {
        std::vector<std::shared_ptr<XBBlock>> inOrder;
        std::copy_if(mFreeBlockList.begin(), mFreeBlockList.end(), std::back_inserter(inOrder),
                     [&](const auto& block) {
                         return std::find(freed.begin(), freed.end(), block) != freed.end();
                     });
        freed = std::move(inOrder);
    }
    // Whatever is not saved in the end is told again, so that the next save tries it.
    const auto noteUnsaved = [&] {
        for (const auto& block : changed) {
            if (block->isChanged() && block->owner().get() == this) {
                noteChanged(block);
            }
        }
    };
    if (listed.empty() && freed.empty() && mPlacesToFree.empty() && mDamage.empty()) {
        noteUnsaved();
        return true;
    }
    if (!mFile || !beginWrite(true)) {
        noteUnsaved();
        return false;
    }
    bool saved = true;
    try {
        for (size_t k = 0; k < freed.size(); ++k) {
            // Each free is on the disk before the next goes out, as writeDataForBlock has it.
            if (k > 0 && !mSession.Failed && !mFileIOStream->Sync()) {
                fail();
            }
            saved = freed[k]->saveToFile() && saved;
        }
        for (const auto& block : listed) {
            // An earlier save of this walk may have taken the block's change along.
            if (block->isChanged() && block->mListOrder >= 0 && !block->saveToFile()) {
                saved = false;
            }
        }
    } catch (...) {
        fail();
        endWrite();
        noteUnsaved();
        throw;
    }
    saved = endWrite() && saved;
    noteUnsaved();
    return saved;
}

bool XBDocument::isChanged() const {
    return std::any_of(mChangedBlocks.begin(), mChangedBlocks.end(), [this](const auto& block) {
        return block->mListOrder >= 0 && block->isChanged() && block->owner().get() == this;
    });
}

bool XBDocument::isChanged(int64_t type) const {
    return std::any_of(mChangedBlocks.begin(), mChangedBlocks.end(), [&](const auto& block) {
        return block->mListOrder >= 0 && block->type() == type && block->isChanged() &&
               block->owner().get() == this;
    });
}

std::shared_ptr<XBBlock> XBDocument::convertBlock(const std::shared_ptr<XBBlock>& source,
                                                  const std::shared_ptr<XBBlock>& target) {
    if (!source || !target) {
        return nullptr;
    }
    target->setPositionInFile(source->positionInFile());
    target->setSizeInFile(source->sizeInFile());
    target->mFreeOnDisk = source->mFreeOnDisk;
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
    for (const Listed& listed : mListed) {
        if (listed.Block) {
            listed.Block->Close();
        }
    }
    for (const auto& block : mFreeBlockList) {
        block->Close();
    }
    clearLists();
    mFile.reset();
    // Nobody is left to act on a failure: what the last save freed may still be whole on the
    // disk, which costs nothing but room.
    if (!closeStreams()) {
        platform::ErrorLog::Report(
            "The journal's file could not be closed wholly: what its last save freed may not be "
            "freed on the disk.");
    }
    mSession = Session{};
    mPlacesToFree.clear();
    mDamage.clear();
    mChainEnd.reset();
}

void XBDocument::appendToBlockList(const std::shared_ptr<XBBlock>& block) {
    block->mListOrder = static_cast<int64_t>(mListed.size());
    mListed.push_back(
        Listed{block->positionInFile(), block->sizeInFile(), block->type(), block->id(), block});
    ++mListedCount;
    mIndex.add(block->type(), block->id(), block->mListOrder);
}

void XBDocument::removeFromBlockList(const std::shared_ptr<XBBlock>& block) {
    const int64_t order = block->mListOrder;
    if (order < 0 || order >= static_cast<int64_t>(mListed.size()) ||
        mListed[static_cast<size_t>(order)].Block != block) {
        return;
    }
    mIndex.remove(block->type(), block->id(), order);
    block->mListOrder = -1;
    Listed& listed = mListed[static_cast<size_t>(order)];
    listed.Block.reset();
    listed.Left = true;
    --mListedCount;
}

void XBDocument::clearLists() {
    for (const Listed& listed : mListed) {
        if (listed.Block) {
            listed.Block->mListOrder = -1;
        }
    }
    mListed.clear();
    mListedCount = 0;
    mFreeBlockList.clear();
    mIndex.clear();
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
    mIndex.remove(oldType, oldID, block.mListOrder);
    mIndex.add(block.type(), block.id(), block.mListOrder);
}

bool XBDocument::closeStreams() {
    mReadStream.reset();
    if (!mFileIOStream) {
        return true;
    }
    // A stream made through a file system that has been replaced since must not be used: it is
    // let go, closing the file itself.
    const bool closed =
        mWriteGeneration != platform::FileSystem::Generation() || mFileIOStream->Close();
    mFileIOStream.reset();
    mFileIOStreamRefCount = 0;
    mUnsyncedFrees.clear();
    mUnsyncedCut = false;
    return closed;
}

std::shared_ptr<XBBlock> XBDocument::newFreeBlock(const Place& place, bool onDisk) {
    auto block = std::make_shared<XBBlock>();
    block->initForDocument(shared_from_this(), place.Position, place.Size, kFreeType, kFreeID);
    block->mFreeOnDisk = onDisk;
    mFreeBlockList.push_back(block);
    return block;
}

// The first write starts a save; the writes of every block saved until the last one ends count
// together. The write stream is opened by the first save and kept for the next ones.
bool XBDocument::beginWrite(bool tidy) {
    if (mFileIOStreamRefCount == 0) {
        platform::FileError::Clear();
        mFailureCode = 0;
        // A mapped read stream must not outlive the file being cut shorter.
        mReadStream.reset();
        if (mFileIOStream && mWriteGeneration != platform::FileSystem::Generation()) {
            closeStreams();
        }
        bool created = false;
        if (!mFileIOStream) {
            mFileIOStream = mFile->OpenAsBinaryFile(true);
            if (!mFileIOStream && !mFile->Exists()) {
                if (documentTypeString.empty()) {
                    documentTypeString = "XBDocument";
                }
                mFileIOStream = mFile->CreateBinaryFile(documentTypeString);
                created = mFileIOStream != nullptr;
            }
            mWriteGeneration = platform::FileSystem::Generation();
        }
        if (!mFileIOStream) {
            mFailureCode = platform::FileError::Code();
            platform::MessageBox::Show(platform::FileError::Explain(
                "XBDocument::writeDataForBlock\rio is nil.", mFailureCode));
            return false;
        }
        if (created) {
            mChainEnd = 0;
            mFirstRecord = 0;
            mFileHeaderLength = 0;
        }
        mSession = Session{};
        mSession.Tidy = tidy;
        if (!writePrologue()) {
            fail();
        }
    }
    ++mFileIOStreamRefCount;
    return true;
}

// What earlier saves left in doubt and what opening could not read go first: the file is made
// whole again before any new record goes into it.
bool XBDocument::writePrologue() {
    const auto end = chainEnd();
    if (!end) {
        return false;
    }
    mSession.StartEnd = *end;
    if (mFileIOStream->Length() > *end) {
        if (!setLength(*end)) {
            return false;
        }
        mUnsyncedCut = true;
    }
    for (const XBRecordWalker::Region& region : mDamage) {
        const int64_t span = region.End - region.Start;
        if (region.End > *end) {
            continue;
        }
        // Too short for a free record of its own, it joins the free record in front of it, or
        // becomes a record too short for a type and an id.
        const auto before =
            std::find_if(mFreeBlockList.begin(), mFreeBlockList.end(), [&](const auto& block) {
                return IsFree(*block) && block->mFreeOnDisk && EndOf(*block) == region.Start;
            });
        if (span < kHeader && before != mFreeBlockList.end()) {
            const auto joined = *before;
            mFreeBlockList.erase(before);
            joined->Close();
            keepToFree({joined->positionInFile(), region.End - joined->positionInFile() - kHeader});
            continue;
        }
        if (span < kLengthField) {
            continue;
        }
        const std::string record = span >= kHeader
                                       ? RecordHeader(span - kLengthField, kFreeType, kFreeID)
                                       : Int32Bytes(span - kLengthField);
        if (!writeAt(region.Start, record)) {
            return false;
        }
        mSession.Repaired.push_back(region);
    }
    for (const Place& place : mPlacesToFree) {
        if (place.Position + kHeader + place.Size > *end) {
            continue;
        }
        if (!writeAt(place.Position, RecordHeader(place.Size + 8, kFreeType, kFreeID))) {
            return false;
        }
        mSession.Refreed.push_back(place);
    }
    return true;
}

// Where the next append goes: the end of the file's chain of whole records. None when records
// written there would never be read (the first record lies outside the file or in its header).
std::optional<int64_t> XBDocument::chainEnd() {
    const int64_t length = mFileIOStream->Length();
    if (!mChainEnd || *mChainEnd > length) {
        const FileHeader header = ReadFileHeader(*mFileIOStream);
        mFileHeaderLength = HasSignature(header) ? kFileHeader : 0;
        mFirstRecord = HasSignature(header) ? header.FirstRecord : 0;
        XBRecordWalker walker(*mFileIOStream, mFirstRecord);
        while (walker.next()) {
        }
        mChainEnd = walker.endPosition();
    }
    if (mFirstRecord < mFileHeaderLength || *mChainEnd < mFirstRecord || *mChainEnd > length) {
        return std::nullopt;
    }
    return mChainEnd;
}

bool XBDocument::writeBlock(const std::shared_ptr<XBBlock>& block) {
    if (mSession.Failed) {
        return false;
    }
    // A written block leaves its record, and a later record could come to lie in the same place:
    // what opening read of the record stands no longer.
    if (block->mListOrder >= 0) {
        mListed[static_cast<size_t>(block->mListOrder)].HoldsData = false;
    }
    platform::MemoryBlockRef buffer;
    if (block->dataChanged()) {
        buffer = block->data();
        if (!buffer) {
            platform::MessageBox::Show("Memory block, mb, was nil in writeDataForBlock method.");
        }
    }
    if (buffer && buffer->Size() > std::numeric_limits<int32_t>::max() - 8) {
        return false;
    }
    mSession.Blocks.push_back(Written{block,
                                      block->mChanged,
                                      block->mDataChanged,
                                      {block->positionInFile(), block->sizeInFile()},
                                      block->mFreeOnDisk,
                                      false,
                                      std::nullopt,
                                      nullptr,
                                      nullptr,
                                      nullptr});
    const size_t index = mSession.Blocks.size() - 1;
    const bool hasPlace = HasUsableRecord(*block);
    bool written = false;
    if (hasPlace && IsFree(*block)) {
        mSession.Blocks[index].InPlace = true;
        written = writeFreeRecordOf(block, buffer);
    } else if (hasPlace && block->mFreeOnDisk &&
               (!buffer || buffer->Size() == block->sizeInFile()) &&
               WithinOnePage(block->positionInFile(), kHeader)) {
        // A free record of its own to fill: the data goes in first, its type and id once the
        // data is synced.
        mSession.Blocks[index].InPlace = true;
        const int64_t position = block->positionInFile();
        written = !buffer || buffer->Size() == 0 || writeAt(position + kHeader, buffer->ToString());
        makeLiveLater(*block, position, false);
    } else {
        std::string data;
        if (buffer) {
            data = buffer->ToString();
        } else if (hasPlace) {
            // A new header for a live record: the record moves whole, or not at all when its
            // bytes cannot be read back whole.
            if (!flushAppends() || !mFileIOStream->SetPosition(block->positionInFile() + kHeader)) {
                return fail();
            }
            data = mFileIOStream->Read(block->sizeInFile());
            if (static_cast<int64_t>(data.size()) != block->sizeInFile()) {
                return fail();
            }
        }
        if (hasPlace && block->mFreeOnDisk) {
            mSession.Blocks[index].GivenUp =
                newFreeBlock({block->positionInFile(), block->sizeInFile()}, true);
        } else if (hasPlace) {
            mSession.Blocks[index].OldCopy = Place{block->positionInFile(), block->sizeInFile()};
        }
        written = writeNewRecord(block, data, mSession.Blocks[index]);
    }
    if (!written) {
        return fail();
    }
    block->setChanged(false, buffer ? platform::Variant(false) : platform::Variant());
    return true;
}

// A freed block's record becomes a free record where it is; a buffer given (zeros) goes over
// its data once the free header is synced: zeros that reached the disk without it would be the
// block's data.
bool XBDocument::writeFreeRecordOf(const std::shared_ptr<XBBlock>& block,
                                   const platform::MemoryBlockRef& buffer) {
    const int64_t position = block->positionInFile();
    if (!writeAt(position, RecordHeader(block->sizeInFile() + 8, kFreeType, kFreeID))) {
        return false;
    }
    if (buffer && buffer->Size() > 0) {
        const int64_t held = std::min(buffer->Size(), block->sizeInFile());
        mSession.Zeros.push_back(
            {position + kHeader, buffer->ToString().substr(0, static_cast<size_t>(held))});
    }
    return true;
}

bool XBDocument::writeNewRecord(const std::shared_ptr<XBBlock>& block, const std::string& data,
                                Written& written) {
    const auto size = static_cast<int64_t>(data.size());
    int64_t position = 0;
    bool split = false;
    if (const auto free = findFreeSpace(size)) {
        position = free->positionInFile();
        const int64_t rest = free->sizeInFile() - size;
        EraseFirst(mFreeBlockList, free);
        written.Taken = free;
        if (rest > 0) {
            // The rest is a free record from here on, its header written inside the free record
            // still whole; the header that cuts that one short comes with the type and id.
            const Place remainder{position + kHeader + size, rest - kHeader};
            written.Remainder = newFreeBlock(remainder, false);
            if (!writeAt(remainder.Position,
                         RecordHeader(remainder.Size + 8, kFreeType, kFreeID))) {
                return false;
            }
            written.Remainder->mFreeOnDisk = true;
        }
        if (size > 0 && !writeAt(position + kHeader, data)) {
            return false;
        }
        split = rest > 0;
    } else {
        if (mSession.Appended.empty()) {
            mSession.AppendStart = *mChainEnd;
        }
        position = *mChainEnd;
        if (!WithinOnePage(position, kHeader)) {
            // A header across a page boundary could reach the disk in part: a free record
            // moves the record onto the next page.
            mSession.Fillers.push_back(Place{position, 0});
            mSession.Appended += RecordHeader(8, kFreeType, kFreeID);
            position += kHeader;
        }
        mSession.Appended += RecordHeader(size + 8, kFreeType, kFreeID) + data;
        mChainEnd = position + kHeader + size;
    }
    block->setPositionInFile(position);
    block->setSizeInFile(size);
    block->mFreeOnDisk = false;
    makeLiveLater(*block, position, split);
    return true;
}

// A header within one page reaches the disk whole or not at all.
void XBDocument::makeLiveLater(const XBBlock& block, int64_t position, bool whole) {
    const std::string typeAndID = Int32Bytes(block.type()) + Int32Bytes(block.id());
    if (whole) {
        mSession.LiveHeaders.push_back({position, Int32Bytes(block.sizeInFile() + 8) + typeAndID});
    } else {
        mSession.LiveHeaders.push_back({position + kLengthField, typeAndID});
    }
}

std::shared_ptr<XBBlock> XBDocument::findFreeSpace(int64_t size) const {
    std::shared_ptr<XBBlock> first;
    for (const auto& candidate : mFreeBlockList) {
        const int64_t rest = candidate->sizeInFile() - size;
        // Its header is rewritten, which must reach the disk whole.
        const bool fits =
            (rest == 0 || rest >= kHeader) && WithinOnePage(candidate->positionInFile(), kHeader);
        if (candidate->mFreeOnDisk && !candidate->isChanged() && IsFree(*candidate) &&
            HasUsableRecord(*candidate) && fits && EndOf(*candidate) <= *mChainEnd &&
            (!first || candidate->positionInFile() < first->positionInFile())) {
            first = candidate;
        }
    }
    return first;
}

bool XBDocument::writeAt(int64_t position, const std::string& bytes) {
    // Nothing is ever written into the file header: it decides how the whole file is read.
    if (position < mFileHeaderLength) {
        return false;
    }
    return (mFileIOStream->SetPosition(position) && mFileIOStream->Write(bytes)) || fail();
}

bool XBDocument::setLength(int64_t length) {
    return mFileIOStream->SetLength(length) || fail();
}

bool XBDocument::endWrite() {
    if (--mFileIOStreamRefCount > 0) {
        return true;
    }
    bool saved = !mSession.Failed && makeLive();
    if (saved) {
        // What the last save freed is on the disk now, with this one's records.
        mUnsyncedFrees.clear();
        mUnsyncedCut = false;
        saved = finishSave();
    } else {
        takeBack();
        doubtUnsyncedFrees();
    }
    if (!saved) {
        // Nothing about a stream that failed is trusted: the next save opens the file again.
        static_cast<void>(mFileIOStream->Close() || fail());
        mFileIOStream.reset();
    }
    mSession = Session{};
    return saved;
}

bool XBDocument::flushAppends() {
    if (mSession.Appended.empty()) {
        return true;
    }
    // Appended over a cut that did not reach the disk, the records would follow what it cut.
    if (mUnsyncedCut) {
        if (!(mFileIOStream->Sync() || fail())) {
            return false;
        }
        mUnsyncedFrees.clear();
        mUnsyncedCut = false;
    }
    std::string appended;
    appended.swap(mSession.Appended);
    return writeAt(mSession.AppendStart, appended);
}

bool XBDocument::makeLive() {
    if (!flushAppends()) {
        return false;
    }
    if (!mSession.LiveHeaders.empty()) {
        if (!(mFileIOStream->Sync() || fail())) {
            return false;
        }
        mUnsyncedFrees.clear();
        mUnsyncedCut = false;
        for (const Pending& header : mSession.LiveHeaders) {
            if (!writeAt(header.Position, header.Bytes)) {
                return false;
            }
        }
    }
    return mFileIOStream->Sync() || fail();
}

void XBDocument::doubtUnsyncedFrees() {
    doubt(mUnsyncedFrees);
    if (mUnsyncedCut) {
        mChainEnd.reset();
    }
    mUnsyncedFrees.clear();
    mUnsyncedCut = false;
}

bool XBDocument::finishSave() {
    std::vector<std::shared_ptr<XBBlock>> freed;
    // A new copy before its old one would lose to the old one if the old one's free were lost.
    bool secondSync = false;
    for (const Written& written : mSession.Blocks) {
        secondSync = secondSync || (written.OldCopy &&
                                    written.Block->positionInFile() < written.OldCopy->Position);
        written.Block->mFreeOnDisk = IsFree(*written.Block);
        if (written.Taken) {
            written.Taken->Close();
        }
        if (written.OldCopy) {
            freed.push_back(newFreeBlock(*written.OldCopy, false));
        }
    }
    for (const Place& place : mSession.Refreed) {
        mPlacesToFree.erase(
            std::find_if(mPlacesToFree.begin(), mPlacesToFree.end(),
                         [&](const Place& p) { return p.Position == place.Position; }));
        newFreeBlock(place, true);
    }
    for (const Place& filler : mSession.Fillers) {
        newFreeBlock(filler, true);
    }
    for (const XBRecordWalker::Region& region : mSession.Repaired) {
        if (region.End - region.Start >= kHeader) {
            newFreeBlock({region.Start, region.End - region.Start - kHeader}, true);
        }
    }
    mDamage.clear();

    // The old copies are superseded now: cut off with the free records at the end of the file,
    // or written as zero-filled free records; then free neighbours merge.
    std::vector<Place> doubtful;
    for (const auto& block : freed) {
        doubtful.push_back(Place{block->positionInFile(), block->sizeInFile()});
    }
    bool ok = true;
    bool truncated = false;
    if (mSession.Tidy) {
        const std::vector<Place> cut = cutFreeRecordsAtTheEnd(freed);
        if (!cut.empty()) {
            doubtful.insert(doubtful.end(), cut.begin(), cut.end());
            ok = setLength(*mChainEnd);
            truncated = true;
        }
    }
    for (const auto& block : freed) {
        ok = ok && writeAt(block->positionInFile(),
                           RecordHeader(block->sizeInFile() + 8, kFreeType, kFreeID));
    }
    bool synced = false;
    if (ok && !doubtful.empty() && secondSync) {
        ok = mFileIOStream->Sync() || fail();
        synced = ok;
    }
    // Zeros go only over records whose free headers are synced (else they would be the data of
    // an old copy the disk kept live) or superseded by a later copy.
    for (const auto& block : freed) {
        block->mFreeOnDisk = synced;
        if (ok && block->sizeInFile() > 0) {
            ok = writeAt(block->positionInFile() + kHeader,
                         std::string(static_cast<size_t>(block->sizeInFile()), '\0'));
        }
    }
    for (const Pending& zeros : mSession.Zeros) {
        ok = ok && writeAt(zeros.Position, zeros.Bytes);
    }
    if (ok && mSession.Tidy) {
        std::vector<int64_t> takenIn;
        const std::vector<Place> merged = mergeFreeRecords(takenIn, ok);
        doubtful.insert(doubtful.end(), merged.begin(), merged.end());
        // The headers taken in are zeroed, so that no reader takes them for records; but only
        // once the lengths that take them in are synced: a zeroed header behind a length the
        // disk lost would break the chain, and data written into the merged record by the next
        // save could land on a header the disk still holds.
        if (ok && !takenIn.empty()) {
            ok = mFileIOStream->Sync() || fail();
            for (const int64_t header : takenIn) {
                ok = ok && writeAt(header, std::string(kHeader, '\0'));
            }
        }
    }
    if (ok) {
        // Made durable by the next save's sync, or the close of the document.
        mUnsyncedFrees = doubtful;
        mUnsyncedCut = truncated && !synced;
        for (const auto& block : freed) {
            block->mFreeOnDisk = true;
        }
        return true;
    }
    // What this part of the save did is in doubt: the next save writes it again.
    doubt(doubtful);
    mChainEnd.reset();
    return false;
}

// Records never overlap, so the free record that ends where the chain does is the last record;
// the blocks in use need not be looked at.
std::vector<XBDocument::Place> XBDocument::cutFreeRecordsAtTheEnd(
    std::vector<std::shared_ptr<XBBlock>>& freed) {
    std::vector<Place> cut;
    int64_t end = *mChainEnd;
    for (;;) {
        const auto last =
            std::find_if(mFreeBlockList.begin(), mFreeBlockList.end(), [end](const auto& block) {
                return IsFree(*block) && !block->isChanged() && HasUsableRecord(*block) &&
                       EndOf(*block) == end;
            });
        if (last == mFreeBlockList.end()) {
            break;
        }
        const std::shared_ptr<XBBlock> block = *last;
        end = block->positionInFile();
        cut.push_back(Place{end, block->sizeInFile()});
        mFreeBlockList.erase(last);
        EraseFirst(freed, block);
        block->Close();
    }
    mChainEnd = end;
    return cut;
}

std::vector<XBDocument::Place> XBDocument::mergeFreeRecords(std::vector<int64_t>& takenIn,
                                                            bool& ok) {
    std::vector<std::shared_ptr<XBBlock>> frees;
    std::copy_if(mFreeBlockList.begin(), mFreeBlockList.end(), std::back_inserter(frees),
                 [](const auto& block) {
                     return IsFree(*block) && !block->isChanged() && HasUsableRecord(*block);
                 });
    std::sort(frees.begin(), frees.end(), [](const auto& a, const auto& b) {
        return a->positionInFile() < b->positionInFile();
    });
    std::vector<Place> merged;
    for (size_t first = 0; ok && first < frees.size();) {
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
            merged.push_back(Place{head->positionInFile(), size});
            // The whole header, in one write: a head freed by this save whose free header the
            // disk lost is then freed by this write, or stays the old copy it was.
            ok = writeAt(head->positionInFile(), RecordHeader(size + 8, kFreeType, kFreeID));
            for (size_t k = first + 1; k <= last; ++k) {
                takenIn.push_back(frees[k]->positionInFile());
                EraseFirst(mFreeBlockList, frees[k]);
                frees[k]->Close();
            }
        }
        first = last + 1;
    }
    return merged;
}

// Nothing the failed save wrote counts: every block gets back its place and its flags, the free
// records it took are freed again by the next save, and what it appended is cut off.
void XBDocument::takeBack() {
    for (auto written = mSession.Blocks.rbegin(); written != mSession.Blocks.rend(); ++written) {
        const auto& block = written->Block;
        block->mChanged = block->mChanged || written->Changed;
        block->mDataChanged = block->mDataChanged || written->DataChanged;
        if (block->isChanged() && block->owner().get() == this) {
            noteChanged(block);
        }
        block->setPositionInFile(written->Before.Position);
        block->setSizeInFile(written->Before.Size);
        // A place written into holds who knows what now: it counts as live until freed.
        block->mFreeOnDisk = written->FreeOnDiskBefore && !written->InPlace;
        if (written->Taken) {
            keepToFree(Place{written->Taken->positionInFile(), written->Taken->sizeInFile()});
            written->Taken->Close();
        }
        for (const auto& added : {written->Remainder, written->GivenUp}) {
            if (added) {
                EraseFirst(mFreeBlockList, added);
                added->Close();
            }
        }
    }
    if (mSession.StartEnd) {
        mChainEnd = mSession.StartEnd;
    } else {
        mChainEnd.reset();
    }
}

void XBDocument::doubt(const std::vector<Place>& places) {
    for (const Place& place : places) {
        const auto found = std::find_if(
            mFreeBlockList.begin(), mFreeBlockList.end(),
            [&](const auto& block) { return block->positionInFile() == place.Position; });
        if (found != mFreeBlockList.end()) {
            (*found)->Close();
            mFreeBlockList.erase(found);
        }
        keepToFree(place);
    }
}

// A place within another one is freed with it; two free records must never overlap.
void XBDocument::keepToFree(const Place& place) {
    const auto within = [](const Place& inner, const Place& outer) {
        return inner.Position >= outer.Position &&
               inner.Position + inner.Size <= outer.Position + outer.Size;
    };
    if (std::any_of(mPlacesToFree.begin(), mPlacesToFree.end(),
                    [&](const Place& kept) { return within(place, kept); })) {
        return;
    }
    std::erase_if(mPlacesToFree, [&](const Place& kept) { return within(kept, place); });
    mPlacesToFree.push_back(place);
}

bool XBDocument::fail() {
    mSession.Failed = true;
    if (mFailureCode == 0) {
        mFailureCode = platform::FileError::Code();
    }
    return false;
}

}  // namespace blockfile
