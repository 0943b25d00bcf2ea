#include "platform/files/FileError.h"

#include <cstring>

namespace platform {

namespace {

thread_local int gLastCode = 0;

}  // namespace

void FileError::Record(int code) {
    gLastCode = code;
}

void FileError::Clear() {
    gLastCode = 0;
}

int FileError::Code() {
    return gLastCode;
}

std::string FileError::Text() {
    return Describe(gLastCode);
}

std::string FileError::Describe(int code) {
    if (code == 0) {
        return {};
    }
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which need not be in buffer.
    return ::strerror_r(code, buffer, sizeof buffer);
}

std::string FileError::Explain(const std::string& message, int code) {
    return code == 0 ? message : message + " The system reported: " + Describe(code) + ".";
}

}  // namespace platform
