// Saving onto a full disk through the window: the text typed is never dropped, closing and
// quitting wait until it is saved, and the journal file keeps the last save that reported
// success whole.
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "support/FullDiskFileSystem.h"

namespace mainwindow_testing {
namespace {

using Strings = std::vector<std::string>;

const char* const kEntryNotSaved =
    "Quillory could not save your entry to the disk. Your text is kept, and the next save tries "
    "again. The system reported: No space left on device.";

class DiskFullTest : public MainWindowFixture {
protected:
    std::string TodaysTextIn(const platform::FolderItem& file) {
        journal::QLDocumentController journal;
        EXPECT_TRUE(journal.openFile(file));
        const auto entries = EntriesOn(*journal.getBookByID(1), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }

    testing_support::TemporaryFolder mCopies;
};

TEST_F(DiskFullTest, TheLastSavedTextOutlivesSavesOntoAFullDisk) {
    OpenWindow();
    ClickEdit();
    Type("First words.");
    Advance(5000);
    {
        // Room for a part of what the next save appends.
        const testing_support::FullDiskFileSystem disk(40);
        Type(" And many more words, typed while the disk was full.");
        Advance(5000);
        EXPECT_EQ(mPresenter.Messages(), Strings{kEntryNotSaved});
        mApplication->Quit();
        EXPECT_FALSE(mApplication->Quitting()) << "the text could not be saved";
        EXPECT_FALSE(Window().IsClosed());
        EXPECT_EQ(mPresenter.Messages(), Strings(2, kEntryNotSaved));

        // What the file holds now, read by another copy of the program.
        const platform::FolderItem copy = mCopies.Child("Quillory Database");
        testing_support::TemporaryFolder::WriteBytes(
            copy, testing_support::TemporaryFolder::ReadBytes(mFile));
        mPresenter.Clear();
        EXPECT_EQ(TodaysTextIn(copy), "First words.");
        EXPECT_TRUE(mPresenter.Messages().empty()) << "a failed save is no damage";
    }
    // With room on the disk again, closing saves what was typed.
    const auto reopened = CloseAndReopen();
    const auto entries = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0)->getText(),
              "First words. And many more words, typed while the disk was full.");
}

TEST_F(DiskFullTest, ClosingAfterAFailedSaveTriesAgainAndStaysOpenWhileItFails) {
    OpenWindow();
    ClickEdit();
    Type("Precious words.");
    {
        const testing_support::FullDiskFileSystem disk(0);
        ClickEdit();
        EXPECT_EQ(mPresenter.Messages(), Strings{kEntryNotSaved});
        mPresenter.Clear();
        EXPECT_FALSE(Window().Close());
        EXPECT_FALSE(Window().IsClosed());
        EXPECT_EQ(mPresenter.Messages(), Strings{kEntryNotSaved});
        mApplication->Quit();
        EXPECT_FALSE(mApplication->Quitting());
        EXPECT_FALSE(Window().IsClosed());
    }
    const auto reopened = CloseAndReopen();
    EXPECT_TRUE(mApplication->Quitting());
    const auto entries = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0)->getText(), "Precious words.");
}

}  // namespace
}  // namespace mainwindow_testing
