#pragma once

#include <string>
#include <vector>

namespace platform {

// A declared kind of document: what save dialogs filter with.
struct FileType {
    // What a person reads for the type: a name that is a MIME type reads as the system's
    // description of it ("RTF document" for "application/rtf"), any other name as itself.
    std::string Description() const;
    // A save dialog's filter: the description and the extensions, "RTF document (*.rtf)".
    std::string Filter() const;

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
