/*
 * Paints a progress bar from the public value, maximum and colours. fillsForWidth turns these into
 * a value fill and an optional over fill for a given width. Event_PaintRect then draws the track,
 * the fills and a frame. The same fields are reachable as property keys and as archive keys
 * through two static tables, which the event handlers and coder methods walk. Setting properties
 * always queues a redraw, even when some key is refused.
 */
#include "toolkit/controls/PL2ProgressBarView.h"

#include <algorithm>

#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PlinthColor.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

using platform::Color;
using platform::Variant;

constexpr Color kFrame = Color::FromValue(0x000000);
// Passed to Darken to give each fill's second gradient colour.
constexpr double kFillDarkening = 0.3;

}  // namespace

std::shared_ptr<platform::Object> PL2ProgressBarView::createInstance() {
    return Make<PL2ProgressBarView>();
}

std::optional<PL2ProgressBarView::Fills> PL2ProgressBarView::fillsForWidth(int64_t barWidth) const {
    // A value of zero or less draws no fill at all, whatever the maximum.
    if (value <= 0) {
        return std::nullopt;
    }
    // Saturated: a value far above a negative maximum is over it, not wrapped below it.
    int64_t over = std::max<int64_t>(0, PL2Arithmetic::SaturatedSubtract(value, maximum));
    double fraction = 0;
    // With value 150 and maximum 100, over is 50 and the fraction is (150 - 50) / 150 = 2/3, so
    // the over fill takes the last third; with maximum -10, over is 160 and the fraction -10/150
    // is clamped to 0 below, leaving the bar all over.
    if (allowOverMax) {
        // value is positive, so the divisor is too.
        fraction = static_cast<double>(PL2Arithmetic::Subtract(value, over)) /
                   static_cast<double>(std::max(value, maximum));
    } else {
        // Nothing counts as over here: value 150 against maximum 100 simply gives fraction 1, a
        // full bar.
        over = 0;
        // A maximum of 0 or less is reached by any positive value.
        fraction = maximum > 0 ? static_cast<double>(std::min(maximum, value)) /
                                     static_cast<double>(maximum)
                               : 1.0;
    }
    // A negative width gives room 0, so both fills come out 0 wide.
    const double room = static_cast<double>(std::max<int64_t>(0, barWidth));
    const double length = std::clamp(static_cast<double>(barWidth) * fraction, 0.0, room);
    const int64_t valueWidth = platform::ValueConversion::DoubleToInteger(length);
    // When something is over, the over fill takes the rest of the bar up to its right end: width
    // 90 at fraction 2/3 gives 60 and 30.
    return Fills{valueWidth, over > 0 ? std::max<int64_t>(barWidth - valueWidth, 0) : 0};
}

bool PL2ProgressBarView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // The track and frame use the context's Width and Height, while the fills use the view's width
    // and height.
    g.FillGradientRect(0, 0, g.Width, g.Height, emptyColor, PlinthColor::Lighten(emptyColor, 0.5),
                       false);
    if (const auto fills = fillsForWidth(width())) {
        g.FillGradientRect(0, 0, fills->valueWidth, height(), valueColor,
                           PlinthColor::Darken(valueColor, kFillDarkening), false);
        if (fills->overWidth > 0) {
            g.FillGradientRect(fills->valueWidth, 0, fills->overWidth, height(), overColor,
                               PlinthColor::Darken(overColor, kFillDarkening), false);
        }
    }
    g.foreColor(kFrame);
    // Drawn last, so the frame lies on top of both fills.
    g.DrawRect(0, 0, g.Width, g.Height);
    return true;
}

const PL2PropertyFields<PL2ProgressBarView>& PL2ProgressBarView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2ProgressBarView>;
    static const Fields fields{
        Fields::Integer("int", &PL2ProgressBarView::value),
        Fields::Boolean("over_max", &PL2ProgressBarView::allowOverMax),
        Fields::Integer("max", &PL2ProgressBarView::maximum),
        Fields::Color("empty_color", &PL2ProgressBarView::emptyColor),
        Fields::Color("over_color", &PL2ProgressBarView::overColor),
        Fields::Color("value_color", &PL2ProgressBarView::valueColor),
    };
    return fields;
}

bool PL2ProgressBarView::Event_PropertyCheck(const platform::VariantArray& keys) {
    // RefuseNames for checks but Refuse for gets: a key that is not text passes a check but fails
    // a get.
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2ProgressBarView::Event_PropertyGet(const platform::VariantArray& keys,
                                           const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2ProgressBarView::Event_PropertySet(const platform::DictionaryRef& values) {
    const bool allKnown = PropertyFields().Set(*this, values, PL2OtherKeys::Refuse);
    // Queued whatever Set answered, because the known keys have been applied even when another key
    // was refused.
    setNeedsDisplay();
    return allKnown;
}

const PL2ArchiveFields<PL2ProgressBarView>& PL2ProgressBarView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ProgressBarView>;
    // Archive keys differ from property keys, such as "allowovermax" against "over_max" and
    // "value" against "int", so a new field needs an entry in both tables.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("allowovermax", &PL2ProgressBarView::allowOverMax),
        Fields::Color("emptycolor", &PL2ProgressBarView::emptyColor),
        Fields::Integer("maximum", &PL2ProgressBarView::maximum),
        Fields::Color("overcolor", &PL2ProgressBarView::overColor),
        Fields::Integer("value", &PL2ProgressBarView::value),
        Fields::Color("valuecolor", &PL2ProgressBarView::valueColor),
    };
    return fields;
}

void PL2ProgressBarView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ProgressBarView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
