#pragma once

#include <functional>

namespace platform {

// Whether the user has asked to stop a long operation. The desktop makes no such request, so the
// answer is "no" unless a test installs a query.
class UserCancel {
public:
    static bool Requested();
    // Installs query; nullptr puts back the answer "no".
    static void Install(std::function<bool()> query);
};

}  // namespace platform
