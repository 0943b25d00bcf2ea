/*
 * Implements a one-line editable text field. The text, selection and caret live in mModel. The
 * view turns keys, mouse events, clipboard commands and property or archive messages into calls on
 * the model, then adjusts mXScroll so the caret stays in view and queues redraws. Layout comes
 * from a cached PL2DrawnLine that is rebuilt when the shown text, boundaries, font or size change,
 * and that one line serves hit testing, scrolling and painting alike. A PL2Timer created in
 * Event_Created sends blink messages to the field while it has focus, and Event_ViewWillRelease
 * stops it and drops it.
 */
#include "toolkit/text/PL2TextField.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/Timer.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/events/PL2MenuItem.h"
#include "toolkit/events/PL2Timer.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Range.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2DragScroll.h"
#include "toolkit/text/PL2DrawnLine.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2PropertyFields.h"
#include "toolkit/views/PL2Surface.h"

namespace toolkit {

namespace {

using platform::Key;
using platform::Text;

// The blink period in milliseconds, handed to the timer's SetPeriod.
constexpr int64_t kBlinkMilliseconds = 350;
// kBlinkCategory tags the timer's own message. kFieldCategory is the category whose "sall"
// selector selects all in Event_HandleMessage.
constexpr const char* kBlinkCategory = "slte_timer";
constexpr const char* kFieldCategory = "slte";

// The selection fill while the window is active, and the fill used otherwise; Event_PaintRect
// picks between them with Active().
constexpr platform::Color kActiveHighlight = platform::Color::FromValue(0xA2C9FF);
constexpr platform::Color kInactiveHighlight = platform::Color::FromValue(0xDDDDDD);
constexpr platform::Color kCaretColor = platform::Color::FromValue(0x000000);
constexpr platform::Color kEmptyMessageColor = platform::Color::FromValue(0x777777);
constexpr platform::Color kBorderColor = platform::Color::FromValue(0xC3C3C3);
constexpr platform::Color kBorderTopColor = platform::Color::FromValue(0x7C7C7C);

int64_t Truncated(double value) {
    return platform::ValueConversion::DoubleToInteger(value);
}

// Compares a key string with the platform's text for a key code, so named keys are matched as
// strings.
bool IsKey(const std::string& key, char32_t code) {
    return key == Key::Text(code);
}

// Builds a contextual menu item whose action selector names one of the methods in methodTable.
std::shared_ptr<PL2MenuItem> MenuItemFor(const std::string& selector, const std::string& text) {
    auto item = std::make_shared<PL2MenuItem>();
    item->actionSelector = selector;
    item->Text(text);
    return item;
}

}  // namespace

std::shared_ptr<platform::Object> PL2TextField::createInstance() {
    return Make<PL2TextField>();
}

PL2TextField::PL2TextField() = default;

PL2TextField::~PL2TextField() = default;

// Sets up state that later calls rely on: keyTargets must exist before any key is handled or
// bound. The timer is created Off and is only switched on by SetBlinking. A field without a theme
// throws NilObjectException here, so its creation fails.
void PL2TextField::Event_Created() {
    AutoClip = true;
    CanFocus = true;
    keyTargets = platform::Dictionary::Make();
    // This left margin offsets every hit test, scroll computation and drawn x.
    mLeftMargin = 3;
    mCursorShow = true;
    mCursorTimer = std::make_shared<PL2Timer>();
    mCursorTimer->SetMode(platform::Timer::Mode::Off);
    mCursorTimer->message =
        Plinth2Utilities::PL2MakeMessage(kBlinkCategory, platform::FourCharCode("actn"), nullptr);
    // The timer's target is the field itself, so its ticks arrive in Event_HandleMessage.
    // Event_ViewWillRelease clears this back-reference.
    mCursorTimer->target(std::static_pointer_cast<PL2Object>(Self()));
    mCursorTimer->SetPeriod(kBlinkMilliseconds);
    const std::shared_ptr<PL2Theme> look = theme();
    if (!look) {
        throw platform::NilObjectException("A text field needs a theme for its colours.");
    }
    const platform::Color background = PL2Theme::contentAreaBackgroundColor();
    backgroundColor = PL2Color::colorWithColor(background);
    // The text colour comes from the theme, for the content background chosen just above.
    textColor(look->standardTextColor(background));
}

// Text and selection.

void PL2TextField::Text(bool /*ignored*/, const std::string& value) {
    // Changes only the model and queues a redraw; the scroll and the blink stay as they were. The
    // "text" property follows this with selectAll, which resets the scroll.
    mModel.text(value);
    setNeedsDisplay();
}

std::string PL2TextField::SelText() const {
    return mModel.SelText();
}

void PL2TextField::SelText(const std::string& value) {
    mModel.ReplaceSelection(value);
    Replaced();
}

// The shared tail of every replacement: bring the caret into view, redraw, and restart blinking
// only while focused, so an unfocused field never starts its timer.
void PL2TextField::Replaced() {
    scrollToCursor();
    setNeedsDisplay();
    if (mHasFocus) {
        SetBlinking(true);
    }
}

void PL2TextField::selStart(int64_t value) {
    // Redraws only when the model reports that the selection moved; selLength works the same way.
    if (mModel.selStart(value)) {
        setNeedsDisplay();
    }
}

void PL2TextField::selLength(int64_t value) {
    if (mModel.selLength(value)) {
        setNeedsDisplay();
    }
}

void PL2TextField::selectAll() {
    mModel.selectAll();
    // The whole text is selected, so the scroll goes back to the start of the line.
    mXScroll = 0;
    setNeedsDisplay();
}

// These three calls pass straight to the model, with no scroll and no redraw queued.
void PL2TextField::incrementCursor() {
    mModel.incrementCursor();
}

void PL2TextField::decrementCursor() {
    mModel.decrementCursor();
}

void PL2TextField::incrementSelectionCount() {
    mModel.incrementSelectionCount();
}

std::string PL2TextField::displayText() const {
    if (secure) {
        // A secure field shows as many '*' as mModel.Length(), so each position in the text maps
        // onto the same place among the stars.
        return secureStringOfLength(mModel.Length());
    }
    // One line: a line break shows as a space, so positions and places stay one to one.
    return Text::ReplaceAll(Text::ReplaceAll(mModel.text(), "\r", " "), "\n", " ");
}

std::string PL2TextField::secureStringOfLength(int64_t count) {
    // A zero or negative count gives an empty string instead of reaching the size_t constructor.
    return count > 0 ? std::string(static_cast<size_t>(count), '*') : std::string();
}

// Style.

void PL2TextField::TextFont(const std::string& name) {
    // The font and size take effect through setupGraphicsForStyle and Line(), and Line() rebuilds
    // the cached line once they differ from it.
    mTextFont = name;
    setNeedsDisplay();
}

void PL2TextField::TextSize(int64_t size) {
    mTextSize = size;
    setNeedsDisplay();
}

void PL2TextField::setupGraphicsForStyle(PL2Graphics& g) const {
    g.TextFont(mTextFont);
    g.TextSize(mTextSize);
}

// Blink, focus and activation.

void PL2TextField::SetBlinking(bool on) {
    // Multiple makes the timer repeat. The null check is needed because the timer is gone after
    // Event_ViewWillRelease.
    if (mCursorTimer) {
        mCursorTimer->SetMode(on ? platform::Timer::Mode::Multiple : platform::Timer::Mode::Off);
    }
}

void PL2TextField::ToggleCursorShow() {
    mCursorShow = !mCursorShow;
    setNeedsDisplay();
}

void PL2TextField::Event_HandleMessage(const std::shared_ptr<PL2Object>& /*sender*/,
                                       const std::shared_ptr<PL2Message>& message) {
    // The category and the Action selector must both match, so other messages fall through
    // unhandled.
    if (message->category == kBlinkCategory && message->selector == PL2EventCode::Action) {
        // Under a selection the caret does not blink.
        if (mModel.Count() == 0) {
            ToggleCursorShow();
        }
        message->result = PL2MessageResult::Handled;
    } else if (message->category == kFieldCategory &&
               message->selector == platform::FourCharCode("sall")) {
        selectAll();
        message->result = PL2MessageResult::Handled;
    }
}

void PL2TextField::Event_GotFocus() {
    mHasFocus = true;
    if (!lockSelectionOnFocus) {
        // Event_MouseDown sets lockSelectionOnFocus around its changeFocus call, so a click places
        // the caret instead of selecting everything.
        selectAll();
    }
    SetBlinking(true);
    setNeedsDisplay();
}

void PL2TextField::Event_LostFocus() {
    // Blinking stops before mHasFocus clears, and LostFocus runs with the field already unfocused.
    SetBlinking(false);
    mHasFocus = false;
    LostFocus();
    setNeedsDisplay();
}

void PL2TextField::Event_Activate() {
    // Activation matters only for the focused field: the caret shows at once and blinking resumes.
    if (hasFocus()) {
        mCursorShow = true;
        setNeedsDisplay();
        SetBlinking(true);
    }
}

void PL2TextField::Event_Deactivate() {
    if (hasFocus()) {
        SetBlinking(false);
        mCursorShow = false;
        setNeedsDisplay();
    }
}

// Stops the timer and clears its target before dropping it, so the timer no longer points at this
// field.
void PL2TextField::Event_ViewWillRelease() {
    if (mCursorTimer) {
        mCursorTimer->SetMode(platform::Timer::Mode::Off);
        mCursorTimer->target(nullptr);
        mCursorTimer.reset();
    }
}

// Keys.

bool PL2TextField::Announce(int64_t code) {
    // Fires the handler registered for the code, with the field as sender and no parameters, and
    // returns what the table reports.
    return EventHandlerTable->triggerEventHandler(code, std::static_pointer_cast<PL2Object>(Self()),
                                                  nullptr);
}

// The checks run in order: the KeyDown hook, then nothing while a mouse button is down, then bound
// key targets, then the editing keys; only what is left becomes text. Tab returns false, so the
// field leaves that key unhandled.
bool PL2TextField::Event_KeyDown(const std::string& key) {
    if (KeyDown(key)) {
        return true;
    }
    // Keys pressed while a mouse button is down are ignored, so the selection the mouse is
    // building is not edited beneath it.
    if (platform::InputState::MouseButtonDown()) {
        return false;
    }
    if (triggerKeyTarget(key)) {
        return true;
    }
    if (IsKey(key, Key::Escape)) {
        return Announce(PL2EventCode::Cancel);
    }
    if (IsKey(key, Key::Tab)) {
        return false;
    }
    if (IsKey(key, Key::Backspace)) {
        return DeleteBackward();
    }
    if (IsKey(key, Key::Delete)) {
        return DeleteForward();
    }
    for (const char32_t arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        if (IsKey(key, arrow)) {
            return MoveWithArrow(arrow);
        }
    }
    // Return and Enter select the whole text and announce Action, leaving the text itself
    // unchanged.
    if (IsKey(key, Key::Return) || IsKey(key, Key::Enter)) {
        selectAll();
        return Announce(PL2EventCode::Action);
    }
    return Insert(key);
}

bool PL2TextField::DeleteBackward() {
    // The selection is read before the delete, because the delete changes it.
    const bool selected = mModel.Count() > 0;
    if (mModel.DeleteBackward()) {
        // The caret must not slide out of view as the text shrinks.
        if (selected) {
            Replaced();
        } else {
            scrollToCursor();
        }
    }
    // Announced also when nothing was there to remove.
    Announce(PL2EventCode::Changed);
    setNeedsDisplay();
    return true;
}

bool PL2TextField::DeleteForward() {
    const bool selected = mModel.Count() > 0;
    const bool changed = mModel.DeleteForward();
    // Unlike DeleteBackward, the scroll and the redraw happen even when nothing was removed.
    if (selected) {
        Replaced();
    } else {
        scrollToCursor();
    }
    // Like every other edit, a removal is announced, so observers of the text keep up with it.
    if (changed) {
        Announce(PL2EventCode::Changed);
    }
    setNeedsDisplay();
    return true;
}

bool PL2TextField::MoveWithArrow(char32_t arrow) {
    // Shift extends the selection. Up and Down move to the start and the end, since the field
    // holds one line.
    const bool shift = platform::InputState::ShiftKey();
    switch (arrow) {
        case Key::Left:
            mModel.MoveLeft(shift);
            break;
        case Key::Right:
            mModel.MoveRight(shift);
            break;
        case Key::Up:
            mModel.MoveToStart(shift);
            break;
        default:
            mModel.MoveToEnd(shift);
            break;
    }
    scrollToCursor();
    setNeedsDisplay();
    return true;
}

bool PL2TextField::Insert(const std::string& key) {
    // A letter typed with Ctrl held is a command (a menu's shortcut, Ctrl+C), never text.
    if (platform::InputState::CtrlKey()) {
        return false;
    }
    // SelText replaces the selection, scrolls and restarts blinking. The caret is then forced
    // visible and the timer Reset, so a keystroke never leaves the caret in its off phase.
    SelText(key);
    mCursorShow = true;
    if (mCursorTimer) {
        mCursorTimer->Reset();
    }
    Plinth2Utilities::PL2ObscureCursor();
    Announce(PL2EventCode::Changed);
    return true;
}

void PL2TextField::addKeyTarget(const std::shared_ptr<PL2Object>& target, const std::string& key,
                                const std::string& method) {
    // A blank cannot be bound; control keys such as Return can.
    if (!target || Text::Trim(method).empty() || key.empty() || key == " " ||
        Text::CharacterCount(key) > 1) {
        return;
    }
    auto binding = std::make_shared<PL2EventHandler>();
    binding->target(target);
    binding->messageCategory = method;
    keyTargets->Value(key, binding);
}

void PL2TextField::removeKeyTarget(const std::shared_ptr<PL2Object>& target,
                                   const std::string& key) {
    // Removes each binding whose target has gone, whose target is the one given, or whose key
    // matches. A nil target with an empty key clears only the dead bindings.
    for (const platform::Variant& boundKey : keyTargets->Keys()) {
        const auto binding = keyTargets->Value(boundKey).ObjectAs<PL2EventHandler>();
        const std::shared_ptr<PL2Object> bound = binding->target();
        const bool gone = !bound;
        const bool sameTarget = bound && target && platform::Object::Same(bound, target);
        const bool sameKey = !key.empty() && boundKey == platform::Variant(key);
        if (gone || sameTarget || sameKey) {
            keyTargets->Remove(boundKey);
        }
    }
}

bool PL2TextField::triggerKeyTarget(const std::string& key) {
    // Nil means nothing is bound to the key, and the key goes on to the field's own handling.
    const platform::Variant found = keyTargets->Lookup(key, platform::Variant());
    if (found.IsNil()) {
        return false;
    }
    const auto binding = found.ObjectAs<PL2EventHandler>();
    const std::shared_ptr<PL2Object> target = binding->target();
    // A binding whose target has gone is removed, along with any other dead binding, and the key
    // counts as unbound.
    if (!target) {
        removeKeyTarget(nullptr, key);
        return false;
    }
    // Sends the bound method name to the target, with the field as its only argument.
    Plinth2Engine::PL2MessageSend(target, binding->messageCategory,
                                  {std::static_pointer_cast<PL2Object>(Self())});
    return true;
}

// Hit testing and scrolling.

int64_t PL2TextField::Visible() const {
    // Saturated: a sender may make the field as narrow as the Integers go.
    return PL2Arithmetic::SaturatedSubtract(width(),
                                            PL2Arithmetic::SaturatedAdd(mLeftMargin, mRightMargin));
}

// Converts a view x into an offset on the drawn line by removing the margin and the scroll. With
// margin 3 and mXScroll −40, x 10 gives 10 − 3 + 40 = 47.
int64_t PL2TextField::LineOffset(int64_t x) const {
    return PL2Arithmetic::SaturatedSubtract(PL2Arithmetic::SaturatedSubtract(x, mLeftMargin),
                                            mXScroll);
}

// The scroll that places a point textWidth along the line one pixel inside visible. With visible
// 100 and width 250 it gives 100 − 250 − 1 = −151.
int64_t PL2TextField::ScrollPlacingAtRightEdge(int64_t visible, int64_t textWidth) {
    return PL2Arithmetic::SaturatedSubtract(PL2Arithmetic::SaturatedSubtract(visible, textWidth),
                                            1);
}

int64_t PL2TextField::charPosAtXY(int64_t x, int64_t y) {
    // Points below or above the view clamp to the end or the start, and an x left of the margin
    // maps to edge 0.
    if (y > height()) {
        return mModel.Length();
    }
    if (y < 0) {
        return 0;
    }
    PL2DrawnLine& line = Line();
    return line.PositionAt(x < mLeftMargin ? 0 : line.EdgeAt(LineOffset(x)));
}

PL2DrawnLine& PL2TextField::Line() {
    std::string shown = displayText();
    // The line is reused while it still shows the same text, boundaries, font and size, so
    // repeated hit tests and paints do not shape it again.
    if (!mLine || !mLine->Shows(shown, mModel.Boundaries(), mTextFont, mTextSize)) {
        mLine = std::make_unique<PL2DrawnLine>(std::move(shown), mModel.Boundaries(), mTextFont,
                                               mTextSize);
    }
    return *mLine;
}

void PL2TextField::scrollToCursor() {
    PL2DrawnLine& line = Line();
    const int64_t visible = Visible();
    const int64_t textWidth = line.Width();
    // A line narrower than the visible width is always pinned at the left.
    if (textWidth < visible) {
        mXScroll = 0;
        return;
    }
    // Text removed from a scrolled line would leave its end, and the caret with it, left of the
    // view: the end comes back to the right edge first.
    mXScroll = std::max(mXScroll, ScrollPlacingAtRightEdge(visible, textWidth));
    const int64_t caret = line.CaretEdge(mModel.Caret());
    const int64_t caretX = line.EdgeX(caret);
    // Whether the hit test at x answers edge or one right of it.
    const auto reaches = [&](int64_t x, int64_t edge) {
        return x < mLeftMargin ? edge <= 0 : line.Reaches(LineOffset(x), edge);
    };
    // The last edge visible at the right lies left of the caret.
    if (!reaches(visible, caret)) {
        mXScroll = ScrollPlacingAtRightEdge(visible, caretX);
        return;
    }
    // The first edge visible at the left lies right of the caret.
    if (reaches(mLeftMargin + 1, caret + 1)) {
        mXScroll = -caretX;
    }
}

// Mouse.

bool PL2TextField::selectWordAtPosition(int64_t pos) {
    return mModel.selectWordAtPosition(pos);
}

std::shared_ptr<PL2Range> PL2TextField::selectWordRangeFromCharPosition(int64_t from, int64_t to,
                                                                        bool apply) {
    // The model widens from..to to word bounds. apply decides whether the result becomes the
    // selection or is only returned.
    const auto [start, length] = mModel.WordRange(from, to);
    if (apply) {
        mModel.Select(start, length);
        setNeedsDisplay();
    }
    return std::make_shared<PL2Range>(start, length);
}

bool PL2TextField::Event_MouseDown(int64_t x, int64_t y) {
    // Blinking stops for the press; Event_MouseUp restarts it when the press leaves no selection.
    SetBlinking(false);
    const int64_t pos = charPosAtXY(x, y);
    int64_t count = 1;
    // A click continues a series only when the click counter says so and it lands on the last
    // press's position. A count of 2 selects a word, 3 the whole text, and 4 is swallowed. A
    // double click on no word is handled as a single click.
    const bool series = Plinth2Utilities::PL2CheckClickCount(platform::Variant(Self()), count) &&
                        pos == mMouseDownPos;
    if (series) {
        if (count == 2) {
            if (selectWordAtPosition(pos)) {
                mSelectionMode = 1;
                setNeedsDisplay();
                return true;
            }
        } else if (count == 3) {
            mSelectionMode = 2;
            selectAll();
            return false;
        } else if (count == 4) {
            return false;
        }
    }
    // A single click, or one that continues a series as a single click.
    mSelectionMode = 0;
    // With Shift held, the press leaves the selection and the anchor as they were.
    if (!platform::InputState::ShiftKey()) {
        if (mModel.selLength() != 0) {
            setNeedsDisplay();
        }
        mMouseDownPos = pos;
        // The length is cleared first, so the selection is empty before selStart places the caret
        // at pos.
        mModel.Select(mModel.selStart(), 0);
        selStart(pos);
    }
    if (!hasFocus()) {
        // This is set only around changeFocus, so Event_GotFocus keeps the click's caret instead
        // of selecting all.
        lockSelectionOnFocus = true;
        changeFocus(PL2FocusChangeKind::Focus);
        lockSelectionOnFocus = false;
    }
    return true;
}

bool PL2TextField::DragScroll(int64_t x) {
    // Only a drag into a margin scrolls: left of the left margin, or right of the visible width.
    // Inside, the drag-scroll pace is told that the pointer is back.
    const bool leftZone = x < mLeftMargin;
    const bool rightZone = x > Visible();
    if (!leftZone && !rightZone) {
        PL2DragScroll::pointerInside();
        return false;
    }
    const int64_t textWidth = Line().Width();
    const int64_t visible = Visible();
    // Nothing scrolls when the whole line fits.
    if (textWidth <= visible) {
        return false;
    }
    // When no step is due, this drag event does not scroll.
    const std::optional<int64_t> step = PL2DragScroll::dueStep();
    if (!step) {
        return false;
    }
    // The right zone scrolls left, but not past the point where the text's end meets the right
    // edge. The left zone scrolls right, but never past 0. With width 250, visible 100 and step
    // 20, −140 becomes max(−160, −151) = −151.
    mXScroll = rightZone ? std::max(PL2Arithmetic::SaturatedSubtract(mXScroll, *step),
                                    ScrollPlacingAtRightEdge(visible, textWidth))
                         : std::min<int64_t>(PL2Arithmetic::SaturatedAdd(mXScroll, *step), 0);
    return true;
}

void PL2TextField::Event_MouseDrag(int64_t x, int64_t y) {
    const int64_t pos = charPosAtXY(x, y);
    const int64_t oldCursor = mModel.selStart();
    const int64_t oldCount = mModel.selLength();
    // The anchor is clamped to the length, because the text may have shrunk since the press.
    const int64_t anchor = std::min(mMouseDownPos, mModel.Length());
    // Mode 0 selects the characters between the anchor and the pointer, and mode 1 the whole words
    // covering them. Mode 2, after a triple click, leaves the select-all as it is.
    if (mSelectionMode == 0) {
        mModel.SelectWhole(std::min(pos, anchor), std::max(pos, anchor));
    } else if (mSelectionMode == 1) {
        const auto [start, length] = mModel.WordRange(std::min(pos, anchor), std::max(pos, anchor));
        mModel.Select(start, length);
    }
    const bool scrolled = DragScroll(x);
    // Redraws only when the scroll or the selection actually changed.
    if (scrolled || mModel.selStart() != oldCursor || mModel.selLength() != oldCount) {
        setNeedsDisplay();
    }
}

void PL2TextField::Event_MouseUp(int64_t /*x*/, int64_t /*y*/) {
    // Blinking resumes only for a focused field left with a bare caret; a selection keeps the
    // caret still.
    if (mModel.Count() != 0 || !mHasFocus) {
        return;
    }
    if (!mCursorShow) {
        mCursorShow = true;
        setNeedsDisplay();
    }
    SetBlinking(true);
}

void PL2TextField::Event_MouseEnter() {
    // Both pointer handlers need the surface and throw NilObjectException without one.
    const auto surface = mSurface();
    if (!surface) {
        throw platform::NilObjectException("A text field's pointer needs its surface.");
    }
    surface->PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::IBeam);
}

void PL2TextField::Event_MouseExit() {
    const auto surface = mSurface();
    if (!surface) {
        throw platform::NilObjectException("A text field's pointer needs its surface.");
    }
    surface->PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::Standard);
}

// Painting and size.

bool PL2TextField::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // The line keeps the field's own font and size; g is styled for the ascent and height only.
    PL2DrawnLine& line = Line();
    setupGraphicsForStyle(g);
    const int64_t ascent = g.TextAscent();
    const int64_t lineHeight = g.TextHeight();
    // The baseline centres one line in the graphics' height. Height 22, TextHeight 16 and ascent
    // 12 give 11 − 8 + 12 = 15, and a top of 3.
    const int64_t baseline =
        Truncated(static_cast<double>(g.Height) / 2.0 - static_cast<double>(lineHeight) / 2.0 +
                  static_cast<double>(ascent));
    const int64_t top = baseline - ascent;
    // Every x drawn is the line's own offset, shifted by the margin and the scroll.
    const int64_t lineStart = mLeftMargin + mXScroll;
    // The highlight and the caret are drawn only with focus, and before the text, so the text lies
    // over them.
    if (mHasFocus) {
        const int64_t caret = mModel.Caret();
        const int64_t count = mModel.Count();
        if (count > 0) {
            // Within right-to-left script the selected characters can lie apart on the line:
            // each stretch of them is highlighted.
            g.foreColor(Active() ? kActiveHighlight : kInactiveHighlight);
            for (const auto& [left, right] : line.Spans(caret, caret + count)) {
                g.FillRect(lineStart + left, top, right - left, lineHeight);
            }
        } else if (mCursorShow) {
            const int64_t caretX = lineStart + line.EdgeX(line.CaretEdge(caret));
            g.foreColor(kCaretColor);
            g.DrawLine(caretX, top, caretX, top + lineHeight);
        }
    }
    if (mModel.text().empty()) {
        // The grey placeholder shows only in an empty, unfocused field. The width −1 is passed
        // with condensing off.
        if (!EmptyMessage.empty() && !mHasFocus) {
            g.foreColor(kEmptyMessageColor);
            g.DrawString(EmptyMessage, lineStart, baseline, -1, false);
        }
    } else {
        // The line as measured for the caret and the highlight, not shaped again.
        g.foreColor(mTextColor);
        line.Draw(g, lineStart, baseline);
    }
    // The border is drawn last: a light rectangle from y 1 and a darker line along the top.
    if (Border) {
        g.foreColor(kBorderColor);
        g.DrawRect(0, 1, g.Width, g.Height - 1);
        g.foreColor(kBorderTopColor);
        g.DrawLine(0, 0, g.Width, 0);
    }
    return true;
}

void PL2TextField::AutoSize() {
    PL2Graphics measure;
    setupGraphicsForStyle(measure);
    // Adds 4 to both the text's width and its height; the false goes to resize as it is.
    resize(measure.StringWidth(mModel.text()) + 4, measure.TextHeight() + 4, false);
}

// The clipboard, the methods by name and the contextual menu.

std::string PL2TextField::CopiedText() const {
    const std::string selected = SelText();
    // A secure field copies stars, one for each character selected, never the characters
    // themselves.
    return secure ? secureStringOfLength(Text::CharacterCount(selected)) : selected;
}

void PL2TextField::Copy() {
    platform::Clipboard::Current().SetText(CopiedText());
    setNeedsDisplay();
}

void PL2TextField::Cut() {
    platform::Clipboard::Current().SetText(CopiedText());
    // Cut empties the selection through SelText, which also scrolls and restarts blinking.
    SelText("");
    setNeedsDisplay();
    Announce(PL2EventCode::Changed);
}

void PL2TextField::Paste() {
    // The field holds one line: each line break pasted becomes a space.
    SelText(Text::ReplaceLineEndings(platform::Clipboard::Current().Text(), " "));
    setNeedsDisplay();
    Announce(PL2EventCode::Changed);
}

const PL2MethodTable& PL2TextField::methodTable() const {
    using Params = platform::VariantArray;
    // Built once and shared. The view's table comes first and these four names are added to it.
    // The "selectAll" entry also queues a redraw.
    static const PL2MethodTable table = PL2MethodTable::Of<PL2TextField>(
        PL2View::methodTable(), {{"copy",
                                  [](PL2TextField& field, const Params&) {
                                      field.Copy();
                                      return platform::Variant();
                                  }},
                                 {"cut",
                                  [](PL2TextField& field, const Params&) {
                                      field.Cut();
                                      return platform::Variant();
                                  }},
                                 {"paste",
                                  [](PL2TextField& field, const Params&) {
                                      field.Paste();
                                      return platform::Variant();
                                  }},
                                 {"selectAll", [](PL2TextField& field, const Params&) {
                                      field.selectAll();
                                      field.setNeedsDisplay();
                                      return platform::Variant();
                                  }}});
    return table;
}

bool PL2TextField::respondsToMethod(const std::string& name) const {
    // Copy and cut need a selection, and paste needs text on the clipboard. SelectAll is offered
    // only while not everything is selected. Other names go to the view.
    if (name == "copy" || name == "cut") {
        return mModel.Count() > 0;
    }
    if (name == "paste") {
        return platform::Clipboard::Current().HasText();
    }
    if (name == "selectAll") {
        return mModel.Count() != mModel.Length();
    }
    return PL2View::respondsToMethod(name);
}

bool PL2TextField::Event_ConstructContextualMenu(platform::MenuItem& base, int64_t /*x*/,
                                                 int64_t /*y*/) {
    if (!hasFocus()) {
        // Focus from here selects the whole text, which the menu then acts on.
        changeFocus(PL2FocusChangeKind::Focus);
        // Repaints at once, so the selection made by gaining focus shows before the menu items are
        // added.
        PL2View::displayAllIfNeeded();
    }
    base.Append(MenuItemFor("cut", "Cut"));
    base.Append(MenuItemFor("copy", "Copy"));
    base.Append(MenuItemFor("paste", "Paste"));
    base.Append(std::make_shared<platform::MenuItem>("-"));
    base.Append(MenuItemFor("selectAll", "Select All"));
    return true;
}

// Properties.

const PL2PropertyFields<PL2TextField>& PL2TextField::PropertyFields() {
    using Fields = PL2PropertyFields<PL2TextField>;
    static const Fields fields{
        // A text written is selected whole, as a field filled by its program shows.
        Fields::Text(
            "text", [](PL2TextField& field) { return field.mModel.text(); },
            [](PL2TextField& field, const std::string& value) {
                field.Text(false, value);
                // selectAll also returns the scroll to 0.
                field.selectAll();
            }),
    };
    return fields;
}

// Only "text" is the field's own key: check and get refuse others, and set passes them over.
bool PL2TextField::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::Refuse);
}

bool PL2TextField::Event_PropertyGet(const platform::VariantArray& keys,
                                     const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2TextField::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

// Archiving.

const PL2ArchiveFields<PL2TextField>& PL2TextField::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2TextField>;
    // The text is read and written through mModel's accessors and the rest as plain fields. The
    // selection, scroll, secure flag and key targets are not archived.
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("announcechanges", &PL2TextField::AnnounceChanges),
        Fields::Boolean("border", &PL2TextField::Border),
        Fields::String("emptymessage", &PL2TextField::EmptyMessage),
        Fields::String(
            "mtext", [](const PL2TextField& field) { return field.mModel.text(); },
            [](PL2TextField& field, std::string value) { field.mModel.text(std::move(value)); }),
        Fields::Color("mtextcolor", &PL2TextField::mTextColor),
        Fields::String("mtextfont", &PL2TextField::mTextFont),
        Fields::Integer("mtextsize", &PL2TextField::mTextSize),
    };
    return fields;
}

void PL2TextField::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2TextField::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
