// A name is an entry of its folder: a file created, or put in another's place by a rename,
// survives a power cut only once its folder is synced, whatever was synced of its bytes. Each
// road that creates or replaces a file the program keeps syncs the folder through the installed
// file system, after the name is there; opening a file that exists syncs nothing, and neither
// does creating one that is written only to be renamed into place (the rename syncs).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderItem.h"
#include "platform/files/ReplacementFile.h"
#include "support/FolderSyncRecorder.h"
#include "support/ForwardingFileSystem.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::FolderItem;
using testing_support::FolderSyncRecorder;
using testing_support::TemporaryFolder;

TEST(FolderSyncTest, CreatingOrReplacingAFileSyncsItsFolderOnceTheNameIsThere) {
    struct Case {
        const char* Name;
        bool Exists;  // whether the file is there before
        std::function<bool(const FolderItem&)> Write;
        std::vector<std::string> Synced;  // what the file held at each folder sync
    };
    const std::vector<Case> cases = {
        {"a file created where none was",
         false,
         [](const FolderItem& file) { return file.CreateBinaryFile("test") != nullptr; },
         {""}},
        {"a file that exists, emptied: its name is durable already",
         true,
         [](const FolderItem& file) { return file.CreateBinaryFile("test") != nullptr; },
         {}},
        {"a new document's file, created by the lock that holds it before it is written",
         false,
         [](const FolderItem& file) { return platform::FileLock::AcquireNew(file) != nullptr; },
         {""}},
        {"a document that exists, held for writing",
         true,
         [](const FolderItem& file) { return platform::FileLock::AcquireNew(file) != nullptr; },
         {}},
        {"a file replaced by one written beside it: the name that counts is the one the rename "
         "gives it",
         true,
         [](const FolderItem& file) {
             auto replacement = platform::ReplacementFile::Begin(file);
             return replacement && replacement->Stream().Write("new") && replacement->Commit();
         },
         {"new"}},
        {"a file renamed into place",
         false,
         [](const FolderItem& file) {
             const FolderItem copy = file.Parent()->Child("copy");
             TemporaryFolder::WriteBytes(copy, "copied");
             return platform::FileSystem::Current().Rename(copy.Path(), file.Path());
         },
         {"copied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TemporaryFolder folder;
        const FolderItem file = folder.Folder().Child("kept");
        if (c.Exists) {
            TemporaryFolder::WriteBytes(file, "old");
        }
        FolderSyncRecorder disk(file);
        ASSERT_TRUE(c.Write(file));
        EXPECT_EQ(disk.Synced, c.Synced);
        EXPECT_TRUE(disk.OtherFolders.empty());
    }
}

}  // namespace

// Through a symbolic link the lock makes the file where the link leads: that folder gets the
// new name.
TEST(FolderSyncTest, ALockThatCreatesThroughALinkSyncsTheFolderOfTheFileItMade) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.Folder().Child("Elsewhere").CreateAsFolder());
    const FolderItem made = folder.Folder().Child("Elsewhere").Child("Journal");
    const FolderItem link = folder.Folder().Child("Link to journal");
    std::filesystem::create_symlink(made.Path(), link.Path());
    FolderSyncRecorder disk(made);
    ASSERT_TRUE(platform::FileLock::AcquireNew(link));
    EXPECT_EQ(disk.Synced, std::vector<std::string>{""});
    EXPECT_TRUE(disk.OtherFolders.empty());
}

// A name that cannot be made durable is not left behind for the next start to find.
TEST(FolderSyncTest, ALockWhoseNewNameCannotBeSyncedCreatesNothing) {
    class FolderSyncFails final : public testing_support::ForwardingFileSystem {
        bool SyncFolder(const std::filesystem::path&) override {
            platform::FileError::Record(EIO);
            return false;
        }
    };
    TemporaryFolder folder;
    const FolderItem file = folder.Folder().Child("Journal");
    FolderSyncFails disk;
    platform::FileError::Clear();
    EXPECT_FALSE(platform::FileLock::AcquireNew(file));
    EXPECT_EQ(platform::FileError::Code(), EIO);
    EXPECT_FALSE(file.Exists());
}
