#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/drawing/PL2StateButtonPart.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Graphics;

// The check box, radio button and multi-state button: a value that each click moves by a step
// between a minimum and a maximum, shown by the theme as "checkbox" (style 0) or "radio_button"
// (style 1) with two tagged hot spots, the 13 x 13 "picture" and the "label" 4 pixels to its
// right. A click on either spot changes the value, triggers 'actn' with {'valu': the value} and
// raises Action when no binding delivered that. Setting the value by code announces nothing.
//
// Groups: every state button listens on the default notification center for 'schg' of category
// "_pl2_statebutton". A button in solo style posts it when its value changes, and every other
// state button of the application with the same style and family whose poster is now on turns
// itself off (to 0) and is redrawn, before the poster announces its click. So radio buttons of
// one family switch each other off across views and windows.
class PL2StateButtonView : public PL2ButtonView, public PL2StateButtonPart {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The group of solo buttons that switch each other off.
    int64_t family = 0;
    // Every change of the value is announced to the group.
    bool soloStyle = false;
    // A click past the maximum goes to the minimum; without it such a click does nothing.
    bool wrapValue = false;

    // A check box (style 0, wrapping, 0 to 1 by 1) or a radio button (style 1, solo, not
    // wrapping) labelled text: the picture spot 13 x 13, the label spot measured in "System", the
    // view as wide as both with 4 between them and as high as the higher, its surface not told.
    // The value is kept.
    virtual void setupCheckbox(const std::string& text);
    virtual void setupRadioButton(const std::string& text);

    // Whether the value differs from the minimum.
    virtual bool Value() const;
    // The maximum when on, else the minimum. Redraws nothing and announces nothing.
    virtual void Value(bool on);
    // The label; a change is not measured, nor drawn until the next paint.
    std::string text() const { return mLabel; }
    void text(const std::string& label) { mLabel = label; }
    int64_t stateStyle() const { return mStateStyle; }
    // On (3) at the maximum, else Pressed while a spot is pressed with the mouse within it, else
    // Normal; never Disabled.
    int64_t controlState() const override;

    // The button's keys, then "family", "mlabel", "mmaximum", "mminimum", "mstatestyle", "mstep",
    // "mvalue", "solostyle", "wrapvalue". Read back as they are: no set-up, layout or check.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2StateButtonView"; }

protected:
    // The click.
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    // The two spots, placed, and the button joins the groups.
    void Event_Created() override;
    // 'schg' of the group; a message of another category goes on to HandleMessage.
    void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                             const std::shared_ptr<PL2Message>& message) override;
    // The theme part of the style; false for another style.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // "bool" (Value) and "int" (IntegerValue); keys that are no text are passed over, and any
    // other text key answers false at once.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    bool Event_PropertySet(const platform::DictionaryRef& values) override;
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    void Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) override;
    // Leaves the groups.
    void Event_ViewWillRelease() override;

    // Centres the picture at the left edge and the label 4 to its right, each vertically on its
    // own; sizes stay. Nothing when either spot is missing.
    virtual void ArrangeSpots();
    // The raw value, set unchecked.
    virtual int64_t IntegerValue() const { return mValue; }
    virtual void IntegerValue(int64_t value) { mValue = value; }

    std::string mLabel;
    int64_t mMaximum = 0;
    int64_t mMinimum = 0;
    int64_t mStateStyle = 0;
    int64_t mStep = 0;
    int64_t mValue = 0;

private:
    // The set-up that both kinds share.
    void Setup(const std::string& text, int64_t style, bool solo, bool wrap);
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2StateButtonView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2StateButtonView>& PropertyFields();
};

}  // namespace toolkit
