#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "support/FakeClipboard.h"
#include "support/InstalledApplication.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootWindow.h"

namespace toolkit {
class PL2RootSurface;
class PL2View;
}  // namespace toolkit

namespace platform {
class Canvas;
}

// What the text views' tests share: the toolkit's application with its default theme, a fake
// clipboard, a manual clock, the scripted presenter and a real 400 x 200 window whose root hosts
// the views under test.
namespace text_fixture {

using Log = std::vector<std::string>;

// A text field whose protected caret and selection a test reads.
class ProbedField : public toolkit::PL2TextField {
public:
    using PL2TextField::decrementCursor;
    using PL2TextField::incrementCursor;
    using PL2TextField::incrementSelectionCount;
    using PL2TextField::secureStringOfLength;
    using PL2TextField::selLength;
    using PL2TextField::selStart;

    // The text with the selection in brackets, or the caret as "|" when nothing is selected:
    // "ab[cd]ef", "abc|def".
    std::string Shown() const;
};

// Writes the announcements of the views it is bound to: "chgd", "actn abc" (a code, and the
// 'valu' of the data when there is one).
class Announcements : public platform::Object, public toolkit::PL2Object {
public:
    Log Heard;
    // Binds 'chgd', 'actn' and 'canc' of view, each as a message to this object.
    void Listen(toolkit::PL2View& view);
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
};

// The text views' classes and those they stand on, filed in the class registry while this lives,
// so that archives of them can be rebuilt; the registry is empty again afterwards.
class TextClassRegistry {
public:
    TextClassRegistry();

private:
    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
};

// The toolkit's application, as a program that shows views has one.
class TextApplication : public toolkit::PL2Application {};

class TextViewTest : public ::testing::Test {
protected:
    TextViewTest();
    ~TextViewTest() override;

    // A field made through its factory, placed at (left, top) with that size and text.
    std::shared_ptr<ProbedField> Field(const std::string& text, int64_t left = 10, int64_t top = 10,
                                       int64_t width = 150, int64_t height = 22);
    // Attaches view to the root at (left, top) with that size.
    void Place(const std::shared_ptr<toolkit::PL2View>& view, int64_t left, int64_t top,
               int64_t width, int64_t height);
    // Gives view the focus as the keyboard or a program does.
    static void Focus(toolkit::PL2View& view);
    // Takes the focus from whichever view has it.
    void Unfocus();
    // One key; Shift held while it is handled when asked.
    static bool Key(toolkit::PL2View& view, char32_t code, bool shift = false);
    static bool Type(toolkit::PL2View& view, const std::string& text);
    // What view draws of itself, as its surface paints it, into a context of its size that
    // measures text with the recording graphics' metrics (ascent 10, line height 15).
    static std::vector<testing_support::RecordingGraphics::Call> Painted(toolkit::PL2View& view);
    // The calls named name drawn in colour rgb.
    static std::vector<testing_support::RecordingGraphics::Call> Drawn(
        const std::vector<testing_support::RecordingGraphics::Call>& calls, const std::string& name,
        uint32_t rgb);
    // The width of text in the standard font, as the views measure it.
    static int64_t Width(const std::string& text);
    // Whether the caret's black line is drawn.
    static bool CaretDrawn(toolkit::PL2View& view);

    toolkit::PL2RootSurface& Root() const;
    platform::Canvas& Canvas() const;
    platform::ManualClock& Clock() const { return *mClock; }

    std::shared_ptr<platform::ManualClock> mClock = std::make_shared<platform::ManualClock>();
    testing_support::FakeClipboard mClipboard;
    testing_support::ScriptedPresenter mPresenter;
    testing_support::InstalledApplication<TextApplication> mApplication;
    std::shared_ptr<toolkit::PL2RootWindow> mWindow;
    std::shared_ptr<Announcements> mHeard = std::make_shared<Announcements>();
};

}  // namespace text_fixture
