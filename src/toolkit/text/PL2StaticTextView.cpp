/*
 * Draws one string inside the view's frame and keeps that string's settings. Painting sets the
 * colour, font and styles on the graphics and asks mMeasurement for the string's metrics. It then
 * derives a baseline, and a left edge from the alignment, and draws an optional displaced shadow
 * pass before the text itself. AutoSizeForText measures in the same way on a fresh graphics
 * object. Two static field tables handle the rest: one answers the property check, get and set
 * messages, and the other writes and reads the archived fields.
 */
#include "toolkit/text/PL2StaticTextView.h"

#include <algorithm>

#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

// Turns a computed coordinate into an integer through the platform's double-to-integer conversion.
// It is used for the centred baseline and the centred x.
int64_t Truncated(double value) {
    return platform::ValueConversion::DoubleToInteger(value);
}

}  // namespace

std::shared_ptr<platform::Object> PL2StaticTextView::createInstance() {
    return Make<PL2StaticTextView>();
}

void PL2StaticTextView::text(const std::string& value) {
    mText = value;
    setNeedsDisplay();
}

PL2TextMeasurement::Font PL2StaticTextView::font() const {
    // Uses the same "System" fallback as setupForSize, so the font handed to the measurement names
    // the face the graphics draws in.
    return {textFont.empty() ? "System" : textFont, textSize, bold, italic, underline};
}

void PL2StaticTextView::setupForSize(PL2Graphics& g) const {
    g.foreColor(highlighted() ? highlightedTextColor : textColor);
    g.TextFont(textFont.empty() ? "System" : textFont);
    g.TextSize(textSize);
    g.Underline(underline);
    g.Bold(bold);
    g.Italic(italic);
}

bool PL2StaticTextView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    setupForSize(g);
    const PL2TextMeasurement::Metrics& measured = mMeasurement.Measure(g, mText, font());
    const double lineHeight = static_cast<double>(measured.LineHeight);
    // On one line the baseline centres the line box in the frame. A 20-high frame with LineHeight
    // 14 and Ascent 11 gives 10 − 7 + 11 = 14. Multiline starts at one full line height and
    // ignores the frame's height.
    const int64_t y = multiline ? measured.LineHeight
                                : Truncated(static_cast<double>(height()) / 2.0 - lineHeight / 2.0 +
                                            static_cast<double>(measured.Ascent));
    const int64_t textWidth = measured.Width;
    int64_t x = 0;
    // For Right, a 100-wide frame with 120-wide text gives −20, which is clamped to 0 so the text
    // starts inside the frame. Center clamps 50 − 60 = −10 to 0 the same way. Any other alignment
    // leaves x at 0.
    if (alignment == PL2Alignment::Right) {
        x = std::max<int64_t>(width() - textWidth, 0);
    } else if (alignment == PL2Alignment::Center) {
        x = std::max<int64_t>(
            Truncated(static_cast<double>(width()) / 2.0 - static_cast<double>(textWidth) / 2.0),
            0);
    }
    // The last DrawString argument asks for condensing only on one line, and width() is the limit
    // in both passes.
    const bool condense = !multiline;
    // The shadow is drawn first, so the text drawn afterwards lies over it.
    if (shadowColor && shadowColor->alpha != 0 && shadowOffset) {
        g.foreColor(shadowColor->colorValue());
        g.DrawString(mText, x + shadowOffset->x, y + shadowOffset->y, width(), condense);
    }
    // The shadow pass replaced the fore colour, so the colour and styles are set again before the
    // text is drawn.
    setupForSize(g);
    g.DrawString(mText, x, y, width(), condense);
    return true;
}

void PL2StaticTextView::AutoSizeForText() {
    PL2Graphics measure;
    setupForSize(measure);
    // The width is the whole string's width on one line, whatever multiline says. The false is
    // handed to resize as it is.
    resize(measure.StringWidth(mText), measure.TextHeight(), false);
}

const PL2PropertyFields<PL2StaticTextView>& PL2StaticTextView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2StaticTextView>;
    // This function-local static is built on the first message and shared by every label. The
    // "text" setter writes mText directly, not through text().
    static const Fields fields{
        Fields::Redrawn(Fields::Text(
            "text", [](PL2StaticTextView& view) { return view.mText; },
            [](PL2StaticTextView& view, const std::string& value) { view.mText = value; })),
        Fields::Redrawn(Fields::Color("color", &PL2StaticTextView::textColor)),
    };
    return fields;
}

// Check and Get refuse unknown keys, while Set passes them over, so a set message that carries
// other keys still applies the label's own.
bool PL2StaticTextView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::Refuse);
}

bool PL2StaticTextView::Event_PropertyGet(const platform::VariantArray& keys,
                                          const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2StaticTextView::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

const PL2ArchiveFields<PL2StaticTextView>& PL2StaticTextView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2StaticTextView>;
    // The base view's fields come first and then the label's keys, as one list that both Encode
    // and Decode walk.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Integer("alignment", &PL2StaticTextView::alignment),
        Fields::Boolean("bold", &PL2StaticTextView::bold),
        Fields::Boolean("italic", &PL2StaticTextView::italic),
        Fields::Boolean("multiline", &PL2StaticTextView::multiline),
        Fields::String("text", &PL2StaticTextView::mText),
        Fields::Color("textcolor", &PL2StaticTextView::textColor),
        Fields::String("textfont", &PL2StaticTextView::textFont),
        Fields::Integer("textsize", &PL2StaticTextView::textSize),
        Fields::Boolean("underline", &PL2StaticTextView::underline),
    };
    return fields;
}

void PL2StaticTextView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2StaticTextView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
