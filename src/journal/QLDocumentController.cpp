#include "journal/QLDocumentController.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "blockfile/ExtensibleBlockManager.h"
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
// The format's versions are numbered in the hundreds from 100: an information block whose id
// is outside them had its header hit, while one above ours is a later version's.
constexpr int64_t kLastPossibleVersion = 199;

constexpr std::string_view kRecoveredBookLabel = "Recovered entries";

bool IsVersion(int64_t id) {
    return id >= kVersion100 && id <= kLastPossibleVersion;
}

const platform::FolderItem& Require(const std::optional<platform::FolderItem>& f) {
    if (!f) {
        throw platform::NilObjectException("No file was given.");
    }
    return *f;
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

bool QLDocumentController::openFile(const std::optional<platform::FolderItem>& f) {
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
    mDocument = blockfile::XBDocument::Create();
    mDocument->TrustData = true;
    mDocument->initWithFile(file);
    mDocument->loadBlockList();

    // Until the copy is kept, everything below changes the document in memory only.
    Damage damage;
    damage.PassedOver = mDocument->isDamaged();
    const Survey survey = surveyEntries();
    // Taken for good, even where opening drops the entry that names one before its free is on
    // the disk.
    mNamedStyledTextIDs = survey.NamedTexts;
    mNamedBookIDs = survey.NamedBooks;
    dropSupersededCopies(survey);
    if (survey.TextMissing) {
        damage.EntriesWithoutText = dropEntriesWithoutText();
    } else if (!damage.PassedOver) {
        dropUnnamedTexts(survey);
    }

    const auto informationBlocks = mDocument->getBlockListByType(kInfoType);
    mDocumentInformation = informationBlocks.empty() ? nullptr : informationBlocks.back();
    if (mDocumentInformation && IsVersion(mDocumentInformation->id()) &&
        mDocumentInformation->id() > kCurrentVersion) {
        platform::MessageBox::Show(
            "This version of Quillory cannot open the document, you may need a newer version.");
        return false;
    }
    damage.InformationLost = !mDocumentInformation || !IsVersion(mDocumentInformation->id());
    damage.InformationDataLost = !mDocumentInformation;
    if (!mDocumentInformation && !survey.JournalRecords) {
        platform::MessageBox::Show(
            "The document cannot be opened: it is damaged, or it is not a Quillory document.");
        return false;
    }
    if (survey.BookMissing) {
        findMissingBooks(damage);
    }
    const bool copyKept =
        damage.PassedOver || damage.InformationLost || !damage.MissingBooks.empty();
    if (copyKept && !keepCopyOfDamage(damage)) {
        return false;
    }
    if (damage.InformationLost) {
        rebuildInformation(survey, damage.InformationDataLost);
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

    mBook.clear();
    for (const auto& block : mDocument->getBlockListByType(QLBook::kBlockType)) {
        auto book = std::make_shared<QLBook>();
        book->initWithBlock(block, false);
        mBook[book->id()] = std::move(book);
    }
    if (!damage.MissingBooks.empty()) {
        recoverEntriesOfMissingBooks(damage);
    }
    if (damage.InformationDataLost && !mBook.empty()) {
        setLastUsedBook(mBook.begin()->second);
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
    mLock = platform::FileLock::AcquireNew(file);
    if (!Held(mLock)) {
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
    return document().blockCountOfType(QLEntry::kBlockType);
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

QLDocumentController::Survey QLDocumentController::surveyEntries() const {
    Survey survey;
    const auto highest = [](int64_t& most, int64_t id) { most = std::max(most, id); };
    for (const auto& book : mDocument->getBlockListByType(QLBook::kBlockType)) {
        highest(survey.HighestBookID, book->id());
        survey.JournalRecords = true;
    }
    mDocument->selectBlocksByType(QLStyledText::kBlockType, 0, [&](int64_t id, std::string_view) {
        highest(survey.HighestStyledTextID, id);
        survey.JournalRecords = true;
        return false;
    });
    mDocument->selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize, [&](int64_t, std::string_view data) {
            const int64_t book = QLEntry::bookIDOf(data);
            const int64_t text = QLEntry::styledTextIDOf(data);
            survey.NamedTexts.push_back(text);
            survey.NamedBooks.push_back(book);
            highest(survey.HighestBookID, book);
            highest(survey.HighestStyledTextID, text);
            survey.JournalRecords = true;
            survey.TextMissing =
                survey.TextMissing || !mDocument->containsBlock(QLStyledText::kBlockType, text);
            survey.BookMissing =
                survey.BookMissing || !mDocument->containsBlock(QLBook::kBlockType, book);
            return false;
        });
    // Entries are mostly listed in the order their texts were named.
    if (!std::is_sorted(survey.NamedTexts.begin(), survey.NamedTexts.end())) {
        std::sort(survey.NamedTexts.begin(), survey.NamedTexts.end());
    }
    std::sort(survey.NamedBooks.begin(), survey.NamedBooks.end());
    survey.NamedBooks.erase(std::unique(survey.NamedBooks.begin(), survey.NamedBooks.end()),
                            survey.NamedBooks.end());
    return survey;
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

bool QLDocumentController::keepCopyOfDamage(const Damage& damage) {
    platform::FileError::Clear();
    const auto copy = DocumentBackup::Make(*mFile, "damaged");
    if (!copy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Part of the document could not be read, and a copy of it could not be kept beside "
            "it, so it was not opened.",
            platform::FileError::Code()));
        return false;
    }
    const std::string kept =
        "A copy of the document as it was is kept as \"" + copy->NativePath() + "\".";
    if (!damage.InformationLost && damage.MissingBooks.empty() && damage.EntriesWithoutText == 0) {
        platform::MessageBox::Show(
            "Part of the document could not be read and was passed over; everything else is "
            "there. " +
            kept);
        return true;
    }
    std::string message;
    if (damage.PassedOver) {
        message += "Part of the document could not be read and was passed over. ";
    }
    if (damage.EntriesWithoutText == 1) {
        message += "An entry whose text is gone was removed. ";
    } else if (damage.EntriesWithoutText > 1) {
        message += std::to_string(damage.EntriesWithoutText) +
                   " entries whose text is gone were removed. ";
    }
    if (!damage.MissingBooks.empty()) {
        const auto& books = damage.MissingBooks;
        std::string ids = std::to_string(books.front());
        for (size_t k = 1; k < books.size(); ++k) {
            ids += (k + 1 == books.size() ? " and " : ", ") + std::to_string(books[k]);
        }
        const bool one = damage.RecoveredEntries == 1;
        message += (books.size() == 1 ? "The book with id " : "The books with ids ") + ids +
                   " could not be read; " + (books.size() == 1 ? "its " : "their ") +
                   (one ? "entry is" : std::to_string(damage.RecoveredEntries) + " entries are") +
                   " in the new book \"" + std::string(kRecoveredBookLabel) + "\". ";
    }
    if (damage.InformationDataLost) {
        message +=
            "The document's settings could not be read and were made anew; if it had a "
            "password, it has none now. ";
    } else if (damage.InformationLost) {
        message += "The document's settings were damaged and have been repaired. ";
    }
    platform::MessageBox::Show(message + kept);
    return true;
}

void QLDocumentController::dropSupersededCopies(const Survey& survey) {
    using Blocks = std::vector<std::shared_ptr<blockfile::XBBlock>>;
    const Blocks information = mDocument->getBlockListByType(kInfoType);
    const auto books = mDocument->getBlockGroupsSharingIDs(QLBook::kBlockType);
    const auto texts = mDocument->getBlockGroupsSharingIDs(QLStyledText::kBlockType);
    // Entry ids are counted per book, and an entry keeps its styled text for good: copies of
    // one entry share all three, so there are none while no styled text is named twice. Entries
    // are looked at without making their blocks; only copies get theirs.
    const std::vector<int64_t>& named = survey.NamedTexts;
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
    // A copy whose id is no version had its header hit.
    keepLastWhole(information, [](blockfile::XBBlock& block) { return IsVersion(block.id()); });
    // A document without a readable version is opened as the current one.
    const auto remaining = mDocument->getBlockListByType(kInfoType);
    const bool current = remaining.empty() || remaining.back()->id() == kCurrentVersion ||
                         !IsVersion(remaining.back()->id());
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
}

int64_t QLDocumentController::dropEntriesWithoutText() {
    const auto entries = mDocument->selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize, [this](int64_t, std::string_view data) {
            return !mDocument->containsBlock(QLStyledText::kBlockType,
                                             QLEntry::styledTextIDOf(data));
        });
    for (const auto& entry : entries) {
        mDocument->deleteBlock(entry);
    }
    return static_cast<int64_t>(entries.size());
}

void QLDocumentController::dropUnnamedTexts(const Survey& survey) {
    // Every text named is there, each id held by one block now: as many texts as ids named
    // means that none is unnamed, and then no text needs a look.
    const std::vector<int64_t>& named = survey.NamedTexts;
    int64_t namedOnce = 0;
    for (size_t k = 0; k < named.size(); ++k) {
        namedOnce += k == 0 || named[k] != named[k - 1] ? 1 : 0;
    }
    if (mDocument->blockCountOfType(QLStyledText::kBlockType) == namedOnce) {
        return;
    }
    const auto unnamed = mDocument->selectBlocksByType(
        QLStyledText::kBlockType, 0, [&survey](int64_t id, std::string_view) {
            return !std::binary_search(survey.NamedTexts.begin(), survey.NamedTexts.end(), id);
        });
    for (const auto& text : unnamed) {
        mDocument->deleteBlock(text);
    }
}

void QLDocumentController::findMissingBooks(Damage& damage) {
    std::set<int64_t> missing;
    mDocument->selectBlocksByType(QLEntry::kBlockType, QLEntry::kDataSize,
                                  [&](int64_t, std::string_view data) {
                                      const int64_t book = QLEntry::bookIDOf(data);
                                      if (!mDocument->containsBlock(QLBook::kBlockType, book)) {
                                          missing.insert(book);
                                          ++damage.RecoveredEntries;
                                      }
                                      return false;
                                  });
    damage.MissingBooks.assign(missing.begin(), missing.end());
}

void QLDocumentController::recoverEntriesOfMissingBooks(const Damage& damage) {
    const auto missing = [&damage](int64_t book) {
        return std::binary_search(damage.MissingBooks.begin(), damage.MissingBooks.end(), book);
    };
    const auto orphans = mDocument->selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize,
        [&missing](int64_t, std::string_view data) { return missing(QLEntry::bookIDOf(data)); });
    const auto book = createNewBook();
    book->label(kRecoveredBookLabel);
    // Its entries are loaded when first needed, by then bound to it.
    for (const auto& block : orphans) {
        QLEntry entry;
        entry.initWithBlock(block, false);
        entry.bookID(book->id());
    }
    if (missing(getLastBookUsed())) {
        setLastUsedBook(book);
    }
}

void QLDocumentController::rebuildInformation(const Survey& survey, bool dataLost) {
    if (dataLost) {
        mDocumentInformation = mDocument->freeBlockForSize(kInfoSize);
        mDocumentInformation->setType(kInfoType);
        setLastUsedBook(-1);
    }
    mDocumentInformation->setID(kCurrentVersion);
    if (!mDocumentInformation->data()) {
        mDocumentInformation->setData(blockfile::XBNewMemoryBlock(kInfoSize));
    }
    const auto data = information();
    if (data->Size() < kInfoSize) {
        data->Resize(kInfoSize);
    }
    // No id in use may be issued again, whatever the counters held.
    for (const auto& [offset, highest] :
         {std::pair{kBookCounterOffset, survey.HighestBookID},
          std::pair{kStyledTextCounterOffset, survey.HighestStyledTextID}}) {
        data->SetInt32Value(
            offset, static_cast<int32_t>(std::max<int64_t>(data->Int32Value(offset), highest)));
    }
    mDocumentInformation->makeBlockDirty();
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
