#pragma once

#include <string>
#include <vector>

namespace platform {

// A declared kind of document: what save dialogs filter with.
struct FileType {
    std::string Name;
    // One or more extensions separated by ";", each with its dot: ".text;.txt".
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
    std::string MimeType;
    bool Imported = true;
    std::vector<std::string> ConformsTo;
};

}  // namespace platform
