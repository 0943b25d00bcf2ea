#include "journal/QLDocumentController.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "journal/DocumentBackup.h"
#include "journal/LegacyText.h"
#include "journal/ModelTextArea.h"
#include "platform/files/FileError.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace journal {

namespace {

constexpr int64_t kLastUsedBookOffset = 0;
constexpr int64_t kBookCounterOffset = 4;
constexpr int64_t kKeywordListCounterOffset = 8;
constexpr int64_t kStyledTextCounterOffset = 12;
constexpr int64_t kPasswordOffset = 16;

constexpr int64_t kVersion100 = 100;
constexpr int64_t kVersion101 = 101;

const platform::FolderItem& Require(const std::optional<platform::FolderItem>& f) {
    if (!f) {
        throw platform::NilObjectException("No file was given.");
    }
    return *f;
}

bool LockDocument(const platform::FolderItem& file, std::unique_ptr<platform::FileLock>& lock) {
    lock = platform::FileLock::Acquire(file);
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

bool QLDocumentController::openFile(const std::optional<platform::FolderItem>& f) {
    if (mFile) {
        platform::MessageBox::Show("Cannot open file because a file is already open.");
        return false;
    }
    const platform::FolderItem& file = Require(f);
    if (!LockDocument(file, mLock)) {
        return false;
    }
    mFile = file;
    mDocument = blockfile::XBDocument::Create();
    mDocument->TrustData = true;
    mDocument->initWithFile(file);
    mDocument->loadBlockList();
    noteNamedIDs();
    bool copyKept = false;
    if (mDocument->isDamaged() && !keepCopyOfDamage(copyKept)) {
        return false;
    }
    if (!dropSupersededCopies(copyKept)) {
        return false;
    }

    const auto informationBlocks = mDocument->getBlockListByType(kInfoType);
    if (informationBlocks.empty()) {
        platform::MessageBox::Show(
            "The document cannot be opened: it is damaged, or it is not a Quillory document.");
        return false;
    }
    mDocumentInformation = informationBlocks.back();

    switch (mDocumentInformation->id()) {
        case kVersion100:
        case kVersion101:
            if (!convert(mDocumentInformation->id())) {
                return false;
            }
            break;
        case kCurrentVersion:
            break;
        default:
            platform::MessageBox::Show(
                "This version of Quillory cannot open the document, you may need a newer "
                "version.");
            return false;
    }

    // Brought to size in memory only: the full block reaches the file with its next change.
    const auto data = mDocumentInformation->data();
    if (data && data->Size() != kInfoSize) {
        data->Resize(kInfoSize);
    }

    mBook.clear();
    for (const auto& block : mDocument->getBlockListByType(QLBook::kBlockType)) {
        auto book = std::make_shared<QLBook>();
        book->initWithBlock(block, false);
        mBook[book->id()] = std::move(book);
    }
    if (copyKept) {
        // With the copy kept, what could not be read is written over now, so that it is told
        // only once.
        mDocument->saveDirtyBlocks();
    }
    return true;
}

bool QLDocumentController::newFile(const std::optional<platform::FolderItem>& f) {
    const platform::FolderItem& file = Require(f);
    if (file.Exists()) {
        platform::MessageBox::Show("We can't create a new document where one exists!");
        return false;
    }
    if (!LockDocument(file, mLock)) {
        return false;
    }
    mFile = file;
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

void QLDocumentController::deleteBook(const std::shared_ptr<QLBook>& book) {
    const auto found = book ? mBook.find(book->id()) : mBook.end();
    if (found == mBook.end() || found->second != book) {
        throw platform::KeyNotFoundException("The book is not in the document.");
    }
    const std::shared_ptr<QLBook> deleted = found->second;
    mBook.erase(found);
    deleted->Delete();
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
    return static_cast<int64_t>(document().getBlockListByType(QLEntry::kBlockType).size());
}

int64_t QLDocumentController::getLastBookUsed() const {
    return information()->Int32Value(kLastUsedBookOffset);
}

void QLDocumentController::setLastUsedBook(int64_t id) {
    information()->SetInt32Value(kLastUsedBookOffset, static_cast<int32_t>(id));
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
        return mBook.count(id) > 0 ||
               std::binary_search(mNamedBookIDs.begin(), mNamedBookIDs.end(), id);
    });
}

int64_t QLDocumentController::getNextKeywordListID() {
    return issueID(kKeywordListCounterOffset, [](int64_t) { return false; });
}

int64_t QLDocumentController::getNextStyledTextID() {
    return issueID(kStyledTextCounterOffset, [this](int64_t id) {
        return std::binary_search(mNamedStyledTextIDs.begin(), mNamedStyledTextIDs.end(), id) ||
               document().findBlockByTypeAndID(QLStyledText::kBlockType, id) != nullptr;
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
    // An entry comes to name a new text: written and synced first, the text is there at every
    // cut that leaves the entry. Texts already on the disk need no save of their own, nor do
    // new ones while no entry is to be written.
    if (mDocument->isChanged(QLEntry::kBlockType)) {
        std::vector<std::shared_ptr<blockfile::XBBlock>> texts;
        for (const auto& weak : mNewStyledTexts) {
            const auto block = weak.lock();
            if (block && block->owner() == mDocument && block->type() == QLStyledText::kBlockType &&
                block->isChanged()) {
                texts.push_back(block);
            }
        }
        if (!texts.empty() && !mDocument->writeDataForBlocks(texts)) {
            return false;
        }
    }
    const bool saved = mDocument->saveDirtyBlocks();
    if (saved) {
        mNewStyledTexts.clear();
    }
    return saved;
}

int QLDocumentController::failureCode() const {
    return mDocument ? mDocument->failureCode() : 0;
}

bool QLDocumentController::keepCopyOfDamage(bool& copyKept) {
    if (copyKept) {
        return true;
    }
    platform::FileError::Clear();
    const auto copy = DocumentBackup::Make(*mFile, "damaged");
    if (!copy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Part of the document could not be read, and a copy of it could not be kept beside "
            "it, so it was not opened.",
            platform::FileError::Code()));
        return false;
    }
    platform::MessageBox::Show(
        "Part of the document could not be read and was passed over; everything else is there. "
        "A copy of the document as it was is kept as \"" +
        copy->NativePath() + "\".");
    copyKept = true;
    return true;
}

bool QLDocumentController::dropSupersededCopies(bool& copyKept) {
    using Blocks = std::vector<std::shared_ptr<blockfile::XBBlock>>;
    const Blocks information = mDocument->getBlockListByType(kInfoType);
    const auto books = mDocument->getBlockGroupsSharingIDs(QLBook::kBlockType);
    const auto texts = mDocument->getBlockGroupsSharingIDs(QLStyledText::kBlockType);
    // Entry ids are counted per book, and an entry keeps its styled text for good: copies of
    // one entry share all three, so there are none while no styled text is named twice. Entries
    // are looked at without making their blocks; only copies get theirs.
    std::vector<int64_t> named;
    mDocument->selectBlocksByType(QLEntry::kBlockType, QLEntry::kDataSize,
                                  [&named](int64_t, std::string_view data) {
                                      named.push_back(QLEntry::styledTextIDOf(data));
                                      return false;
                                  });
    // Entries are mostly listed in the order their texts were named.
    if (!std::is_sorted(named.begin(), named.end())) {
        std::sort(named.begin(), named.end());
    }
    std::vector<int64_t> namedTwice;
    for (size_t k = 1; k < named.size(); ++k) {
        if (named[k] == named[k - 1] && (namedTwice.empty() || namedTwice.back() != named[k])) {
            namedTwice.push_back(named[k]);
        }
    }
    std::vector<Blocks> entries;
    if (!namedTwice.empty()) {
        std::vector<std::tuple<int64_t, int64_t, int64_t>> keys;
        const Blocks copies = mDocument->selectBlocksByType(
            QLEntry::kBlockType, QLEntry::kDataSize, [&](int64_t id, std::string_view data) {
                const int64_t text = QLEntry::styledTextIDOf(data);
                if (!std::binary_search(namedTwice.begin(), namedTwice.end(), text)) {
                    return false;
                }
                keys.emplace_back(QLEntry::bookIDOf(data), id, text);
                return true;
            });
        std::map<std::tuple<int64_t, int64_t, int64_t>, Blocks> byEntry;
        for (size_t k = 0; k < copies.size(); ++k) {
            byEntry[keys[k]].push_back(copies[k]);
        }
        for (auto& [key, group] : byEntry) {
            entries.push_back(std::move(group));
        }
    }
    // Copies of one styled text come from a save cut short; a styled text that an entry names
    // but the file lacks says that a damaged id made the copies, which must not go unsaid.
    if (!texts.empty()) {
        const bool orphaned = std::any_of(named.begin(), named.end(), [this](int64_t text) {
            return !mDocument->findBlockByTypeAndID(QLStyledText::kBlockType, text);
        });
        if (orphaned && !keepCopyOfDamage(copyKept)) {
            return false;
        }
    }

    const auto keepLastWhole = [this](const Blocks& copies,
                                      const std::function<bool(blockfile::XBBlock&)>& whole) {
        if (copies.size() < 2) {
            return;
        }
        const auto kept = std::find_if(copies.rbegin(), copies.rend(),
                                       [&](const auto& block) { return whole(*block); });
        const auto block = kept != copies.rend() ? *kept : copies.back();
        for (const auto& copy : copies) {
            if (copy != block) {
                mDocument->deleteBlock(copy);
            }
        }
    };
    const auto any = [](blockfile::XBBlock&) { return true; };
    keepLastWhole(information, any);
    const bool current = !information.empty() && information.back()->id() == kCurrentVersion;
    for (const Blocks& copies : books) {
        keepLastWhole(copies, any);
    }
    for (const Blocks& copies : texts) {
        // Older forms are read as they are; the current one is whole only as Base64.
        keepLastWhole(copies, [current](blockfile::XBBlock& block) {
            return !current || QLStyledText::IsStoredForm(block.dataAsString());
        });
    }
    for (const Blocks& copies : entries) {
        keepLastWhole(copies, any);
    }
    // A record of type 0 that is not free is a new record given its id but not its type yet.
    for (const auto& leftover : mDocument->getBlockListByType(0)) {
        mDocument->deleteBlock(leftover);
    }
    return true;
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
        if (DocumentBackup::Restore(*copy, *mFile)) {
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

void QLDocumentController::noteNamedIDs() {
    mNamedStyledTextIDs.clear();
    mNamedBookIDs.clear();
    mDocument->selectBlocksByType(QLEntry::kBlockType, QLEntry::kDataSize,
                                  [this](int64_t, std::string_view data) {
                                      mNamedStyledTextIDs.push_back(QLEntry::styledTextIDOf(data));
                                      mNamedBookIDs.push_back(QLEntry::bookIDOf(data));
                                      return false;
                                  });
    for (auto* ids : {&mNamedStyledTextIDs, &mNamedBookIDs}) {
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    }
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
