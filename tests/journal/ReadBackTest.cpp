// What opening finds when it reads back what its mend wrote. A mend frees, moves and renumbers
// records, and that can make the bytes around them read otherwise: as a later copy of the
// settings, or the settings it wrote as hit or as no record at all. Here a disk changes the file
// so, once opening wrote it. The journal keeps the settings it opened with (the password it was
// unlocked with, the version, the last used book, the counters), tells what it found once, and
// the next openings tell nothing and write nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "JournalFixture.h"
#include "journal/RecoveryReport.h"
#include "platform/files/ErrorLog.h"
#include "platform/values/Date.h"
#include "support/ForwardingFileSystem.h"

namespace {

using journal::QLDocumentController;

constexpr int64_t kUnknown = 0x4A554E4B;  // 'JUNK': a type nobody writes

// Changes the journal's bytes when opening reads them again after a write of its own, once or
// every time: what opening writes is read back through whatever the change makes of it.
class ReadBackDisk final : public testing_support::ForwardingFileSystem {
public:
    using Change = std::function<std::string(const std::string&)>;

    ReadBackDisk(platform::FolderItem journal, Change change, bool everyTime)
        : mJournal(std::move(journal)), mChange(std::move(change)), mEveryTime(everyTime) {}

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        if (path == mJournal.Path() && access == Access::ReadOnly && mWritten && mWriters == 0 &&
            (mEveryTime || mChanges == 0)) {
            mWritten = false;
            ++mChanges;
            const std::string bytes = testing_support::TemporaryFolder::ReadBytes(mJournal);
            testing_support::TemporaryFolder::WriteBytes(mJournal, mChange(bytes));
        }
        return ForwardingFileSystem::Open(path, access);
    }

    int Changes() const { return mChanges; }

private:
    // A stream that writes the journal: the bytes are changed only once it is closed.
    class Writer final : public testing_support::ForwardingStream {
    public:
        Writer(std::unique_ptr<platform::BinaryStream> inner, ReadBackDisk& disk)
            : ForwardingStream(std::move(inner)), mDisk(disk) {
            ++mDisk.mWriters;
        }
        ~Writer() override { --mDisk.mWriters; }
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        bool Write(std::string_view bytes) override {
            mDisk.mWritten = true;
            return ForwardingStream::Write(bytes);
        }

    private:
        ReadBackDisk& mDisk;
    };

    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& path,
                                                 Access access) override {
        if (path == mJournal.Path() && access != Access::ReadOnly) {
            return std::make_unique<Writer>(std::move(opened), *this);
        }
        return opened;
    }

    platform::FolderItem mJournal;
    Change mChange;
    bool mEveryTime;
    bool mWritten = false;
    int mWriters = 0;
    int mChanges = 0;
};

class ReadBackTest : public JournalFixture {
protected:
    ReadBackTest() {
        platform::ErrorLog::Install([this](const std::string& line) { mLog.push_back(line); });
    }
    ~ReadBackTest() override { platform::ErrorLog::Install(nullptr); }

    // The settings of the journal below: the book "Work" last used, two books and two texts
    // issued, locked with "secret".
    static std::string Settings() { return InfoData(2, 2, 2, "secret"); }

    // A locked journal with a record of a type nobody writes, which opening tells of and frees.
    static std::string Locked() {
        return Record(kInfo, 102, Settings()) + Record(kBook, 1, BookData("Personal", 1)) +
               Record(kBook, 2, BookData("Work", 1)) + Record(kEntry, 1, EntryData(1, 86400, 1)) +
               Record(kStyled, 1, StyledData102("{\\rtf1 one}")) +
               Record(kUnknown, 7, "not a record of a journal") +
               Record(kEntry, 1, EntryData(2, 2 * 86400, 2)) +
               Record(kStyled, 2, StyledData102("{\\rtf1 two}"));
    }

    // The one settings record of bytes.
    static FileRecord SettingsRecord(const std::string& bytes) {
        std::vector<FileRecord> settings;
        for (const FileRecord& record : Records(bytes)) {
            if (record.Type == kInfo) {
                settings.push_back(record);
            }
        }
        EXPECT_EQ(settings.size(), 1u);
        return settings.empty() ? FileRecord{} : settings.front();
    }

    // bytes with the header of its settings record changed by change.
    static std::string WithSettingsHeader(std::string bytes,
                                          const std::function<void(std::string&)>& change) {
        const FileRecord settings = SettingsRecord(bytes);
        std::string header = bytes.substr(static_cast<size_t>(settings.Position), 12);
        change(header);
        return bytes.replace(static_cast<size_t>(settings.Position), 12, header);
    }

    // Opens the journal, giving "secret": the passwords asked for.
    std::vector<std::string> OpenLocked(std::unique_ptr<QLDocumentController>& controller) {
        std::vector<std::string> asked;
        mPresenter.Clear();
        controller = std::make_unique<QLDocumentController>();
        EXPECT_TRUE(controller->openFile(mFile, [&](const std::string& kept) {
            asked.push_back(kept);
            return kept == "secret";
        }));
        return asked;
    }

    std::string Told() const {
        return "Part of the document could not be read and was passed over; everything else is "
               "there. A copy of the document as it was is kept as \"" +
               mFolder.Child("Quillory Database (damaged copy)").NativePath() +
               "\". The help topic \"When a journal does not open\" tells what to do.";
    }

    std::vector<std::string> mLog;
};

TEST_F(ReadBackTest, TheJournalKeepsTheSettingsItOpenedWithAndTellsOnce) {
    struct Case {
        const char* Name;
        ReadBackDisk::Change Change;
    };
    const std::vector<Case> cases = {
        {"a later copy of other settings",
         [](const std::string& bytes) {
             return bytes + Record(kInfo, 102, InfoData(1, 9, 9, "sonal"));
         }},
        {"a later copy of an older version's settings",
         [](const std::string& bytes) { return bytes + Record(kInfo, 101, Settings()); }},
        {"the settings written, read as a record of another type",
         [](const std::string& bytes) {
             return WithSettingsHeader(
                 bytes, [](std::string& header) { header.replace(4, 4, Int32BE(kUnknown)); });
         }},
        {"the settings written, read as a settings record of no version",
         [](const std::string& bytes) {
             return WithSettingsHeader(
                 bytes, [](std::string& header) { header.replace(8, 4, Int32BE(7)); });
         }},
        {"the settings written, read as no record of a journal",
         [](const std::string& bytes) {
             const FileRecord settings = SettingsRecord(bytes);
             std::string changed = bytes;
             // A byte behind the password's end: no settings read so.
             changed[static_cast<size_t>(settings.Position) + 12 + 45] = 'x';
             return WithSettingsHeader(
                 changed, [](std::string& header) { header.replace(4, 4, Int32BE(kUnknown)); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Locked());
        mFolder.Child("Quillory Database (damaged copy)").Delete();
        std::unique_ptr<QLDocumentController> controller;
        {
            const ReadBackDisk disk(mFile, c.Change, false);
            EXPECT_EQ(OpenLocked(controller), std::vector<std::string>{"secret"});
            EXPECT_EQ(disk.Changes(), 1);
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{Told()});
        EXPECT_EQ(mPresenter.Log().size(), 1u) << "nothing asked";
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(
                      mFolder.Child("Quillory Database (damaged copy)")),
                  Locked());
        EXPECT_EQ(controller->password(), "secret");
        EXPECT_EQ(controller->getLastBookUsed(), 2);
        controller.reset();
        const std::string mended = FileBytes();
        const FileRecord settings = SettingsRecord(mended);
        EXPECT_EQ(settings.ID, 102);
        EXPECT_EQ(settings.Data, Settings());
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(OpenLocked(controller), std::vector<std::string>{"secret"});
            EXPECT_TRUE(mPresenter.Log().empty()) << mPresenter.Log().front().Message;
            controller.reset();
            EXPECT_EQ(FileBytes(), mended);
        }
        EXPECT_TRUE(mLog.empty()) << mLog.front();
    }
}

// Each reading back that finds something to settle writes again, and is read back again, a few
// times: where the last still finds something, the error log says so. The person is told once.
TEST_F(ReadBackTest, WhatTheLastReadingBackStillFindsIsLogged) {
    WriteFile(Locked());
    std::unique_ptr<QLDocumentController> controller;
    {
        const ReadBackDisk disk(
            mFile,
            [](const std::string& bytes) {
                return bytes + Record(kUnknown, 7, "not a record of a journal");
            },
            true);
        EXPECT_EQ(OpenLocked(controller), std::vector<std::string>{"secret"});
        EXPECT_EQ(disk.Changes(), 3);
        controller.reset();
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{Told()});
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("still found something to settle"), std::string::npos) << mLog[0];
}

// What reading back finds is told in the words of one report with what opening found first:
// each list holds what both found, and the book "Recovered entries" is new where the round that
// first put something in it made it.
TEST(ReadBackReport, WhatReadingBackFindsIsToldWithWhatOpeningFoundFirst) {
    const double day = platform::Date::FromFields(2026, 3, 4, 12, 0, 0).TotalSeconds();
    const auto told = [](const journal::RecoveryReport& first,
                         const journal::RecoveryReport& readBack) {
        journal::RecoveryReport report = first;
        report.add(readBack);
        return report.damage("copy");
    };
    const std::string recovered = "\"Recovered entries\"";

    journal::RecoveryReport missingBook;
    missingBook.MissingBooks = 1;
    missingBook.EntriesOfMissingBooks = 1;
    missingBook.RecoveredBookMade = true;
    journal::RecoveryReport unnamedText;
    unnamedText.UnnamedTexts = {day};
    unnamedText.BooksApart = {"Work"};
    EXPECT_NE(told(missingBook, unnamedText)
                  .find("A book could not be read; its entry is in the new book " + recovered),
              std::string::npos)
        << told(missingBook, unnamedText);

    journal::RecoveryReport passedOver;
    passedOver.PassedOver = true;
    passedOver.RecoveredBookMade = true;
    journal::RecoveryReport intoExisting = missingBook;
    intoExisting.RecoveredBookMade = false;
    EXPECT_NE(told(passedOver, intoExisting)
                  .find("A book could not be read; its entry is in the book " + recovered),
              std::string::npos)
        << told(passedOver, intoExisting);

    journal::RecoveryReport apart;
    apart.BooksApart = {"Personal"};
    apart.UnnamedTexts = {day - 86400};
    const std::string both = told(apart, unnamedText);
    EXPECT_NE(both.find("The books \"Personal\" and \"Work\" are kept as books of their own"),
              std::string::npos)
        << both;
    EXPECT_NE(both.find("2 texts that no entry named are kept as the entries of Tuesday, March 3, "
                        "2026 and Wednesday, March 4, 2026"),
              std::string::npos)
        << both;
}

}  // namespace
