/*
 * Shows one picture in a view, either 1:1 from the view's corner and limited to the update area,
 * or scaled to fit and centred. The picture is reachable as the property "pict", and FitToSize is
 * archived as "fittosize". Property messages and archiving each walk a static field table, built
 * once on first use.
 */
#include "toolkit/controls/PL2PictureView.h"

#include <algorithm>

#include "platform/desktop/Picture.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {}  // namespace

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
    // The same offset is used for source and destination: an area at surface (110, 60) over a view
    // at (100, 50) copies the picture's pixels from (10, 10) to view point (10, 10).
    g.DrawPicture(Contents, x, y, area->width, area->height, x, y, area->width, area->height);
    return true;
}

void PL2PictureView::DrawFitted(PL2Graphics& g) const {
    const double pictureWidth = Contents->Width();
    const double pictureHeight = Contents->Height();
    // The smaller ratio keeps the whole picture inside the view: a 200x100 picture in a 100x100
    // view gives min(0.5, 1.0) = 0.5, so it is drawn 100x50 at (0, 25).
    const double scale = std::min(static_cast<double>(width()) / pictureWidth,
                                  static_cast<double>(height()) / pictureHeight);
    // Written as !(scale > 0) so that a NaN scale is refused along with zero and negative ones; in
    // those cases nothing is drawn.
    if (!(scale > 0)) {
        return;
    }
    using platform::ValueConversion;
    const int64_t w = ValueConversion::DoubleToInteger(pictureWidth * scale);
    const int64_t h = ValueConversion::DoubleToInteger(pictureHeight * scale);
    g.DrawPicture(Contents, ValueConversion::DoubleToInteger((width() - w) / 2.0),
                  ValueConversion::DoubleToInteger((height() - h) / 2.0), w, h);
}

const PL2PropertyFields<PL2PictureView>& PL2PictureView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2PictureView>;
    static const Fields fields{
        Fields::Redrawn(Fields::Object("pict", &PL2PictureView::Contents)),
    };
    return fields;
}

bool PL2PictureView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::Refuse);
}

bool PL2PictureView::Event_PropertyGet(const platform::VariantArray& keys,
                                       const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2PictureView::Event_PropertySet(const platform::DictionaryRef& values) {
    // Set passes unknown keys over while Check and Get refuse them, so a set that carries extra
    // keys still succeeds.
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

const PL2ArchiveFields<PL2PictureView>& PL2PictureView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2PictureView>;
    // Base view fields come first, and Decode reads them in the same order that Encode writes
    // them.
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
