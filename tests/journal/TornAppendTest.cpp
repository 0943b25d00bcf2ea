// A save that appends a long entry writes its records as free records first, in one write of
// several pages, and the disk may keep any of those pages and lose the others. Whichever it
// kept, opening reads every record before the append as it was, tells nothing, keeps no copy,
// and takes one pass over the file however long the append was.
#include <cstdio>
#include <functional>

#include "JournalFixture.h"
#include "journal/QLStyledText.h"
#include "platform/files/FileStream.h"
#include "platform/values/Date.h"
#include "support/CountingFileSystem.h"
#include "support/PowerCutFileSystem.h"

namespace {

using journal::QLDocumentController;
using platform::Date;
using testing_support::PowerCutFileSystem;

constexpr double kDay = 86400;
constexpr double kLongBefore = 3'800'000'000.0;

std::string RTF(const std::string& text) {
    return "{\\rtf1\\ansi " + text + "}";
}

// A text of length letters that reads differently at every place.
std::string Words(size_t length) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    return text;
}

class TornAppendTest : public JournalFixture {
protected:
    // What a journal holds: each book's label, and each entry's day and text, in order.
    static std::vector<std::string> Contents(QLDocumentController& controller) {
        std::vector<std::string> contents;
        for (const auto& book : controller.getBookList()) {
            contents.push_back("book " + book->label());
            for (const auto& entry : book->getEntryList()) {
                const auto text = entry->contents_old();
                contents.push_back(std::to_string(entry->dateOfEntry().TotalSeconds()) + " " +
                                   (text ? text->getRTFData() : "(no text)"));
            }
        }
        return contents;
    }

    // Saves change to the journal in the file, and returns the one write that appended its
    // records; the file is left as it was before.
    PowerCutFileSystem::Op AppendOf(const std::function<void(QLDocumentController&)>& change) {
        const std::string before = FileBytes();
        PowerCutFileSystem::Op append{PowerCutFileSystem::Op::Kind::Write, -1, {}};
        {
            PowerCutFileSystem disk(mFile);
            const auto controller = Open();
            change(*controller);
            EXPECT_TRUE(controller->saveToFile());
            for (const auto& op : disk.Log()) {
                if (op.What == PowerCutFileSystem::Op::Kind::Write &&
                    op.Offset == static_cast<int64_t>(before.size())) {
                    append = op;
                }
            }
        }
        WriteFile(before);
        EXPECT_GE(append.Offset, 0) << "nothing appended";
        return append;
    }

    // head, a free record, then tail, which ends intoAPage bytes into a page. A little before
    // the end of one: where the first page of an append is lost, its zeros run to the end of
    // that page, and a byte of the last record on, read as a header, can lead into a later page
    // lost. Just after the start of one: the last bytes of the record (an entry's, zeros) are
    // all of that page before the append.
    static std::string EndingIntoAPage(const std::string& head, const std::string& tail,
                                       int64_t intoAPage) {
        const auto used = static_cast<int64_t>(head.size() + tail.size()) + 12;
        const int64_t page = PowerCutFileSystem::kPage;
        const int64_t pad = ((intoAPage - used) % page + page) % page;
        return head + FreeRecord(static_cast<size_t>(pad)) + tail;
    }

    static void AddEntry(QLDocumentController& controller, const std::string& text) {
        const auto entry = controller.getBookByID(1)->createNewEntry();
        entry->dateOfEntry(Date(kLongBefore + 40 * kDay));
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(RTF(text));
    }

    // Opens bytes: nothing told, no copy kept, and the journal holds what expected says.
    void ExpectOpensAsBefore(const std::string& bytes, const std::vector<std::string>& expected) {
        const platform::FolderItem copy = mFolder.Child("Quillory Database (damaged copy)");
        copy.Delete();
        mPresenter.Clear();
        WriteFile(bytes);
        const auto controller = Open();
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
        EXPECT_FALSE(copy.Exists());
        EXPECT_EQ(Contents(*controller), expected);
    }
};

TEST_F(TornAppendTest, WhateverPagesOfAnAppendTheDiskKeptEveryRecordBeforeItReadsAsItWas) {
    const std::string first = RTF("Saved long before.");
    const std::string second = RTF("Saved the day after.");
    const auto entry = [](int64_t id, int day, int64_t text) {
        return Record(kEntry, id, EntryData(1, kLongBefore + day * kDay, text));
    };
    const std::string head = Record(kInfo, 102, InfoData(1, 1, 2)) +
                             Record(kBook, 1, BookData("Personal", 2)) + entry(1, 0, 1) +
                             Record(kStyled, 1, StyledData102(first));
    struct Ending {
        const char* Name;
        std::string Bytes;
    };
    constexpr int64_t kNearThePageEnd = PowerCutFileSystem::kPage - 300;
    const std::string textThenEntry = Record(kStyled, 2, StyledData102(second)) + entry(2, 1, 2);
    const std::string entryThenText = entry(2, 1, 2) + Record(kStyled, 2, StyledData102(second));
    const std::vector<Ending> endings = {
        {"an entry", EndingIntoAPage(head, textThenEntry, kNearThePageEnd)},
        {"an entry whose last bytes begin a page", EndingIntoAPage(head, textThenEntry, 2)},
        {"a text", EndingIntoAPage(head, entryThenText, kNearThePageEnd)},
        {"a free record", EndingIntoAPage(head, entryThenText + FreeRecord(10), kNearThePageEnd)},
    };
    struct Append {
        const char* Name;
        std::function<void(QLDocumentController&, const std::string& text)> Change;
    };
    const std::vector<Append> appends = {
        {"a new entry",
         [](QLDocumentController& c, const std::string& text) { AddEntry(c, text); }},
        {"the last entry grown",
         [](QLDocumentController& c, const std::string& text) {
             c.getBookByID(1)->findEntryByDate(Date(kLongBefore + kDay))->setRTFData(RTF(text));
         }},
    };
    constexpr int kPages = 4;
    constexpr int64_t kPage = PowerCutFileSystem::kPage;
    int opened = 0;
    for (const Ending& ending : endings) {
        // Base64 takes four bytes for three: the append ends half way into its fourth page.
        const auto start = static_cast<int64_t>(ending.Bytes.size());
        const std::string text =
            Words(static_cast<size_t>(((start / kPage + 3) * kPage + kPage / 2 - start) * 3 / 4));
        for (const Append& a : appends) {
            SCOPED_TRACE(std::string(a.Name) + " after " + ending.Name);
            WriteFile(ending.Bytes);
            const std::vector<std::string> expected = Contents(*Open());
            const PowerCutFileSystem::Op append =
                AppendOf([&](QLDocumentController& c) { a.Change(c, text); });
            const auto pages =
                (append.Offset + static_cast<int64_t>(append.Bytes.size()) - 1) / kPage -
                append.Offset / kPage + 1;
            ASSERT_EQ(pages, kPages);
            for (int lost = 0; lost < 1 << kPages; ++lost) {
                for (const bool lengthKept : {false, true}) {
                    SCOPED_TRACE("pages lost " + std::to_string(lost) + ", length kept " +
                                 std::to_string(lengthKept));
                    std::string torn = ending.Bytes;
                    PowerCutFileSystem::Tear(
                        torn, append, [lost](int page) { return (lost >> page & 1) == 0; },
                        [lengthKept] { return lengthKept; });
                    ExpectOpensAsBefore(torn, expected);
                    ++opened;
                }
            }
        }
    }
    std::printf("%d torn appends opened\n", opened);
}

// Opening such a file took time that grew faster than the square of the append: minutes for
// half a megabyte, with no window shown. Opening reads what was appended a few times whichever
// pages were kept, so eight times the append reads about eight times the bytes, never sixty-four,
// and its scans a byte at a time ask the system for a large chunk at a time, not a read a byte.
TEST_F(TornAppendTest, EightTimesTheAppendTornAnyWayReadsAboutEightTimesTheBytesInAFewChunks) {
    struct Case {
        const char* Name;
        std::function<bool(int page, int pages)> Kept;
    };
    const std::vector<Case> cases = {
        {"the first and the third page lost",
         [](int page, int /*pages*/) { return page != 0 && page != 2; }},
        {"every other page lost", [](int page, int /*pages*/) { return page % 2 == 1; }},
        {"only the last page kept", [](int page, int pages) { return page == pages - 1; }}};
    struct Cost {
        int64_t BytesRead;
        int64_t SystemReads;
    };
    // What opening the file an append of a text of length letters left, torn as each case keeps
    // its pages, read.
    const auto costToOpen = [&](size_t length) {
        WriteFile(EndingIntoAPage(
            Record(kInfo, 102, InfoData(1, 1, 1)) + Record(kBook, 1, BookData("Personal", 1)),
            Record(kStyled, 1, StyledData102(RTF("Saved long before."))) +
                Record(kEntry, 1, EntryData(1, kLongBefore, 1)),
            PowerCutFileSystem::kPage - 300));
        const std::vector<std::string> expected = Contents(*Open());
        const PowerCutFileSystem::Op append =
            AppendOf([length](QLDocumentController& c) { AddEntry(c, Words(length)); });
        EXPECT_GT(append.Bytes.size(), length);
        const auto pages = static_cast<int>(append.Bytes.size() / PowerCutFileSystem::kPage) + 1;
        const std::string before = FileBytes();
        std::vector<Cost> read;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(length) + " letters");
            std::string torn = before;
            PowerCutFileSystem::Tear(
                torn, append, [&c, pages](int page) { return c.Kept(page, pages); },
                [] { return true; });
            const testing_support::CountingFileSystem disk(mFile.Path());
            const int64_t systemReads = platform::FileStream::SystemReads();
            ExpectOpensAsBefore(torn, expected);
            read.push_back(
                Cost{disk.Counted().BytesRead, platform::FileStream::SystemReads() - systemReads});
        }
        return read;
    };
    const std::vector<Cost> few = costToOpen(93'750);
    const std::vector<Cost> many = costToOpen(750'000);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_GT(few[i].BytesRead, 93'750);
        EXPECT_LE(many[i].BytesRead, 10 * few[i].BytesRead);
        // A megabyte is four chunks of a quarter of a megabyte; each scan and look back may read
        // a few of its own.
        EXPECT_LE(many[i].SystemReads, 64);
    }
}

}  // namespace
