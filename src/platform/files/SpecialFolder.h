#pragma once

#include <optional>

#include "platform/files/FolderItem.h"

namespace platform {

// The folders the program keeps its files in. Documents and Preferences are created when
// missing. Tests point them at temporary folders with Redirect.
class SpecialFolder {
public:
    enum class Kind { Documents, Preferences, Executable, Resources };

    static FolderItem Documents();
    static FolderItem Preferences();
    // The folder that holds the running program.
    static FolderItem Executable();
    // The pictures and texts that ship beside the program.
    static FolderItem Resources();

    // Test hook: from now on `kind` is `folder`; nullopt goes back to the system's folder.
    static void Redirect(Kind kind, std::optional<FolderItem> folder);
};

}  // namespace platform
