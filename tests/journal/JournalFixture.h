#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/values/Date.h"
#include "platform/values/RuntimeException.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

// A journal file in a temporary folder, the bytes to build one (record headers big-endian, data
// little-endian, as the journal writes them), and a presenter that records what was shown.
class JournalFixture : public ::testing::Test {
protected:
    static constexpr int64_t kInfo = 0x516C7279;    // 'Qlry'
    static constexpr int64_t kBook = 0x424F4F4B;    // 'BOOK'
    static constexpr int64_t kEntry = 0x4E545259;   // 'NTRY'
    static constexpr int64_t kStyled = 0x5374796C;  // 'Styl'

    // One entry of a generated document.
    struct EntrySpec {
        int64_t BookID;
        double Date;
        int64_t StyledTextID;
        std::string StyledData;  // the 'Styl' block's data; no block when StyledTextID is 0
    };

    JournalFixture();

    static std::string Int32BE(int64_t value);
    static std::string Int32LE(int64_t value);
    // The little-endian 32-bit number at byte at of bytes.
    static int32_t ReadInt32LE(const std::string& bytes, size_t at);
    static std::string DoubleLE(double value);
    static std::string Record(int64_t type, int64_t id, const std::string& data);
    static std::string FreeRecord(size_t size) { return Record(0, -1, std::string(size, '\0')); }
    static std::string Padded(const std::string& text, size_t size);

    static std::string InfoData(int64_t lastUsedBook, int64_t bookCounter, int64_t styledCounter,
                                const std::string& password = "");
    static std::string BookData(const std::string& label, int64_t entryCounter);
    static std::string EntryData(int64_t bookID, double date, int64_t styledTextID);
    static std::string StyledData102(const std::string& rtf);
    static std::string StyledData101(const std::string& text, const std::string& style);
    static std::string StyledData100(const std::string& text, const std::string& style);
    // Style-run data: a count, then per span its start, the font family, the face bits, the
    // size and the colour.
    struct Span {
        int32_t Start;
        int16_t Family;
        uint8_t Face;
        int16_t Size;
        uint8_t Red, Green, Blue;
    };
    static std::string StyleRuns(const std::vector<Span>& spans);

    // A document of the given version: the information block, the book "Personal" (id 1), then
    // per entry its 'NTRY' block followed by its 'Styl' block.
    static std::string Document(int64_t version, const std::vector<EntrySpec>& entries);

    void WriteFile(const std::string& bytes) const;
    std::string FileBytes() const;
    // The bytes of a seed of the opening fuzzer, named by its sha1: journals that once opened
    // wrongly.
    static std::string OpeningSeed(const std::string& name);

    // A record of a file: where it starts, its type and id, and its data.
    struct FileRecord {
        int64_t Position;
        int64_t Type;
        int64_t ID;
        std::string Data;
    };
    // The records of bytes, walked as the documented layout says; the test fails unless every
    // one is whole and they end where the file does.
    static std::vector<FileRecord> Records(const std::string& bytes);
    // The one record of that type and id; the test fails when there is not exactly one.
    static FileRecord RecordOf(const std::string& bytes, int64_t type, int64_t id);
    // What a cut must never leave: every entry stands in its book and has its text, and no two
    // entries share a text. Entries whose text a test left out on purpose are named by day
    // (total seconds) in emptyDays.
    static void ExpectEveryEntryWhole(journal::QLDocumentController& controller,
                                      const std::vector<double>& emptyDays = {});
    // Looks each of days up in every book of a journal just opened, before anything lists the
    // books' entries, then lists them: a look-up gives the first entry of its day in the book's
    // list, none where the list holds none; and every listed entry falls on one of days.
    static void ExpectLookUpsAgreeWithLists(journal::QLDocumentController& controller,
                                            const std::vector<platform::Date>& days);
    // A controller with the file opened; the test fails when it does not open.
    std::unique_ptr<journal::QLDocumentController> Open() const;
    // A controller with a new journal created in the file.
    std::unique_ptr<journal::QLDocumentController> Create() const;
    std::vector<std::string> Messages() const { return mPresenter.Messages(); }

    testing_support::TemporaryFolder mFolder;
    platform::FolderItem mFile;
    testing_support::ScriptedPresenter mPresenter;
};
