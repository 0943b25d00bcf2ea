#pragma once

#include <memory>
#include <vector>

#include "platform/files/FileType.h"

namespace shell {

// The program's declared file types: the journal document and the two report formats that the
// report export's save dialogs filter with. Filled once at start-up, read-only afterwards.
class FileTypes {
public:
    // Makes the three types, in the order QuilloryDocument, Rtf, Text, and lists them in
    // AllFileTypes. A later call makes them afresh.
    static void Initialize();

    // Each nullptr before Initialize.
    static std::shared_ptr<const platform::FileType> QuilloryDocument();
    static std::shared_ptr<const platform::FileType> Rtf();
    static std::shared_ptr<const platform::FileType> Text();
    static const std::vector<std::shared_ptr<const platform::FileType>>& AllFileTypes();
};

}  // namespace shell
