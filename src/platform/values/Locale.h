#pragma once

#include <string>

namespace platform {

// The locale that date texts and number formats follow: the system's, unless a test fixed one.
class Locale {
public:
    // name as "en_US"; tests call this so that date texts do not depend on the machine.
    static void Use(const std::string& name);
    static std::string Name();
};

}  // namespace platform
