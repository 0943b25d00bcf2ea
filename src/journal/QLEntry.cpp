/*
 * Reads and writes the fields of an entry's 16-byte block and ties the entry to its styled text.
 * Getters read through viewData into a local copy buffer and the static *Of readers, and setters
 * go through writableData and mark the block dirty. The styled text is looked up in the owning
 * document once, on first use after opening. Deleting or freeing the entry handles the entry's
 * block before its text's.
 */
#include "journal/QLEntry.h"

#include <bit>
#include <cmath>

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBDocument.h"
#include "journal/JournalBytes.h"
#include "platform/formats/RTFReader.h"
#include "platform/values/RuntimeException.h"

namespace journal {

namespace {

constexpr int64_t kBookIDOffset = 0;
constexpr int64_t kDateOffset = 4;
constexpr int64_t kStyledTextIDOffset = 12;

bool IsPlausibleDate(double totalSeconds) {
    // The bounds are computed once. The range is 1 January of year 1 inclusive to 1 January 10000
    // exclusive, and NaN or an infinity fails isfinite first.
    static const double first = platform::Date::FromFields(1, 1, 1).TotalSeconds();
    static const double end = platform::Date::FromFields(10000, 1, 1).TotalSeconds();
    return std::isfinite(totalSeconds) && totalSeconds >= first && totalSeconds < end;
}

}  // namespace

int64_t QLEntry::bookID() const {
    std::string copy;
    return bookIDOf(viewData(copy));
}

int64_t QLEntry::bookIDOf(std::string_view data) {
    return JournalBytes::Int32At(data, kBookIDOffset);
}

int64_t QLEntry::styledTextIDOf(std::string_view data) {
    return JournalBytes::Int32At(data, kStyledTextIDOffset);
}

double QLEntry::dateOf(std::string_view data) {
    const double totalSeconds = JournalBytes::DoubleAt(data, kDateOffset);
    // An implausible value reads as 0, the same as a field the data is too short to hold.
    return IsPlausibleDate(totalSeconds) ? totalSeconds : 0;
}

void QLEntry::bookID(int64_t id) {
    writableData()->SetInt32Value(kBookIDOffset, static_cast<int32_t>(id));
    Block->makeBlockDirty();
}

platform::Date QLEntry::dateOfEntry() const {
    std::string copy;
    return platform::Date(dateOf(viewData(copy)));
}

void QLEntry::dateOfEntry(const platform::Date& date) {
    // The window sets the day at every save: the day the block already holds, bit for bit,
    // leaves it as the file has it, so that the save does not write it again.
    const auto data = requireBlock().data();
    // A block shorter than 16 bytes is written even when the date matches, so that it is brought
    // to full size. Comparing bits means -0.0 and 0.0 count as different.
    if (data && data->Size() == kDataSize &&
        std::bit_cast<uint64_t>(data->DoubleValue(kDateOffset)) ==
            std::bit_cast<uint64_t>(date.TotalSeconds())) {
        return;
    }
    // Read through the plausibility filter, so the observer is told 0 for a damaged old date, and
    // likewise for the new one.
    const double before = dateOfEntry().TotalSeconds();
    writableData()->SetDoubleValue(kDateOffset, date.TotalSeconds());
    Block->makeBlockDirty();
    if (const auto observer = mDateObserver.lock()) {
        observer->entryRedated(*this, before, dateOfEntry().TotalSeconds());
    }
}

int64_t QLEntry::styledTextID() const {
    std::string copy;
    return styledTextIDOf(viewData(copy));
}

void QLEntry::styledTextID(int64_t id) {
    writableData()->SetInt32Value(kStyledTextIDOffset, static_cast<int32_t>(id));
    Block->makeBlockDirty();
}

void QLEntry::contents(std::shared_ptr<QLStyledText> styledText) {
    if (!styledText) {
        throw platform::NilObjectException("No styled text to give the entry.");
    }
    // hasContents also runs the first lookup, so a text that is on the file is found before the
    // entry decides whether it may be replaced.
    if (hasContents()) {
        throw platform::NilObjectException("The entry has its styled text already.");
    }
    // Only a styled text that holds nothing can reach here, and its block is freed before the new
    // one takes its place.
    if (mStyledText) {
        mStyledText->Delete();
    }
    mStyledText = std::move(styledText);
    styledTextID(mStyledText->id());
}

std::shared_ptr<QLStyledText> QLEntry::contents_old() {
    return styledText();
}

bool QLEntry::hasContents() {
    const auto& text = styledText();
    return text && text->hasText();
}

const std::string& QLEntry::getText() {
    // A static empty string gives the reference a lifetime when there is no text.
    static const std::string none;
    const auto& text = styledText();
    return text ? text->Text() : none;
}

void QLEntry::renderToEditField(StyledTextArea& area) {
    const auto& text = styledText();
    area.StyledContent(text ? platform::RTFReader::Read(text->getRTFData())
                            : platform::StyledText());
}

void QLEntry::setRTFData(const std::string& rtf) {
    requireStyledText()->setRTFData(rtf);
}

void QLEntry::setTextAndStyle_v101(const std::string& text, const std::string& style) {
    requireStyledText()->setTextAndStyle_v101(text, style);
}

void QLEntry::addBlocksToFree(std::vector<std::shared_ptr<blockfile::XBBlock>>& entries,
                              std::vector<std::shared_ptr<blockfile::XBBlock>>& texts) {
    // Found while the entry still names it.
    const auto& text = styledText();
    if (auto block = blockToFree(kBlockType)) {
        entries.push_back(std::move(block));
    }
    if (auto block = text ? text->blockToFree(QLStyledText::kBlockType) : nullptr) {
        texts.push_back(std::move(block));
    }
}

void QLEntry::Event_Open(bool isNew) {
    mStyledText.reset();
    // New entries have nothing to look up; they get a text only through contents.
    mStyledTextToFind = !isNew;
}

void QLEntry::Event_WillDeleteSelf() {
    // Found while the entry still names it.
    const std::shared_ptr<QLStyledText> text = styledText();
    // The entry leaves the disk before its text: a cut in between leaves a text that nothing
    // names, never an entry without its text.
    freeBlock(kBlockType);
    if (text) {
        text->Delete();
    }
}

const std::shared_ptr<QLStyledText>& QLEntry::styledText() {
    if (mStyledTextToFind) {
        // Cleared first, so the lookup is attempted once even when no block is found. An object is
        // made either way and reads as empty text.
        mStyledTextToFind = false;
        const auto document = Block ? Block->owner() : nullptr;
        auto text = std::make_shared<QLStyledText>();
        text->initWithBlock(
            document ? document->findBlockByTypeAndID(QLStyledText::kBlockType, styledTextID())
                     : nullptr,
            false);
        mStyledText = std::move(text);
    }
    return mStyledText;
}

std::shared_ptr<QLStyledText> QLEntry::requireStyledText() {
    auto text = styledText();
    if (!text) {
        throw platform::NilObjectException("The entry has no styled text.");
    }
    return text;
}

std::string_view QLEntry::viewData(std::string& copy) const {
    return requireBlock().viewData(copy);
}

blockfile::XBBlock& QLEntry::requireBlock() const {
    if (!Block) {
        throw platform::NilObjectException("The entry has no block.");
    }
    return *Block;
}

platform::MemoryBlockRef QLEntry::writableData() {
    auto data = requireBlock().data();
    if (!data) {
        // A block with no buffer gets a fresh 16-byte one. A short buffer is grown, and a longer
        // one is left as it is.
        Block->setData(blockfile::XBNewMemoryBlock(kDataSize));
        data = Block->data();
    } else if (data->Size() < kDataSize) {
        data->Resize(kDataSize);
    }
    return data;
}

}  // namespace journal
