#include "journal/DocumentRecovery.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "platform/runtime/Clock.h"

namespace journal {

namespace {

constexpr int64_t kInfoType = QLDocumentController::kInfoType;
constexpr int64_t kCurrentVersion = QLDocumentController::kCurrentVersion;
constexpr int64_t kFirstVersion = 100;
// The format's versions are numbered in the hundreds from 100: an information block whose id
// is outside them had its header hit, while one above ours is a later version's.
constexpr int64_t kLastPossibleVersion = 199;
constexpr double kSecondsPerDay = 86400;
constexpr int64_t kDateOffset = 4;
constexpr int64_t kNoType = -1;

bool IsVersion(int64_t id) {
    return id >= kFirstVersion && id <= kLastPossibleVersion;
}

bool IsJournalType(int64_t type) {
    return type == kInfoType || type == QLBook::kBlockType || type == QLEntry::kBlockType ||
           type == QLStyledText::kBlockType;
}

double DayOf(double seconds) {
    return std::floor(seconds / kSecondsPerDay);
}

// The date an entry record's data holds (little-endian), 0 where it is too short for one.
double DateOf(std::string_view data) {
    if (data.size() < static_cast<size_t>(kDateOffset + 8)) {
        return 0;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |=
            static_cast<uint64_t>(static_cast<uint8_t>(data[static_cast<size_t>(kDateOffset + i)]))
            << (8 * i);
    }
    const double seconds = std::bit_cast<double>(bits);
    return std::isfinite(seconds) ? seconds : 0;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            text += k + 1 == items.size() ? " and " : ", ";
        }
        text += items[k];
    }
    return text;
}

// The days of dates, the first few of many.
std::string ListedDays(const std::vector<platform::Date>& dates) {
    constexpr size_t kNamed = 5;
    std::vector<std::string> days;
    for (size_t k = 0; k < dates.size() && k < kNamed; ++k) {
        days.push_back(dates[k].LongDate());
    }
    if (dates.size() > kNamed) {
        days.push_back(std::to_string(dates.size() - kNamed) + " more");
    }
    return Listed(days);
}

}  // namespace

DocumentRecovery::DocumentRecovery(blockfile::XBDocument& document) : mDocument(document) {}

void DocumentRecovery::examine() {
    mPassedOver = mDocument.isDamaged();
    settleUnknownRecords();
    surveyEntries();

    // A copy whose id is no version had its header hit.
    Blocks information = mDocument.getBlockListByType(kInfoType);
    if (information.size() > 1) {
        const auto kept = std::find_if(information.rbegin(), information.rend(),
                                       [](const auto& block) { return IsVersion(block->id()); });
        const auto block = kept != information.rend() ? *kept : information.back();
        for (const auto& copy : information) {
            if (copy != block) {
                mDocument.deleteBlock(copy);
            }
        }
        information = {block};
    }
    mInformation = information.empty() ? nullptr : information.back();
    mInformationLost = !mInformation || !IsVersion(mInformation->id());

    findMissingBooks();
    settleCopies();
    mEntriesWithoutText = mDocument.selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize, [this](int64_t, std::string_view data) {
            return !mDocument.containsBlock(QLStyledText::kBlockType,
                                            QLEntry::styledTextIDOf(data));
        });
    for (const auto& block : mEntriesWithoutText) {
        QLEntry entry;
        entry.initWithBlock(block, false);
        mDatesWithoutText.push_back(entry.dateOfEntry());
    }
    findUnnamedTexts();
    mUnnamedDays = daysForUnnamedTexts();
}

bool DocumentRecovery::mustTell() const {
    return damaged() || !mUnnamedTexts.empty();
}

bool DocumentRecovery::damaged() const {
    return mPassedOver || mUnknownRecordsFreed > 0 || mUnknownRecordsKeptAsTexts > 0 ||
           mTextMissing || !mMissingBooks.empty() || mInformationLost;
}

void DocumentRecovery::settleUnknownRecords() {
    // A record too short for a type and an id is what a save makes of a span too short for a
    // free record; it is listed under type -1.
    const auto unknownType = [](const blockfile::XBBlock& block) {
        return !IsJournalType(block.type()) && block.sizeInFile() >= 0;
    };
    int64_t known = 0;
    for (const int64_t type :
         {kInfoType, QLBook::kBlockType, QLEntry::kBlockType, QLStyledText::kBlockType, kNoType}) {
        known += mDocument.blockCountOfType(type);
    }
    Blocks unknown;
    if (known == mDocument.blockCount()) {
        for (const auto& block : mDocument.getBlockListByType(kNoType)) {
            if (unknownType(*block)) {
                unknown.push_back(block);
            }
        }
    } else {
        for (int64_t k = 0; k < mDocument.blockCount(); ++k) {
            const auto block = mDocument.blockByIndex(k);
            if (unknownType(*block)) {
                unknown.push_back(block);
            }
        }
    }
    for (const auto& block : unknown) {
        // A text's words are worth keeping whatever its header says; nothing else a journal
        // writes reads as one. A free record's id is -1.
        const std::string data = block->dataAsString();
        if (!data.empty() && block->id() >= 1 && QLStyledText::IsStoredForm(data)) {
            block->setType(QLStyledText::kBlockType);
            ++mUnknownRecordsKeptAsTexts;
        } else {
            mDocument.deleteBlock(block);
            ++mUnknownRecordsFreed;
        }
    }
}

void DocumentRecovery::surveyEntries() {
    const auto highest = [](int64_t& most, int64_t id) { most = std::max(most, id); };
    for (const auto& book : mDocument.getBlockListByType(QLBook::kBlockType)) {
        highest(mHighestBookID, book->id());
        mJournalRecords = true;
    }
    mDocument.selectBlocksByType(QLStyledText::kBlockType, 0, [&](int64_t id, std::string_view) {
        highest(mHighestStyledTextID, id);
        mJournalRecords = true;
        return false;
    });
    mDocument.selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize, [&](int64_t, std::string_view data) {
            const int64_t book = QLEntry::bookIDOf(data);
            const int64_t text = QLEntry::styledTextIDOf(data);
            mNamedTexts.push_back(text);
            mNamedBooks.push_back(book);
            highest(mHighestBookID, book);
            highest(mHighestStyledTextID, text);
            mJournalRecords = true;
            mTextMissing = mTextMissing || !mDocument.containsBlock(QLStyledText::kBlockType, text);
            mBookMissing = mBookMissing || !mDocument.containsBlock(QLBook::kBlockType, book);
            return false;
        });
    // Entries are mostly listed in the order their texts were named.
    if (!std::is_sorted(mNamedTexts.begin(), mNamedTexts.end())) {
        std::sort(mNamedTexts.begin(), mNamedTexts.end());
    }
    std::sort(mNamedBooks.begin(), mNamedBooks.end());
    mNamedBooks.erase(std::unique(mNamedBooks.begin(), mNamedBooks.end()), mNamedBooks.end());
}

void DocumentRecovery::settleCopies() {
    const auto books = mDocument.getBlockGroupsSharingIDs(QLBook::kBlockType);
    const auto texts = mDocument.getBlockGroupsSharingIDs(QLStyledText::kBlockType);
    // Entry ids are counted per book, and an entry keeps its styled text for good: copies of
    // one entry share all three, so there are none while no styled text is named twice. Entries
    // are looked at without making their blocks; only copies get theirs.
    std::vector<int64_t> namedTwice;
    for (size_t k = 1; k < mNamedTexts.size(); ++k) {
        if (mNamedTexts[k] == mNamedTexts[k - 1] &&
            (namedTwice.empty() || namedTwice.back() != mNamedTexts[k])) {
            namedTwice.push_back(mNamedTexts[k]);
        }
    }
    std::vector<Blocks> entries;
    if (!namedTwice.empty()) {
        std::vector<std::tuple<int64_t, int64_t, int64_t>> keys;
        const Blocks copies = mDocument.selectBlocksByType(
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

    // The last whole copy is the block; the others are handed to drop.
    const auto keepLastWhole =
        [](const Blocks& copies, const std::function<bool(blockfile::XBBlock&)>& whole,
           const std::function<void(const std::shared_ptr<blockfile::XBBlock>&)>& drop) {
            if (copies.size() < 2) {
                return;
            }
            const auto kept = std::find_if(copies.rbegin(), copies.rend(),
                                           [&](const auto& block) { return whole(*block); });
            const auto block = kept != copies.rend() ? *kept : copies.back();
            for (const auto& copy : copies) {
                if (copy != block) {
                    drop(copy);
                }
            }
        };
    const auto any = [](blockfile::XBBlock&) { return true; };
    const auto free = [this](const std::shared_ptr<blockfile::XBBlock>& block) {
        mDocument.deleteBlock(block);
    };
    // An id hit can put a book or a text under another's id: with damage in the file, an earlier
    // copy may be another book, or another entry's text, and is kept apart.
    const bool keepApart = damaged();
    for (const Blocks& copies : books) {
        keepLastWhole(copies, any, [&](const std::shared_ptr<blockfile::XBBlock>& block) {
            if (keepApart) {
                mBookCopiesKept.push_back(block);
            } else {
                mDocument.deleteBlock(block);
            }
        });
    }
    // A document without a readable version is opened as the current one.
    const bool current = mInformationLost || mInformation->id() == kCurrentVersion;
    for (const Blocks& copies : texts) {
        // Older forms are read as they are; the current one is whole only as Base64.
        keepLastWhole(
            copies,
            [current](blockfile::XBBlock& block) {
                return !current || QLStyledText::IsStoredForm(block.dataAsString());
            },
            [&](const std::shared_ptr<blockfile::XBBlock>& block) {
                if (keepApart) {
                    mTextCopiesKept.push_back(block);
                } else {
                    mDocument.deleteBlock(block);
                }
            });
    }
    for (const Blocks& copies : entries) {
        keepLastWhole(copies, any, free);
    }
}

void DocumentRecovery::findUnnamedTexts() {
    // Where every text named is there, each id held by one block now, as many texts as ids
    // named means that none is unnamed, and then no text needs a look.
    int64_t namedOnce = 0;
    for (size_t k = 0; k < mNamedTexts.size(); ++k) {
        namedOnce += k == 0 || mNamedTexts[k] != mNamedTexts[k - 1] ? 1 : 0;
    }
    if (!mTextMissing && mTextCopiesKept.empty() &&
        mDocument.blockCountOfType(QLStyledText::kBlockType) == namedOnce) {
        return;
    }
    const std::set<blockfile::XBBlock*> apart = [this] {
        std::set<blockfile::XBBlock*> blocks;
        for (const auto& block : mTextCopiesKept) {
            blocks.insert(block.get());
        }
        return blocks;
    }();
    const Blocks unnamed = mDocument.selectBlocksByType(
        QLStyledText::kBlockType, 0, [this](int64_t id, std::string_view) {
            return !std::binary_search(mNamedTexts.begin(), mNamedTexts.end(), id);
        });
    // An empty text holds no words to show: where nothing else is amiss, it is a leftover.
    const bool damage = damaged();
    for (const auto& block : unnamed) {
        if (apart.count(block.get()) > 0) {
            continue;
        }
        if (!damage && block->sizeInFile() == 0) {
            mDocument.deleteBlock(block);
        } else {
            mUnnamedTexts.push_back(block);
        }
    }
    mUnnamedTexts.insert(mUnnamedTexts.end(), mTextCopiesKept.begin(), mTextCopiesKept.end());
}

void DocumentRecovery::findMissingBooks() {
    if (!mBookMissing) {
        return;
    }
    std::set<int64_t> missing;
    mDocument.selectBlocksByType(QLEntry::kBlockType, QLEntry::kDataSize,
                                 [&](int64_t, std::string_view data) {
                                     const int64_t book = QLEntry::bookIDOf(data);
                                     if (!mDocument.containsBlock(QLBook::kBlockType, book)) {
                                         missing.insert(book);
                                         mDaysOfMissingBooks.push_back(DayOf(DateOf(data)));
                                     }
                                     return false;
                                 });
    mMissingBooks.assign(missing.begin(), missing.end());
    mEntriesOfMissingBooks = static_cast<int64_t>(mDaysOfMissingBooks.size());
}

std::vector<platform::Date> DocumentRecovery::daysForUnnamedTexts() const {
    std::vector<platform::Date> days;
    if (mUnnamedTexts.empty()) {
        return days;
    }
    std::set<double> taken(mDaysOfMissingBooks.begin(), mDaysOfMissingBooks.end());
    double seconds = platform::Clock::Current().Now().TotalSeconds();
    for (size_t k = 0; k < mUnnamedTexts.size(); ++k) {
        while (taken.count(DayOf(seconds)) > 0) {
            seconds -= kSecondsPerDay;
        }
        taken.insert(DayOf(seconds));
        days.emplace_back(seconds);
    }
    return days;
}

void DocumentRecovery::prepare(QLDocumentController& controller) {
    for (const auto& block : mBookCopiesKept) {
        block->setID(controller.getNextBookID());
    }
    for (const auto& block : mTextCopiesKept) {
        block->setID(controller.getNextStyledTextID());
    }
    for (const auto& block : mEntriesWithoutText) {
        const auto text = controller.createNewStyledText();
        text->setRTFData("");
        QLEntry entry;
        entry.initWithBlock(block, false);
        entry.styledTextID(text->id());
    }
}

void DocumentRecovery::recover(QLDocumentController& controller) {
    if (mMissingBooks.empty() && mUnnamedTexts.empty()) {
        return;
    }
    const auto missing = [this](int64_t book) {
        return std::binary_search(mMissingBooks.begin(), mMissingBooks.end(), book);
    };
    const Blocks orphans = mDocument.selectBlocksByType(
        QLEntry::kBlockType, QLEntry::kDataSize,
        [&missing](int64_t, std::string_view data) { return missing(QLEntry::bookIDOf(data)); });
    const auto book = controller.createNewBook();
    book->label(kRecoveredBookLabel);
    // Its entries are loaded when first needed, by then bound to it.
    for (const auto& block : orphans) {
        QLEntry entry;
        entry.initWithBlock(block, false);
        entry.bookID(book->id());
    }
    if (!mMissingBooks.empty() && missing(controller.getLastBookUsed())) {
        controller.setLastUsedBook(book);
    }
    for (size_t k = 0; k < mUnnamedTexts.size(); ++k) {
        const auto entry = book->createNewEntry();
        entry->dateOfEntry(mUnnamedDays[k]);
        auto text = std::make_shared<QLStyledText>();
        text->initWithBlock(mUnnamedTexts[k], false);
        entry->contents(std::move(text));
    }
}

std::string DocumentRecovery::message(const std::string& copyPath) const {
    const std::string kept = "A copy of the document as it was is kept as \"" + copyPath + "\".";
    const bool passedOver = mPassedOver || mUnknownRecordsFreed > 0;
    if (passedOver && mUnknownRecordsKeptAsTexts == 0 && mEntriesWithoutText.empty() &&
        mBookCopiesKept.empty() && mMissingBooks.empty() && mUnnamedTexts.empty() &&
        !mInformationLost) {
        return "Part of the document could not be read and was passed over; everything else is "
               "there. " +
               kept;
    }
    const std::string recovered = "the book \"" + std::string(kRecoveredBookLabel) + "\"";
    std::string message;
    if (passedOver) {
        message += "Part of the document could not be read and was passed over. ";
    }
    if (mUnknownRecordsKeptAsTexts == 1) {
        message += "The record of a text was damaged; the text was read all the same. ";
    } else if (mUnknownRecordsKeptAsTexts > 1) {
        message += "The records of " + std::to_string(mUnknownRecordsKeptAsTexts) +
                   " texts were damaged; the texts were read all the same. ";
    }
    if (!mEntriesWithoutText.empty()) {
        message += mEntriesWithoutText.size() == 1
                       ? "The text of the entry of " + ListedDays(mDatesWithoutText) +
                             " could not be read; the entry is kept, empty. "
                       : "The texts of the entries of " + ListedDays(mDatesWithoutText) +
                             " could not be read; the entries are kept, empty. ";
    }
    if (mBookCopiesKept.size() == 1) {
        message +=
            "Two books had the same id; the one read first is kept as a book of its own, "
            "without entries. ";
    } else if (mBookCopiesKept.size() > 1) {
        message += std::to_string(mBookCopiesKept.size()) +
                   " books had the id of another; each is kept as a book of its own, without "
                   "entries. ";
    }
    if (!mMissingBooks.empty()) {
        std::vector<std::string> ids;
        for (const int64_t id : mMissingBooks) {
            ids.push_back(std::to_string(id));
        }
        const bool one = mEntriesOfMissingBooks == 1;
        message += (mMissingBooks.size() == 1 ? "The book with id " : "The books with ids ") +
                   Listed(ids) + " could not be read; " +
                   (mMissingBooks.size() == 1 ? "its " : "their ") +
                   (one ? "entry is" : std::to_string(mEntriesOfMissingBooks) + " entries are") +
                   " in the new book \"" + kRecoveredBookLabel + "\". ";
    }
    if (!mUnnamedTexts.empty()) {
        message += mUnnamedTexts.size() == 1
                       ? "A text that no entry named is kept as the entry of " +
                             ListedDays(mUnnamedDays) + " in " + recovered + ". "
                       : std::to_string(mUnnamedTexts.size()) +
                             " texts that no entry named are kept as the entries of " +
                             ListedDays(mUnnamedDays) + " in " + recovered + ". ";
    }
    if (informationDataLost()) {
        message +=
            "The document's settings could not be read and were made anew; if it had a "
            "password, it has none now. ";
    } else if (mInformationLost) {
        message += "The document's settings were damaged and have been repaired. ";
    }
    return message + kept;
}

}  // namespace journal
