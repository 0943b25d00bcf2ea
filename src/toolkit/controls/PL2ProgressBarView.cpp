#include "toolkit/controls/PL2ProgressBarView.h"

#include <algorithm>

#include "platform/values/ValueConversion.h"
#include "toolkit/controls/PL2PropertyKey.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PlinthColor.h"

namespace toolkit {

namespace {

using platform::Color;
using platform::Variant;

constexpr const char* kValueKey = "int";
constexpr const char* kOverMaxKey = "over_max";
constexpr const char* kMaximumKey = "max";
constexpr const char* kEmptyColorKey = "empty_color";
constexpr const char* kOverColorKey = "over_color";
constexpr const char* kValueColorKey = "value_color";

constexpr Color kFrame = Color::FromValue(0x000000);
constexpr double kFillDarkening = 0.3;

}  // namespace

std::shared_ptr<platform::Object> PL2ProgressBarView::createInstance() {
    return Make<PL2ProgressBarView>();
}

std::optional<PL2ProgressBarView::Fills> PL2ProgressBarView::fillsForWidth(int64_t barWidth) const {
    if (value <= 0) {
        return std::nullopt;
    }
    // Saturated: a value far above a negative maximum is over it, not wrapped below it.
    int64_t over = std::max<int64_t>(0, PL2Arithmetic::SaturatedSubtract(value, maximum));
    double fraction = 0;
    if (allowOverMax) {
        // value is positive, so the divisor is too.
        fraction = static_cast<double>(PL2Arithmetic::Subtract(value, over)) /
                   static_cast<double>(std::max(value, maximum));
    } else {
        over = 0;
        // A maximum of 0 or less is reached by any positive value.
        fraction = maximum > 0 ? static_cast<double>(std::min(maximum, value)) /
                                     static_cast<double>(maximum)
                               : 1.0;
    }
    const double room = static_cast<double>(std::max<int64_t>(0, barWidth));
    const double length = std::clamp(static_cast<double>(barWidth) * fraction, 0.0, room);
    const int64_t valueWidth = platform::ValueConversion::DoubleToInteger(length);
    return Fills{valueWidth, over > 0 ? std::max<int64_t>(barWidth - valueWidth, 0) : 0};
}

bool PL2ProgressBarView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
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
    g.DrawRect(0, 0, g.Width, g.Height);
    return true;
}

bool PL2ProgressBarView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PL2PropertyKey::NamesOnly(
        keys, {kValueKey, kOverMaxKey, kMaximumKey, kEmptyColorKey, kOverColorKey, kValueColorKey});
}

bool PL2ProgressBarView::Event_PropertyGet(const platform::VariantArray& keys,
                                           const platform::DictionaryRef& result) {
    for (const Variant& key : keys) {
        Variant found;
        if (PL2PropertyKey::Is(key, kValueKey)) {
            found = value;
        } else if (PL2PropertyKey::Is(key, kOverMaxKey)) {
            found = allowOverMax;
        } else if (PL2PropertyKey::Is(key, kMaximumKey)) {
            found = maximum;
        } else if (PL2PropertyKey::Is(key, kEmptyColorKey)) {
            found = emptyColor;
        } else if (PL2PropertyKey::Is(key, kOverColorKey)) {
            found = overColor;
        } else if (PL2PropertyKey::Is(key, kValueColorKey)) {
            found = valueColor;
        } else {
            return false;
        }
        PL2PropertyKey::Store(result, key, found);
    }
    return true;
}

bool PL2ProgressBarView::Event_PropertySet(const platform::DictionaryRef& values) {
    if (!values) {
        throw platform::NilObjectException("The properties to set.");
    }
    bool allKnown = true;
    for (const auto& [key, newValue] : *values) {
        if (PL2PropertyKey::Is(key, kValueKey)) {
            value = newValue.IntegerValue();
        } else if (PL2PropertyKey::Is(key, kOverMaxKey)) {
            allowOverMax = newValue.BooleanValue();
        } else if (PL2PropertyKey::Is(key, kMaximumKey)) {
            maximum = newValue.IntegerValue();
        } else if (PL2PropertyKey::Is(key, kEmptyColorKey)) {
            emptyColor = newValue.ColorValue();
        } else if (PL2PropertyKey::Is(key, kOverColorKey)) {
            overColor = newValue.ColorValue();
        } else if (PL2PropertyKey::Is(key, kValueColorKey)) {
            valueColor = newValue.ColorValue();
        } else {
            allKnown = false;
        }
    }
    setNeedsDisplay();
    return allKnown;
}

const PL2ArchiveFields<PL2ProgressBarView>& PL2ProgressBarView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ProgressBarView>;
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
