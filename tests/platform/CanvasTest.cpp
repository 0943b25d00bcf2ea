/*
 * Tests how a canvas control turns simulated mouse, key, wheel, paint and drop events into calls
 * to its callback properties. The fixture makes a window with one canvas, points each callback at
 * a line appended to a log, and shows the window; the tests then drive EventSimulator and compare
 * the log. MouseDown returns mTakePress, and that answer decides whether the drags and the release
 * of a press reach the canvas. The repeating-drag test moves time forward on the manual clock
 * reached through Clock::Current. A separate test drops text on several kinds of control and
 * checks whether each copies, moves or refuses it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "support/ScriptedPresenter.h"

namespace {

using platform::EventSimulator;
using Log = std::vector<std::string>;

// A 300 by 200 window with one canvas of 180 by 120 at 10,10; the paint test expects those canvas
// dimensions.
class CanvasWindow : public platform::Window {
public:
    std::shared_ptr<platform::Canvas> Surface;

protected:
    void Layout() override { SetSize(300, 200); }
    void CreateControls() override {
        Surface = AddControl<platform::Canvas>("Surface");
        Surface->Bounds(10, 10, 180, 120);
    }
};

// Records every mouse event of a canvas as "Down 5,6", "Drag 7,8" and so on.
class CanvasTest : public ::testing::Test {
protected:
    // Every callback is set before Show, so no event arrives while one is still unset.
    CanvasTest() : mWindow(platform::Window::Make<CanvasWindow>()) {
        platform::Canvas& canvas = *mWindow->Surface;
        const auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
        // The " contextual" suffix is added when InputState reports the press as a contextual
        // click, as a right press is.
        canvas.MouseDown = [this, point](int x, int y) {
            mLog.push_back("Down " + point(x, y) +
                           (platform::InputState::ContextualClick() ? " contextual" : ""));
            return mTakePress;
        };
        canvas.MouseDrag = [this, point](int x, int y) { mLog.push_back("Drag " + point(x, y)); };
        canvas.MouseUp = [this, point](int x, int y) { mLog.push_back("Up " + point(x, y)); };
        canvas.MouseMove = [this, point](int x, int y) { mLog.push_back("Move " + point(x, y)); };
        canvas.DoubleClick = [this, point](int x, int y) {
            mLog.push_back("DoubleClick " + point(x, y));
        };
        canvas.MouseEnter = [this] { mLog.push_back("Enter"); };
        canvas.KeyDown = [this](const std::string& key) {
            // A tab is logged as "Tab" so that the log stays readable.
            mLog.push_back("Key " + std::string(key == "\t" ? "Tab" : key));
            return true;
        };
        canvas.MouseExit = [this] { mLog.push_back("Exit"); };
        mWindow->Show();
    }
    // Closing the window keeps it from outlasting the test.
    ~CanvasTest() override { mWindow->Close(); }

    platform::ManualClock& Clock() {
        // The dynamic_cast throws std::bad_cast if the current clock is not a ManualClock.
        return dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
    }

    std::shared_ptr<CanvasWindow> mWindow;
    Log mLog;
    bool mTakePress = true;
};

// Once the press is taken, drags and the release at 400,-20 arrive even though that point lies
// outside the 180 by 120 canvas.
TEST_F(CanvasTest, ATakenPressGetsEveryDragAndTheReleaseEvenOutside) {
    platform::Canvas& canvas = *mWindow->Surface;
    EventSimulator::Press(canvas, 5, 6);
    EventSimulator::Drag(canvas, 50, 60);
    EventSimulator::Drag(canvas, 400, -20);
    EventSimulator::Release(canvas, 400, -20);
    EXPECT_EQ(mLog, (Log{"Down 5,6", "Drag 50,60", "Drag 400,-20", "Up 400,-20"}));
}

// Once the press is refused, its drag and release are dropped, but a later move still arrives.
TEST_F(CanvasTest, ARefusedPressGetsNoDragAndNoRelease) {
    mTakePress = false;
    platform::Canvas& canvas = *mWindow->Surface;
    EventSimulator::Press(canvas, 5, 6);
    EventSimulator::Drag(canvas, 50, 60);
    EventSimulator::Release(canvas, 50, 60);
    EventSimulator::Move(canvas, 70, 80);
    EXPECT_EQ(mLog, (Log{"Down 5,6", "Move 70,80"}));
}

// While the button is held, the last drag position repeats as the clock runs. Sixty milliseconds
// after the press give two "Drag 5,6", and 30 ms after the drag to 9,9 give one more "Drag 9,9".
// The 300 ms after the release add nothing.
TEST_F(CanvasTest, TheLastDragRepeatsWhileTheButtonIsHeld) {
    platform::Canvas& canvas = *mWindow->Surface;
    EventSimulator::Press(canvas, 5, 6);
    Clock().AdvanceMilliseconds(60);
    EventSimulator::Drag(canvas, 9, 9);
    Clock().AdvanceMilliseconds(30);
    EventSimulator::Release(canvas, 9, 9);
    Clock().AdvanceMilliseconds(300);
    EXPECT_EQ(mLog, (Log{"Down 5,6", "Drag 5,6", "Drag 5,6", "Drag 9,9", "Drag 9,9", "Up 9,9"}));
}

TEST_F(CanvasTest, APressWhoseReleaseWentToAMenuEndsBeforeTheNextPressOrMove) {
    platform::Canvas& canvas = *mWindow->Surface;
    // Each release below goes to a menu that the press opened, as the desktop delivers it.
    EventSimulator::Press(canvas, 5, 6);
    EventSimulator::Drag(canvas, 9, 9);
    // No release arrived, so the canvas first ends the press with "Up" at the last drag point,
    // 9,9. A second press does the same with "Up 40,41" at the first press's own point; a real
    // release, as at 52,53, arrives as it is.
    EventSimulator::Move(canvas, 20, 30);
    EventSimulator::Press(canvas, 40, 41);
    EventSimulator::Press(canvas, 50, 51);
    EventSimulator::Release(canvas, 52, 53);
    EventSimulator::Move(canvas, 60, 61);
    EXPECT_EQ(mLog, (Log{"Down 5,6", "Drag 9,9", "Up 9,9", "Move 20,30", "Down 40,41", "Up 40,41",
                         "Down 50,51", "Up 52,53", "Move 60,61"}));
}

// KeyDown returns true, so the canvas takes each Tab, and every key is logged exactly once.
TEST_F(CanvasTest, EveryKeyArrivesOnceAlsoAfterATabTheCanvasTook) {
    platform::Canvas& canvas = *mWindow->Surface;
    // The desktop makes each key event anew, often where the last one was.
    EventSimulator::Key(canvas, EventSimulator::SpecialKey::Tab);
    EventSimulator::Key(canvas, "a");
    EventSimulator::Key(canvas, EventSimulator::SpecialKey::Tab);
    EventSimulator::Key(canvas, EventSimulator::SpecialKey::Tab);
    EventSimulator::Key(canvas, "b");
    EXPECT_EQ(mLog, (Log{"Key Tab", "Key a", "Key Tab", "Key Tab", "Key b"}));
}

// The second press first arrives as a plain Down and then as a DoubleClick, and each press has its
// own Up.
TEST_F(CanvasTest, ADoubleClicksSecondPressArrivesAsAPressFirst) {
    EventSimulator::DoubleClick(*mWindow->Surface, 3, 4);
    EXPECT_EQ(mLog, (Log{"Down 3,4", "Up 3,4", "Down 3,4", "DoubleClick 3,4", "Up 3,4"}));
}

TEST_F(CanvasTest, ARightPressIsAContextualClickAndMayShowAContextualMenu) {
    // The presenter answers the pop-up with "Delete Book", so the action receives that item. Its
    // Log records one pop-up, with the captions in the order the menu built them.
    testing_support::ScriptedPresenter presenter;
    presenter.AnswerPopUp("Delete Book");
    mTakePress = false;
    platform::Canvas& canvas = *mWindow->Surface;
    canvas.ConstructContextualMenu = [](platform::MenuItem& base, int, int) {
        base.Append(std::make_shared<platform::MenuItem>("Rename Book"));
        base.Append(std::make_shared<platform::MenuItem>("Delete Book"));
        return true;
    };
    canvas.ContextualMenuAction = [this](platform::MenuItem& chosen) {
        mLog.push_back("Chose " + chosen.Text());
        return true;
    };
    EventSimulator::Press(canvas, 8, 9, EventSimulator::Button::Right);
    EventSimulator::Release(canvas, 8, 9, EventSimulator::Button::Right);
    EXPECT_EQ(mLog, (Log{"Down 8,9 contextual", "Chose Delete Book"}));
    ASSERT_EQ(presenter.Log().size(), 1u);
    EXPECT_EQ(presenter.Log()[0].Captions,
              (std::vector<std::string>{"Rename Book", "Delete Book"}));
}

TEST_F(CanvasTest, WheelTurnsCountInLinesTowardsTheEnd) {
    std::vector<int> deltas;
    mWindow->Surface->MouseWheel = [&](int, int, int deltaX, int deltaY) {
        deltas.push_back(deltaX);
        deltas.push_back(deltaY);
        return true;
    };
    // The deltas reach MouseWheel exactly as given, counted in lines, with no scaling.
    EventSimulator::Wheel(*mWindow->Surface, 10, 10, 0, 3);
    EventSimulator::Wheel(*mWindow->Surface, 10, 10, -1, 0);
    EXPECT_EQ(deltas, (std::vector<int>{0, 3, -1, 0}));
}

TEST_F(CanvasTest, EnterAndExitFollowThePointer) {
    EventSimulator::Enter(*mWindow->Surface);
    EventSimulator::Move(*mWindow->Surface, 1, 2);
    EventSimulator::Exit(*mWindow->Surface);
    EXPECT_EQ(mLog, (Log{"Enter", "Move 1,2", "Exit"}));
}

TEST_F(CanvasTest, PaintGetsAContextOfTheCanvasSize) {
    std::vector<double> sizes;
    mWindow->Surface->Paint = [&](platform::Graphics& g) {
        sizes.push_back(g.Width());
        sizes.push_back(g.Height());
    };
    EventSimulator::Paint(*mWindow->Surface);
    // The Graphics has the canvas's size, 180 by 120, not the window's 300 by 200.
    EXPECT_EQ(sizes, (std::vector<double>{180, 120}));
    EXPECT_TRUE(mWindow->Surface->Active());
}

// One control of each kind on which text may be dropped.
class DropWindow : public platform::Window {
public:
    std::shared_ptr<platform::Canvas> Reader;
    std::shared_ptr<platform::Canvas> Painter;
    std::shared_ptr<platform::TextArea> ShownText;
    std::shared_ptr<platform::TextArea> EditedText;
    std::shared_ptr<platform::TextField> Field;

protected:
    void Layout() override { SetSize(400, 300); }
    void CreateControls() override {
        Reader = AddControl<platform::Canvas>("Reader");
        Reader->Bounds(10, 10, 60, 20);
        // AcceptTextDrop lets this canvas take dropped text through DropText. Painter never calls
        // it, so it refuses drops.
        Reader->AcceptTextDrop();
        Painter = AddControl<platform::Canvas>("Painter");
        Painter->Bounds(80, 10, 60, 20);
        ShownText = AddControl<platform::TextArea>("ShownText");
        ShownText->Bounds(10, 40, 180, 100);
        // Read-only makes this area refuse a drop.
        ShownText->ReadOnly(true);
        EditedText = AddControl<platform::TextArea>("EditedText");
        EditedText->Bounds(200, 40, 180, 100);
        Field = AddControl<platform::TextField>("Field");
        Field->Bounds(10, 150, 180, 22);
    }
};

// A drag of a word from an editor proposes a move, which takes the word from the editor once the
// drop is taken so. A control that only reads what is dropped takes it as a copy; a control that
// takes the text in may move it; one that takes no text refuses it.
TEST(TextDropTest, OnlyAControlThatTakesTheTextInMayMoveIt) {
    const auto window = platform::Window::Make<DropWindow>();
    Log read;
    window->Reader->DropText = [&](const std::string& text) { read.push_back(text); };
    window->Show();
    using Result = EventSimulator::DropResult;
    struct Case {
        const char* Name;
        platform::Control& Target;
        Result Expected;
    };
    const Case cases[] = {
        {"a canvas that reads text, as the colour well", *window->Reader, Result::Copied},
        {"a canvas that takes no text, as the calendar", *window->Painter, Result::Refused},
        {"a read-only text area", *window->ShownText, Result::Refused},
        {"an editable text area", *window->EditedText, Result::Moved},
        {"a text field", *window->Field, Result::Moved},
    };
    for (const Case& c : cases) {
        // DropText drops "word" at 5,5 on the control and returns whether it was copied, moved or
        // refused.
        EXPECT_EQ(EventSimulator::DropText(c.Target, 5, 5, "word"), c.Expected) << c.Name;
    }
    // Only the reader's callback ran, once. The read-only area stays empty, while the editable
    // area and the field now hold the word.
    EXPECT_EQ(read, Log{"word"});
    EXPECT_EQ(window->ShownText->Text(), "");
    EXPECT_EQ(window->EditedText->Text(), "word");
    EXPECT_EQ(window->Field->Text(), "word");
    window->Close();
}

}  // namespace
