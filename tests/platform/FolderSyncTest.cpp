// A name is an entry of its folder: a file created, or put in another's place by a rename,
// survives a power cut only once its folder is synced, whatever was synced of its bytes. Each
// road that creates or replaces a file the program keeps syncs the folder through the installed
// file system, after the name is there; opening a file that exists syncs nothing, and neither
// does creating one that is written only to be renamed into place (the rename syncs).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/files/FolderItem.h"
#include "platform/files/ReplacementFile.h"
#include "support/ForwardingFileSystem.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::FolderItem;
using testing_support::TemporaryFolder;

// Notes each folder sync with what the file's folder then held under the file's name.
class FolderSyncRecorder final : public testing_support::ForwardingFileSystem {
public:
    explicit FolderSyncRecorder(FolderItem file) : mFile(std::move(file)) {}
    bool SyncFolder(const std::filesystem::path& folder) override {
        EXPECT_EQ(folder, mFile.Path().parent_path());
        Synced.push_back(mFile.Exists() ? TemporaryFolder::ReadBytes(mFile) : "(none)");
        return ForwardingFileSystem::SyncFolder(folder);
    }
    std::vector<std::string> Synced;

private:
    FolderItem mFile;
};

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
    }
}

}  // namespace
