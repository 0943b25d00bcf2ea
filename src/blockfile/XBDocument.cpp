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

// Whether the set holds the block, adding to lookedAt the blocks the look-up passed over.
bool LookedUp(const std::unordered_set<const XBBlock*>& set, const XBBlock* block,
              int64_t& lookedAt) {
    if (set.empty()) {
        return false;
    }
    lookedAt += static_cast<int64_t>(set.bucket_size(set.bucket(block)));
    return set.contains(block);
}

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
    mFreeSpace.forgetPlacesToFree();
}

void XBDocument::loadBlockList() {
    clearLists();
    mFreeSpace.forgetPlacesToFree();
    mLayout.forget();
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
    const int64_t headerLength = HasSignature(header) ? kFileHeader : 0;
    const int64_t firstRecord = HasSignature(header) ? header.FirstRecord : 0;
    // Records in use get their blocks when asked for: opening makes only the free ones, and reads
    // the data of small records while the walk is beside them.
    XBRecordWalker walker(stream, firstRecord, mLayout.typeRules());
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
        // The walk read each of these from 32 bits.
        Listed& listed = inUse.emplace_back(
            Listed{record->Position, nullptr, static_cast<int32_t>(size),
                   static_cast<int32_t>(record->Type), static_cast<int32_t>(record->ID)});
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
    mLayout.opened(headerLength, firstRecord, walker.endPosition(), walker.damage());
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
    if (mSave.holdsStream()) {
        return mSave.streamForReading();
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
        const std::string_view head = headOf(order, headSize, copy, reading);
        const XBBlock* block = mListed[static_cast<size_t>(order)].Block.get();
        if (wanted(block != nullptr ? block->id() : mListed[static_cast<size_t>(order)].ID, head)) {
            chosen.push_back(listedBlock(order));
        }
    }
    return chosen;
}

std::string_view XBDocument::headOf(int64_t order, int64_t headSize, std::string& copy,
                                    platform::BinaryStream*& reading) {
    const Listed& listed = mListed[static_cast<size_t>(order)];
    const XBBlock* block = listed.Block.get();
    const Place place = block != nullptr ? Place{block->positionInFile(), block->sizeInFile()}
                                         : Place{listed.Position, listed.Size};
    if (block != nullptr && block->mData) {
        return std::string_view(
            reinterpret_cast<const char*>(block->mData->Data()),
            static_cast<size_t>(std::clamp<int64_t>(headSize, 0, block->mData->Size())));
    }
    if (listed.HoldsData && place.Position == listed.Position && place.Size == listed.Size) {
        return std::string_view(listed.Data.data(),
                                static_cast<size_t>(std::clamp<int64_t>(headSize, 0, place.Size)));
    }
    if (mFile && place.Position >= 0 && place.Size > 0 && headSize > 0) {
        reading = reading != nullptr ? reading : &requireReadingStream();
        return FileBytes(*reading, place.Position + kHeader, std::min(place.Size, headSize), copy);
    }
    return {};
}

void XBDocument::surveyRecords(const std::function<int64_t(int64_t type)>& headSize,
                               const std::function<void(const ListedRecord&)>& visit) {
    std::string copy;
    platform::BinaryStream* reading = nullptr;
    for (size_t order = 0; order < mListed.size(); ++order) {
        const Listed& listed = mListed[order];
        if (listed.Left) {
            continue;
        }
        const XBBlock* block = listed.Block.get();
        const int64_t type = block != nullptr ? block->type() : listed.Type;
        const auto place = static_cast<int64_t>(order);
        visit(ListedRecord{place, block != nullptr ? block->positionInFile() : listed.Position,
                           block != nullptr ? block->sizeInFile() : listed.Size, type,
                           block != nullptr ? block->id() : listed.ID,
                           headOf(place, headSize(type), copy, reading)});
    }
}

std::shared_ptr<XBBlock> XBDocument::blockAtPlace(int64_t place) const {
    if (place < 0 || place >= static_cast<int64_t>(mListed.size()) ||
        mListed[static_cast<size_t>(place)].Left) {
        return nullptr;
    }
    return listedBlock(place);
}

void XBDocument::surveyFreeRecords(int64_t headSize,
                                   const std::function<void(const FreeRecord&)>& visit) {
    std::string copy;
    platform::BinaryStream* reading = nullptr;
    for (const auto& block : mFreeSpace.blocks()) {
        if (!HasUsableRecord(*block) || block->type() != kFreeType) {
            continue;
        }
        std::string_view head;
        if (mFile && block->sizeInFile() > 0 && headSize > 0) {
            reading = reading != nullptr ? reading : &requireReadingStream();
            head = FileBytes(*reading, block->positionInFile() + kHeader,
                             std::min(block->sizeInFile(), headSize), copy);
        }
        visit(FreeRecord{block->positionInFile(), block->sizeInFile(), head});
    }
}

std::string XBDocument::fileBytes(int64_t start, int64_t count) {
    std::string copy;
    const std::string_view bytes = FileBytes(requireReadingStream(), start, count, copy);
    return std::string(bytes);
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
    std::shared_ptr<XBBlock> chosen = mFreeSpace.takeForSize(size);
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
            mFreeSpace.remove(block);
        }
        block->Close();
        removeFromBlockList(block);
        return;
    }
    block->setType(kFreeType);
    block->setID(kFreeID);
    block->purgeDataMemory();
    mFreeSpace.add(block);
    removeFromBlockList(block);
}

int64_t XBDocument::writeDataForBlock(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        throw platform::NilObjectException("No block to write.");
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
        } else if (mFreeSpace.contains(block)) {
            freed.push_back(block);
        }
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a->mListOrder < b->mListOrder; });
    // The blocks of first are placed first: a rest one of them split off a free record may go
    // to a block that goes live after it, never the other way round, since the rest is on the
    // chain of records only once the header that split it is.
    // Each block is looked up in a set: a save of many blocks costs each of them one look-up.
    const std::unordered_set<const XBBlock*> firstSet = BlockSet(first);
    std::stable_partition(listed.begin(), listed.end(), [&](const auto& block) {
        return LookedUp(firstSet, block.get(), mBlocksLookedAt);
    });
    // In the order they were freed, which is the free list's.
    if (freed.size() > 1) {
        const std::unordered_set<const XBBlock*> freedSet = BlockSet(freed);
        std::vector<std::shared_ptr<XBBlock>> inOrder;
        std::copy_if(
            mFreeSpace.blocks().begin(), mFreeSpace.blocks().end(), std::back_inserter(inOrder),
            [&](const auto& block) { return LookedUp(freedSet, block.get(), mBlocksLookedAt); });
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
    if (listed.empty() && freed.empty() && mFreeSpace.placesToFree().empty() &&
        mLayout.damage().empty()) {
        noteUnsaved();
        return true;
    }
    // Each block is handed to the save, which writes it through its stream.
    const auto writes = [&] {
        mSave.reserveAppends(listed);
        bool saved = true;
        for (size_t k = 0; k < freed.size(); ++k) {
            // Each free is on the disk before the next goes out, as writeDataForBlock has it.
            if (k > 0) {
                static_cast<void>(mSave.sync());
            }
            saved = handToSave(freed[k]) && saved;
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
    for (const Listed& listed : mListed) {
        if (listed.Block) {
            listed.Block->Close();
        }
    }
    mFreeSpace.closeAll();
    clearLists();
    mFile.reset();
    // Nobody is left to act on a failure: what the last save freed may still be whole on the
    // disk, which costs nothing but room.
    if (!closeStreams()) {
        platform::ErrorLog::Report(
            "The journal's file could not be closed wholly: what its last save freed may not be "
            "freed on the disk.");
    }
    mFreeSpace.forgetPlacesToFree();
    mLayout.forget();
}

void XBDocument::appendToBlockList(const std::shared_ptr<XBBlock>& block) {
    block->mListOrder = static_cast<int64_t>(mListed.size());
    // The block tells its own size, type and id: the place's stand for it only until it is made.
    mListed.push_back(Listed{block->positionInFile(), block, 0, 0, 0});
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
    mFreeSpace.clear();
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
    mReadStream.reset();
}

void XBDocument::recordLeft(const XBBlock& block) {
    if (block.mListOrder >= 0) {
        mListed[static_cast<size_t>(block.mListOrder)].HoldsData = false;
    }
}

std::shared_ptr<XBBlock> XBDocument::newFreeBlock(const Place& place, bool onDisk) {
    return mFreeSpace.add(place, onDisk);
}

}  // namespace blockfile
