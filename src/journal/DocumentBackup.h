#pragma once

#include <cstdint>
#include <optional>

#include "platform/files/FolderItem.h"

namespace journal {

// A copy of a journal document, made beside it before the document is converted, since the
// conversion rewrites the user's only copy in place. The copy of "Quillory Database" at version
// 101 is "Quillory Database (version 101 copy)"; " 2", " 3" … follow the word copy when that name
// is taken. The copy is whole on the disk or not there at all.
class DocumentBackup {
public:
    // The copy, or none when it could not be made.
    static std::optional<platform::FolderItem> Make(const platform::FolderItem& document,
                                                    int64_t version);
    // Puts the copy back in the document's place. False when it could not.
    static bool Restore(const platform::FolderItem& copy, const platform::FolderItem& document);
};

}  // namespace journal
