/*
 * Implements check boxes, radio buttons and multi-state buttons. Setup sizes the two tagged hot
 * spots that Event_Created adds and sets the range, and ArrangeSpots places the spots again at
 * every resize. A click in Event_Action steps the value, wrapping or stopping at the bounds, posts
 * the group notification in solo style, then announces 'actn' with the new value. Every instance
 * observes that notification from creation until release, and Event_HandleMessage turns the button
 * off when another matching button of its family turns on.
 */
#include "toolkit/buttons/PL2StateButtonView.h"

#include "platform/values/FourCharCode.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2PropertyFields.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace toolkit {

namespace {

// This category and selector are shared by the post in Event_Action, the observer in Event_Created
// and the filter in Event_HandleMessage.
const std::string kGroupCategory = "_pl2_statebutton";
constexpr int64_t kStateChanged = platform::FourCharCode("schg");
// The side of the square picture spot.
constexpr int64_t kPictureSize = 13;
// The gap between picture and label, also added to the view's width.
constexpr int64_t kLabelGap = 4;
// The only two values of mStateStyle that the paint draws.
constexpr int64_t kCheckbox = 0;
constexpr int64_t kRadioButton = 1;

// Whether key is the text name.
bool IsKey(const platform::Variant& key, const char* name) {
    // A key that is not a string never matches.
    return key.Holds<std::string>() && key.StringValue() == name;
}

}  // namespace

std::shared_ptr<platform::Object> PL2StateButtonView::createInstance() {
    return Make<PL2StateButtonView>();
}

void PL2StateButtonView::setupCheckbox(const std::string& text) {
    // A check box is not solo and wraps, so clicks with step 1 toggle the value 0, 1, 0.
    Setup(text, kCheckbox, false, true);
}

void PL2StateButtonView::setupRadioButton(const std::string& text) {
    // A radio button is solo and does not wrap, so a click at the maximum does nothing and the
    // user cannot click it off.
    Setup(text, kRadioButton, true, false);
}

void PL2StateButtonView::Setup(const std::string& text, int64_t style, bool solo, bool wrap) {
    int64_t totalWidth = 0;
    int64_t totalHeight = 0;
    // A spot with some other tag keeps its size but still adds to the width and height.
    for (size_t i = 0; i < HotSpot.size(); ++i) {
        const auto spot = std::dynamic_pointer_cast<PL2TagRect>(HotSpot[i]);
        // A spot someone added without a tag is no part of the layout.
        if (!spot) {
            continue;
        }
        if (IsKey(spot->tag, "label")) {
            // Sizes the label spot to the text and keeps the text for painting.
            Plinth2ViewEngine::PL2AutoSizeRectForString(text, spot, nullptr);
            mLabel = text;
        } else if (IsKey(spot->tag, "picture")) {
            spot->width = kPictureSize;
            spot->height = kPictureSize;
        }
        totalWidth = PL2Arithmetic::Add(totalWidth, spot->width);
        totalHeight = PL2Arithmetic::MaxThroughDouble(totalHeight, spot->height);
    }
    mStateStyle = style;
    // For example, a 13 x 13 picture and a 40 x 16 label give 13 + 40 + 4 = 57 wide and 16 high.
    resize(PL2Arithmetic::Add(totalWidth, kLabelGap), totalHeight, false);
    mMaximum = 1;
    mMinimum = 0;
    mStep = 1;
    soloStyle = solo;
    wrapValue = wrap;
    // Placement runs last, once the view has the new height to centre in.
    ArrangeSpots();
}

bool PL2StateButtonView::Value() const {
    // Any value other than the minimum counts as on, including values between the bounds.
    return mValue != mMinimum;
}

void PL2StateButtonView::Value(bool on) {
    mValue = on ? mMaximum : mMinimum;
}

int64_t PL2StateButtonView::controlState() const {
    // At the maximum, On takes precedence over the pressed look.
    if (mValue == mMaximum) {
        return PL2Control::On;
    }
    return DownFrame() && MouseWithin() ? PL2Control::Pressed : PL2Control::Normal;
}

void PL2StateButtonView::ArrangeSpots() {
    const auto local = bounds(PL2CoordinateKind::Local);
    const auto picture = FindHotSpotWithTag("picture");
    const auto label = FindHotSpotWithTag("label");
    // Both spots are needed; a list without them is left as it is.
    if (!picture || !label) {
        return;
    }
    label->top = PL2Arithmetic::CentredStart(local->height, label->height);
    // The label follows the picture's actual width, not the 13 that Setup gives it.
    label->left = PL2Arithmetic::Add(picture->width, kLabelGap);
    picture->top = PL2Arithmetic::CentredStart(local->height, picture->height);
    picture->left = 0;
}

void PL2StateButtonView::Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) {
    // A sum beyond the integers saturates and counts as past the bound it ran over.
    int64_t next = 0;
    // On overflow next is not used; the sign of mStep decides which bound was passed.
    const bool overflowed = __builtin_add_overflow(mValue, mStep, &next);
    const bool aboveMaximum = overflowed ? mStep > 0 : next > mMaximum;
    const bool belowMinimum = overflowed ? mStep < 0 : next < mMinimum;
    // Returns before the group post and the action. For example, a radio button at 1 with step 1:
    // next is 2 > 1 and there is no wrap, so it returns.
    if (aboveMaximum && !wrapValue) {
        return;
    }
    if (aboveMaximum) {
        // For example, a check box at 1 with step 1: next is 2, above 1, so the value goes to the
        // minimum 0.
        mValue = mMinimum;
    } else if (belowMinimum) {
        // A negative step that passes the minimum goes to the maximum, whether or not wrapValue is
        // set.
        mValue = mMaximum;
    } else {
        mValue = next;
    }
    // Posted before the action, so the other group members are already off when handlers run.
    if (soloStyle) {
        Plinth2Engine::PL2DefaultNotificationCenter()->postNotification_Deprecated(
            Self(), kStateChanged, kGroupCategory, nullptr);
    }
    // The action data carries the new value under PL2EventDataKey::Value.
    const auto data = Plinth2Utilities::PL2DictionaryMake({PL2EventDataKey::Value, mValue});
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), data)) {
        Action(spot, x, y);
    }
}

void PL2StateButtonView::Event_Created() {
    // Picture first, then label; ArrangeSpots finds them by tag, not by position.
    auto picture = std::make_shared<PL2TagRect>();
    picture->tag = "picture";
    HotSpot.push_back(picture);
    auto label = std::make_shared<PL2TagRect>();
    label->tag = "label";
    HotSpot.push_back(label);
    ArrangeSpots();
    // Every instance observes, solo or not, so a button that is not solo but has the same style
    // and family is also turned off.
    Plinth2Engine::PL2DefaultNotificationCenter()->addObserver_Deprecated(Self(), kGroupCategory,
                                                                          kStateChanged);
}

void PL2StateButtonView::Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                                             const std::shared_ptr<PL2Message>& message) {
    // Messages of other categories go on to the default handling.
    if (message->category != kGroupCategory) {
        HandleMessage(sender, message);
        return;
    }
    const auto poster = std::dynamic_pointer_cast<PL2StateButtonView>(sender);
    // The button ignores its own post. The poster must be solo, of the same style and family, and
    // now on.
    if (message->selector == kStateChanged && poster && !platform::Object::Same(poster, Self()) &&
        poster->soloStyle && poster->stateStyle() == mStateStyle && poster->Value() &&
        poster->family == family && mValue != 0) {
        // Sets 0 and redraws only when the value was not already 0.
        mValue = 0;
        setNeedsDisplay();
    }
    // Every group message is marked handled, whether or not it changed this button.
    message->result = PL2MessageResult::Handled;
}

bool PL2StateButtonView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    const char* part = nullptr;
    if (mStateStyle == kCheckbox) {
        part = "checkbox";
    } else if (mStateStyle == kRadioButton) {
        part = "radio_button";
    } else {
        // An unknown style draws nothing and reports the paint as unhandled.
        return false;
    }
    const platform::Variant pressedSpot =
        DownFrame() ? platform::Variant(DownFrame()) : platform::Variant();
    // The theme gets the view, the spots as a dictionary, the label, style, value, pressed spot
    // and whether the mouse is within, in that order.
    return Plinth2Theme::PL2Theme_DrawPart(
        g, part, 0,
        {platform::Variant(Self()), Plinth2Utilities::PL2RectListToDictionary(HotSpot), mLabel,
         mStateStyle, mValue, pressedSpot, MouseWithin()});
}

const PL2PropertyFields<PL2StateButtonView>& PL2StateButtonView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2StateButtonView>;
    // "bool" goes through Value, so a set writes the maximum or the minimum; "int" writes the raw
    // value unchecked.
    static const Fields fields{
        Fields::Boolean(
            "bool", [](PL2StateButtonView& view) { return view.Value(); },
            [](PL2StateButtonView& view, bool value) { view.Value(value); }),
        Fields::Integer(
            "int", [](PL2StateButtonView& view) { return view.IntegerValue(); },
            [](PL2StateButtonView& view, int64_t value) { view.IntegerValue(value); }),
    };
    return fields;
}

bool PL2StateButtonView::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2StateButtonView::Event_PropertyGet(const platform::VariantArray& keys,
                                           const platform::DictionaryRef& result) {
    // Unlike the picture button, get and set here also refuse unknown text names.
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::RefuseNames);
}

bool PL2StateButtonView::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::RefuseNames);
}

void PL2StateButtonView::Event_Resized(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {
    // Spots are placed again after a resize as well as during it.
    ArrangeSpots();
}

void PL2StateButtonView::Event_Resizing(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {
    ArrangeSpots();
}

void PL2StateButtonView::Event_ViewWillRelease() {
    // Undoes the observer added in Event_Created.
    Plinth2Engine::PL2DefaultNotificationCenter()->removeObserver(platform::Variant(Self()));
}

const PL2ArchiveFields<PL2StateButtonView>& PL2StateButtonView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2StateButtonView>;
    // After the base fields, the keys come in alphabetical order.
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::Integer("family", &PL2StateButtonView::family),
        Fields::String("mlabel", &PL2StateButtonView::mLabel),
        Fields::Integer("mmaximum", &PL2StateButtonView::mMaximum),
        Fields::Integer("mminimum", &PL2StateButtonView::mMinimum),
        Fields::Integer("mstatestyle", &PL2StateButtonView::mStateStyle),
        Fields::Integer("mstep", &PL2StateButtonView::mStep),
        Fields::Integer("mvalue", &PL2StateButtonView::mValue),
        Fields::Boolean("solostyle", &PL2StateButtonView::soloStyle),
        Fields::Boolean("wrapvalue", &PL2StateButtonView::wrapValue),
    };
    return fields;
}

void PL2StateButtonView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2StateButtonView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
