/*
 * Writes text to a binary stream and keeps the first failure, so once a write fails every later
 * Write and the final Close report false.
 */
#include "platform/files/TextOutputStream.h"

namespace platform {

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    auto stream = file.CreateBinaryFile("text");
    if (!stream) {
        return nullptr;
    }
    return std::make_unique<TextOutputStream>(std::move(stream));
}

TextOutputStream::TextOutputStream(std::unique_ptr<BinaryStream> stream)
    : mStream(std::move(stream)) {}

bool TextOutputStream::Write(std::string_view text) {
    if (mFailed || !mStream->Write(text)) {
        mFailed = true;
    }
    return !mFailed;
}

bool TextOutputStream::WriteLine(std::string_view text) {
    // The line end is always a single LF byte.
    return Write(text) && Write("\n");
}

bool TextOutputStream::Close() {
    const bool closed = mStream->Close();
    // The stream is closed even after a failed write.
    return closed && !mFailed;
}

}  // namespace platform
