#pragma once

#include <string>

namespace platform {

// Opens an address in the user's browser. Tests install a fake.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False when the desktop could not open it.
    virtual bool Open(const std::string& url) = 0;

    static UrlOpener& Current();
    // Installs opener (not owned); nullptr puts the desktop's back.
    static void Install(UrlOpener* opener);
};

}  // namespace platform
