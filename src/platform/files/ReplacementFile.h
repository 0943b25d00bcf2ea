#pragma once

#include <memory>

#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"

namespace platform {

// Writes a new version of a file beside it and puts it in the file's place only once the new
// version is whole on the disk, so a crash or a full disk leaves either the old file or the new
// one, never a part of either.
class ReplacementFile {
public:
    // nullptr when the file beside target cannot be created, or when target is a document a
    // FileLock holds (FileError: EBUSY): renamed over, its holder would go on writing a file
    // that no name reaches any more.
    static std::unique_ptr<ReplacementFile> Begin(const FolderItem& target);
    // Removes the new versions of target that processes which have ended (killed before they
    // could commit or clean up) left beside it.
    static void RemoveLeftovers(const FolderItem& target);
    ~ReplacementFile();

    BinaryStream& Stream() { return *mStream; }
    // Syncs and closes the new version and renames it over the target. On false the target is
    // as it was.
    [[nodiscard]] bool Commit();

private:
    ReplacementFile(FolderItem target, FolderItem temporary, std::unique_ptr<BinaryStream> stream);

    FolderItem mTarget;
    FolderItem mTemporary;
    std::unique_ptr<BinaryStream> mStream;
    bool mCommitted = false;
};

}  // namespace platform
