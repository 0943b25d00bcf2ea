/*
 * Implements a demonstration view on top of PL2View. Each Event_ override reacts to one input or
 * lifecycle event by changing the freckle, the last key, the background, the focus or the opacity.
 * It then queues a redraw through setNeedsDisplay, so the change shows on the next
 * displayAllIfNeeded. Event_PaintRect draws only from that state: a frame coloured by hasFocus, a
 * dot centred on the freckle, the last key, and a thick frame while the base's mDragOver is set.
 * Freckle moves go through MoveFreckle so key-value observers see them, and the freckle and last
 * key are archived through a field table that starts with the base's fields.
 */
#include "toolkit/views/PL2TestView.h"

#include <algorithm>

#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Random.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/Color.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/messaging/PlinthKeyValueObserving.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"

namespace toolkit {

namespace {

// Frame and dot colours: kRed marks focus and an accepted drag, kGrey an unfocused frame, and
// kBlack fills the freckle.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGrey = 0xAAAAAA;
constexpr uint32_t kBlack = 0x000000;

// A fraction of the platform's random source as a colour byte, 0 to 254.
uint8_t RandomChannel() {
    // Truncation drops the fraction, e.g. a random fraction of 0.5 gives 127.5, which becomes 127.
    return static_cast<uint8_t>(
        platform::ValueConversion::DoubleToInteger(platform::Random::Current().Fraction() * 255));
}

// Half of size, computed in double and truncated toward zero.
int64_t Half(int64_t size) {
    // E.g. a width of 7 gives 3.5, then 3, so on an odd size the centre leans toward the left or
    // top edge.
    return platform::ValueConversion::DoubleToInteger(static_cast<double>(size) / 2.0);
}

}  // namespace

std::shared_ptr<platform::Object> PL2TestView::createInstance() {
    return Make<PL2TestView>();
}

template <typename Move>
void PL2TestView::MoveFreckle(Move move) {
    // Self() yields a PL2View; the observing calls take a PL2Object, so it is upcast.
    const auto self = std::static_pointer_cast<PL2Object>(Self());
    // Each notification carries the freckle's description at that moment, so the first gives the
    // old position and the second the new one.
    PlinthKeyValueObserving::willChangeValueForKeyPath(self, mFreckle->description(), "freckle");
    // The point is changed in place, so mFreckle stays the same object and anyone holding
    // freckle() sees the new coordinates.
    move(*mFreckle);
    PlinthKeyValueObserving::didChangeValueForKeyPath(self, mFreckle->description(), "freckle");
}

void PL2TestView::RandomBackground() {
    const uint8_t red = RandomChannel();
    const uint8_t green = RandomChannel();
    const uint8_t blue = RandomChannel();
    // Replaces backgroundColor, which PL2View::DoPaint fills before Event_PaintRect runs;
    // setNeedsDisplay only queues the redraw.
    backgroundColor = PL2Color::colorWithColor(platform::Color::RGB(red, green, blue));
    setNeedsDisplay();
}

void PL2TestView::Event_Created() {
    // The dot sits at (3, 3) until Event_Open replaces the point with the view's centre.
    mFreckle = std::make_shared<PL2Point>(3, 3);
    // doesAcceptFocus needs both Enabled and CanFocus; a Ctrl-click in Event_MouseDown flips this
    // later.
    CanFocus = true;
    Name = "test_view";
}

void PL2TestView::Event_Open() {
    // A new point replaces the old one, e.g. a 200 by 101 view gives (100, 50); unlike
    // MoveFreckle, no observers are told.
    mFreckle = std::make_shared<PL2Point>(Half(width()), Half(height()));
}

bool PL2TestView::Event_ConstructContextualMenu(platform::MenuItem& base, int64_t /*x*/,
                                                int64_t /*y*/) {
    // The click position is ignored, so the one item is added wherever the menu opens;
    // DoConstructContextualMenu only calls here for an enabled, unreleased view.
    base.Append(std::make_shared<platform::MenuItem>("Something"));
    return true;
}

bool PL2TestView::Event_ContextualMenuAction(platform::MenuItem& item) {
    // Shows the chosen item's text, e.g. "Menu Item: Something".
    platform::MessageBox::Show("Menu Item: " + item.Text());
    return true;
}

bool PL2TestView::Event_DragEnter(const std::shared_ptr<PL2DragObject>& /*object*/,
                                  int64_t /*action*/) {
    // Returning true makes DoDragEnter set mDragOver, which paints the thick frame and lets the
    // later drag dispatchers reach this view.
    platform::MessageBox::Beep();
    return true;
}

bool PL2TestView::Event_DragOver(int64_t x, int64_t y,
                                 const std::shared_ptr<PL2DragObject>& /*object*/,
                                 int64_t /*action*/) {
    // The point is compared with the local rectangle (0, 0, width, height), not with the frame.
    return bounds(PL2CoordinateKind::Local)->containsPoint(x, y);
}

void PL2TestView::Event_DropObject(const std::shared_ptr<PL2DragObject>& /*object*/,
                                   int64_t /*action*/) {
    // DoDropObject has already cleared mDragOver before this runs, so the next paint leaves out
    // the thick frame.
    platform::MessageBox::Beep();
}

void PL2TestView::Event_HandleMessage(const std::shared_ptr<PL2Object>& /*sender*/,
                                      const std::shared_ptr<PL2Message>& message) {
    // Only category "test" with selector 100 is taken; any other message keeps its result, and
    // PL2Object_Action forwards it to the surface.
    if (message->category == "test" && message->selector == 100) {
        RandomBackground();
        // Marking it Handled stops PL2Object_Action from forwarding the message to the surface.
        message->result = PL2MessageResult::Handled;
    }
}

bool PL2TestView::Event_KeyDown(const std::string& key) {
    // Tab is left to the host, which moves the focus on.
    if (key == platform::Key::Text(platform::Key::Tab)) {
        // Returning false also lets DoKeyDown try the key as a cancel or default button key.
        return false;
    }
    // The key text is stored whole and drawn at (10, 10) on the next paint.
    mLastKeyPress = key;
    setNeedsDisplay();
    return true;
}

bool PL2TestView::Event_MouseDown(int64_t /*x*/, int64_t /*y*/) {
    // With Ctrl, the click toggles focus acceptance. When that turns acceptance off, the click is
    // refused and the double-click check is skipped.
    if (platform::InputState::CtrlKey()) {
        platform::MessageBox::Beep();
        CanFocus = !CanFocus;
        if (!CanFocus) {
            return false;
        }
    }
    // A Ctrl-click that turns CanFocus back on still goes through the double-click check.
    if (Plinth2Utilities::PL2CheckDoubleClick(Self())) {
        platform::MessageBox::Show("Double-Click This View!");
    }
    return true;
}

void PL2TestView::Event_MouseDrag(int64_t x, int64_t y) {
    // Puts the freckle 2 pixels up and to the left of the pointer, e.g. a drag at (50, 40) gives
    // (48, 38); nothing keeps it inside the view.
    MoveFreckle([x, y](PL2Point& freckle) {
        freckle.x = PL2Arithmetic::Subtract(x, 2);
        freckle.y = PL2Arithmetic::Subtract(y, 2);
    });
    setNeedsDisplay();
}

void PL2TestView::Event_MouseEnter() {
    RandomBackground();
}

void PL2TestView::Event_MouseExit() {
    // Resets to white, not to the clear colour that PL2View's constructor sets.
    backgroundColor = PL2Color::whiteColor();
    setNeedsDisplay();
}

void PL2TestView::Event_MouseUp(int64_t x, int64_t y) {
    // Focus is asked for only when the button is released inside the view; changeFocus does
    // nothing without a surface.
    if (bounds(PL2CoordinateKind::Local)->containsPoint(x, y)) {
        changeFocus(PL2FocusChangeKind::Focus);
    }
}

bool PL2TestView::Event_MouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t deltaX, int64_t deltaY) {
    if (platform::InputState::AltKey()) {
        // Alt turns the wheel into opacity steps of 0.1 per unit of deltaY, clamped to [0, 1],
        // e.g. 0.95 with deltaY 1 gives 1.0.
        Opacity = std::clamp(Opacity + static_cast<double>(deltaY) * 0.1, 0.0, 1.0);
    } else {
        // bounds(Local) builds a new rectangle, so shrinking it leaves the view's own frame alone.
        auto inner = bounds(PL2CoordinateKind::Local);
        // An inset of 3 on each side, e.g. a 100 by 80 view gives (3, 3, 94, 74), is the rectangle
        // passed to the freckle's offset.
        inner->left = 3;
        inner->top = 3;
        inner->width = PL2Arithmetic::Subtract(inner->width, 6);
        inner->height = PL2Arithmetic::Subtract(inner->height, 6);
        // The lambda takes inner by reference, which holds because MoveFreckle runs it before
        // inner leaves scope.
        MoveFreckle([&](PL2Point& freckle) { freckle.offset(deltaX, deltaY, inner); });
    }
    setNeedsDisplay();
    return true;
}

bool PL2TestView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // hasFocus asks the surface; Event_GotFocus and Event_LostFocus queue the redraw that updates
    // this colour.
    g.foreColor(platform::Color::FromValue(hasFocus() ? kRed : kGrey));
    g.DrawRect(0, 0, g.Width, g.Height);
    g.foreColor(platform::Color::FromValue(kBlack));
    // A 6 by 6 oval whose corner is 3 up and left of the freckle, so the dot is centred on it,
    // e.g. freckle (48, 38) fills from (45, 35).
    g.FillOval(PL2Arithmetic::Subtract(mFreckle->x, 3), PL2Arithmetic::Subtract(mFreckle->y, 3), 6,
               6);
    g.DrawString(mLastKeyPress, 10, 10, -1, false);
    // mDragOver is set by DoDragEnter and cleared by DoDragExit and DoDropObject.
    if (mDragOver) {
        g.foreColor(platform::Color::FromValue(kRed));
        // The pen size is pushed and then popped around the thick frame, so later drawing keeps
        // the size that was set before.
        g.PushPenSize(10, 10);
        g.DrawRect(0, 0, g.Width, g.Height);
        g.PopPenSize();
    }
    // True keeps DoPaint from calling the empty Event_Paint and lets the debug bounding box be
    // drawn.
    return true;
}

const PL2ArchiveFields<PL2TestView>& PL2TestView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2TestView>;
    // Static, so the table is built once and shared by encoding and decoding.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Object(
            "mfreckle", false, [](const PL2TestView& view) { return view.mFreckle; },
            [](PL2TestView& view, const platform::Variant& read) {
                // When ObjectAs yields no PL2Point, the current freckle stays.
                if (auto freckle = read.ObjectAs<PL2Point>()) {
                    view.mFreckle = std::move(freckle);
                }
            }),
        Fields::String("mlastkeypress", &PL2TestView::mLastKeyPress),
    };
    return fields;
}

void PL2TestView::encodeWithCoder(PL2Encoder& coder) const {
    // Encoding and decoding use the same table, so their keys and order match.
    ArchiveFields().Encode(*this, coder);
}

// Decoding writes into an existing view; a freckle not read back keeps the one from Event_Created.
void PL2TestView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
