#include "platform/files/FileError.h"

#include <cstring>

namespace platform {

namespace {

thread_local int gLastCode = 0;

std::string Describe(int code) {
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which need not be in buffer.
    return ::strerror_r(code, buffer, sizeof buffer);
}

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
    return gLastCode == 0 ? std::string() : Describe(gLastCode);
}

std::string FileError::Explain(const std::string& message, int code) {
    return code == 0 ? message : message + " The system reported: " + Describe(code) + ".";
}

}  // namespace platform
