#pragma once

#include <string>

namespace platform {

// Why the last file operation that failed on this thread did so, in the system's own words, so
// that a failure shown to a person can name its cause (a full disk, a denied permission, a
// missing folder). File operations record their error number when they fail; nothing clears it
// but Clear, so a caller reads it right after the failure it reports.
class FileError {
public:
    static void Record(int code);
    static void Clear();
    // 0 when no failure was recorded since the last Clear.
    static int Code();
    // The system's description of Code(), or "" when there is none.
    static std::string Text();
    // The system's description of code, or "" for 0.
    static std::string Describe(int code);
    // message, followed by the system's description of code when there is one.
    static std::string Explain(const std::string& message, int code);
};

}  // namespace platform
