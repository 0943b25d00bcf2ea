#pragma once

#include <string>

#include "platform/files/FolderItem.h"

namespace testing_support {

// The programs of the machine through which tests read what was printed or saved
// (poppler-utils, pandoc).
class ExternalProgram {
public:
    // What the shell command writes to its standard output; empty when it cannot run.
    static std::string Output(const std::string& command);
    static bool Installed(const std::string& program);

    // The page count of a PDF; -1 when it cannot be read.
    static int PdfPages(const platform::FolderItem& pdf);
    // The text of one page (from 1), laid out as printed.
    static std::string PdfPageText(const platform::FolderItem& pdf, int page);
};

}  // namespace testing_support
