#include "platform/desktop/TextLayout.h"

#include "platform/desktop/FontsQt.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/TextLayoutQt.h"

namespace platform {

TextLayout::TextLayout(std::string text, const std::string& font, double size, Reading reading)
    : mText(std::move(text)), mReading(reading) {
    const QPaintDevice& device = Picture::Measuring()->Qt().Image();
    mQt = std::make_unique<TextLayoutQt>(
        mText, FontsQt::Resolve(font, size, false, false, false, device), device, reading);
}

TextLayout::~TextLayout() = default;

double TextLayout::Width() const {
    return mQt->Width();
}

double TextLayout::X(size_t offset) const {
    return mQt->X(offset);
}

std::optional<std::pair<double, double>> TextLayout::GlyphSpan(size_t from, size_t to) const {
    return mQt->GlyphSpan(from, to);
}

}  // namespace platform
