/*
 * Builds a font in one call, copying the name, size and three styles into the new object's public
 * fields.
 */
#include "toolkit/drawing/PL2Font.h"

namespace toolkit {

std::shared_ptr<PL2Font> PL2Font::fontWithName(const std::string& name, int64_t size, bool bold,
                                               bool underline, bool italic) {
    auto font = std::make_shared<PL2Font>();
    font->fontName = name;
    font->size = size;
    font->bold = bold;
    font->underline = underline;
    font->italic = italic;
    return font;
}

}  // namespace toolkit
