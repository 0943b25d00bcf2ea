#pragma once

#include <functional>
#include <string>

namespace platform {

// Where a failure goes that no user can act on any more, such as a file that could not be
// closed while the program was already letting go of it: a line on the standard error, or to
// whatever a test installed.
class ErrorLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Report(const std::string& line);
    // Lines go to sink from now on; an empty sink brings back the standard error.
    static void Install(Sink sink);
};

}  // namespace platform
