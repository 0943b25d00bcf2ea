/*
 * A button that shows its colour, mValue, as a swatch inset in a gradient well. On its action it
 * opens the platform's modal colour picker, seeded with that colour. A picked colour replaces
 * mValue, queues a redraw and is announced through the Action event handler, with Action() called
 * when the handler answers false. The colour is also reached through colorValue, the "color"
 * property and the archive key "value".
 */
#include "toolkit/controls/PL2ColorWellView.h"

#include <algorithm>

#include "platform/runtime/ModalPresenter.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PlinthColor.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

using platform::Color;

// The swatch's margin on each side: a well 52 by 24 shows a swatch 42 by 14 at (5, 5).
constexpr int64_t kInset = 5;

// The colours of the well, normal and pressed.
struct Look {
    Color GradientTop;
    Color GradientBottom;
    Color Frame;
};
constexpr Look kNormal{Color::FromValue(0xFDFDFD), Color::FromValue(0xE0E0E0),
                       Color::FromValue(0x828282)};
constexpr Look kPressed{Color::FromValue(0x909090), Color::FromValue(0x555555),
                        Color::FromValue(0x484848)};
// While pressed, the swatch shows the average of the well's colour and this one.
constexpr Color kPressedMix = Color::FromValue(0x6D6D6D);

}  // namespace

std::shared_ptr<platform::Object> PL2ColorWellView::createInstance() {
    return Make<PL2ColorWellView>();
}

void PL2ColorWellView::Event_Created() {
    mBounds = std::make_shared<PL2Rect>(52, 24);
}

std::shared_ptr<PL2Color> PL2ColorWellView::colorValue() const {
    return PL2Color::colorWithColor(mValue);
}

void PL2ColorWellView::colorValue(const std::shared_ptr<PL2Color>& value) {
    if (!value) {
        throw platform::NilObjectException("A colour for the colour well.");
    }
    // Only the colour is stored here: no redraw is queued and no event is raised, unlike a pick.
    mValue = value->colorValue();
}

void PL2ColorWellView::Event_MouseUp(int64_t x, int64_t y) {
    // The picker runs a nested loop in which an owner may let the well go; it stays alive until
    // the release has ended the press.
    const auto self = Self();
    PL2ButtonView::Event_MouseUp(x, y);
}

void PL2ColorWellView::Event_Action(const std::shared_ptr<PL2Rect>& /*spot*/, int64_t /*x*/,
                                    int64_t /*y*/) {
    // The picker blocks in a nested loop. An empty answer means nothing was picked, and the well
    // keeps its colour.
    const auto picked = platform::ModalPresenter::Current().PickColor(mValue, "");
    // A well released while its picker was up takes and announces nothing.
    if (!picked || released()) {
        return;
    }
    mValue = *picked;
    setNeedsDisplay();
    const auto data = Plinth2Utilities::PL2DictionaryMake({PL2EventDataKey::Value, mValue});
    // Action() is called only when triggerEventHandler answers false for the Action event, which
    // carries the new colour under Value.
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), data)) {
        Action();
    }
}

bool PL2ColorWellView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // The pressed look shows only while the press is held and the pointer is still over the well.
    const bool pressed = DownFrame() && MouseWithin();
    const Look& look = pressed ? kPressed : kNormal;
    const int64_t w = g.Width;
    const int64_t h = g.Height;
    g.FillGradientRect(0, 0, w, h, look.GradientTop, look.GradientBottom, false);
    g.foreColor(pressed ? PlinthColor::Blend(mValue, kPressedMix, PlinthColor::Average) : mValue);
    // The swatch is filled before the frames, so the inner frame lines stay on top of its edges.
    g.FillRect(kInset, kInset, w - 2 * kInset, h - 2 * kInset);
    g.foreColor(look.Frame);
    g.DrawRect(0, 0, w, h);
    // The inner rectangle outlines the swatch in the same frame colour as the outer one.
    g.DrawRect(kInset, kInset, w - 2 * kInset, h - 2 * kInset);
    return true;
}

const PL2PropertyFields<PL2ColorWellView>& PL2ColorWellView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2ColorWellView>;
    static const Fields fields{
        Fields::Redrawn(Fields::Color("color", &PL2ColorWellView::mValue)),
    };
    return fields;
}

bool PL2ColorWellView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2ColorWellView::Event_PropertyGet(const platform::VariantArray& keys,
                                         const platform::DictionaryRef& result) {
    // Keys other than "color" are passed over in get and set, while the check refuses any other
    // text name.
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::PassOver);
}

bool PL2ColorWellView::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

const PL2ArchiveFields<PL2ColorWellView>& PL2ColorWellView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ColorWellView>;
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::Color("value", &PL2ColorWellView::mValue),
    };
    return fields;
}

void PL2ColorWellView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ColorWellView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
