/*
 * Implements the link view. OpensInBrowser decides what a click may open. TextPlacement turns the
 * alignment and a text width into a start, and both painting and NarrowSpot use it, so the
 * clickable span matches the drawn text. The text and alignment setters, opening and resizing all
 * narrow the first spot again. Properties and archiving go through static field tables that are
 * built once.
 */
#include "toolkit/buttons/PL2WebLinkView.h"

#include <algorithm>

#include "platform/desktop/UrlOpener.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/Color.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

// Sizing and spot narrowing both measure in this font, as painting does, so their widths agree.
void SystemFont(PL2Graphics& g) {
    g.TextFont("System");
    g.TextSize(0);
}

// The address reaches the view from code, from an archive and from a 'setp' message, so any
// text can arrive here; the desktop would hand a file, a program or a script address to whatever
// handles it. Only web pages and mail are opened. Schemes ignore letter case ("HTTPS:").
bool OpensInBrowser(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    // Only ASCII capitals are lowered, and going through unsigned char lets bytes above 127 pass
    // unchanged. "HTTPS" becomes "https".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    // Exact matches only, so "httpx" is refused, and so is an empty scheme such as ":x".
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

std::shared_ptr<platform::Object> PL2WebLinkView::createInstance() {
    return Make<PL2WebLinkView>();
}

// The placement depends on both alignment and text, so each setter narrows the spot again at once.
void PL2WebLinkView::alignment(int64_t value) {
    mAlignment = value;
    NarrowSpot();
}

void PL2WebLinkView::text(const std::string& value) {
    mText = value;
    NarrowSpot();
}

void PL2WebLinkView::AutoSizeForText() {
    PL2Graphics measure;
    SystemFont(measure);
    resize(measure.StringWidth(mText), measure.TextHeight(), false);
}

PL2WebLinkView::Placement PL2WebLinkView::TextPlacement(int64_t textWidth) const {
    // With a view 100 wide and text 60 wide, Right gives 40 and Center gives 20. Text 120 wide
    // gives 100 - 120 = -20, clamped to 0, so the text never starts left of the view.
    int64_t x = 0;
    if (mAlignment == PL2Alignment::Right) {
        x = std::max<int64_t>(PL2Arithmetic::Subtract(width(), textWidth), 0);
    } else if (mAlignment == PL2Alignment::Center) {
        x = std::max<int64_t>(PL2Arithmetic::CentredStart(width(), textWidth), 0);
    }
    return {x, textWidth};
}

void PL2WebLinkView::NarrowSpot() {
    // A button can have no spot before it opens. The base Event_Open adds one, so the call made
    // after it finds a spot.
    if (HotSpot.empty()) {
        return;
    }
    PL2Graphics measure;
    SystemFont(measure);
    const Placement placement = TextPlacement(measure.StringWidth(mText));
    // Only the horizontal extent changes; the spot's top and height stay as set. Text 120 wide in
    // a 100-wide view gives a width of 100 from 0, so the spot never passes the right edge.
    HotSpot[0]->left = placement.Left;
    HotSpot[0]->width = std::min(placement.Width, width());
}

void PL2WebLinkView::Event_Open() {
    PL2ButtonView::Event_Open();
    NarrowSpot();
}

void PL2WebLinkView::Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) {
    // The spot is narrowed before Resized is raised, so a handler already sees a spot that matches
    // the new width.
    NarrowSpot();
    Resized(oldFrame);
}

void PL2WebLinkView::Event_Action(const std::shared_ptr<PL2Rect>& /*spot*/, int64_t /*x*/,
                                  int64_t /*y*/) {
    // An empty url has no colon, so it beeps as well.
    if (!OpensInBrowser(url)) {
        platform::MessageBox::Beep();
        return;
    }
    platform::UrlOpener::Current().Open(url);
}

bool PL2WebLinkView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // The text is magenta only while the mouse stays within the pressed spot. Dragging out turns
    // it blue again before the release.
    const bool pressed = DownFrame() && MouseWithin();
    g.foreColor(platform::Color::FromValue(pressed ? kPressedColor : kLinkColor));
    const PL2TextMeasurement::Metrics& measured =
        mMeasurement.Measure(g, mText, {"System", 0, false, false, true});
    // This centres the line box vertically. With ascent 12, view height 20 and line height 16, y =
    // 12 + 10 - 8 = 14.
    const int64_t y = platform::ValueConversion::DoubleToInteger(
        static_cast<double>(measured.Ascent) + static_cast<double>(height()) / 2.0 -
        static_cast<double>(measured.LineHeight) / 2.0);
    // This uses the same placement as NarrowSpot, so the drawn text and the click area line up.
    g.DrawString(mText, TextPlacement(measured.Width).Left, y, width(), true);
    return true;
}

const PL2PropertyFields<PL2WebLinkView>& PL2WebLinkView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2WebLinkView>;
    // "text" goes through the setter, so the spot is narrowed again and the view redrawn. "url" is
    // stored directly.
    static const Fields fields{
        Fields::Redrawn(Fields::Text(
            "text", [](PL2WebLinkView& view) { return view.mText; },
            [](PL2WebLinkView& view, const std::string& value) { view.text(value); })),
        Fields::Text(
            "url", [](PL2WebLinkView& view) { return view.url; },
            [](PL2WebLinkView& view, const std::string& value) { view.url = value; }),
    };
    return fields;
}

bool PL2WebLinkView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::Refuse);
}

bool PL2WebLinkView::Event_PropertyGet(const platform::VariantArray& keys,
                                       const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2WebLinkView::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

const PL2ArchiveFields<PL2WebLinkView>& PL2WebLinkView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2WebLinkView>;
    // Decoding writes mAlignment and mText directly, not through the setters, so the spot is
    // narrowed only at the next open or resize.
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::Integer("alignment", &PL2WebLinkView::mAlignment),
        Fields::String("text", &PL2WebLinkView::mText),
        Fields::String("url", &PL2WebLinkView::url),
    };
    return fields;
}

void PL2WebLinkView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2WebLinkView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
