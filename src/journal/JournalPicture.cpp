#include "journal/JournalPicture.h"

#include <algorithm>
#include <limits>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "blockfile/XBRecordFormat.h"
#include "journal/DocumentInformation.h"
#include "journal/IdTally.h"
#include "journal/QLBook.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"

namespace journal {

namespace {

using blockfile::xbformat::kFreeType;
using blockfile::xbformat::kHeader;
using blockfile::xbformat::kLengthField;
// What a save makes of a span too short for a free record: no type, no id, no data.
constexpr int64_t kNoType = -1;

// The settings or book record that the stretch of damage [start, end) begins with, its length
// hit: its type and id are read where a header at start has them, or, where a length too short
// for a type and an id was read and passed just before it, where that header has them.
std::optional<JournalPicture::Copy> CopyInDamage(blockfile::XBDocument& document, int64_t start,
                                                 int64_t end, int64_t type, int64_t size,
                                                 bool (*readsWhole)(std::string_view),
                                                 bool (*idFits)(int64_t)) {
    for (const int64_t position : {start, start - kLengthField}) {
        if (position < 0 || position + kHeader + size > end) {
            continue;
        }
        const std::string bytes = document.fileBytes(position, kHeader + size);
        const auto header = blockfile::xbformat::ReadHeader(bytes);
        if (static_cast<int64_t>(bytes.size()) != kHeader + size || header->Type != type) {
            continue;
        }
        const int64_t id = header->ID;
        const std::string data = bytes.substr(kHeader);
        if (idFits(id) && readsWhole(data)) {
            return JournalPicture::Copy{std::nullopt, position, id, JournalPicture::Found::InDamage,
                                        data};
        }
    }
    return std::nullopt;
}

bool IsBookID(int64_t id) {
    return id >= 1;
}

// A record's header numbers are 32 bits in the file.
JournalPicture::Text TextOf(const blockfile::XBDocument::ListedRecord& record,
                            bool underOtherType) {
    return JournalPicture::Text{.Position = record.Position,
                                .Place = static_cast<int32_t>(record.Place),
                                .ID = static_cast<int32_t>(record.ID),
                                .Size = static_cast<int32_t>(record.Size),
                                .UnderOtherType = underOtherType,
                                .StoredForm = std::nullopt};
}

}  // namespace

JournalPicture JournalPicture::Of(blockfile::XBDocument& document) {
    JournalPicture picture;
    // Texts' data is read only where it is needed; that of a record of a type nobody writes,
    // whole, to see what it holds.
    const auto headSize = [](int64_t type) -> int64_t {
        if (type == DocumentInformation::kType) {
            return DocumentInformation::kSize;
        }
        if (type == QLBook::kBlockType) {
            return QLBook::kDataSize;
        }
        if (type == QLEntry::kBlockType) {
            return QLEntry::kDataSize;
        }
        if (type == QLStyledText::kBlockType || type == kNoType) {
            return 0;
        }
        return std::numeric_limits<int64_t>::max();
    };
    // Entries and texts are most of the records, about as many of each.
    picture.Entries.reserve(static_cast<size_t>(document.blockCount() / 2));
    picture.Texts.reserve(static_cast<size_t>(document.blockCount() / 2));
    document.surveyRecords(headSize, [&](const blockfile::XBDocument::ListedRecord& record) {
        const std::string_view data = record.Head;
        if (record.Type == DocumentInformation::kType) {
            picture.Settings.push_back(
                Copy{record.Place, record.Position, record.ID, Found::Listed, std::string(data)});
        } else if (record.Type == QLBook::kBlockType) {
            picture.Books.push_back(
                Copy{record.Place, record.Position, record.ID, Found::Listed, std::string(data)});
        } else if (record.Type == QLEntry::kBlockType) {
            picture.Entries.push_back(
                Entry{.Place = static_cast<int32_t>(record.Place),
                      .ID = static_cast<int32_t>(record.ID),
                      .Book = static_cast<int32_t>(QLEntry::bookIDOf(data)),
                      .Text = static_cast<int32_t>(QLEntry::styledTextIDOf(data)),
                      .Date = QLEntry::dateOf(data)});
        } else if (record.Type == QLStyledText::kBlockType) {
            picture.Texts.push_back(TextOf(record, false));
        } else if (record.Size < 0) {
            // Too short for a type and an id.
        } else if (!data.empty() && record.ID >= 1 && QLStyledText::IsStoredForm(data)) {
            // A text's words read as one whatever its header says; nothing else a journal
            // writes reads so. A free record's id is -1.
            picture.Texts.push_back(TextOf(record, true));
        } else if (record.Type != kFreeType && DocumentInformation::IsVersion(record.ID) &&
                   DocumentInformation::ReadsWhole(data)) {
            // Type 0 is a free record's, whose id was hit: the data of a deleted record.
            picture.Settings.push_back(Copy{record.Place, record.Position, record.ID,
                                            Found::UnderOtherType, std::string(data)});
        } else if (record.Type != kFreeType && IsBookID(record.ID) && QLBook::ReadsWhole(data)) {
            picture.Books.push_back(Copy{record.Place, record.Position, record.ID,
                                         Found::UnderOtherType, std::string(data)});
        } else {
            picture.Unknowns.push_back(Unknown{record.Place});
        }
    });

    for (const blockfile::XBRecordWalker::Region& region : document.damage()) {
        std::optional<Copy> copy =
            CopyInDamage(document, region.Start, region.End, DocumentInformation::kType,
                         DocumentInformation::kSize, &DocumentInformation::ReadsWhole,
                         &DocumentInformation::IsVersion);
        std::vector<Copy>* kind = &picture.Settings;
        if (!copy) {
            copy = CopyInDamage(document, region.Start, region.End, QLBook::kBlockType,
                                QLBook::kDataSize, &QLBook::ReadsWhole, &IsBookID);
            kind = &picture.Books;
        }
        if (!copy) {
            picture.PassedOver = true;
            continue;
        }
        // What lies behind the copy up to the next readable record could not be read either.
        picture.PassedOver =
            picture.PassedOver ||
            copy->Position + kHeader + static_cast<int64_t>(copy->Data.size()) < region.End;
        kind->push_back(std::move(*copy));
    }
    for (std::vector<Copy>* kind : {&picture.Settings, &picture.Books}) {
        std::stable_sort(kind->begin(), kind->end(),
                         [](const Copy& a, const Copy& b) { return a.Position < b.Position; });
    }

    // Of texts that share an id, which are whole.
    IdTally textIDs;
    IdTally named;
    IdTally books;
    bool shared = false;
    for (const Text& text : picture.Texts) {
        textIDs.add(text.ID);
        shared = shared || textIDs.count(text.ID) > 1;
    }
    for (const Entry& entry : picture.Entries) {
        named.add(entry.Text);
        books.add(entry.Book);
    }
    for (Text& text : picture.Texts) {
        if (shared && textIDs.count(text.ID) > 1) {
            text.StoredForm =
                QLStyledText::IsStoredForm(document.blockAtPlace(text.Place)->dataAsString());
        }
    }

    // What the free records hold tells what a save cut short was writing: its settings, at the
    // start of one, and its entries, anywhere in them. They are read where records stand that
    // such a save may have made live before the records that account for them: texts no entry
    // names, and books no entry names of ids no settings in use issued. Most files hold none.
    int64_t issued = 0;
    for (const Copy& settings : picture.Settings) {
        issued = std::max(issued, DocumentInformation::BookCounterOf(settings.Data));
    }
    const bool unnamedText =
        std::any_of(picture.Texts.begin(), picture.Texts.end(),
                    [&named](const Text& text) { return named.count(text.ID) == 0; });
    const bool strayBook =
        std::any_of(picture.Books.begin(), picture.Books.end(), [&](const Copy& book) {
            return books.count(book.ID) == 0 && (book.ID < 1 || book.ID > issued);
        });
    if (unnamedText || strayBook) {
        document.surveyFreeRecords(
            unnamedText ? std::numeric_limits<int64_t>::max() : DocumentInformation::kSize,
            [&](const blockfile::XBDocument::FreeRecord& record) {
                picture.FreeRecords.push_back(
                    Free{record.Position, record.Size, std::string(record.Head)});
            });
    }
    return picture;
}

}  // namespace journal
