/*
 * Drives a real 300 x 200 window's root surface through the platform's event simulator and checks
 * what its views see. The tests cover focus and tab order, key delivery, press and drag repeat,
 * hover and wheel, pinned resizing, the contextual menu, the root's canvas queries, closing, and
 * the application's view lookup. LoggingViews append each event to a shared log, while
 * PL2TestViews are checked through their own state. Open builds the window with a test's views and
 * clears the focus and the log, so each test sees only the events it causes. The destructor closes
 * the window and empties the global redraw queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Picture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using platform::EventSimulator;
using toolkit::PL2RootSurface;
using toolkit::PL2TestView;
using toolkit::PL2View;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;

// A 300 x 200 window whose views the test attaches.
class RootTestWindow : public toolkit::PL2RootWindow {
public:
    // attach is run with the root when the window asks for its views, which lets each test supply
    // its own.
    explicit RootTestWindow(std::function<void(PL2RootSurface&)> attach)
        : mAttach(std::move(attach)) {}

protected:
    void Layout() override { SetSize(300, 200); }
    void AttachViews(PL2RootSurface& root) override { mAttach(root); }

private:
    std::function<void(PL2RootSurface&)> mAttach;
};

class PL2RootSurfaceTest : public ::testing::Test {
protected:
    // Only a window that is still held is closed; clearing the global redraw queue keeps one
    // test's pending redraws from reaching the next.
    ~PL2RootSurfaceTest() override {
        if (mWindow) {
            mWindow->Close();
        }
        PL2View::needsDisplay().clear();
    }

    // Opens the window with views made by make, attached in that order.
    template <typename Make>
    void Open(Make make) {
        // make is called inside the callback, when the root is ready, and its views are attached
        // in the order returned.
        mWindow = platform::Window::Make<RootTestWindow>([make](PL2RootSurface& root) {
            const auto surface =
                std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this());
            for (const auto& view : make()) {
                view->attach(surface, false);
            }
        });
        mWindow->Show();
        // Whether showing gave the canvas the focus is the desktop's affair; each test starts
        // with no focus view.
        Root().PL2Surface_ChangeFocus(nullptr, toolkit::PL2FocusChangeKind::Focus);
        // Events from showing the window and from the focus reset are dropped, so the log starts
        // with the test's own actions.
        mLog->clear();
    }
    PL2RootSurface& Root() const { return *mWindow->root(); }
    platform::Canvas& Canvas() const { return *Root().canvas(); }
    // Every logged view is 100 x 60 at (left, top) and writes to this fixture's log.
    std::shared_ptr<LoggingView> Logging(const std::string& name, int64_t left, int64_t top) {
        return LoggingView::Make(mLog, name, left, top, 100, 60);
    }
    // Made unattached; Open attaches it.
    static std::shared_ptr<PL2TestView> Test(const std::string& name, int64_t left, int64_t top) {
        auto view = PL2View::Make<PL2TestView>();
        view->Name = name;
        view->move(left, top, false);
        view->resize(100, 60, false);
        return view;
    }
    std::string FocusName() const {
        const auto focus = Root().PL2Surface_focusView();
        return focus ? focus->Name : "nil";
    }
    platform::ManualClock& Clock() {
        // The dynamic_cast throws std::bad_cast when the installed clock is not a ManualClock.
        return dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RootTestWindow> mWindow;
};

TEST_F(PL2RootSurfaceTest, AClickFocusesATestViewWhichThenTakesTheTypedKeysAndTabMovesOn) {
    const auto first = Test("first", 10, 10);
    const auto second = Test("second", 150, 10);
    first->nextFocusView(second);
    second->previousFocusView(first);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{first, second}; });

    // The click at (30, 30) falls inside first, which spans 10..110 by 10..70.
    EventSimulator::Click(Canvas(), 30, 30);
    EXPECT_TRUE(first->hasFocus());
    EventSimulator::Type(Canvas(), "hi");
    EXPECT_EQ(first->lastKeyPress(), "i");
    EXPECT_TRUE(PL2View::needsDisplay().empty()) << "every event drains the redraw queue";

    // Tab follows first's nextFocusView and Shift-Tab follows second's previousFocusView; first's
    // last key press stays "i", because the Shift-Tab went to second.
    EventSimulator::Key(Canvas(), EventSimulator::SpecialKey::Tab);
    EXPECT_EQ(FocusName(), "second");
    EventSimulator::Type(Canvas(), "x");
    EXPECT_EQ(second->lastKeyPress(), "x");
    EventSimulator::Key(Canvas(), EventSimulator::SpecialKey::Tab, {.Shift = true});
    EXPECT_EQ(FocusName(), "first");
    EXPECT_EQ(first->lastKeyPress(), "i");
}

TEST_F(PL2RootSurfaceTest, EveryChangeOfFocusGivesEachViewOneEventTheLoserFirst) {
    const auto a = Logging("A", 0, 0);
    const auto b = Logging("B", 0, 100);
    for (const auto& view : {a, b}) {
        view->AcceptFocus(true);
    }
    a->nextFocusView(b);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{a, b}; });
    // The second Focus of A logs nothing. Tab is logged as A's key before the focus moves to B,
    // with the loser logged first. The manager's change back logs B losing and then A gaining. B
    // giving up while unfocused logs nothing, and A giving up clears the focus with no LostFocus.
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    EventSimulator::Key(Canvas(), EventSimulator::SpecialKey::Tab);
    Root().manager()->changeFocus(a, toolkit::PL2FocusChangeKind::Focus);
    b->changeFocus(toolkit::PL2FocusChangeKind::GiveUp);
    a->changeFocus(toolkit::PL2FocusChangeKind::GiveUp);
    EXPECT_EQ(*mLog, (Log{"A GotFocus", "A KeyDown \t", "A LostFocus", "B GotFocus", "B LostFocus",
                          "A GotFocus"}));
    EXPECT_EQ(FocusName(), "nil") << "given up without an event: its host told it";
}

TEST_F(PL2RootSurfaceTest, AFocusViewThatLeavesTheTreeIsNoLongerReportedAndGetsNoKeys) {
    const auto a = Logging("A", 0, 0);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{a}; });
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    a->removeFromSuperview();
    // The log is cleared after the removal so only the later key is checked; with no focus view,
    // the root surface itself is the first responder.
    mLog->clear();
    EXPECT_EQ(FocusName(), "nil");
    EXPECT_EQ(Root().firstResponder(), std::dynamic_pointer_cast<toolkit::PL2Responder>(
                                           Root().manager()->PL2Surface_RootSurface()));
    EventSimulator::Type(Canvas(), "k");
    EXPECT_TRUE(mLog->empty());
}

TEST_F(PL2RootSurfaceTest, APressedButtonKeepsRepeatingTheLastDragAndTheReleaseEndsIt) {
    const auto a = Logging("A", 10, 10);
    a->TakesPress = true;
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{a}; });
    // The press at (20, 20) is (10, 10) in the view. Waiting one drag-repeat interval before any
    // movement repeats the press point as a drag. The drag to (400, 30), past the window's right
    // edge, still reaches the pressed view as (390, 20). After the release, 300 more ms produce no
    // further drags.
    EventSimulator::Press(Canvas(), 20, 20);
    Clock().AdvanceMilliseconds(platform::Canvas::kDragRepeatMilliseconds);
    EventSimulator::Drag(Canvas(), 400, 30);
    EventSimulator::Release(Canvas(), 400, 30);
    Clock().AdvanceMilliseconds(300);
    EXPECT_EQ(*mLog, (Log{"A MouseDown 10,10", "A MouseDrag 10,10", "A MouseDrag 390,20",
                          "A MouseUp 390,20"}));
}

TEST_F(PL2RootSurfaceTest, ADragMovesATestViewsFreckle) {
    const auto view = Test("view", 10, 10);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{view}; });
    EventSimulator::Press(Canvas(), 20, 20);
    EventSimulator::Drag(Canvas(), 52, 47);
    EventSimulator::Release(Canvas(), 52, 47);
    EXPECT_EQ(view->freckle()->description(), "40,35");
}

TEST_F(PL2RootSurfaceTest, AResizedWindowMovesAndStretchesThePinnedViewsOnce) {
    const auto right = Logging("right", 150, 10);
    right->Pinning->lockTopRight();
    const auto wide = Logging("wide", 10, 100);
    wide->Pinning->lockTopWidth();
    const auto fixed = Logging("fixed", 10, 10);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{right, wide, fixed}; });
    // Growing from 300 x 200 to 400 x 260 adds 100 to the width: right's left moves from 150 to
    // 250 and wide's width from 100 to 200, while neither view changes height and fixed keeps its
    // frame. Both pinned views log Resizing with their old frames before either logs Resized, and
    // fixed logs nothing.
    mWindow->SetSize(400, 260);
    EXPECT_EQ(Describe(right->frame()), "250,10,100,60");
    EXPECT_EQ(Describe(wide->frame()), "10,100,200,60");
    EXPECT_EQ(Describe(fixed->frame()), "10,10,100,60");
    EXPECT_EQ(Describe(Root().PL2Surface_Bounds(0)), "0,0,400,260");
    EXPECT_EQ(*mLog, (Log{"right Resizing 150,10,100,60", "wide Resizing 10,100,100,60",
                          "right Resized 250,10,100,60", "wide Resized 10,100,200,60"}));
}

TEST_F(PL2RootSurfaceTest, ARightClickShowsATestViewsMenuThroughThePlatformsMenu) {
    const auto view = Test("view", 10, 10);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{view}; });
    // This local presenter answers the pop-up menu with "Something". The right click is expected
    // to make two presenter requests, the first being the menu with that single caption.
    testing_support::ScriptedPresenter presenter;
    presenter.AnswerPopUp("Something");
    EventSimulator::Click(Canvas(), 20, 20, EventSimulator::Button::Right);
    ASSERT_EQ(presenter.Log().size(), 2u);
    EXPECT_EQ(presenter.Log()[0].Captions, (std::vector<std::string>{"Something"}));
    EXPECT_EQ(presenter.Messages(), (std::vector<std::string>{"Menu Item: Something"}));
    EXPECT_FALSE(view->hasFocus()) << "the contextual click is no press of the view";
}

TEST_F(PL2RootSurfaceTest, TheWheelAndTheHoverReachTheViewUnderThePointer) {
    const auto a = Logging("A", 10, 10);
    a->TakesWheel = true;
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{a}; });
    EventSimulator::Enter(Canvas());
    // Points are canvas coordinates, so (15, 15) and (20, 20) reach A, which sits at (10, 10), as
    // (5, 5) and (10, 10); the wheel's deltas 0, 3 pass unchanged. The move to (250, 150) and the
    // canvas exit together yield a single MouseExit, and the root then reports the canvas point.
    EventSimulator::Move(Canvas(), 15, 15);
    EventSimulator::Wheel(Canvas(), 20, 20, 0, 3);
    EventSimulator::Move(Canvas(), 250, 150);
    EventSimulator::Exit(Canvas());
    EXPECT_EQ(*mLog,
              (Log{"A MouseEnter", "A MouseMove 5,5", "A MouseWheel 10,10 0,3", "A MouseExit"}));
    EXPECT_EQ(Root().PL2Surface_MousePosition(0)->description(), "250,150");
}

TEST_F(PL2RootSurfaceTest, TheRootAnswersForItsCanvas) {
    // Installs the theme itself and resets both the theme and the notification centre at the end,
    // because this fixture's destructor does neither.
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    Open([] { return std::vector<std::shared_ptr<PL2View>>{}; });
    // Kinds 2 and 3 give the whole canvas, kind 1 gives nil, and kind 4 is rejected with a
    // TypeMismatchException.
    EXPECT_EQ(Describe(Root().PL2Surface_Bounds(2)), "0,0,300,200");
    EXPECT_EQ(Describe(Root().PL2Surface_Bounds(3)), "0,0,300,200");
    EXPECT_EQ(Root().PL2Surface_Bounds(1), nullptr);
    EXPECT_THROW(Root().PL2Surface_Bounds(4), platform::TypeMismatchException);
    EXPECT_EQ(Root().theme(), toolkit::Plinth2Theme::currentTheme());
    EXPECT_EQ(Root().PL2Surface_ParentSurface(), nullptr);
    const auto picture = Root().BitmapForCaching(8, 6);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 8);
    // A zero width gives no bitmap.
    EXPECT_EQ(Root().BitmapForCaching(0, 6), nullptr);
    Root().PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::IBeam);
    EXPECT_EQ(Canvas().MouseCursor(), platform::Canvas::Cursor::IBeam);
    EXPECT_EQ(Root().PL2Surface_CreateDragObject(nullptr, 0), nullptr);
    EXPECT_EQ(Root().PL2Surface_FirstFocusView(), nullptr);
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

TEST_F(PL2RootSurfaceTest, AViewThatRefusesKeepsTheWindowOpenAndClosingReleasesEveryView) {
    const auto a = Logging("A", 0, 0);
    a->RefusesClose = true;
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{a}; });
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    // A refusing view makes Close return false. The log is cleared before the second Close, so
    // only its sequence is checked: the cancel query, losing focus, closing, the release notice
    // and disposal. After that, the root lists no views.
    EXPECT_FALSE(mWindow->Close());
    a->RefusesClose = false;
    mLog->clear();
    EXPECT_TRUE(mWindow->Close());
    EXPECT_EQ(*mLog, (Log{"A CancelClose closing", "A LostFocus", "A Close", "A ViewWillRelease",
                          "A Disposed"}));
    EXPECT_TRUE(a->released());
    EXPECT_TRUE(Root().PL2Surface_getViewList().empty());
}

// The toolkit's application, as a program that shows views has one.
class ViewApplication : public toolkit::PL2Application {};

TEST_F(PL2RootSurfaceTest, TheApplicationFindsTheFocusViewAndViewsByNameInRealWindows) {
    testing_support::InstalledApplication<ViewApplication> application;
    const auto knob = Test("knob", 10, 10);
    Open([&] { return std::vector<std::shared_ptr<PL2View>>{knob}; });
    // No view has the focus until the click on knob.
    EXPECT_EQ(application->focusView(), nullptr);
    EventSimulator::Click(Canvas(), 20, 20);
    EXPECT_EQ(application->focusView(), knob);
    EXPECT_EQ(application->findViewByName("knob", true, false), knob);
    EXPECT_EQ(toolkit::Plinth2Engine::PL2ApplicationFindViewByPath("knob", true, false), knob);
    // The responder chain runs from knob to the root and then on to the application.
    EXPECT_EQ(knob->nextResponder(), mWindow->root());
    EXPECT_TRUE(platform::Object::Same(mWindow->root()->nextResponder().get(), &*application))
        << "the chain ends at the application";
    // The application lives only for this test's body, so the window is closed and dropped before
    // it goes; the fixture's destructor then skips Close because mWindow is empty.
    mWindow->Close();
    mWindow.reset();
}

}  // namespace
