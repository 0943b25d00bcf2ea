/*
 * Implements the push button and the keyboard's cancel and default search. A push, whether from
 * the mouse through Event_Action or from code through simulatePush, ends in Announce, which offers
 * 'actn' to the bindings first and raises Action only when none took it. The single hot spot is
 * set to the local bounds at creation and at each resize, and Spot fills it in when the list is
 * empty. findButtonsNearView climbs from a view's parent through the host surfaces, collecting
 * marked buttons, and PushFirst pushes the first usable one.
 */
#include "toolkit/buttons/PL2PushButtonView.h"

#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2Surface.h"

namespace toolkit {

namespace {

// Added to the caption's measured width in AutoSizeForText.
constexpr int64_t kTextMargin = 18;
// The lower bound for the height that AutoSizeForText gives.
constexpr int64_t kLeastHeight = 22;

// The middle of a span from start, in the surface's coordinates, truncated toward zero.
int64_t Middle(int64_t start, int64_t length) {
    // Summed as doubles rather than integers; for example start 10 and length 5 give 10 + 2.5 =
    // 12.5, truncated to 12.
    return platform::ValueConversion::DoubleToInteger(static_cast<double>(start) +
                                                      static_cast<double>(length) / 2.0);
}

// The first button of the list with the flag that can be pushed now.
bool PushFirst(const PL2PushButtonView::PushButtons& buttons, bool PL2PushButtonView::*flag) {
    // List order decides: the first button that has the flag and is enabled and visible is pushed,
    // and later ones are not tried.
    for (const auto& button : buttons) {
        // A key must not reach a button the user cannot see or use.
        if ((*button).*flag && button->Enabled && button->Visible) {
            button->simulatePush();
            return true;
        }
    }
    return false;
}

// Enabled and Visible are not checked here, so a level counts as having the kind even when its
// only such button is hidden.
bool HasFlag(const PL2PushButtonView::PushButtons& buttons, bool PL2PushButtonView::*flag) {
    for (const auto& button : buttons) {
        if ((*button).*flag) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<platform::Object> PL2PushButtonView::createInstance() {
    return Make<PL2PushButtonView>();
}

void PL2PushButtonView::simulatePush() {
    // MouseWithin is set before the refresh, so the paint gets it as true.
    MouseWithin(true);
    refresh();
    const auto spot = Spot();
    const int64_t x = Middle(left(), width());
    const int64_t y = Middle(top(), height());
    // The catch restores the released look whatever Announce raises, then rethrows the same
    // exception.
    try {
        Announce(spot, x, y);
    } catch (...) {
        EndSimulatedPush();
        throw;
    }
    EndSimulatedPush();
}

void PL2PushButtonView::EndSimulatedPush() {
    MouseWithin(false);
    refresh();
}

void PL2PushButtonView::AutoSizeForText() {
    // A scratch graphics used only for measuring; text size 0 is the default size.
    PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    // For example, a caption 60 wide with a text height of 16 gives 60 + 18 = 78 wide and max(16,
    // 22) = 22 high.
    const int64_t newWidth = PL2Arithmetic::Add(measure.StringWidth(mText), kTextMargin);
    const int64_t newHeight = PL2Arithmetic::MaxThroughDouble(measure.TextHeight(), kLeastHeight);
    resize(newWidth, newHeight, false);
}

bool PL2PushButtonView::isCancelButtonKey(const std::string& key) {
    return PL2ButtonKeyHook::isCancelButtonKey(key);
}

bool PL2PushButtonView::isDefaultButtonKey(const std::string& key) {
    return PL2ButtonKeyHook::isDefaultButtonKey(key);
}

PL2PushButtonView::PushButtons PL2PushButtonView::findButtonsNearView(
    const std::shared_ptr<PL2View>& view, bool cancel, bool defaultButton) {
    PushButtons found;
    // A nil view, or no kind asked for, leaves nothing to search.
    if (!view || (!cancel && !defaultButton)) {
        return found;
    }
    std::shared_ptr<PL2View> current = view;
    // The climb ends at the first level that has no parent.
    while (const auto surface = current->parent(false)) {
        for (const auto& listed : surface->PL2Surface_getViewList()) {
            const auto button = std::dynamic_pointer_cast<PL2PushButtonView>(listed);
            if (!button) {
                continue;
            }
            // Both tests can pass, so a button with both flags is added twice, cancel first.
            if (cancel && button->isCancel) {
                found.push_back(button);
            }
            if (defaultButton && button->isDefault) {
                found.push_back(button);
            }
        }
        // The climb stops at the first level where every kind asked for has been found. found
        // keeps growing across levels, and a level climbed for a missing kind adds buttons of both
        // kinds asked for.
        if ((!cancel || hasCancelButtonInArray(found)) &&
            (!defaultButton || hasDefaultButtonInArray(found))) {
            break;
        }
        // A surface that is not itself a view ends the climb.
        current = std::dynamic_pointer_cast<PL2View>(surface);
        if (!current) {
            break;
        }
    }
    return found;
}

bool PL2PushButtonView::hasCancelButtonInArray(const PushButtons& buttons) {
    return HasFlag(buttons, &PL2PushButtonView::isCancel);
}

bool PL2PushButtonView::hasDefaultButtonInArray(const PushButtons& buttons) {
    return HasFlag(buttons, &PL2PushButtonView::isDefault);
}

bool PL2PushButtonView::performCancelButtonNearView(const std::shared_ptr<PL2View>& view) {
    // Only the cancel kind is asked for, so the list holds only cancel buttons.
    return PushFirst(findButtonsNearView(view, true, false), &PL2PushButtonView::isCancel);
}

bool PL2PushButtonView::performDefaultButtonNearView(const std::shared_ptr<PL2View>& view) {
    return PushFirst(findButtonsNearView(view, false, true), &PL2PushButtonView::isDefault);
}

const PL2ArchiveFields<PL2PushButtonView>& PL2PushButtonView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2PushButtonView>;
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::String("text", &PL2PushButtonView::mText),
    };
    return fields;
}

void PL2PushButtonView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2PushButtonView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

void PL2PushButtonView::Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) {
    Announce(spot, x, y);
}

void PL2PushButtonView::Event_Created() {
    // The local bounds become the one hot spot when the view is made.
    HotSpot.push_back(bounds(PL2CoordinateKind::Local));
}

void PL2PushButtonView::Event_Resized(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {
    const auto local = bounds(PL2CoordinateKind::Local);
    if (HotSpot.empty()) {
        HotSpot.push_back(local);
    } else {
        // Only the first spot follows the bounds; any later spots stay as they are.
        HotSpot[0] = local;
    }
}

bool PL2PushButtonView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // A nil Variant tells the theme that nothing is pressed.
    const platform::Variant pressedSpot =
        DownFrame() ? platform::Variant(DownFrame()) : platform::Variant();
    return Plinth2Theme::PL2Theme_DrawPart(g, "push_button", 0,
                                           {platform::Variant(Self()), pressedSpot, MouseWithin()});
}

std::shared_ptr<PL2Rect> PL2PushButtonView::Spot() {
    // The same filling as in Event_Resized, for a list that is still empty.
    if (HotSpot.empty()) {
        HotSpot.push_back(bounds(PL2CoordinateKind::Local));
    }
    return HotSpot[0];
}

void PL2PushButtonView::Announce(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) {
    // A true result means a binding took the event, and Action is then skipped.
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), nullptr)) {
        Action(spot, x, y);
    }
}

}  // namespace toolkit
