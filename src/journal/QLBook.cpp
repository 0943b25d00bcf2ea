/*
 * Keeps a book's label, a stretch of reserved zero bytes and its entry counter in a fixed-size
 * block. The entry list is filled on first need, either by scanning the document for entry records
 * that name this book or from the records handed in through expectEntryRecords and addEntryRecord.
 * mHighestEntryID is worked out once from that list, and getNextEntryID keeps it current so that
 * new ids skip ids already in use.
 */
#include "journal/QLBook.h"

#include <algorithm>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBDocument.h"
#include "journal/JournalBytes.h"
#include "platform/runtime/Clock.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace journal {

namespace {

constexpr int64_t kLabelOffset = 0;
// The bytes from here up to the counter must be zero for ReadsWhole to accept a record.
constexpr int64_t kReservedOffset = 30;
constexpr int64_t kEntryCounterOffset = 35;
}  // namespace

std::shared_ptr<QLEntry> QLBook::createNewEntry() {
    // The entries are loaded first, so loading never runs after the new entry has been added to
    // the list.
    everyEntry();
    const auto document = Block->owner();
    if (!document) {
        throw platform::NilObjectException("The book's block has no document.");
    }
    auto entry = std::make_shared<QLEntry>();
    const auto block = document->freeBlockForSize(QLEntry::kDataSize);
    block->setType(QLEntry::kBlockType);
    block->setID(getNextEntryID());
    entry->initWithBlock(block, true);
    entry->bookID(id());
    mEntry->add(entry);
    return entry;
}

void QLBook::deleteEntry(const std::shared_ptr<QLEntry>& entry) {
    // entry may be a reference into the list itself.
    const std::shared_ptr<QLEntry> deleted = entry;
    if (!mEntry->remove(deleted)) {
        throw platform::OutOfBoundsException("The entry is not in the book.");
    }
    // The entry is removed from the list first; Delete then frees its records.
    deleted->Delete();
}

std::shared_ptr<QLEntry> QLBook::findEntryByDate(const platform::Date& day) {
    // Loading is enough here; the highest id is not needed.
    requireEntries();
    return mEntry->firstOnDay(day);
}

bool QLBook::hasEntryOn(const platform::Date& day) {
    requireEntries();
    return mEntry->holdsDay(day);
}

const std::vector<std::shared_ptr<QLEntry>>& QLBook::getEntryList() {
    return everyEntry();
}

platform::Date QLBook::getFirstEntryDate() {
    // Starting from now keeps the result no later than now, and a book with no entries returns
    // now; getLastEntryDate likewise never returns a date earlier than now.
    double first = platform::Clock::Current().Now().TotalSeconds();
    for (const auto& entry : everyEntry()) {
        first = std::min(first, entry->dateOfEntry().TotalSeconds());
    }
    return platform::Date(first);
}

platform::Date QLBook::getLastEntryDate() {
    double last = platform::Clock::Current().Now().TotalSeconds();
    for (const auto& entry : everyEntry()) {
        last = std::max(last, entry->dateOfEntry().TotalSeconds());
    }
    return platform::Date(last);
}

void QLBook::expectEntryRecords(size_t count) {
    mEntry->recordsIn(Block ? Block->owner() : nullptr, count);
    // Marking the list loaded skips loadEntries' scan; the entries come from addEntryRecord
    // instead.
    mEntriesLoaded = true;
}

void QLBook::addEntryRecord(int64_t place, double date) {
    mEntry->addRecord(place, date);
}

std::string QLBook::label() const {
    if (!Block) {
        throw platform::NilObjectException("The book has no block.");
    }
    const auto data = Block->data();
    // c_str() ends the label at its first NUL, which drops the padding; a block with no data has
    // an empty label.
    return data ? data->StringValue(kLabelOffset, static_cast<int64_t>(kLabelBytes)).c_str()
                : std::string();
}

void QLBook::label(std::string_view text) {
    if (!Block) {
        throw platform::NilObjectException("The book has no block.");
    }
    std::string field = platform::Text::CutToBytes(text, kLabelBytes);
    // Padding to the full width means a short label overwrites every byte of a longer one.
    field.resize(kLabelBytes, '\0');
    Block->data()->SetStringValue(kLabelOffset, field);
    Block->makeBlockDirty();
}

std::string QLBook::labelOf(std::string_view data) {
    return JournalBytes::TextAt(data, kLabelOffset, static_cast<int64_t>(kLabelBytes));
}

bool QLBook::ReadsWhole(std::string_view data) {
    if (static_cast<int64_t>(data.size()) != kDataSize) {
        return false;
    }
    const std::string_view field = data.substr(0, kLabelBytes);
    // With no NUL in the field, find returns npos and the label runs the whole field.
    const size_t end = std::min(field.find('\0'), field.size());
    // Anything after the first NUL must be NUL too: "ab" followed only by NULs passes, while "ab",
    // NUL, "c" fails.
    if (field.find_first_not_of('\0', end) != std::string_view::npos ||
        !platform::Text::IsValidUTF8(field.substr(0, end))) {
        return false;
    }
    const std::string_view reserved =
        data.substr(static_cast<size_t>(kReservedOffset),
                    static_cast<size_t>(kEntryCounterOffset - kReservedOffset));
    return reserved.find_first_not_of('\0') == std::string_view::npos &&
           JournalBytes::IsPlausibleCount(JournalBytes::Int32At(data, kEntryCounterOffset));
}

void QLBook::Event_Open(bool) {
    if (!Block) {
        return;
    }
    const auto data = Block->data();
    if (!data) {
        // A block with no data, or data of the wrong size, is brought to kDataSize and marked
        // dirty so that the new shape is written.
        Block->setData(blockfile::XBNewMemoryBlock(kDataSize));
        Block->makeBlockDirty();
    } else if (data->Size() != kDataSize) {
        data->Resize(kDataSize);
        Block->makeBlockDirty();
    }
}

void QLBook::Event_WillDeleteSelf() {
    const auto book = blockToFree(kBlockType);
    // No block to free means this book was already freed or its block was handed out again.
    if (!book) {
        return;
    }
    std::vector<std::shared_ptr<blockfile::XBBlock>> entries;
    std::vector<std::shared_ptr<blockfile::XBBlock>> texts;
    for (const auto& entry : everyEntry()) {
        entry->addBlocksToFree(entries, texts);
    }
    // The entries' and texts' blocks are gathered first, then freed in this order: entries, the
    // book, texts.
    mEntry->clear();
    const auto document = book->owner();
    document->deleteBlocks(entries);
    document->deleteBlock(book);
    document->deleteBlocks(texts);
}

int64_t QLBook::getNextEntryID() {
    const auto data = Block->data();
    const auto& entries = everyEntry();
    // Ids above every id the book ever held need no look at its entries.
    const auto taken = [this, &entries](int32_t id) {
        // *mHighestEntryID was set by the everyEntry call above.
        return id <= *mHighestEntryID &&
               std::any_of(entries.begin(), entries.end(),
                           [id](const auto& entry) { return entry->id() == id; });
    };
    auto next =
        static_cast<int32_t>(static_cast<uint32_t>(data->Int32Value(kEntryCounterOffset)) + 1);
    while (taken(next)) {
        next = static_cast<int32_t>(static_cast<uint32_t>(next) + 1);
    }
    data->SetInt32Value(kEntryCounterOffset, next);
    Block->makeBlockDirty();
    mHighestEntryID = std::max<int64_t>(*mHighestEntryID, next);
    return next;
}

void QLBook::loadEntries() {
    const auto document = Block ? Block->owner() : nullptr;
    if (document) {
        // Only the book's own entries are made: the others are passed over unmade.
        const int64_t bookID = id();
        // The filter reads each entry record's book id, so only blocks that belong to this book
        // are bound.
        const auto blocks = document->selectBlocksByType(
            QLEntry::kBlockType, QLEntry::kDataSize,
            [bookID](int64_t, std::string_view data) { return QLEntry::bookIDOf(data) == bookID; });
        for (const auto& block : blocks) {
            auto entry = std::make_shared<QLEntry>();
            entry->initWithBlock(block, false);
            mEntry->add(entry);
        }
    }
    mEntriesLoaded = true;
}

void QLBook::requireEntries() {
    if (!mEntriesLoaded) {
        loadEntries();
    }
}

const std::vector<std::shared_ptr<QLEntry>>& QLBook::everyEntry() {
    requireEntries();
    const auto& entries = mEntry->all();
    if (!mHighestEntryID) {
        // An empty book starts at INT64_MIN, so taken() is false for every id; this runs only
        // once, while mHighestEntryID is still unset.
        mHighestEntryID = INT64_MIN;
        for (const auto& entry : entries) {
            mHighestEntryID = std::max(*mHighestEntryID, entry->id());
        }
    }
    return entries;
}

}  // namespace journal
