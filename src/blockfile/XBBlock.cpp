/*
 * Implements a block's lazily loaded data, its header and data change flags and its list of
 * subscribers. Each change ends in noteChanged, which reports the block to its document only while
 * mChangeNoted is unset; a new type or id also goes through noteRetyped, so a listed block can be
 * found under its new key. Reading, saving and deleting the record all go through the owner that
 * requireOwner returns. shared_from_this is used throughout, so blocks must be held by
 * std::shared_ptr.
 */
#include "blockfile/XBBlock.h"

#include <algorithm>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBDataMap.h"
#include "blockfile/XBDocument.h"
#include "blockfile/XBNotificationProtocol.h"
#include "blockfile/XBRecordFormat.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace blockfile {

namespace {

// Neither owner_before the other means both share one control block, so a match is found without
// locking the weak pointer.
bool SameSubscriber(const std::weak_ptr<XBNotificationProtocol>& a,
                    const std::shared_ptr<XBNotificationProtocol>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::shared_ptr<XBBlock> XBBlock::MakeFor(XBDocument& owner, const XBExtent& extent, int64_t type,
                                          int64_t id) {
    auto block = std::make_shared<XBBlock>();
    // The owner must already be held by a std::shared_ptr, or shared_from_this throws.
    block->initForDocument(owner.shared_from_this(), extent.Position, extent.Size, type, id);
    return block;
}

void XBBlock::initForDocument(const std::shared_ptr<XBDocument>& newOwner, int64_t position,
                              int64_t size, int64_t newType, int64_t newID) {
    mOwner = newOwner;
    mPositionInFile = position;
    mSizeInFile = size;
    mType = newType;
    mID = newID;
    mData.reset();
    mChanged = false;
    mFreeOnDisk = false;
    // mChanged is cleared above but mDataChanged is not, so only a block given again to a document
    // with a data change pending is reported here.
    if (mDataChanged) {
        noteChanged();
    }
}

void XBBlock::setType(int64_t newType) {
    const int64_t oldType = mType;
    mType = newType;
    mChanged = true;
    // The old key is passed so the document can find the block where it was listed: setType(5) on
    // type 3, id 7 reports (3, 7).
    noteRetyped(oldType, mID);
    noteChanged();
}

void XBBlock::setID(int64_t newID) {
    const int64_t oldID = mID;
    mID = newID;
    mChanged = true;
    noteRetyped(mType, oldID);
    noteChanged();
}

void XBBlock::setOwner(const std::shared_ptr<XBDocument>& newOwner) {
    mOwner = newOwner;
    // The new document has not noted this block yet, so a pending change is reported to it again.
    mChangeNoted = false;
    if (isChanged()) {
        noteChanged();
    }
}

void XBBlock::setTypeFromString(std::string_view text) {
    // The cut text goes into a zero-filled four-byte buffer, so short text is padded with zeros
    // before the little-endian read.
    const auto buffer = XBNewMemoryBlock(4);
    buffer->SetStringValue(0, platform::Text::CutToBytes(text, 4));
    setType(buffer->Int32Value(0));
}

std::string XBBlock::typeAsString() const {
    const auto buffer = XBNewMemoryBlock(4);
    buffer->SetUInt32Value(0, static_cast<uint32_t>(mType));
    return buffer->ToString();
}

platform::MemoryBlockRef XBBlock::data() {
    // When the load leaves no buffer, null is returned and the next call tries to load again.
    if (!mData) {
        loadFromFile();
    }
    return mData;
}

std::string XBBlock::dataAsString() {
    const auto buffer = data();
    return buffer ? buffer->ToString() : std::string();
}

bool XBBlock::readData(int64_t offset, void* bytes, int64_t count) {
    if (offset < 0 || count < 0) {
        return false;
    }
    if (!mData) {
        // The check is written as a subtraction, so offset + count cannot overflow: offset 4 and
        // count 8 on a 10-byte record fail, since 8 > 10 - 4.
        if (!HasUsableRecord(*this) || count > mSizeInFile - offset) {
            return false;
        }
        std::string copy;
        const std::string_view held = requireOwner()->recordData(*this, offset, count, copy);
        // The owner may hand back fewer bytes than were asked for; a short read fails and copies
        // nothing.
        if (static_cast<int64_t>(held.size()) != count) {
            return false;
        }
        std::copy(held.begin(), held.end(), static_cast<char*>(bytes));
        return true;
    }
    if (count > mData->Size() - offset) {
        return false;
    }
    std::copy_n(mData->Data() + offset, count, static_cast<uint8_t*>(bytes));
    return true;
}

std::string_view XBBlock::viewData(std::string& copy) {
    if (!mData) {
        // The view points either into what the owner lends or into copy, so copy must outlive it.
        return requireOwner()->recordData(*this, 0, mSizeInFile, copy);
    }
    return {reinterpret_cast<const char*>(mData->Data()), static_cast<size_t>(mData->Size())};
}

void XBBlock::setData(platform::MemoryBlockRef newData) {
    mData = std::move(newData);
    mDataChanged = true;
    noteChanged();
}

void XBBlock::setDataFromString(std::string_view bytes) {
    // Unlike setData, which shares the buffer it is given, this copies the bytes into a new
    // buffer.
    setData(platform::MemoryBlock::Filled(static_cast<int64_t>(bytes.size()), [&](uint8_t* data) {
        std::copy(bytes.begin(), bytes.end(), data);
        return static_cast<int64_t>(bytes.size());
    }));
}

void XBBlock::makeBlockDirty() {
    mChanged = true;
    mDataChanged = true;
    noteChanged();
}

void XBBlock::setChanged(const platform::Variant& header, const platform::Variant& changedData) {
    // A Variant that holds anything but a bool leaves that flag as it is.
    if (header.Holds<bool>()) {
        mChanged = header.BooleanValue();
    }
    if (changedData.Holds<bool>()) {
        mDataChanged = changedData.BooleanValue();
    }
    if (isChanged()) {
        noteChanged();
    }
}

void XBBlock::loadFromFile() {
    requireOwner()->readDataOf(*this);
    // Only a load that produced a buffer marks the data clean; a failed load keeps a pending data
    // change.
    if (mData) {
        mDataChanged = false;
    }
}

void XBBlock::purgeDataMemory() {
    mData.reset();
    mDataChanged = false;
}

void XBBlock::purgeDataMemory(bool save) {
    // Only a header change triggers the save; mDataChanged still set afterwards means the write
    // failed, so the buffer is kept.
    if (save && mChanged) {
        saveToFile();
        if (mDataChanged) {
            return;
        }
    }
    purgeDataMemory();
}

bool XBBlock::saveToFile() {
    const auto document = requireOwner();
    // An unchanged block is refused with a message box and false, without reaching the document.
    if (!isChanged()) {
        platform::MessageBox::Show("Attempting to save an unchanged block!");
        return false;
    }
    return document->saveBlock(shared_from_this());
}

void XBBlock::prepareToSave() {
    const auto document = requireOwner();
    if (!mData) {
        if (IsFree(*this)) {
            // A free record's bytes carry no meaning: only the header is written, unless the data
            // was marked changed; then the bytes the record holds in the file become zeros (never
            // more than the file holds, whatever length the record claims).
            if (mDataChanged) {
                document->loadDataAsChanged(shared_from_this());
                // The loaded bytes only give the length: a zero-filled buffer of that size
                // replaces them, or an empty one when nothing was loaded.
                mData = XBNewMemoryBlock(mData ? mData->Size() : 0);
            }
        } else if (mType != 0) {
            // Loading marks the data changed, so the whole record is rewritten.
            document->loadDataAsChanged(shared_from_this());
            // A block with no record gets eight zero bytes, so its save has data to write.
            if (!mData) {
                mData = XBNewMemoryBlock(8);
            }
        }
    }
}

void XBBlock::Delete() {
    requireOwner()->deleteBlock(shared_from_this());
}

void XBBlock::prepareRelocate() {
    // With both fields at NotInFile, HasUsableRecord is false and the block cannot be rewritten
    // where it lay.
    mPositionInFile = NotInFile;
    mSizeInFile = NotInFile;
}

void XBBlock::Close() {
    mData.reset();
    mOwner.reset();
    mSubscribers.clear();
}

platform::Variant XBBlock::getValue(int64_t key) const {
    if (!DataMap) {
        throw platform::NilObjectException("The block has no data map.");
    }
    return DataMap->getValue(mData, key);
}

void XBBlock::setValue(int64_t key, const platform::Variant& value) {
    if (!DataMap) {
        throw platform::NilObjectException("The block has no data map.");
    }
    DataMap->setValue(mData, key, value);
}

void XBBlock::subscribeForChanges(const std::shared_ptr<XBNotificationProtocol>& subscriber) {
    const bool known = std::any_of(mSubscribers.begin(), mSubscribers.end(),
                                   [&](const auto& s) { return SameSubscriber(s, subscriber); });
    if (!known) {
        mSubscribers.push_back(subscriber);
    }
}

void XBBlock::unsubscribeForChanges(const std::shared_ptr<XBNotificationProtocol>& subscriber) {
    const auto found = std::find_if(mSubscribers.begin(), mSubscribers.end(),
                                    [&](const auto& s) { return SameSubscriber(s, subscriber); });
    if (found != mSubscribers.end()) {
        mSubscribers.erase(found);
    }
}

void XBBlock::sendNotificationOfChange(const std::shared_ptr<XBNotificationProtocol>& sender) {
    // self keeps the block alive even if a subscriber drops the last other reference to it during
    // the loop.
    const auto self = shared_from_this();
    // A subscriber may unsubscribe while it is told.
    const auto subscribers = mSubscribers;
    for (const auto& weak : subscribers) {
        const auto subscriber = weak.lock();
        // Expired subscribers and the sender are skipped; expired entries stay in mSubscribers.
        if (subscriber && subscriber != sender) {
            subscriber->XBBlockNotificationOfChange(self);
        }
    }
}

void XBBlock::noteChanged() {
    // Once the document has noted the block, further changes need no call until the flag is
    // cleared.
    if (mChangeNoted) {
        return;
    }
    if (const auto document = mOwner.lock()) {
        document->noteChanged(shared_from_this());
    }
}

void XBBlock::noteRetyped(int64_t oldType, int64_t oldID) {
    // A block outside the list (place -1), or one whose key is unchanged, needs no reindexing.
    if (mPlace < 0 || (oldType == mType && oldID == mID)) {
        return;
    }
    if (const auto document = mOwner.lock()) {
        document->noteRetyped(*this, oldType, oldID);
    }
}

std::shared_ptr<XBDocument> XBBlock::requireOwner() const {
    auto document = mOwner.lock();
    if (!document) {
        throw platform::NilObjectException("The block has no owner.");
    }
    return document;
}

bool HasUsableRecord(const XBBlock& block) {
    return block.positionInFile() >= 0 && block.sizeInFile() >= 0;
}

bool IsFree(const XBBlock& block) {
    return block.type() == xbformat::kFreeType && block.id() == xbformat::kFreeID;
}

int64_t EndOf(const XBBlock& block) {
    // The record header of kHeader bytes comes before the data: position 100 and size 20 end at
    // 100 + kHeader + 20.
    return block.positionInFile() + xbformat::kHeader + block.sizeInFile();
}

}  // namespace blockfile
