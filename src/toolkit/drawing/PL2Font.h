#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"

namespace toolkit {

// A font to draw text in: a name as the platform knows it ("System", "Helvetica"), a size and
// three styles. A new font has an empty name, size 0 and no style.
class PL2Font : public platform::Object {
public:
    // Note the order of the styles: bold, underline, italic.
    static std::shared_ptr<PL2Font> fontWithName(const std::string& name, int64_t size, bool bold,
                                                 bool underline, bool italic);

    bool bold = false;
    std::string fontName;
    bool italic = false;
    int64_t size = 0;
    bool underline = false;
};

}  // namespace toolkit
