#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "journal/RecoveryTarget.h"

namespace journal {

class QLDocumentController;

// What recovery changes, done on a journal being opened: records through its block file, ids,
// books and styled texts through its controller. Its books are read once recovery is done, so
// entries moved and made here are found in their books then, and what opening read of the
// records before holds only where no record was changed.
class JournalRepairs final : public RecoveryTarget {
public:
    JournalRepairs(QLDocumentController& journal, blockfile::XBDocument& document)
        : mJournal(journal), mDocument(document) {}

    void freeRecord(int64_t place) override;
    void retypeRecord(int64_t place, int64_t type) override;
    void renumberRecord(int64_t place, int64_t id) override;
    void remakeRecord(int64_t type, int64_t id, std::string_view data) override;
    int64_t issueBookID() override;
    int64_t issueTextID() override;
    void giveEmptyText(int64_t entry) override;
    int64_t makeBook(std::string_view label) override;
    void moveEntry(int64_t entry, int64_t book) override;
    void addEntry(int64_t book, double date, int64_t text) override;
    void useLastBook(int64_t book) override;

    // Whether a record was freed, retyped, renumbered, made or given another book or text.
    bool changedRecords() const { return mChangedRecords; }

private:
    // NilObjectException when no record stands at place.
    std::shared_ptr<blockfile::XBBlock> blockAt(int64_t place) const;

    QLDocumentController& mJournal;
    blockfile::XBDocument& mDocument;
    bool mChangedRecords = false;
};

}  // namespace journal
