#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "toolkit/containers/PL2ButtonView.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Color;

// A colour well: a button showing one colour as a framed swatch on a light grey gradient, 52 x 24
// when made, black. A click (a release inside the pressed spot) opens the desktop's colour picker
// on the well's colour; a confirmed colour is stored, even when unchanged, redrawn and announced:
// 'actn' on the event handler table with {'valu': the colour}, then Action when no binding took
// it. A cancelled picker changes nothing. Its property key is "color". The well looks the same
// enabled or not, and pressed (darker, the swatch mixed with grey) while a press is within it.
class PL2ColorWellView : public PL2ButtonView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // A new colour object of the well's colour.
    std::shared_ptr<PL2Color> colorValue() const;
    // Takes value's colour, every byte kept; no redraw, no announcement. NilObjectException for
    // a nil value, the colour kept.
    void colorValue(const std::shared_ptr<PL2Color>& value);

    // The button's keys, then "value", the colour.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ColorWellView"; }

protected:
    void Event_Created() override;
    // The button's release, during which the picker may run.
    void Event_MouseUp(int64_t x, int64_t y) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // False at the first text key other than "color"; keys that are not text pass.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    // Stores the colour under each "color" key; other keys pass. Always true.
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // Each "color" takes its value as a colour and queues a redraw, announcing nothing; other keys
    // pass. Always true.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

    // The click: the colour pick. The spot and point are not used.
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    // A confirmed pick that no 'actn' binding took; the colour is colorValue. It takes the place
    // of the button's Action, which the well consumes.
    virtual void Action() {}
    void Action(const std::shared_ptr<PL2Rect>& /*spot*/, int64_t /*x*/, int64_t /*y*/) final {}

private:
    platform::Color mValue;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ColorWellView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2ColorWellView>& PropertyFields();
};

}  // namespace toolkit
