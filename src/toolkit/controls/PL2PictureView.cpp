#include "toolkit/controls/PL2PictureView.h"

#include <algorithm>

#include "platform/desktop/Picture.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/controls/PL2PropertyKey.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

namespace {

constexpr const char* kPictureKey = "pict";

}  // namespace

std::shared_ptr<platform::Object> PL2PictureView::createInstance() {
    return Make<PL2PictureView>();
}

void PL2PictureView::AutoSize() {
    if (Contents) {
        resize(Contents->Width(), Contents->Height(), false);
    }
}

bool PL2PictureView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
    if (!Contents) {
        return true;
    }
    if (FitToSize) {
        DrawFitted(g);
        return true;
    }
    // The area is in the surface's coordinates; the picture lies 1:1 on the view's own.
    const int64_t x = area->left - left();
    const int64_t y = area->top - top();
    g.DrawPicture(Contents, x, y, area->width, area->height, x, y, area->width, area->height);
    return true;
}

void PL2PictureView::DrawFitted(PL2Graphics& g) const {
    const double pictureWidth = Contents->Width();
    const double pictureHeight = Contents->Height();
    const double scale = std::min(static_cast<double>(width()) / pictureWidth,
                                  static_cast<double>(height()) / pictureHeight);
    if (!(scale > 0)) {
        return;
    }
    using platform::ValueConversion;
    const int64_t w = ValueConversion::DoubleToInteger(pictureWidth * scale);
    const int64_t h = ValueConversion::DoubleToInteger(pictureHeight * scale);
    g.DrawPicture(Contents, ValueConversion::DoubleToInteger((width() - w) / 2.0),
                  ValueConversion::DoubleToInteger((height() - h) / 2.0), w, h);
}

bool PL2PictureView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return std::all_of(keys.begin(), keys.end(), [](const platform::Variant& key) {
        return PL2PropertyKey::Is(key, kPictureKey);
    });
}

bool PL2PictureView::Event_PropertyGet(const platform::VariantArray& keys,
                                       const platform::DictionaryRef& result) {
    for (const platform::Variant& key : keys) {
        if (!PL2PropertyKey::Is(key, kPictureKey)) {
            return false;
        }
        PL2PropertyKey::Store(result, key, platform::Variant(Contents));
    }
    return true;
}

bool PL2PictureView::Event_PropertySet(const platform::DictionaryRef& values) {
    for (const auto& [key, value] : *values) {
        if (PL2PropertyKey::Is(key, kPictureKey)) {
            Contents = value.ObjectAs<platform::Picture>();
            setNeedsDisplay();
        }
    }
    return true;
}

const PL2ArchiveFields<PL2PictureView>& PL2PictureView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2PictureView>;
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("fittosize", &PL2PictureView::FitToSize),
    };
    return fields;
}

void PL2PictureView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2PictureView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
