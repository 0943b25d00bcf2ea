/*
 * Tests the push button: its single hot spot, sizing to text, simulated and mouse pushes, and what
 * its paint hands the theme. It also tests the search that lets Return, Enter and Escape push a
 * default or cancel button near the view holding the key. Views and a surface from the fakes log
 * to one shared list, so each expectation reads as an ordered trace of redraw requests, actions
 * and messages. The fixture installs a recording theme, empties the host surface's view list, and
 * keeps the push button's search-and-push functions as the key hook for the test's lifetime. Place
 * attaches views and then clears the log, so setup entries are never expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/desktop/Key.h"
#include "support/RecordingGraphics.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2View.h"

namespace {

using button_fakes::LoggingPushButton;
using button_fakes::MessageTarget;
using button_fakes::RecordingTheme;
using platform::Key;
using toolkit::PL2PushButtonView;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::NestingView;
using view_fakes::RecordingSurface;

// Each key as the one-character text a key press delivers; joining two of them makes a
// two-character text that must not count.
const std::string kEscape = Key::Text(Key::Escape);
const std::string kReturn = Key::Text(Key::Return);
const std::string kEnter = Key::Text(Key::Enter);

// Reduces a search result to the buttons' names in result order, duplicates kept.
std::vector<std::string> Names(const PL2PushButtonView::PushButtons& buttons) {
    std::vector<std::string> names;
    for (const auto& button : buttons) {
        names.push_back(button->Name);
    }
    return names;
}

class PL2PushButtonViewTest : public ::testing::Test {
protected:
    PL2PushButtonViewTest() {
        toolkit::Plinth2Theme::PL2Theme_ChangeTheme(mTheme);
        mHost->Views.clear();
    }
    ~PL2PushButtonViewTest() override {
        toolkit::Plinth2Theme::reset();
        PL2View::needsDisplay().clear();
    }

    // An 80 x 20 button at the origin with both flags set as asked; the tests place it afterwards.
    std::shared_ptr<LoggingPushButton> Button(const std::string& name, bool isDefault,
                                              bool isCancel) {
        auto button = LoggingPushButton::Make(mLog, name, 0, 0, 80, 20);
        button->isDefault = isDefault;
        button->isCancel = isCancel;
        return button;
    }
    // Attaches each view to host as its surface lists it, in order.
    void Place(const std::shared_ptr<toolkit::PL2Surface>& host,
               const std::vector<std::shared_ptr<PL2View>>& views) {
        for (const auto& view : views) {
            view->attach(host, false);
        }
        // Attaching logs entries, and clearing here keeps them out of every expectation.
        mLog->clear();
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingTheme> mTheme = std::make_shared<RecordingTheme>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    // The key tests depend on this hook to reach buttons from a plain view's unhandled key.
    toolkit::PL2ButtonKeyHook::Scope mKeys{&PL2PushButtonView::performCancelButtonNearView,
                                           &PL2PushButtonView::performDefaultButtonNearView};
};

// Only resize rebuilds the spot: move and the width setter leave it, opening adds none, and a
// resize after the list is emptied creates one again.
TEST_F(PL2PushButtonViewTest, TheOneHotSpotFollowsEveryResizeAndNothingElse) {
    const auto button = PL2View::Make<PL2PushButtonView>();
    ASSERT_EQ(button->HotSpot.size(), 1u);
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,0,0");
    EXPECT_FALSE(button->isDefault);
    EXPECT_FALSE(button->isCancel);
    EXPECT_EQ(button->text(), "");

    button->resize(120, 30, false);
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,120,30");
    button->move(40, 50, true);
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,120,30") << "a move changes no spot";
    button->width(200);
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,120,30") << "no Resized, no new spot";
    button->DoOpen();
    EXPECT_EQ(button->HotSpot.size(), 1u) << "the base adds none at opening";

    button->HotSpot.clear();
    button->resize(90, 22, false);
    ASSERT_EQ(button->HotSpot.size(), 1u) << "an emptied list gets its spot back";
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,90,22");
}

// Expected height: the System text height at the default size, but never less than 22.
TEST_F(PL2PushButtonViewTest, AutoSizeForTextAddsEighteenAndKeepsAtLeast22High) {
    toolkit::PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    const int64_t lineHeight = std::max<int64_t>(measure.TextHeight(), 22);

    // Empty text measures 0 wide, so the first autosize gives 0 + 18 = 18 and keeps the 10,20
    // origin.
    const auto button = LoggingPushButton::Make(mLog, "B", 10, 20, 5, 5);
    Place(mHost, {button});
    button->AutoSizeForText();
    EXPECT_EQ(button->frame()->description(), "10,20,18," + std::to_string(lineHeight));
    button->text("Cancel");
    button->AutoSizeForText();
    EXPECT_EQ(button->width(), measure.StringWidth("Cancel") + 18);
    EXPECT_EQ(button->HotSpot[0]->width, button->width()) << "the spot follows";
    // Autosizing changes the frame without an UpdateRect on the surface.
    EXPECT_TRUE(mLog->empty()) << "the surface is not told";
}

// The push requests a redraw of the frame before and after the action, and the action sees the
// button pressed at the frame's centre: 10 + 75 / 2 = 47 and 20 + 30 / 2 = 35 in integer division.
TEST_F(PL2PushButtonViewTest, ASimulatedPushIsDrawnPressedAroundItsActionAtTheFramesCentre) {
    const auto button = LoggingPushButton::Make(mLog, "B", 10, 20, 75, 30);
    Place(mHost, {button});
    button->simulatePush();
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 10,20,75,30", "B Action 0,0,75,30 at 47,35 pressed",
                          "host UpdateRect 10,20,75,30"}));
    // Afterwards the mouse counts as outside and no press frame is left.
    EXPECT_FALSE(button->MouseWithin());
    EXPECT_EQ(button->DownFrame(), nullptr) << "the mouse's press is not touched";

    mLog->clear();
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    button->addTarget(target, toolkit::PL2EventCode::Action, "clicks", 1, {});
    // A bound target takes the push in place of Action; disabling shows that code still pushes the
    // button.
    button->Enabled = false;
    button->simulatePush();
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 10,20,75,30", "target clicks from B",
                          "host UpdateRect 10,20,75,30"}))
        << "a binding that delivers takes the push; code pushes a disabled button too";
    EXPECT_EQ(target->Received->params->Count(), 0) << "no event data";
}

TEST_F(PL2PushButtonViewTest, APushThatRaisesIsDrawnReleasedAllTheSame) {
    const auto button = LoggingPushButton::Make(mLog, "B", 0, 0, 40, 20);
    Place(mHost, {button});
    // The fake's action throws here, yet the release redraw still follows as the last log entry.
    button->Raises = true;
    EXPECT_THROW(button->simulatePush(), button_fakes::FakeFailure);
    EXPECT_FALSE(button->MouseWithin());
    EXPECT_EQ(mLog->back(), "host UpdateRect 0,0,40,20");

    // The same holds when the target throws: both redraws still surround its message.
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    target->Raises = true;
    button->addTarget(target, toolkit::PL2EventCode::Action, "clicks", 1, {});
    mLog->clear();
    EXPECT_THROW(button->simulatePush(), button_fakes::FakeFailure);
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 0,0,40,20", "target clicks from B",
                          "host UpdateRect 0,0,40,20"}));
}

// With no spots the push uses the 40 x 20 bounds, centred at 20,10, and one spot is in the list
// afterwards.
TEST_F(PL2PushButtonViewTest, AButtonWithoutSpotsPushesWithItsBoundsAsTheSpot) {
    const auto button = LoggingPushButton::Make(mLog, "B", 0, 0, 40, 20);
    button->HotSpot.clear();
    button->simulatePush();
    EXPECT_EQ(*mLog, (Log{"B Action 0,0,40,20 at 20,10 pressed"}));
    ASSERT_EQ(button->HotSpot.size(), 1u);
}

// Action gets the release point 6,6; once bound, the target gets the message with empty event data
// and Action is not called.
TEST_F(PL2PushButtonViewTest, AMouseClickTriggersActnWithoutDataBeforeAction) {
    const auto button = LoggingPushButton::Make(mLog, "B", 0, 0, 40, 20);
    button->DoMouseDown(5, 5);
    button->DoMouseUp(6, 6);
    EXPECT_EQ(*mLog, (Log{"B Action 0,0,40,20 at 6,6 pressed"}));

    const auto target = std::make_shared<MessageTarget>("target", mLog);
    button->addTarget(target, toolkit::PL2EventCode::Action, "clicks", 1, {});
    mLog->clear();
    button->DoMouseDown(5, 5);
    button->DoMouseUp(6, 6);
    EXPECT_EQ(*mLog, (Log{"target clicks from B"}));
    EXPECT_EQ(target->Received->params->Count(), 0);
}

TEST_F(PL2PushButtonViewTest, TheThemeGetsTheButtonItsPressedSpotAndWhetherTheMouseIsWithin) {
    const auto button = LoggingPushButton::Make(mLog, "B", 0, 0, 40, 20);
    // The pressed spot and the flag that the paint hands the theme's "push_button".
    const auto painted = [&] {
        auto context = std::make_shared<testing_support::RecordingGraphics>(40, 20);
        toolkit::PL2Graphics g(context);
        button->DoPaint(g, button->frame());
        // Only the last theme request is read; its parameters are the button, the pressed spot or
        // nil, and the within flag.
        const auto& request = mTheme->Requests.back();
        EXPECT_EQ(request.Part, "push_button");
        EXPECT_EQ(request.State, 0);
        EXPECT_EQ(request.Params[0], platform::Variant(button));
        return view_fakes::Describe(request.Params[1].ObjectAs<toolkit::PL2Rect>()) +
               (request.Params[2].BooleanValue() ? " within" : " outside");
    };
    // Unpressed gives no spot and outside; pressed at 5,5 gives the whole spot and within.
    EXPECT_EQ(painted(), "nil outside");
    button->DoMouseDown(5, 5);
    EXPECT_EQ(painted(), "0,0,40,20 within");
    button->DoMouseUp(5, 5);

    std::string duringPush;
    // A handler bound on the button itself paints during the push, which sets within but hands no
    // pressed spot.
    button->addTarget(
        button, [&](const auto&) { duringPush = painted(); }, toolkit::PL2EventCode::Action);
    button->simulatePush();
    EXPECT_EQ(duringPush, "nil within");
}

TEST_F(PL2PushButtonViewTest, OnlyTheOneCharacterKeysOfEscapeReturnAndEnterAreButtonKeys) {
    struct Case {
        std::string key;
        bool cancel;
        bool defaultButton;
    };
    // Only an exact single key counts, Return and Enter both as default; doubled, extended and
    // empty texts are neither kind.
    for (const Case& c :
         {Case{kEscape, true, false}, Case{kReturn, false, true}, Case{kEnter, false, true},
          Case{kReturn + kReturn, false, false}, Case{kEscape + "x", false, false},
          Case{"a", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(PL2PushButtonView::isCancelButtonKey(c.key), c.cancel) << c.key.size();
        EXPECT_EQ(PL2PushButtonView::isDefaultButtonKey(c.key), c.defaultButton) << c.key.size();
    }
}

// host (no view): outer default "OD", box, outer cancel "OC"
//   box: field, "both" (default and cancel), inner "ID" (default)
TEST_F(PL2PushButtonViewTest, TheSearchTakesTheNearestLevelInListOrderAndClimbsOnlyThroughViews) {
    // plain is placed but has neither flag, so no search below returns it.
    const auto box = NestingView::Make(mLog, "box", 10, 10, 300, 200);
    const auto field = LoggingView::Make(mLog, "field", 0, 0, 50, 20);
    const auto lonely = LoggingView::Make(mLog, "lonely", 0, 0, 50, 20);
    const auto both = Button("both", true, true);
    const auto inner = Button("ID", true, false);
    const auto outerDefault = Button("OD", true, false);
    const auto outerCancel = Button("OC", false, true);
    const auto plain = Button("plain", false, false);
    Place(mHost, {outerDefault, box, outerCancel, plain});
    box->Host(field);
    box->Host(plain);
    box->Host(inner);

    struct Case {
        const char* what;
        std::shared_ptr<PL2View> view;
        bool cancel;
        bool defaultButton;
        std::vector<std::string> found;
    };
    // Searching climbs outward from the view's level and stops at the first level where every
    // asked kind has been found, returning the matches of each visited level in list order; from
    // field, the box gives ID, then the host adds OD and OC.
    const std::vector<Case> cases = {
        {"nil view", nullptr, true, true, {}},
        {"no kind asked", field, false, false, {}},
        {"the enclosing level when the own has none", field, true, false, {"OC"}},
        {"the own level's default wins", field, false, true, {"ID"}},
        {"both kinds: climb until both are there", field, true, true, {"ID", "OD", "OC"}},
        {"a view at the top finds its own level", outerDefault, true, true, {"OD", "OC"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(PL2PushButtonView::findButtonsNearView(c.view, c.cancel, c.defaultButton)),
                  c.found)
            << c.what;
    }

    // With both in the box, the box level alone holds a default and a cancel, so the search does
    // not climb; both appears once for each kind it matches.
    box->Host(both);
    EXPECT_EQ(Names(PL2PushButtonView::findButtonsNearView(field, true, true)),
              (std::vector<std::string>{"ID", "both", "both"}))
        << "in list order, a button with both flags twice, and no climb is needed";
    EXPECT_EQ(Names(PL2PushButtonView::findButtonsNearView(lonely, true, true)),
              std::vector<std::string>{})
        << "a detached view has no surface to search";

    // lonely is placed at the top beside a nested view holding a button with both flags; the
    // search does not look inside it and cannot climb past the host, so it finds nothing.
    const auto nested = NestingView::Make(mLog, "nested", 0, 0, 100, 100);
    const auto hidden = Button("deep", true, true);
    nested->Host(hidden);
    mHost->Views.clear();
    Place(mHost, {nested, lonely});
    EXPECT_EQ(Names(PL2PushButtonView::findButtonsNearView(lonely, true, true)),
              std::vector<std::string>{})
        << "the walk does not enter surfaces in the list, and stops at a surface that is no view";
}

// Every key is taken as handled; Return and Enter push first, the earlier of the two defaults in
// list order, and Escape pushes cancel, each logged as key, redraw, action, redraw.
TEST_F(PL2PushButtonViewTest, ReturnAndEscapeLeftUnhandledPushTheNearestUsableButton) {
    const auto field = LoggingView::Make(mLog, "field", 0, 0, 50, 20);
    const auto first = Button("first", true, false);
    const auto second = Button("second", true, false);
    const auto cancel = Button("cancel", false, true);
    Place(mHost, {field, first, second, cancel});

    EXPECT_TRUE(field->DoKeyDown(kReturn));
    EXPECT_TRUE(field->DoKeyDown(kEnter));
    EXPECT_TRUE(field->DoKeyDown(kEscape));
    // Each button's 80 x 20 frame sits at the origin, so its centre is 40,10.
    const auto pushed = [](const std::string& key, const std::string& button) {
        return Log{"field KeyDown " + key, "host UpdateRect 0,0,80,20",
                   button + " Action 0,0,80,20 at 40,10 pressed", "host UpdateRect 0,0,80,20"};
    };
    Log expected = pushed(kReturn, "first");
    for (const Log& more : {pushed(kEnter, "first"), pushed(kEscape, "cancel")}) {
        expected.insert(expected.end(), more.begin(), more.end());
    }
    EXPECT_EQ(*mLog, expected) << "the earlier of two default buttons";
}

// Found but disabled or hidden buttons are not pushed and the key stays unhandled; a field that
// handles keys returns true on its own, and a disabled field never searches.
TEST_F(PL2PushButtonViewTest, KeysPushNothingWhenTheyAreHandledRefusedOrFindNoUsableButton) {
    const auto field = LoggingView::Make(mLog, "field", 0, 0, 50, 20);
    const auto disabled = Button("disabled", true, false);
    const auto hidden = Button("hidden", false, true);
    Place(mHost, {field, disabled, hidden});
    disabled->Enabled = false;
    hidden->Visible = false;

    EXPECT_FALSE(field->DoKeyDown(kReturn)) << "a disabled default button is found, not pushed";
    EXPECT_FALSE(field->DoKeyDown(kEscape)) << "a hidden cancel button likewise";
    EXPECT_EQ(Names(PL2PushButtonView::findButtonsNearView(field, true, true)),
              (std::vector<std::string>{"disabled", "hidden"}));

    disabled->Enabled = true;
    field->HandlesKeys = true;
    EXPECT_TRUE(field->DoKeyDown(kReturn));
    field->HandlesKeys = false;
    field->Enabled = false;
    EXPECT_FALSE(field->DoKeyDown(kReturn)) << "a disabled key view never searches";
    field->Enabled = true;
    // A two-character text is not a button key.
    EXPECT_FALSE(field->DoKeyDown(kReturn + kReturn));
    // None of the key presses above may have reached an Action.
    for (const auto& entry : *mLog) {
        EXPECT_EQ(entry.find("Action"), std::string::npos) << entry;
    }

    // With only the field placed there is no cancel button up to the top.
    mHost->Views.clear();
    Place(mHost, {field});
    EXPECT_FALSE(field->DoKeyDown(kEscape)) << "no cancel button up to the top";
}

}  // namespace
