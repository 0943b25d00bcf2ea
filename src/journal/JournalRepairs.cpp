/*
 * Carries out recovery's changes on a journal being opened. Record edits go straight to the
 * XBDocument's blocks, found by their place in the block list, while new ids, books and texts come
 * from the QLDocumentController. Each method that edits a record sets mChangedRecords before doing
 * anything else, so changedRecords() reports true even if that method then throws. issueBookID,
 * issueTextID, makeBook and useLastBook leave the flag as it is.
 */
#include "journal/JournalRepairs.h"

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "platform/values/Date.h"
#include "platform/values/RuntimeException.h"

namespace journal {

// Every method that takes a place resolves it here, so an empty place throws before any block is
// touched.
std::shared_ptr<blockfile::XBBlock> JournalRepairs::blockAt(int64_t place) const {
    const auto block = mDocument.blockAtPlace(place);
    if (!block) {
        throw platform::NilObjectException("No record at that place.");
    }
    return block;
}

void JournalRepairs::freeRecord(int64_t place) {
    mChangedRecords = true;
    const auto block = blockAt(place);
    // The block is taken out of the document first and marked changed afterwards, so the zeroed
    // record is written as a free one.
    mDocument.deleteBlock(block);
    // Its bytes become zeros, as a save leaves an old copy: a header among them could read as a
    // record once what follows is mended, and the next opening would judge the file anew.
    block->setChanged(platform::Variant(), platform::Variant(true));
}

void JournalRepairs::retypeRecord(int64_t place, int64_t type) {
    mChangedRecords = true;
    blockAt(place)->setType(type);
}

void JournalRepairs::renumberRecord(int64_t place, int64_t id) {
    mChangedRecords = true;
    blockAt(place)->setID(id);
}

void JournalRepairs::remakeRecord(int64_t type, int64_t id, std::string_view data) {
    mChangedRecords = true;
    // The block is taken at the data's own size, so the data set below fits it; its type and id
    // are set before the data.
    const auto block = mDocument.freeBlockForSize(static_cast<int64_t>(data.size()));
    block->setType(type);
    block->setID(id);
    block->setDataFromString(data);
}

int64_t JournalRepairs::issueBookID() {
    return mJournal.getNextBookID();
}

int64_t JournalRepairs::issueTextID() {
    return mJournal.getNextStyledTextID();
}

void JournalRepairs::giveEmptyText(int64_t entry) {
    mChangedRecords = true;
    const auto text = mJournal.createNewStyledText();
    text->setRTFData("");
    // Binding with isNew false treats the block as one read from the file; styledTextID then
    // writes the new text's id into that entry's record.
    QLEntry bound;
    bound.initWithBlock(blockAt(entry), false);
    bound.styledTextID(text->id());
}

int64_t JournalRepairs::makeBook(std::string_view label) {
    // The book and its id come from the controller, and the flag stays unset.
    const auto book = mJournal.createNewBook();
    book->label(label);
    return book->id();
}

void JournalRepairs::moveEntry(int64_t entry, int64_t book) {
    mChangedRecords = true;
    QLEntry bound;
    bound.initWithBlock(blockAt(entry), false);
    bound.bookID(book);
}

void JournalRepairs::addEntry(int64_t book, double date, int64_t text) {
    mChangedRecords = true;
    QLBook bound;
    // The book is found by type and id, not by place; createNewEntry takes the entry's id from
    // that book's own counter.
    bound.initWithBlock(mDocument.findBlockByTypeAndID(QLBook::kBlockType, book), false);
    const auto entry = bound.createNewEntry();
    entry->dateOfEntry(platform::Date(date));
    auto styled = std::make_shared<QLStyledText>();
    // The text already standing at that place becomes the new entry's contents; no new text is
    // made.
    styled->initWithBlock(blockAt(text), false);
    entry->contents(std::move(styled));
}

void JournalRepairs::useLastBook(int64_t book) {
    mJournal.setLastUsedBook(book);
}

}  // namespace journal
