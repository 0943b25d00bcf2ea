#include "journal/QLDocumentController.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "blockfile/ExtensibleBlockManager.h"
#include "journal/DocumentBackup.h"
#include "journal/DocumentRecovery.h"
#include "journal/JournalPicture.h"
#include "journal/JournalRepairs.h"
#include "journal/LegacyText.h"
#include "journal/ModelTextArea.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FileError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace journal {

namespace {

constexpr int64_t kLastUsedBookOffset = DocumentInformation::kLastUsedBookOffset;
constexpr int64_t kBookCounterOffset = DocumentInformation::kBookCounterOffset;
constexpr int64_t kKeywordListCounterOffset = DocumentInformation::kKeywordListCounterOffset;
constexpr int64_t kStyledTextCounterOffset = DocumentInformation::kStyledTextCounterOffset;
constexpr int64_t kPasswordOffset = DocumentInformation::kPasswordOffset;

constexpr int64_t kVersion100 = 100;
constexpr int64_t kVersion101 = 101;

const platform::FolderItem& Require(const std::optional<platform::FolderItem>& f) {
    if (!f) {
        throw platform::NilObjectException("No file was given.");
    }
    return *f;
}

// Read through the file system in use; a file that cannot be read is not taken for empty.
bool IsEmpty(const platform::FolderItem& file) {
    const auto stream = file.OpenAsBinaryFile(false);
    return stream && stream->Length() == 0;
}

// Whether a journal that keeps password may be opened: one without a password may, and so may
// any where nobody asks for it.
bool Unlocked(const QLDocumentController::PasswordCheck& unlock, const std::string& password) {
    return password.empty() || !unlock || unlock(password);
}

// Says why when the document is not held.
bool Held(const std::unique_ptr<platform::FileLock>& lock) {
    if (!lock) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Quillory cannot open the document: it is open in another copy of Quillory, or its "
            "folder cannot be written to.",
            platform::FileError::Code()));
    }
    return lock != nullptr;
}

}  // namespace

QLDocumentController::QLDocumentController() = default;

QLDocumentController::~QLDocumentController() {
    mBook.clear();
    if (mDocument) {
        mDocument->Close();
    }
}

bool QLDocumentController::openFile(const std::optional<platform::FolderItem>& f,
                                    const PasswordCheck& unlock) {
    if (mFile) {
        platform::MessageBox::Show("Cannot open file because a file is already open.");
        return false;
    }
    const platform::FolderItem& file = Require(f);
    mLock = platform::FileLock::Acquire(file);
    if (!Held(mLock)) {
        return false;
    }
    mFile = file;
    if (IsEmpty(file)) {
        // What a start cut off between making the file and its first save leaves; damage may
        // leave it too, and then the person should know. There is nothing in it to keep.
        platform::MessageBox::Show("The journal \"" + file.Name() +
                                   "\" was empty: it was made but never saved, or it was "
                                   "damaged. A new journal was started in it.");
        return startJournal(file);
    }
    mDocument = blockfile::XBDocument::Create();
    mDocument->TrustData = true;
    mDocument->setFixedRecordSizes({{kInfoType, kInfoSize},
                                    {QLBook::kBlockType, QLBook::kDataSize},
                                    {QLEntry::kBlockType, QLEntry::kDataSize}});
    mDocument->setRecordDataChecks({{QLStyledText::kBlockType, &QLStyledText::CanBeWholeData}});
    mDocument->initWithFile(file);
    mDocument->loadBlockList();

    // Until the copy is kept, everything below changes the document in memory only.
    const DocumentRecovery recovery(JournalPicture::Of(*mDocument),
                                    platform::Clock::Current().Now().TotalSeconds());
    // Taken for good, even where opening gives the entry that names one another text.
    mNamedStyledTextIDs = recovery.namedTexts();
    mNamedBookIDs = recovery.namedBooks();

    if (const auto read = recovery.version(); read && *read > kCurrentVersion) {
        platform::MessageBox::Show(
            "This version of Quillory cannot open the document. The document says it is of "
            "version " +
            std::to_string(*read) + ", and this version reads versions " +
            std::to_string(kVersion100) + " to " + std::to_string(kCurrentVersion) +
            ": it may have been made by a newer version of Quillory, or it may be damaged. "
            "Nothing in it was changed. The help topic \"" +
            std::string(RecoveryReport::kDamageHelpTopic) + "\" tells what you can do.");
        return false;
    }
    if (recovery.informationDataLost() && !recovery.holdsJournalRecords()) {
        platform::MessageBox::Show(
            "The document cannot be opened: it is damaged, or it is not a Quillory document.");
        return false;
    }
    // What opening tells names books and days, and the copy and the save that follow it write:
    // a protected journal tells and mends only once its password was given.
    const bool telling = recovery.mustTell();
    if (telling && !Unlocked(unlock, recovery.password())) {
        return false;
    }
    std::optional<platform::FolderItem> copy;
    if (recovery.damaged()) {
        copy = keepCopy();
        if (!copy) {
            return false;
        }
    }
    JournalRepairs repairs(*this, *mDocument);
    recovery.settleRecords(repairs);
    const auto information = mDocument->getBlockListByType(kInfoType);
    mDocumentInformation = information.empty() ? nullptr : information.back();
    if (recovery.informationLost()) {
        rebuildInformation();
    }

    const int64_t version = mDocumentInformation->id();
    const bool older = version == kVersion100 || version == kVersion101;
    if (older && textsInCurrentForm()) {
        // Converted already, whatever the header says: its id was hit, or a conversion was cut
        // short after its last text. Converting again would take every text apart.
        mDocumentInformation->setID(kCurrentVersion);
    } else if (older && !convert(version)) {
        return false;
    }

    // Brought to size in memory only: the full block reaches the file with its next change.
    const auto data = mDocumentInformation->data();
    if (data && data->Size() != kInfoSize) {
        data->Resize(kInfoSize);
    }
    raiseCounters(recovery);

    recovery.settleJournal(repairs);
    mBook.clear();
    for (const auto& block : mDocument->getBlockListByType(QLBook::kBlockType)) {
        auto book = std::make_shared<QLBook>();
        book->initWithBlock(block, false);
        mBook[book->id()] = std::move(book);
    }
    // Where recovery moved, made or freed records, the picture no longer says which entries a
    // book holds: each book then reads its own the first time it needs them.
    if (!repairs.changedRecords()) {
        tellBooksTheirEntries(recovery.picture().Entries);
    }
    if (recovery.informationDataLost() && !mBook.empty()) {
        setLastUsedBook(mBook.begin()->second);
    }
    if (recovery.mustTell()) {
        platform::MessageBox::Show(recovery.message(copy ? copy->NativePath() : std::string()));
        // What could not be read is written over now (a copy is kept), and what was placed is
        // written where it was placed, so that it is told only once.
        saveToFile();
    }
    return telling || Unlocked(unlock, password());
}

bool QLDocumentController::newFile(const std::optional<platform::FolderItem>& f) {
    const platform::FolderItem& file = Require(f);
    if (file.Exists()) {
        platform::MessageBox::Show("We can't create a new document where one exists!");
        return false;
    }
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
    return !mDocument->isChanged();
}

std::shared_ptr<QLBook> QLDocumentController::createNewBook() {
    auto book = std::make_shared<QLBook>();
    const auto block = document().freeBlockForSize(QLBook::kDataSize);
    block->setType(QLBook::kBlockType);
    block->setID(getNextBookID());
    book->initWithBlock(block, true);
    mBook[book->id()] = book;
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
    const auto found = book ? mBook.find(book->id()) : mBook.end();
    if (found == mBook.end() || found->second != book) {
        throw platform::KeyNotFoundException("The book is not in the document.");
    }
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
    return issueID(kKeywordListCounterOffset, [](int64_t) { return false; });
}

int64_t QLDocumentController::getNextStyledTextID() {
    return issueID(kStyledTextCounterOffset, [this](int64_t id) {
        return mNamedStyledTextIDs.count(id) > 0 ||
               document().containsBlock(QLStyledText::kBlockType, id);
    });
}

std::string QLDocumentController::password() const {
    return information()->StringValue(kPasswordOffset, kPasswordBytes).c_str();
}

void QLDocumentController::password(std::string_view pw) {
    std::string field = platform::Text::CutToBytes(pw, kPasswordBytes);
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
    if (mDocument->isChanged(QLEntry::kBlockType)) {
        for (const auto& weak : mNewBooks) {
            const auto block = weak.lock();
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
        mNewStyledTexts.clear();
        mNewBooks.clear();
    }
    return saved;
}

int QLDocumentController::failureCode() const {
    return mDocument ? mDocument->failureCode() : 0;
}

bool QLDocumentController::textsInCurrentForm() const {
    bool some = false;
    bool all = true;
    mDocument->selectBlocksByType(QLStyledText::kBlockType, std::numeric_limits<int64_t>::max(),
                                  [&](int64_t, std::string_view data) {
                                      if (!data.empty()) {
                                          some = true;
                                          all = all && QLStyledText::IsStoredForm(data);
                                      }
                                      return false;
                                  });
    return some && all;
}

std::optional<platform::FolderItem> QLDocumentController::keepCopy() {
    platform::FileError::Clear();
    auto copy = DocumentBackup::Make(*mFile, "damaged");
    if (!copy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Part of the document could not be read or placed, and a copy of it could not be "
            "kept beside it, so it was not opened.",
            platform::FileError::Code()));
    }
    return copy;
}

void QLDocumentController::rebuildInformation() {
    if (!mDocumentInformation) {
        mDocumentInformation = mDocument->freeBlockForSize(kInfoSize);
        mDocumentInformation->setType(kInfoType);
        mDocumentInformation->setID(kCurrentVersion);
        setLastUsedBook(-1);
    }
    if (!mDocumentInformation->data()) {
        mDocumentInformation->setData(blockfile::XBNewMemoryBlock(kInfoSize));
    }
    const auto data = information();
    if (data->Size() < kInfoSize) {
        data->Resize(kInfoSize);
    }
    mDocumentInformation->makeBlockDirty();
}

void QLDocumentController::raiseCounters(const DocumentRecovery& recovery) {
    // No id in use may be issued again, whatever the counters held: a save cut short leaves
    // books and texts live whose ids its settings were to record, and the next opening judges
    // ids by the counters.
    const auto data = information();
    for (const auto& [offset, highest] :
         {std::pair{kBookCounterOffset, recovery.highestBookID()},
          std::pair{kStyledTextCounterOffset, recovery.highestStyledTextID()}}) {
        if (data->Int32Value(offset) < highest) {
            data->SetInt32Value(offset, static_cast<int32_t>(highest));
            mDocumentInformation->makeBlockDirty();
        }
    }
}

void QLDocumentController::tellBooksTheirEntries(
    const std::vector<JournalPicture::Entry>& entries) {
    // A journal has a few books and thousands of entries: each entry finds its book in a short
    // list, and each book makes room for its own at once.
    struct Told {
        int64_t ID;
        QLBook* Book;
        size_t Records;
    };
    std::vector<Told> books;
    books.reserve(mBook.size());
    for (const auto& [id, book] : mBook) {
        books.push_back(Told{id, book.get(), 0});
    }
    const auto bookOf = [&books](int64_t id) {
        const auto found = std::find_if(books.begin(), books.end(),
                                        [id](const Told& told) { return told.ID == id; });
        return found != books.end() ? &*found : nullptr;
    };
    for (const JournalPicture::Entry& entry : entries) {
        if (Told* told = bookOf(entry.Book)) {
            ++told->Records;
        }
    }
    for (const Told& told : books) {
        told.Book->expectEntryRecords(told.Records);
    }
    for (const JournalPicture::Entry& entry : entries) {
        if (Told* told = bookOf(entry.Book)) {
            told->Book->addEntryRecord(entry.Place, entry.Date);
        }
    }
}

bool QLDocumentController::askToConvert() {
    platform::MessageDialog dialog;
    dialog.Message = "The document must be converted to the most recent version.";
    dialog.Explanation =
        "After converting, you will not be able to use the document in an earlier version of "
        "Quillory.  Click Convert to convert the document to the new version.";
    dialog.ActionButton = {"Convert", true, true, false};
    dialog.CancelButton = {"Cancel", true, false, true};
    return dialog.ShowModal() != platform::MessageDialog::Choice::Cancel;
}

bool QLDocumentController::convertFrom100() {
    mDocumentInformation->setID(kVersion101);
    for (const auto& block : mDocument->getBlockListByType(QLStyledText::kBlockType)) {
        QLStyledText text;
        text.initWithBlock(block, false);
        std::string plain = text.text_v101(true);
        std::string style = text.style_v101();
        LegacyText::MakeUTF8(plain, style);
        text.setTextAndStyle_v101(plain, style);
    }
    return mDocument->saveDirtyBlocks() && convertFrom101();
}

bool QLDocumentController::convertFrom101() {
    mDocumentInformation->setID(kCurrentVersion);
    auto area = mConversionArea ? mConversionArea() : std::make_shared<ModelTextArea>();
    const auto blocks = mDocument->getBlockListByType(QLStyledText::kBlockType);
    for (const auto& block : blocks) {
        QLStyledText text;
        text.initWithBlock(block, false);
        text.convertToRTFData(area.get());
    }
    const bool saved = mDocument->saveDirtyBlocks();
    area.reset();
    if (saved) {
        // The converted text is on the disk: it is read again when needed, like any other.
        for (const auto& block : blocks) {
            block->purgeDataMemory();
        }
    }
    return saved;
}

bool QLDocumentController::convert(int64_t version) {
    if (!askToConvert()) {
        return false;
    }
    platform::FileError::Clear();
    const auto copy = DocumentBackup::Make(*mFile, "version " + std::to_string(version));
    if (!copy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "The document was not converted: a copy of it could not be saved beside it first.",
            platform::FileError::Code()));
        return false;
    }
    if (!runConversion(version)) {
        const int cause = mDocument->failureCode();
        // The copy becomes the document by rename, leaving the file held so far behind: it is
        // held before it takes the document's name, so that the name is never left unheld.
        auto restored = platform::FileLock::Acquire(*copy);
        if (restored && DocumentBackup::Restore(*copy, *mFile)) {
            mLock = std::move(restored);
            platform::MessageBox::Show(platform::FileError::Explain(
                "The document could not be converted, so it was left as it was.", cause));
        } else {
            platform::MessageBox::Show(platform::FileError::Explain(
                "The document could not be converted. A copy of it as it was before is kept "
                "as \"" +
                    copy->NativePath() + "\".",
                cause));
        }
        return false;
    }
    platform::MessageBox::Show(
        "The document was converted. A copy of it as it was before converting is kept as \"" +
        copy->NativePath() + "\".");
    return true;
}

bool QLDocumentController::runConversion(int64_t version) {
    try {
        return version == kVersion100 ? convertFrom100() : convertFrom101();
    } catch (const std::exception&) {
        return false;
    }
}

int64_t QLDocumentController::issueID(int64_t offset, const std::function<bool(int64_t)>& taken) {
    const auto data = information();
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
    if (!mDocumentInformation || !mDocumentInformation->data()) {
        throw platform::NilObjectException("The document is not open.");
    }
    return mDocumentInformation->data();
}

}  // namespace journal
