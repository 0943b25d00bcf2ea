#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/FolderItem.h"

namespace journal {

// A copy of a journal document, byte for byte, made beside it before the document is rewritten
// in a way the person may want to undo: before it is converted, and before the parts of a
// damaged document that could not be read are written over. The copy of "Quillory Database"
// made for a conversion of version 101 ("version 101") is "Quillory Database (version 101
// copy)", of a damaged one ("damaged") "Quillory Database (damaged copy)"; " 2", " 3" … follow
// the word copy when that name is taken. The copy is whole on the disk or not there at all.
class DocumentBackup {
public:
    // The copy, or none when it could not be made.
    static std::optional<platform::FolderItem> Make(const platform::FolderItem& document,
                                                    const std::string& kind);
    // Puts the copy back in the document's place. False when it could not.
    static bool Restore(const platform::FolderItem& copy, const platform::FolderItem& document);
};

}  // namespace journal
