#pragma once

#include <string>

#include "platform/files/FolderItem.h"

namespace testing_support {

// A fresh folder for one test, removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const platform::FolderItem& Folder() const { return mFolder; }
    platform::FolderItem Child(const std::string& name) const { return mFolder.Child(name); }

    static std::string ReadBytes(const platform::FolderItem& file);
    static void WriteBytes(const platform::FolderItem& file, const std::string& bytes);

private:
    platform::FolderItem mFolder;
};

}  // namespace testing_support
