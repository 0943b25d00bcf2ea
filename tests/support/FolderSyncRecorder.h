#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FolderItem.h"
#include "support/ForwardingFileSystem.h"

namespace testing_support {

// A disk that notes each folder sync while it is installed: for a sync of the watched file's
// folder, what the file then held under its name ("(none)" while no file had it); for any other
// folder, the folder.
class FolderSyncRecorder : public ForwardingFileSystem {
public:
    explicit FolderSyncRecorder(platform::FolderItem file) : mFile(std::move(file)) {}

    bool SyncFolder(const std::filesystem::path& folder) override;

    // What the file held at each sync of its folder, in order.
    std::vector<std::string> Synced;
    std::vector<std::filesystem::path> OtherFolders;

private:
    platform::FolderItem mFile;
};

}  // namespace testing_support
