#pragma once

#include <string>
#include <vector>

namespace platform {

// The installed font families. Tests install a fixed list.
class FontList {
public:
    virtual ~FontList() = default;

    // Family names in the order the system lists them.
    virtual std::vector<std::string> Families() = 0;

    static FontList& Current();
    // The family and the size that the font name "System" and the size 0 stand for.
    static std::string SystemFamily();
    static double SystemSize();
    // Installs list (not owned); nullptr puts the system's back.
    static void Install(FontList* list);
};

}  // namespace platform
