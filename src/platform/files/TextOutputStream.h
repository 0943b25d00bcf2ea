#pragma once

#include <memory>
#include <string_view>

#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"

namespace platform {

// A text file being written. Text is written as given (UTF-8); every failure is reported.
class TextOutputStream {
public:
    // Creates the file or empties an existing one; nullptr when it cannot.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
    explicit TextOutputStream(std::unique_ptr<BinaryStream> stream);

    [[nodiscard]] bool Write(std::string_view text);
    // text followed by the native line end.
    [[nodiscard]] bool WriteLine(std::string_view text);
    // Flushes, syncs and closes; false when any write or the close failed.
    [[nodiscard]] bool Close();

private:
    std::unique_ptr<BinaryStream> mStream;
    bool mFailed = false;
};

}  // namespace platform
