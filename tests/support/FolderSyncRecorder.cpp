/*
 * Before passing a sync on, records the watched file's current bytes if the folder is the file's
 * own, or the folder otherwise.
 */
#include "support/FolderSyncRecorder.h"

#include "support/TemporaryFolder.h"

namespace testing_support {

bool FolderSyncRecorder::SyncFolder(const std::filesystem::path& folder) {
    if (folder == mFile.Path().parent_path()) {
        Synced.push_back(mFile.Exists() ? TemporaryFolder::ReadBytes(mFile) : "(none)");
    } else {
        OtherFolders.push_back(folder);
    }
    return ForwardingFileSystem::SyncFolder(folder);
}

}  // namespace testing_support
