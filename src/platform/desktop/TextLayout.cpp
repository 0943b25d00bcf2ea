/*
 * Shapes the text once through a TextLayoutQt measured against the shared measuring picture's
 * image, and keeps program-wide tallies of that work: bytes shaped by each construction, the share
 * of them shaped behind a direction override, and each X or GlyphSpan query. The tallies are
 * relaxed atomics, since they are only counts and order no other data.
 */
#include "platform/desktop/TextLayout.h"

#include <atomic>

#include "platform/desktop/FontsQt.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/TextLayoutQt.h"

namespace platform {

namespace {

std::atomic<int64_t> sBytesShaped{0};
std::atomic<int64_t> sPlacesMeasured{0};
std::atomic<int64_t> sBytesTurned{0};

}  // namespace

TextLayout::TextLayout(std::string text, const std::string& font, double size, Reading reading)
    : mText(std::move(text)), mReading(reading) {
    sBytesShaped.fetch_add(static_cast<int64_t>(mText.size()), std::memory_order_relaxed);
    // Shaping for the measuring picture's own image makes widths and places agree with what that
    // picture measures.
    const QPaintDevice& device = Picture::Measuring()->Qt().Image();
    mQt = std::make_unique<TextLayoutQt>(
        mText, FontsQt::Resolve(font, size, false, false, false, device), device, reading);
    // Only TextLayoutQt decides whether the override was needed, so the turned bytes can be
    // counted only after it is built.
    if (mQt->Turned()) {
        sBytesTurned.fetch_add(static_cast<int64_t>(mText.size()), std::memory_order_relaxed);
    }
}

TextLayout::~TextLayout() = default;

double TextLayout::Width() const {
    return mQt->Width();
}

double TextLayout::X(size_t offset) const {
    sPlacesMeasured.fetch_add(1, std::memory_order_relaxed);
    return mQt->X(offset);
}

std::optional<std::pair<double, double>> TextLayout::GlyphSpan(size_t from, size_t to) const {
    sPlacesMeasured.fetch_add(1, std::memory_order_relaxed);
    return mQt->GlyphSpan(from, to);
}

int64_t TextLayout::BytesShaped() {
    return sBytesShaped.load(std::memory_order_relaxed);
}

int64_t TextLayout::PlacesMeasured() {
    return sPlacesMeasured.load(std::memory_order_relaxed);
}

int64_t TextLayout::BytesTurned() {
    return sBytesTurned.load(std::memory_order_relaxed);
}

}  // namespace platform
