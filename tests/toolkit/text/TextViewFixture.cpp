/*
 * Implements the shared fixture for the text views' tests. The constructor installs a manual
 * clock, a fixed double-click time and the default theme, then shows a window and clears its
 * focus. The destructor closes the window and resets each piece of global toolkit and platform
 * state that the fixture or the tests touch. Helpers place fields on the window's root, send keys
 * with a chosen Shift state, and paint a view into recording graphics so tests can search the
 * recorded calls by name and colour. Announcements turns event messages into log lines, and
 * ProbedField renders a field's caret and selection as text.
 */
#include "TextViewFixture.h"

#include <functional>
#include <utility>

#include "platform/desktop/DoubleClickTime.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/Window.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Text.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2DragScroll.h"
#include "toolkit/text/PL2TextClasses.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace text_fixture {

namespace {

// An empty 400 x 200 window; the tests attach their views once it is shown.
class TextTestWindow : public toolkit::PL2RootWindow {
protected:
    void Layout() override { SetSize(400, 200); }
    void AttachViews(toolkit::PL2RootSurface& /*root*/) override {}
};

// Renders the low 32 bits of code as four characters, most significant byte first, so a
// four-character event code reads back as it was written; any higher bits are dropped.
std::string CodeText(int64_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += static_cast<char>((code >> shift) & 0xFF);
    }
    return text;
}

}  // namespace

std::string ProbedField::Shown() const {
    // Decodes the UTF-8 text into code points first, so the positions compared with selStart and
    // selLength count characters, not bytes.
    const std::u32string text = [this] {
        std::u32string points;
        for (size_t i = 0; i < Text().size();) {
            points.push_back(platform::Text::NextCodePoint(Text(), i));
        }
        return points;
    }();
    std::string shown;
    // Writes the marks due before the character at position: "[" or "|" at selStart, and "]" where
    // a non-empty selection ends. For "abcdef" with selStart 2 and length 2 this puts "[" before c
    // and "]" before e, giving "ab[cd]ef".
    const auto at = [&](int64_t position) {
        if (position == selStart()) {
            shown += selLength() > 0 ? "[" : "|";
        }
        if (selLength() > 0 && position == selStart() + selLength()) {
            shown += "]";
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        at(static_cast<int64_t>(i));
        platform::Text::AppendUTF8(shown, text[i]);
    }
    // One more call after the loop places marks at the end of the text, so a caret after the last
    // character shows as "abc|"; a selStart beyond the end gets no mark at all.
    at(static_cast<int64_t>(text.size()));
    return shown;
}

void Announcements::Listen(toolkit::PL2View& view) {
    // shared_from_this yields this object's own pointer, and the casts turn it into the PL2Object
    // pointer that addTarget takes as the target.
    const auto self = std::static_pointer_cast<toolkit::PL2Object>(
        std::static_pointer_cast<Announcements>(shared_from_this()));
    for (const int64_t code : {toolkit::PL2EventCode::Changed, toolkit::PL2EventCode::Action,
                               toolkit::PL2EventCode::Cancel}) {
        // Each of the three codes is bound once; PL2Object_Action renders the message's selector
        // back into text with CodeText.
        view.addTarget(self, code, "heard", code, {});
    }
}

void Announcements::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                                     const std::shared_ptr<toolkit::PL2Message>& message) {
    std::string line = CodeText(message->selector);
    // A missing Value entry yields nil, and the line is then the code alone.
    const platform::Variant value = platform::Dictionary::FindValue(
        message->params, toolkit::PL2EventDataKey::Value, platform::Variant());
    if (!value.IsNil()) {
        line += " " + value.ToText();
    }
    Heard.push_back(line);
    // Every message reaching this object is reported as handled, whatever its code.
    message->result = toolkit::PL2MessageResult::Handled;
}

// The event factories and the view, container and text classes are all installed before the test
// registry is made.
TextClassRegistry::TextClassRegistry() {
    toolkit::PL2EventClasses::supplyFactories();
    toolkit::PL2ViewClasses::install();
    toolkit::PL2ContainerClasses::install();
    toolkit::PL2TextClasses::install();
    mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
}

TextViewTest::TextViewTest() {
    // Installed first and uninstalled last in the destructor, so the manual clock covers the
    // window's whole life.
    platform::Clock::Install(mClock);
    // Fixes the double-click interval at 500 ms whatever the desktop's setting, so click timing in
    // tests follows the manual clock's advances.
    platform::DoubleClickTime::Override(500);
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    mWindow = platform::Window::Make<TextTestWindow>();
    mWindow->Show();
    // Whether showing gave the canvas the focus is the desktop's affair; each test starts with
    // no focus view.
    Root().PL2Surface_ChangeFocus(nullptr, toolkit::PL2FocusChangeKind::Focus);
}

TextViewTest::~TextViewTest() {
    // The window is closed and dropped before the shared state is reset, so the resets run with no
    // view left attached.
    mWindow->Close();
    mWindow.reset();
    toolkit::PL2ClickToEditField::resetActiveCell();
    // Releases Shift in case a key handler threw before Key could release it.
    platform::InputState::SetFromEvent(false, false, false, false, false);
    toolkit::PL2View::needsDisplay().clear();
    toolkit::PL2DragScroll::reset();
    toolkit::Plinth2Utilities::resetClickCounter();
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
    platform::DoubleClickTime::Override(std::nullopt);
    platform::Clock::Install(nullptr);
}

std::shared_ptr<ProbedField> TextViewTest::Field(const std::string& text, int64_t left, int64_t top,
                                                 int64_t width, int64_t height) {
    auto field = toolkit::PL2View::Make<ProbedField>();
    field->Text(false, text);
    // The text is set before the field is attached.
    Place(field, left, top, width, height);
    return field;
}

void TextViewTest::Place(const std::shared_ptr<toolkit::PL2View>& view, int64_t left, int64_t top,
                         int64_t width, int64_t height) {
    // The view is moved and resized before attaching, so it joins the root already at its final
    // frame.
    view->move(left, top, false);
    view->resize(width, height, false);
    view->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(Root().shared_from_this()), false);
}

void TextViewTest::Focus(toolkit::PL2View& view) {
    view.changeFocus(toolkit::PL2FocusChangeKind::Focus);
}

void TextViewTest::Unfocus() {
    Root().PL2Surface_ChangeFocus(nullptr, toolkit::PL2FocusChangeKind::Focus);
}

bool TextViewTest::Key(toolkit::PL2View& view, char32_t code, bool shift) {
    // Shift is set in the global input state only around DoKeyDown and released afterwards, so the
    // next key, or the next test, sees no modifier.
    platform::InputState::SetFromEvent(shift, false, false, false, false);
    const bool handled = view.DoKeyDown(platform::Key::Text(code));
    platform::InputState::SetFromEvent(false, false, false, false, false);
    return handled;
}

bool TextViewTest::Type(toolkit::PL2View& view, const std::string& text) {
    bool handled = true;
    for (size_t i = 0; i < text.size();) {
        // Key is called before the && so every code point is sent even after one goes unhandled.
        // The result is true only if all were handled, and true for empty text.
        handled = Key(view, platform::Text::NextCodePoint(text, i)) && handled;
    }
    return handled;
}

std::vector<testing_support::RecordingGraphics::Call> TextViewTest::Painted(
    toolkit::PL2View& view) {
    // The recording context has the view's own size, and the view paints its frame bounds into it,
    // as its surface would.
    const auto recording = std::make_shared<testing_support::RecordingGraphics>(
        static_cast<double>(view.width()), static_cast<double>(view.height()));
    toolkit::PL2Graphics g(recording);
    view.DoPaint(g, view.bounds(toolkit::PL2CoordinateKind::Frame));
    return recording->Calls();
}

std::vector<testing_support::RecordingGraphics::Call> TextViewTest::Drawn(
    const std::vector<testing_support::RecordingGraphics::Call>& calls, const std::string& name,
    uint32_t rgb) {
    std::vector<testing_support::RecordingGraphics::Call> found;
    for (const auto& call : calls) {
        if (call.Name == name && call.ForeColor == platform::Color::FromValue(rgb)) {
            found.push_back(call);
        }
    }
    return found;
}

int64_t TextViewTest::Width(const std::string& text) {
    // Measures with a default-constructed PL2Graphics, not with the recording context that Painted
    // uses.
    toolkit::PL2Graphics measure;
    return measure.StringWidth(text);
}

bool TextViewTest::CaretDrawn(toolkit::PL2View& view) {
    // Any black DrawLine counts as the caret, so a view drawing other black lines would also
    // answer true.
    return !Drawn(Painted(view), "DrawLine", 0x000000).empty();
}

toolkit::PL2RootSurface& TextViewTest::Root() const {
    // Valid only while mWindow is set, that is, between the constructor and the destructor.
    return *mWindow->root();
}

platform::Canvas& TextViewTest::Canvas() const {
    return *Root().canvas();
}

}  // namespace text_fixture
