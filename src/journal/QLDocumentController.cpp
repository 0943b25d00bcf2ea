/*
 * Carries out the controller's document work over an XBDocument: creating a new journal, filing
 * books by id in mBook, issuing ids from counters in the document-information block, and saving.
 * Opening is handed to JournalOpening. newFile takes the lock, then startJournal builds the
 * information block and the book "Personal" and writes them. Every counter, the last used book and
 * the password live in that one information block, reached through information(), and each change
 * marks it dirty so the next save writes it. Blocks of books and styled texts created since the
 * last successful save are remembered weakly, so that saveToFile can write them ahead of entries.
 */
#include "journal/QLDocumentController.h"

#include <utility>

#include "journal/JournalOpening.h"
#include "platform/files/FileError.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace journal {

namespace {

constexpr int64_t kLastUsedBookOffset = DocumentInformation::kLastUsedBookOffset;
constexpr int64_t kBookCounterOffset = DocumentInformation::kBookCounterOffset;
constexpr int64_t kKeywordListCounterOffset = DocumentInformation::kKeywordListCounterOffset;
constexpr int64_t kStyledTextCounterOffset = DocumentInformation::kStyledTextCounterOffset;
constexpr int64_t kPasswordOffset = DocumentInformation::kPasswordOffset;

// Turns a missing file into a NilObjectException, so each public entry point fails the same way
// before anything is touched.
const platform::FolderItem& Require(const std::optional<platform::FolderItem>& f) {
    if (!f) {
        throw platform::NilObjectException("No file was given.");
    }
    return *f;
}

}  // namespace

QLDocumentController::QLDocumentController() = default;

bool QLDocumentController::Held(const std::unique_ptr<platform::FileLock>& lock) {
    if (!lock) {
        // The message pairs the fixed reason with the explanation of the system's last error code.
        platform::MessageBox::Show(platform::FileError::Explain(
            "Quillory cannot open the document: it is open in another copy of Quillory, or its "
            "folder cannot be written to.",
            platform::FileError::Code()));
    }
    return lock != nullptr;
}

// Books are dropped before the document is closed. mLock, declared first, is destroyed after every
// other member, so the file stays held until the close is done.
QLDocumentController::~QLDocumentController() {
    mBook.clear();
    if (mDocument) {
        mDocument->Close();
    }
}

bool QLDocumentController::openFile(const std::optional<platform::FolderItem>& f,
                                    const PasswordCheck& unlock) {
    // A controller holds one document for its life: a second open is refused while a file is set.
    if (mFile) {
        platform::MessageBox::Show("Cannot open file because a file is already open.");
        return false;
    }
    return JournalOpening(*this, Require(f), unlock).run();
}

bool QLDocumentController::newFile(const std::optional<platform::FolderItem>& f) {
    const platform::FolderItem& file = Require(f);
    if (file.Exists()) {
        platform::MessageBox::Show("We can't create a new document where one exists!");
        return false;
    }
    // The lock is taken before mFile is set, so a refused lock leaves the controller without a
    // file.
    mLock = platform::FileLock::AcquireNew(file);
    if (!Held(mLock)) {
        return false;
    }
    mFile = file;
    return startJournal(file);
}

bool QLDocumentController::startJournal(const platform::FolderItem& file) {
    mDocument = blockfile::XBDocument::Create();
    mDocument->TrustData = true;
    mDocument->documentTypeString = "Quillory Document";
    mDocument->setFile(file);

    mDocumentInformation = mDocument->freeBlockForSize(kInfoSize);
    mDocumentInformation->setType(kInfoType);
    mDocumentInformation->setID(kCurrentVersion);
    setLastUsedBook(-1);

    mBook.clear();
    const auto book = createNewBook();
    book->label("Personal");
    setLastUsedBook(book);

    mDocument->saveDirtyBlocks();
    // True only when the save left nothing changed, that is, when both blocks reached the disk.
    return !mDocument->isChanged();
}

std::shared_ptr<QLBook> QLDocumentController::createNewBook() {
    auto book = std::make_shared<QLBook>();
    const auto block = document().freeBlockForSize(QLBook::kDataSize);
    block->setType(QLBook::kBlockType);
    block->setID(getNextBookID());
    // True marks the block as new, and the book is filed under the id just issued.
    book->initWithBlock(block, true);
    mBook[book->id()] = book;
    // Remembered so that a save which writes entries can put this book on the disk first.
    mNewBooks.push_back(block);
    return book;
}

std::shared_ptr<QLStyledText> QLDocumentController::createNewStyledText() {
    auto text = std::make_shared<QLStyledText>();
    const auto block = document().freeBlockForSize(blockfile::XBBlock::NotInFile);
    block->setType(QLStyledText::kBlockType);
    block->setID(getNextStyledTextID());
    text->initWithBlock(block, true);
    mNewStyledTexts.push_back(block);
    return text;
}

bool QLDocumentController::deleteBook(const std::shared_ptr<QLBook>& book) {
    // A null book, an unknown id, or another object filed under the same id all count as not
    // filed.
    const auto found = book ? mBook.find(book->id()) : mBook.end();
    if (found == mBook.end() || found->second != book) {
        throw platform::KeyNotFoundException("The book is not in the document.");
    }
    // The local copy keeps the book alive after erase drops the table's reference, until Delete
    // has run.
    const std::shared_ptr<QLBook> deleted = found->second;
    mBook.erase(found);
    deleted->Delete();
    return saveToFile();
}

std::shared_ptr<QLBook> QLDocumentController::getBookByID(int64_t id) const {
    const auto found = mBook.find(id);
    if (found == mBook.end()) {
        throw platform::KeyNotFoundException("No book has id " + std::to_string(id) + ".");
    }
    return found->second;
}

int64_t QLDocumentController::getBookCount() const {
    return static_cast<int64_t>(mBook.size());
}

std::vector<std::shared_ptr<QLBook>> QLDocumentController::getBookList() const {
    std::vector<std::shared_ptr<QLBook>> books;
    books.reserve(mBook.size());
    // The map is ordered by key, so the list comes out in ascending id.
    for (const auto& [id, book] : mBook) {
        books.push_back(book);
    }
    return books;
}

int64_t QLDocumentController::getEntriesCount() const {
    return document().blockCountOfType(QLEntry::kBlockType);
}

int64_t QLDocumentController::getLastBookUsed() const {
    return information()->Int32Value(kLastUsedBookOffset);
}

void QLDocumentController::setLastUsedBook(int64_t id) {
    // Selecting the book already recorded, as every start does, is no change to write.
    const auto data = information();
    // Compared as int32, the width the field is stored in.
    if (data->Int32Value(kLastUsedBookOffset) == static_cast<int32_t>(id)) {
        return;
    }
    data->SetInt32Value(kLastUsedBookOffset, static_cast<int32_t>(id));
    mDocumentInformation->makeBlockDirty();
}

void QLDocumentController::setLastUsedBook(const std::shared_ptr<QLBook>& book) {
    if (!book) {
        throw platform::NilObjectException("No book to record.");
    }
    setLastUsedBook(book->id());
}

int64_t QLDocumentController::getNextBookID() {
    return issueID(kBookCounterOffset, [this](int64_t id) {
        return mBook.count(id) > 0 || mNamedBookIDs.count(id) > 0 ||
               document().containsBlock(QLBook::kBlockType, id);
    });
}

int64_t QLDocumentController::getNextKeywordListID() {
    // Nothing counts as taken here, so keyword-list ids are never passed over.
    return issueID(kKeywordListCounterOffset, [](int64_t) { return false; });
}

int64_t QLDocumentController::getNextStyledTextID() {
    return issueID(kStyledTextCounterOffset, [this](int64_t id) {
        return mNamedStyledTextIDs.count(id) > 0 ||
               document().containsBlock(QLStyledText::kBlockType, id);
    });
}

std::string QLDocumentController::password() const {
    // The field is NUL-padded. Building the string from c_str() stops at the first NUL, so an
    // unset field reads as "".
    return information()->StringValue(kPasswordOffset, kPasswordBytes).c_str();
}

void QLDocumentController::password(std::string_view pw) {
    std::string field = platform::Text::CutToBytes(pw, kPasswordBytes);
    // Pads to the full field so that no byte of a longer earlier password is left behind.
    field.resize(kPasswordBytes, '\0');
    information()->SetStringValue(kPasswordOffset, field);
    mDocumentInformation->makeBlockDirty();
}

bool QLDocumentController::passwordProtect() const {
    return !password().empty();
}

bool QLDocumentController::saveFile() {
    return false;
}

bool QLDocumentController::saveToFile() {
    if (!mDocument) {
        return false;
    }
    // An entry comes to name a new text, and may come to stand in a new book: made live and
    // synced before the entry, they are there at every cut that leaves it. Texts already on the
    // disk need not go first, nor do new ones while no entry is to be written.
    std::vector<std::shared_ptr<blockfile::XBBlock>> first;
    // When no entry is to be written, nothing needs to go first, and first stays empty.
    if (mDocument->isChanged(QLEntry::kBlockType)) {
        for (const auto& weak : mNewBooks) {
            const auto block = weak.lock();
            // Skips blocks already gone, blocks now owned by another document or retyped, and
            // blocks with nothing left to write.
            if (block && block->owner() == mDocument && block->type() == QLBook::kBlockType &&
                block->isChanged()) {
                first.push_back(block);
            }
        }
        for (const auto& weak : mNewStyledTexts) {
            const auto block = weak.lock();
            if (block && block->owner() == mDocument && block->type() == QLStyledText::kBlockType &&
                block->isChanged()) {
                first.push_back(block);
            }
        }
    }
    const bool saved = mDocument->saveDirtyBlocks(first);
    if (saved) {
        // Cleared only on success, so that a failed save puts the same new blocks first next time.
        mNewStyledTexts.clear();
        mNewBooks.clear();
    }
    return saved;
}

int QLDocumentController::failureCode() const {
    return mDocument ? mDocument->failureCode() : 0;
}

int64_t QLDocumentController::issueID(int64_t offset, const std::function<bool(int64_t)>& taken) {
    const auto data = information();
    // Counting through uint32 wraps past the int32 maximum instead of overflowing signed
    // arithmetic. For example, a counter of 5 with 6 taken issues 7, and 7 is stored as the new
    // counter.
    auto next = static_cast<int32_t>(static_cast<uint32_t>(data->Int32Value(offset)) + 1);
    while (taken(next)) {
        next = static_cast<int32_t>(static_cast<uint32_t>(next) + 1);
    }
    data->SetInt32Value(offset, next);
    mDocumentInformation->makeBlockDirty();
    return next;
}

blockfile::XBDocument& QLDocumentController::document() const {
    if (!mDocument) {
        throw platform::NilObjectException("The document is not open.");
    }
    return *mDocument;
}

platform::MemoryBlockRef QLDocumentController::information() const {
    // A bound block with no data counts as not open too.
    if (!mDocumentInformation || !mDocumentInformation->data()) {
        throw platform::NilObjectException("The document is not open.");
    }
    return mDocumentInformation->data();
}

}  // namespace journal
