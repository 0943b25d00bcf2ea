// Every road that gives a journal file its name makes the name durable before it returns: the
// file's folder is synced once the name is there, so that a power cut after the first save
// returned cannot take the journal away, whatever was synced of its bytes. (A journal given back
// its name after a failed conversion is renamed into place: the conversion's tests see to it.)
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JournalFixture.h"
#include "blockfile/XBDocument.h"
#include "platform/runtime/MessageDialog.h"
#include "support/FolderSyncRecorder.h"

namespace {

using platform::FolderItem;
using testing_support::FolderSyncRecorder;
using testing_support::TemporaryFolder;

class DurableNameTest : public JournalFixture {
protected:
    std::string Version101() const {
        return Document(101, {{1, 86400, 1, StyledData101("old words", "")}});
    }
};

TEST_F(DurableNameTest, EveryRoadThatNamesAJournalSyncsItsFolderOnceTheNameIsThere) {
    struct Case {
        const char* Name;
        // Sets the folder up; returns the file whose name is made.
        std::function<FolderItem()> Before;
        // Makes the name, with the disk watching that file.
        std::function<void()> Make;
        // What the file held at each sync of its folder; "" is the name made before any byte.
        std::vector<std::string> Synced;
    };
    const auto journal = [this] { return mFile; };
    const std::string damaged =
        Document(102, {{1, 86400, 1, StyledData102("{\\rtf1 a}")}}) + "\x7F\xFF\xFF\xFF" + "damage";
    const std::vector<Case> cases = {
        {"a new journal, as the program creates it: its lock makes the file, then the first save "
         "writes it",
         journal,
         [this] {
             journal::QLDocumentController controller;
             EXPECT_TRUE(controller.newFile(mFile));
         },
         {""}},
        {"a new journal through a symbolic link to a name not there yet: the file is made where "
         "the link leads",
         [this] {
             EXPECT_TRUE(mFolder.Child("Elsewhere").CreateAsFolder());
             const FolderItem target = mFolder.Child("Elsewhere").Child("Journal");
             std::filesystem::create_symlink(target.Path(), mFile.Path());
             return target;
         },
         [this] {
             journal::QLDocumentController controller;
             EXPECT_TRUE(controller.newFile(mFile));
         },
         {""}},
        {"a block file created by its own first save, with no lock",
         journal,
         [this] {
             const auto document = blockfile::XBDocument::Create();
             document->setFile(mFile);
             const auto block = document->freeBlockForSize(46);
             block->setType(kInfo);
             block->setID(102);
             EXPECT_TRUE(document->saveDirtyBlocks());
         },
         {""}},
        {"the copy an older journal's conversion keeps beside it",
         [this] {
             WriteFile(Version101());
             mPresenter.Answer(platform::MessageDialog::Choice::Action);
             return mFolder.Child("Quillory Database (version 101 copy)");
         },
         [this] { Open(); },
         {Version101()}},
        {"the copy a damaged journal's opening keeps beside it",
         [this, damaged] {
             WriteFile(damaged);
             return mFolder.Child("Quillory Database (damaged copy)");
         },
         [this] { Open(); },
         {damaged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(mFolder.Folder().Path());
        ASSERT_TRUE(mFolder.Folder().CreateAsFolder());
        mPresenter.Clear();
        FolderSyncRecorder disk(c.Before());
        c.Make();
        EXPECT_EQ(disk.Synced, c.Synced);
        EXPECT_TRUE(disk.OtherFolders.empty()) << testing::PrintToString(disk.OtherFolders);
    }
}

}  // namespace
