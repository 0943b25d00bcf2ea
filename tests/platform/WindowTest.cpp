/*
 * Drives desktop Windows through EventSimulator and checks their behaviour. This covers the order
 * of Layout, CreateControls and the Open events, controls added later, focus order, anchored
 * controls on resize, default and cancel keys, minimising and restoring, content-to-screen
 * coordinates, and closing from a handler or the close box. Further cases cover where Show puts a
 * window: a restored place is kept only if its title bar is reachable, a window beside the front
 * one sits beside it or cascades, and every window is kept wholly on the available screen area.
 * Each test closes the windows it made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/Screen.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "support/InstalledApplication.h"

namespace {

using platform::Window;

// Records the order in which a window's events arrive.
class RecordingWindow : public Window {
public:
    // The window keeps a reference to the caller's log, so the log must outlive the window.
    explicit RecordingWindow(std::vector<std::string>& log) : mLog(log) {}

    std::shared_ptr<platform::Label> First;
    std::shared_ptr<platform::TextField> Second;

protected:
    // Make calls this first. The test expects Layout to be logged before CreateControls and before
    // any Open.
    void Layout() override {
        Title("Recording");
        SetSize(400, 300);
        mLog.push_back("Layout");
    }
    void CreateControls() override {
        First = AddControl<platform::Label>("First");
        // Open handlers are set right after each control is made, and they still run later, after
        // every control exists.
        First->Open = [this] { mLog.push_back("First.Open"); };
        Second = AddControl<platform::TextField>("Second");
        Second->Open = [this] { mLog.push_back("Second.Open"); };
        mLog.push_back("CreateControls");
    }
    void Event_Open() override { mLog.push_back("Open"); }
    // Returning false lets the close go ahead. The argument tells a close caused by the
    // application quitting from one asked for by the user.
    bool Event_CancelClose(bool appQuitting) override {
        mLog.push_back(appQuitting ? "CancelClose(quitting)" : "CancelClose");
        return false;
    }
    void Event_Close() override { mLog.push_back("Close"); }

private:
    std::vector<std::string>& mLog;
};

TEST(WindowTest, ControlsOpenInCreationOrderBeforeTheWindowAndItStaysHidden) {
    std::vector<std::string> log;
    const auto window = Window::Make<RecordingWindow>(log);
    // Each control's Open fires in creation order once CreateControls has returned, and the
    // window's own Open comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"Layout", "CreateControls", "First.Open",
                                             "Second.Open", "Open"}));
    // Make opens the window but does not show it, so Visible stays false until Show.
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->FindControl("Second"), window->Second);
    EXPECT_EQ(window->Width(), 400);
    window->Close();
    EXPECT_EQ(log.back(), "Close");
    EXPECT_TRUE(window->IsClosed());
}

TEST(WindowTest, AGroupMadeOnTheOpenWindowOpensOnceMadeWithTheHandlersItWasGiven) {
    std::vector<std::string> log;
    const auto window = Window::Make<RecordingWindow>(log);
    log.clear();
    // On a window already open, the group's body runs first, and only then does each new control's
    // Open fire once, in creation order. So handlers set inside the body are in place in time, and
    // "made" comes before both Opens.
    window->CreateControlGroup([&] {
        const auto late = window->AddControl<platform::Label>("Late");
        late->Open = [&log] { log.push_back("Late.Open"); };
        const auto later = window->AddControl<platform::TextField>("Later");
        later->Open = [&log] { log.push_back("Later.Open"); };
        log.push_back("made");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"made", "Late.Open", "Later.Open"}));
    // Four controls: First and Second from CreateControls plus Late and Later from the group.
    EXPECT_EQ(window->ControlCount(), 4);
    EXPECT_NE(window->FindControl("Later"), nullptr);
    window->Close();
}

}  // namespace

namespace {

// A window laid out like the main journal window's content area, with a default and a cancel
// button and controls anchored in every way.
class AnchoredWindow : public Window {
public:
    std::shared_ptr<platform::TextField> Stretching;  // all four edges
    std::shared_ptr<platform::PushButton> Corner;     // right and bottom: moves
    std::shared_ptr<platform::Label> Fixed;           // left and top: stays
    std::shared_ptr<platform::PushButton> Accept;
    std::shared_ptr<platform::PushButton> Cancel;
    std::vector<std::string> Log;

protected:
    void Layout() override {
        // The least size equals the first size, so a later SetSize(100, 100) is raised back to 750
        // x 553.
        SetSize(750, 553);
        SetLeft(30);
        SetTop(40);
        MinWidth(750);
        MinHeight(553);
    }
    void CreateControls() override {
        Stretching = AddControl<platform::TextField>("Stretching");
        // Inside 750 x 553 this leaves a right margin of 750 - 200 - 526 = 24 and a bottom margin
        // of 553 - 136 - 337 = 80. Locking right and bottom keeps both, so at 1000 x 800 the field
        // is 776 wide and 584 high.
        Stretching->Bounds(200, 136, 526, 337);
        Stretching->LockRight(true);
        Stretching->LockBottom(true);
        Corner = AddControl<platform::PushButton>("Corner");
        Corner->Bounds(668, 502, 58, 22);
        // With left and top unlocked, the button keeps its right margin 750 - 668 - 58 = 24 and
        // bottom margin 553 - 502 - 22 = 29. So at 1000 x 800 it moves to 918, 749 and keeps its
        // size.
        Corner->LockLeft(false);
        Corner->LockTop(false);
        Corner->LockRight(true);
        Corner->LockBottom(true);
        Fixed = AddControl<platform::Label>("Fixed");
        Fixed->Bounds(200, 104, 526, 20);
        Accept = AddControl<platform::PushButton>("Accept");
        // The test expects Return and Enter to push the Default button and Escape the Cancel
        // button.
        Accept->Default(true);
        Accept->Action = [this] { Log.push_back("Accept"); };
        Cancel = AddControl<platform::PushButton>("Cancel");
        Cancel->Cancel(true);
        Cancel->Action = [this] { Log.push_back("Cancel"); };
    }
    void Event_Resizing() override { Log.push_back("Resizing"); }
    void Event_Resized() override { Log.push_back("Resized"); }
    void Event_Moved() override { Log.push_back("Moved"); }
};

// Fields made out of their focus order: a tab panel whose first page holds two fields, and
// fields beside it.
class TabOrderWindow : public Window {
public:
    // Kept in creation order, which is not the focus order.
    std::vector<std::shared_ptr<platform::TextField>> Fields;

protected:
    void Layout() override { SetSize(500, 300); }
    void CreateControls() override {
        const auto panel = AddControl<platform::TabPanel>("Panel");
        panel->Bounds(200, 10, 280, 200);
        panel->AppendTab("One");
        // The panel sits between First (0) and the window's other fields in focus order.
        panel->TabIndex(1);
        // name, tab index, on the panel's page
        const std::tuple<const char*, int, bool> fields[] = {
            {"Last", 3, false},     {"PageSecond", 5, true}, {"First", 0, false},
            {"PageFirst", 2, true}, {"Middle", 2, false},    {"SameAsMiddle", 2, false}};
        // top is raised before each use, so the fields stand at 40, 70, 100 and so on, 30 pixels
        // apart.
        int top = 10;
        for (const auto& [name, index, onPage] : fields) {
            auto field = AddControl<platform::TextField>(name);
            field->Bounds(onPage ? 210 : 10, top += 30, 150, 22);
            field->TabIndex(index);
            if (onPage) {
                // The field goes onto the panel's first page, the one AppendTab just added.
                field->PlaceOn(panel, 0);
            }
            Fields.push_back(field);
        }
    }
};

TEST(WindowTest, TabMovesTheFocusInTheOrderOfTheTabIndexesAndThroughAPanelsPageAfterIt) {
    const auto window = Window::Make<TabOrderWindow>();
    window->Show();
    window->FindControl("First")->SetFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        order.push_back(window->FocusedControl() ? window->FocusedControl()->Name() : "none");
        platform::EventSimulator::Key(*window, platform::EventSimulator::SpecialKey::Tab);
    }
    // Tab follows the tab indexes: First (0), then Panel (1). The panel's page fields come
    // straight after the panel, ordered by their own indexes 2 and 5, before the window's Middle
    // even though Middle also has index 2. Middle and SameAsMiddle tie at 2 and keep creation
    // order, and Last (3) comes at the end.
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Panel", "PageFirst", "PageSecond",
                                               "Middle", "SameAsMiddle", "Last"}));
    window->Close();
}

TEST(WindowTest, AnchoredControlsFollowEverySizeChangeWithinTheLimits) {
    const auto window = Window::Make<AnchoredWindow>();
    // SetSize and SetLeft called inside Layout raise no Resizing, Resized or Moved events.
    EXPECT_TRUE(window->Log.empty()) << "placing and sizing in the layout step announces nothing";
    window->SetSize(1000, 800);
    EXPECT_EQ(window->Stretching->Width(), 776);
    EXPECT_EQ(window->Stretching->Height(), 584);
    EXPECT_EQ(window->Corner->Left(), 918);
    EXPECT_EQ(window->Corner->Top(), 749);
    EXPECT_EQ(window->Corner->Width(), 58);
    EXPECT_EQ(window->Fixed->Left(), 200);
    EXPECT_EQ(window->Fixed->Width(), 526);
    EXPECT_EQ(window->Log, (std::vector<std::string>{"Resizing", "Resized"}));
    // The request is raised to the least size, and the stretching field goes back to its first
    // width of 526.
    window->SetSize(100, 100);
    EXPECT_EQ(window->Width(), 750) << "the minimum size holds";
    EXPECT_EQ(window->Height(), 553);
    EXPECT_EQ(window->Stretching->Width(), 526);
    window->Log.clear();
    window->SetLeft(60);
    EXPECT_EQ(window->Log, (std::vector<std::string>{"Moved"}));
    window->Close();
}

TEST(WindowTest, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton) {
    const auto window = Window::Make<AnchoredWindow>();
    window->Show();
    using Key = platform::EventSimulator::SpecialKey;
    // Keys are sent to the focused text field, and the window routes Return, Enter and Escape on
    // to its Default and Cancel buttons.
    platform::EventSimulator::Key(*window->Stretching, Key::Return);
    platform::EventSimulator::Key(*window->Stretching, Key::Enter);
    platform::EventSimulator::Key(*window->Stretching, Key::Escape);
    // A disabled default button ignores Return, so the log stays at three entries.
    window->Accept->Enabled(false);
    platform::EventSimulator::Key(*window->Stretching, Key::Return);
    EXPECT_EQ(window->Log, (std::vector<std::string>{"Accept", "Accept", "Cancel"}));
    // A KeyDown handler that returns true consumes the key, so Escape never reaches the Cancel
    // button.
    window->Stretching->KeyDown = [](const std::string&) { return true; };
    platform::EventSimulator::Key(*window, Key::Escape);
    EXPECT_EQ(window->Log.size(), 3u) << "a key the focused control used goes no further";
    window->Close();
}

TEST(WindowTest, MinimisedWindowsReportTheFarAwayPositionAndRestoreTheirSize) {
    std::vector<std::string> log;
    const auto window = Window::Make<RecordingWindow>(log);
    window->SetLeft(40);
    window->SetTop(50);
    window->Minimize();
    // While minimised, Left and Top report -32000 and not the real place, which Restore brings
    // back.
    EXPECT_EQ(window->Left(), -32000);
    EXPECT_EQ(window->Top(), -32000);
    window->Restore();
    EXPECT_EQ(window->Left(), 40);
    window->Maximize();
    window->SetSize(1200, 900);
    // Restore after Maximize returns to the size from before maximising, 400 x 300 from Layout,
    // and ignores the SetSize made while maximised.
    window->Restore();
    EXPECT_FALSE(window->IsMaximized());
    EXPECT_EQ(window->Width(), 400);
    EXPECT_EQ(window->Height(), 300);
    window->Close();
}

TEST(WindowTest, APointOfTheContentIsFoundOnTheScreenBelowTheWindowsCorner) {
    std::vector<std::string> log;
    const auto window = Window::Make<RecordingWindow>(log);
    window->SetLeft(40);
    window->SetTop(50);
    window->Show();
    // ToScreen maps a point of the content area to screen coordinates. The content may start right
    // of and below the frame's corner, but offsets within it are kept exactly.
    const Window::ScreenPoint corner = window->ToScreen(0, 0);
    const Window::ScreenPoint point = window->ToScreen(25, 45);
    EXPECT_EQ(window->Left(), 40) << "the frame's corner";
    EXPECT_EQ(window->Top(), 50);
    EXPECT_GE(corner.X, 40) << "inside a frame, if any";
    EXPECT_GE(corner.Y, 50) << "below a title bar or menu bar, if any";
    EXPECT_EQ(point.X - corner.X, 25);
    EXPECT_EQ(point.Y - corner.Y, 45);
    window->Close();
}

// Closes itself from its own button, as a dialog's Cancel does.
class SelfClosingWindow : public Window {
public:
    std::shared_ptr<platform::PushButton> Done;

protected:
    void CreateControls() override {
        Done = AddControl<platform::PushButton>("Done");
        // Close runs from inside the button's own Action, while the window's code is still on the
        // stack.
        Done->Action = [this] { Close(); };
    }
};

TEST(WindowTest, AWindowClosedByItsOwnButtonOutlivesTheHandler) {
    const testing_support::InstalledApplication<> application;
    // The test turns AutoQuit off before closing its only window.
    application->AutoQuit(false);
    std::weak_ptr<SelfClosingWindow> weak;
    {
        // The test drops its strong reference before the click, so only the application keeps the
        // window alive while the handler runs. Afterwards the weak pointer must have expired and
        // no window must remain.
        auto window = Window::Make<SelfClosingWindow>();
        window->Show();
        weak = window;
        const auto button = window->Done;
        window.reset();
        platform::EventSimulator::Click(*button, 5, 5);
    }
    EXPECT_TRUE(weak.expired()) << "the application let the closed window go";
    EXPECT_EQ(application->WindowCount(), 0);
}

TEST(WindowTest, TheCloseBoxAsksCancelCloseFirst) {
    std::vector<std::string> log;
    const auto window = Window::Make<RecordingWindow>(log);
    window->Show();
    log.clear();
    platform::EventSimulator::ClickCloseBox(*window);
    // The close box logs CancelClose without the quitting flag, then Close, since CancelClose
    // returned false.
    EXPECT_EQ(log, (std::vector<std::string>{"CancelClose", "Close"}));
    EXPECT_TRUE(window->IsClosed());
}

// A window of a given size and placement, put somewhere by the program or not.
class PlacedWindow : public Window {
public:
    // Placement and size are set in the constructor, before Show decides where the window goes.
    PlacedWindow(Placement placement, int width, int height) {
        WindowPlacement(placement);
        SetSize(width, height);
    }
};

struct PlaceCase {
    const char* Name;
    Window::Placement Placement;
    // Where the program puts the window before it shows, as a restored place is; none when
    // Left is kNowhere.
    int Left;
    int Top;
    // Whether Show keeps the given place; if not, the window is expected to be centred.
    bool Kept;
};
// The value Left takes in a case where the program never places the window.
constexpr int kNowhere = -1;

TEST(WindowTest, APlaceIsKeptOnlyWhereTheTitleBarLandsOnAScreenElseTheWindowIsCentred) {
    const platform::Screen::Area area = platform::Screen::Available();
    ASSERT_GT(area.Width, 400);
    // A place is kept when enough of the 300-pixel title bar lands on the screen. Ten pixels at
    // the right edge is too little, and so is 5 pixels above the bottom or a place above the top.
    // 150 pixels past the left edge still leaves 150 pixels in reach.
    const PlaceCase cases[] = {
        {"centred when never placed", Window::Placement::MainScreen, kNowhere, 0, false},
        {"a place on the screen", Window::Placement::MainScreen, 40, 50, true},
        {"the same, left to the window manager", Window::Placement::Default, 40, 50, true},
        {"the screen's corner", Window::Placement::Default, area.Left, area.Top, true},
        {"right of every screen", Window::Placement::Default, area.Left + area.Width + 500, 50,
         false},
        {"only a sliver on the screen", Window::Placement::Default, area.Left + area.Width - 10, 50,
         false},
        {"below every screen", Window::Placement::MainScreen, 40, area.Top + area.Height - 5,
         false},
        {"above the screen", Window::Placement::Default, 40, area.Top - 30, false},
        {"left of the screen, title bar still in reach", Window::Placement::Default,
         area.Left - 150, 50, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window = Window::Make<PlacedWindow>(c.Placement, 300, 200);
        if (c.Left != kNowhere) {
            window->SetLeft(c.Left);
            window->SetTop(c.Top);
        }
        window->Show();
        if (c.Kept) {
            EXPECT_EQ(window->Left(), c.Left);
            EXPECT_EQ(window->Top(), c.Top);
        } else {
            // Centred horizontally within a pixel. Vertically the window's middle may be off by up
            // to 20, which leaves room for frame and title bar.
            EXPECT_NEAR(window->Left(), area.Left + (area.Width - 300) / 2, 1);
            EXPECT_NEAR(window->Top() + window->Height() / 2, area.Top + area.Height / 2, 20);
        }
        // Whatever the case, the window ends with its title bar on a screen and its content at or
        // below its frame's top.
        EXPECT_TRUE(platform::Screen::HoldsTitleBar(window->Left(), window->Top(), 300));
        EXPECT_GT(window->ToScreen(0, 0).Y, window->Top() - 1) << "the content below the frame";
        window->Close();
    }
}

TEST(WindowTest, AWindowBesideTheFrontOneGoesBesideItOrCascadesBelowItsHeader) {
    const testing_support::InstalledApplication<> application;
    application->AutoQuit(false);
    const platform::Screen::Area area = platform::Screen::Available();
    ASSERT_GT(area.Width, 500);
    const auto small = Window::Make<PlacedWindow>(Window::Placement::Default, 200, 150);
    small->SetLeft(area.Left + 10);
    small->SetTop(area.Top + 10);
    small->Show();
    const auto beside = Window::Make<PlacedWindow>(Window::Placement::BesideFront, 250, 200);
    beside->Show();
    // Beside means starting at or right of the front window's content right edge, at the same top.
    EXPECT_GE(beside->Left(), small->ToScreen(small->Width(), 0).X) << "right of the front one";
    EXPECT_EQ(beside->Top(), small->Top());
    beside->Close();
    small->Close();

    // Too wide to have anything beside it: the window cascades down below the front window's
    // header, a toolbar say, which stays in sight.
    const auto wide = Window::Make<PlacedWindow>(Window::Placement::Default, area.Width - 60, 300);
    wide->HeaderHeight(56);
    wide->SetLeft(area.Left + 20);
    wide->SetTop(area.Top);
    wide->Show();
    const auto cascaded = Window::Make<PlacedWindow>(Window::Placement::BesideFront, 250, 200);
    cascaded->Show();
    // The cascaded window's top is exactly 56 pixels into the front window's content, just below
    // its header, and it moves right of the front window's left.
    EXPECT_EQ(cascaded->Top(), wide->ToScreen(0, 56).Y);
    EXPECT_GT(cascaded->Left(), wide->Left());
    EXPECT_TRUE(platform::Screen::HoldsTitleBar(cascaded->Left(), cascaded->Top(), 250));
    cascaded->Close();
    wide->Close();

    // Nothing in front: centred.
    const auto alone = Window::Make<PlacedWindow>(Window::Placement::BesideFront, 250, 200);
    alone->Show();
    EXPECT_NEAR(alone->Left(), area.Left + (area.Width - 250) / 2, 1);
    alone->Close();
}

// A window with a menu bar, whose least size is its first size unless given.
class BarredWindow : public Window {
public:
    BarredWindow(Placement placement, int width, int height, int minWidth = 0, int minHeight = 0) {
        WindowPlacement(placement);
        SetSize(width, height);
        // A least size of 0 means the first size is used as the least size.
        MinWidth(minWidth > 0 ? minWidth : width);
        MinHeight(minHeight > 0 ? minHeight : height);
        auto bar = std::make_shared<platform::MenuItem>();
        // The menu bar can add to the window's height outside its content, which WhollyOn has to
        // count.
        bar->Append(std::make_shared<platform::MenuItem>("&File"));
        MenuBar(bar);
    }
};

// Whether all of the window, its frame and menu bar included, lies on the area; says where not.
::testing::AssertionResult WhollyOn(const platform::Screen::Area& area, const Window& window) {
    // Right and bottom are taken from the content's far corner on the screen, and left and top
    // from the frame, so the whole window, frame and menu bar included, is measured.
    const int right = window.ToScreen(window.Width(), 0).X;
    const int bottom = window.ToScreen(0, window.Height()).Y;
    if (window.Left() >= area.Left && window.Top() >= area.Top && right <= area.Left + area.Width &&
        bottom <= area.Top + area.Height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the window reaches from " << window.Left() << "," << window.Top() << " to " << right
           << "," << bottom << "; the screen's area from " << area.Left << "," << area.Top << " to "
           << area.Left + area.Width << "," << area.Top + area.Height;
}

TEST(WindowTest, AWindowOpensNoLargerThanItsScreenAndAPlacedOneWhollyOnIt) {
    const platform::Screen::Area area = platform::Screen::Available();
    ASSERT_GT(area.Width, 400);
    struct Case {
        const char* Name;
        Window::Placement Placement;
        // The first size and the least; the size and place restored before the window shows,
        // none when Left is kNowhere.
        int Width, Height, MinWidth, MinHeight;
        int Left, Top, RestoredWidth, RestoredHeight;
        // Whether the size the window opens at is the one it was given.
        bool SizeKept;
    };
    const int right = area.Left + area.Width;
    const int bottom = area.Top + area.Height;
    // A restored 2000 x 2000 size, or one pixel more than the area, is shrunk to fit. A restored
    // 300 x 200 window 250 pixels from the right edge keeps its size but is moved in. A first size
    // larger than the area is shrunk, and its least size with it when none is given separately. A
    // fitting first size is kept.
    const Case cases[] = {
        {"a size restored from a larger screen", Window::Placement::Default, 300, 200, 0, 0,
         area.Left + 40, area.Top + 30, 2000, 2000, false},
        {"the same in the screen's corner", Window::Placement::Default, 300, 200, 0, 0, area.Left,
         area.Top, area.Width + 1, area.Height + 1, false},
        {"a place restored near the bottom right", Window::Placement::Default, 300, 200, 0, 0,
         right - 250, bottom - 150, 300, 200, true},
        {"a first size larger than the screen, its least size too", Window::Placement::Default,
         area.Width + 200, area.Height + 100, 0, 0, kNowhere, 0, 0, 0, false},
        {"a first size larger than the screen, centred", Window::Placement::MainScreen,
         area.Width + 200, area.Height + 100, 300, 200, kNowhere, 0, 0, 0, false},
        {"a first size that fits", Window::Placement::MainScreen, 300, 200, 0, 0, kNowhere, 0, 0, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window =
            Window::Make<BarredWindow>(c.Placement, c.Width, c.Height, c.MinWidth, c.MinHeight);
        int width = c.Width;
        int height = c.Height;
        if (c.Left != kNowhere) {
            window->SetLeft(c.Left);
            window->SetTop(c.Top);
            // A restored size stands in for the first size in the expected size.
            window->SetSize(c.RestoredWidth, c.RestoredHeight);
            width = c.RestoredWidth;
            height = c.RestoredHeight;
        }
        window->Show();
        EXPECT_TRUE(WhollyOn(area, *window));
        EXPECT_EQ(window->Width() == width && window->Height() == height, c.SizeKept)
            << window->Width() << "x" << window->Height();
        EXPECT_TRUE(platform::Screen::HoldsTitleBar(window->Left(), window->Top(), 300));
        const int shownWidth = window->Width();
        window->SetSize(100, 100);
        // Asking for 100 x 100 gives the least size, the first width when none was given, unless
        // the screen already made the window narrower. In that case the width shown at opening
        // stands as the least.
        EXPECT_EQ(window->Width(), std::min(c.MinWidth > 0 ? c.MinWidth : c.Width, shownWidth))
            << "the least size gives way only to the screen";
        window->Close();
    }
}

TEST(WindowTest, AWindowBesideTheFrontOneStaysWhollyOnTheScreenWhereverTheFrontOneIs) {
    const testing_support::InstalledApplication<> application;
    application->AutoQuit(false);
    const platform::Screen::Area area = platform::Screen::Available();
    ASSERT_GT(area.Height, 400);
    const int right = area.Left + area.Width;
    const int bottom = area.Top + area.Height;
    struct Case {
        const char* Name;
        // The front window's place and size.
        int Left, Top, Width, Height;
    };
    // The front window is put low, at the right edge high and low, and at the left edge low. Each
    // case leaves the 550 x 400 window too little room on some side, yet it must keep its full
    // size and lie wholly on the area.
    const Case cases[] = {
        {"low on the screen, too wide to have anything beside it", area.Left + 20, bottom - 120,
         area.Width - 60, 300},
        {"low at the right edge", right - 150, bottom - 100, 300, 200},
        {"at the right edge, high", right - 150, area.Top, 300, 200},
        {"at the left edge, low", area.Left, bottom - 60, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto front =
            Window::Make<BarredWindow>(Window::Placement::Default, c.Width, c.Height, 100, 100);
        front->HeaderHeight(56);
        front->SetLeft(c.Left);
        front->SetTop(c.Top);
        front->Show();
        // As large as Help.
        const auto beside = Window::Make<BarredWindow>(Window::Placement::BesideFront, 550, 400);
        beside->Show();
        EXPECT_TRUE(WhollyOn(area, *beside));
        EXPECT_EQ(beside->Width(), 550);
        EXPECT_EQ(beside->Height(), 400);
        beside->Close();
        front->Close();
    }
}

}  // namespace
