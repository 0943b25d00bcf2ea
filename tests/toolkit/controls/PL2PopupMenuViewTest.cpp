/*
 * Tests PL2PopupMenuView against a ScriptedPresenter that can answer each pop-up with a chosen
 * item or run an improvised callback while the menu is up. The presenter also records the
 * captions, checked items and screen position it was asked for. The fixture places the view at
 * 10,20, 120 x 22, on a recording host surface at 100,200. LoggingPopup writes its Action and
 * Paint calls into the host's log, so the order of refreshes, menus and announcements reads from
 * one list. MessageTarget collects menu-action messages bound through addTarget, and the last test
 * drives the real desktop presenter with simulated keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ControlFakes.h"
#include "ViewFakes.h"
#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2MenuInfo.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"

namespace {

using control_fakes::MessageTarget;
using platform::Variant;
using testing_support::RecordingGraphics;
using testing_support::ScriptedPresenter;
using toolkit::PL2PopupMenuView;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::RecordingSurface;

// These are the default theme's fills for the pressed and normal control, read from the first
// FillRoundRect call.
const platform::Color kPressedFill = platform::Color::FromValue(0xCCCCCC);
const platform::Color kNormalFill = platform::Color::FromValue(0xFAFAFA);

// A pop-up menu that logs its own event and what reaches the events it leaves to its users.
class LoggingPopup : public PL2PopupMenuView {
public:
    explicit LoggingPopup(std::shared_ptr<Log> log) : mLog(std::move(log)) {}

    // Action throws std::runtime_error after logging.
    bool ActionFails = false;

protected:
    // Logging selectedIndex shows whether the selection had already moved when Action ran.
    void Action(const std::shared_ptr<platform::MenuItem>& item) override {
        mLog->push_back("Action " + item->Text() + " index " + std::to_string(selectedIndex()));
        if (ActionFails) {
            throw std::runtime_error("The action failed.");
        }
    }
    void Paint(toolkit::PL2Graphics& /*g*/) override { mLog->push_back("Paint"); }

private:
    std::shared_ptr<Log> mLog;
};

class PL2PopupMenuViewTest : public ::testing::Test {
protected:
    PL2PopupMenuViewTest() {
        mHost->HostLeft = 100;
        mHost->HostTop = 200;
        mView->move(10, 20, false);
        mView->resize(120, 22, false);
        mView->attach(mHost, true);
    }
    ~PL2PopupMenuViewTest() override { PL2View::needsDisplay().clear(); }

    // Rows are added in the vector's order, so their indices match it.
    void Rows(const std::vector<std::pair<std::string, Variant>>& rows) {
        for (const auto& [text, tag] : rows) {
            mView->AddRow(text, tag);
        }
    }
    // A press in the view, the menu answered with the item of that text.
    void Choose(const std::optional<std::string>& item) {
        mPresenter.AnswerPopUp(item);
        EXPECT_TRUE(mView->DoMouseDown(5, 5));
    }
    void BindMenuAction() {
        // Binds mTarget to MenuAction under "menus"; once it is bound, choices reach the target
        // instead of Action.
        mView->addTarget(mTarget, toolkit::PL2EventCode::MenuAction, "menus", 1, {});
    }
    // The colour the default theme fills the control with when painted now.
    platform::Color FillNow() {
        auto recording = std::make_shared<RecordingGraphics>(120, 22);
        toolkit::PL2Graphics g(recording);
        mView->DoPaint(g, mView->frame());
        const auto fills = recording->CallsNamed("FillRoundRect");
        // The fallback colour matches neither expected fill, so an unfilled control fails the
        // comparison.
        return fills.empty() ? platform::Color::FromValue(0x123456) : fills.front().ForeColor;
    }

    ScriptedPresenter mPresenter;
    control_fakes::CurrentDefaultTheme mTheme;
    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    // The view shares mLog with the host surface, so both write to one ordered log.
    std::shared_ptr<LoggingPopup> mView = PL2View::Make<LoggingPopup>(mLog);
    std::shared_ptr<MessageTarget> mTarget = std::make_shared<MessageTarget>();
};

// A fresh instance has no rows, empty text, index -1 and a nil tag.
TEST_F(PL2PopupMenuViewTest, ANewMenuHasNoRowsNoTextAndNoSelection) {
    const auto made =
        std::dynamic_pointer_cast<PL2PopupMenuView>(PL2PopupMenuView::createInstance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->rowCount(), 0);
    EXPECT_EQ(made->text(), "");
    EXPECT_EQ(made->selectedIndex(), -1);
    EXPECT_TRUE(made->selectedTag().IsNil());
    EXPECT_EQ(made->Caption, "");
    EXPECT_EQ(made->typeNameForCoder(), "PL2PopupMenuView");
}

// The bound target gets exactly one message, whose params hold two entries. One is the Menu info
// with the chosen row's text, tag and enabled state; the other repeats the tag under Tag. Action
// must not run while the binding exists.
TEST_F(PL2PopupMenuViewTest, ChoosingAnotherRowShowsItAndAnnouncesItOnceAsMactOrElseAction) {
    Rows({{"A", int64_t{1}}, {"B", int64_t{2}}});
    mView->text("A");
    BindMenuAction();
    Choose("B");
    EXPECT_EQ(mView->text(), "B");
    EXPECT_EQ(mView->selectedIndex(), 1);
    EXPECT_EQ(mView->selectedTag(), Variant(int64_t{2}));
    ASSERT_EQ(mTarget->Received.size(), 1u);
    EXPECT_EQ(mTarget->Senders[0], mView);
    const auto& params = mTarget->Received[0]->params;
    const auto info =
        params->Lookup(toolkit::PL2EventDataKey::Menu, {}).ObjectAs<toolkit::PL2MenuInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Text, "B");
    EXPECT_EQ(info->Tag, Variant(int64_t{2}));
    EXPECT_TRUE(info->Enabled);
    EXPECT_EQ(params->Lookup(toolkit::PL2EventDataKey::Tag, {}), Variant(int64_t{2}));
    EXPECT_EQ(params->Count(), 2);
    for (const std::string& entry : *mLog) {
        EXPECT_NE(entry.rfind("Action", 0), 0u) << "a binding took it: " << entry;
    }

    // Once the target is unbound, the next choice goes to Action, which logs index 0, so the
    // selection moved before Action was called.
    mView->removeTarget(mTarget, toolkit::PL2EventCode::MenuAction);
    Choose("A");
    EXPECT_EQ(mTarget->Received.size(), 1u);
    EXPECT_EQ(mLog->back(), "Action A index 0") << "nothing bound: Action, after the change";
}

TEST_F(PL2PopupMenuViewTest, ChoicesThatKeepTheShownTextOnlyMoveTheSelectionSilently) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Variant>> rows;
        const char* shown;
        size_t chosenItem;
        int64_t index;
        const char* text;
        bool announced;
    };
    // Choosing the shown row, or another row with the same text, at most moves the index and
    // announces nothing. In the third case both rows share tag 1. Choosing B shows B and announces
    // it, yet the index lands on 0, the first row with that tag.
    const std::vector<Case> cases = {
        {"the shown row again", {{"A", 1}, {"B", 2}}, "A", 0, 0, "A", false},
        {"another row of the shown text", {{"A", 1}, {"B", 2}, {"A", 3}}, "A", 2, 2, "A", false},
        {"a row sharing the first row's tag", {{"A", 1}, {"B", 1}}, "A", 1, 0, "B", true},
    };
    for (const Case& c : cases) {
        // Rows and received messages are reset for each case, and the binding is added again each
        // time.
        mView->removeAllRows();
        mTarget->Received.clear();
        Rows(c.rows);
        mView->text(c.shown);
        BindMenuAction();
        mPresenter.AnswerPopUpItem(c.chosenItem);
        mView->DoMouseDown(5, 5);
        EXPECT_EQ(mView->selectedIndex(), c.index) << c.what;
        EXPECT_EQ(mView->text(), c.text) << c.what;
        EXPECT_EQ(mTarget->Received.size(), c.announced ? 1u : 0u) << c.what;
    }
}

// The first menu checks both rows titled A. After text C, which no row has, the index is -1 and
// adding row C leaves it so. The second menu still checks C, since checks follow the shown text.
// The menu opens at host 100,200 plus view 10,20, which is screen 110,220.
TEST_F(PL2PopupMenuViewTest, TheMenuChecksEveryRowOfTheShownTextAndOpensAtTheViewsCorner) {
    Rows({{"A", 1}, {"B", 2}, {"A", 3}});
    mView->text("A");
    Choose(std::nullopt);
    mView->text("C");
    EXPECT_EQ(mView->selectedIndex(), -1) << "no row of that text";
    mView->AddRow("C", 4);
    EXPECT_EQ(mView->selectedIndex(), -1) << "a new row selects nothing";
    Choose(std::nullopt);

    ASSERT_EQ(mPresenter.CheckedItems().size(), 2u);
    EXPECT_EQ(mPresenter.Log()[0].Captions, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(mPresenter.CheckedItems()[0], (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(mPresenter.CheckedItems()[1], (std::vector<std::string>{"C"}));
    EXPECT_EQ(mPresenter.Log()[0].ScreenX, 110);
    EXPECT_EQ(mPresenter.Log()[0].ScreenY, 220);
    EXPECT_EQ(mView->text(), "C") << "a dismissed menu changes nothing";
}

TEST_F(PL2PopupMenuViewTest, ThePressIsDrawnAtOnceWhileTheMenuIsUpAndItsEndOnlyQueued) {
    std::vector<platform::Color> fillsDuringMenu;
    std::vector<Log> logsAtMenu;
    // The third member of Improvise runs while the menu is up. It snapshots and clears the log,
    // then paints the view to read its look at that moment.
    mPresenter.Improvise(
        {{}, {}, [&](const std::vector<std::string>& items) -> std::optional<std::string> {
             EXPECT_TRUE(items.empty()) << "a menu with no rows still opens";
             logsAtMenu.push_back(*mLog);
             mLog->clear();
             fillsDuringMenu.push_back(FillNow());
             return std::nullopt;
         }});
    EXPECT_TRUE(mView->DoMouseDown(5, 5));
    // A press at 500,5, outside the 120-wide view, still opens the menu and answers true, but the
    // control is not drawn pressed.
    EXPECT_TRUE(mView->DoMouseDown(500, 5)) << "a press outside its bounds is taken too";
    // Before each menu opens, the host is asked to redraw the view's frame at once.
    const Log refreshed = {"host UpdateRect 10,20,120,22"};
    EXPECT_EQ(logsAtMenu, (std::vector<Log>{refreshed, refreshed})) << "before the menu opens";
    EXPECT_EQ(fillsDuringMenu, (std::vector<platform::Color>{kPressedFill, kNormalFill}))
        << "pressed only with the press inside";
    EXPECT_EQ(FillNow(), kNormalFill);
    // After each menu the normal look is only queued, once per press, rather than drawn at once.
    EXPECT_EQ(PL2View::needsDisplay().size(), 2u) << "one queued redraw per press";
    EXPECT_EQ(mView->text(), "");
    EXPECT_EQ(mView->selectedIndex(), -1);
}

// In both cases the exception leaves DoMouseDown. Still, the control was pressed during the menu,
// paints normally afterwards and has queued exactly one redraw.
TEST_F(PL2PopupMenuViewTest, AMenuThatFailsToOpenOrWhoseChoiceFailsIsDrawnUnpressedAgain) {
    Rows({{"A", int64_t{1}}, {"B", int64_t{2}}});
    mView->ActionFails = true;
    struct Case {
        const char* name;
        std::function<std::optional<std::string>()> menu;
    };
    const std::vector<Case> cases = {
        {"the menu cannot open",
         []() -> std::optional<std::string> { throw std::runtime_error("No menu."); }},
        {"the Action raised by the choice fails", [] { return std::optional<std::string>("B"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mView->text("A");
        std::optional<platform::Color> fillDuringMenu;
        mPresenter.Improvise({{}, {}, [&](const std::vector<std::string>& /*items*/) {
                                  fillDuringMenu = FillNow();
                                  return c.menu();
                              }});
        // Cleared for each case so that the count below covers only this press.
        PL2View::needsDisplay().clear();
        EXPECT_THROW(mView->DoMouseDown(5, 5), std::runtime_error);
        EXPECT_EQ(fillDuringMenu, kPressedFill);
        EXPECT_EQ(FillNow(), kNormalFill);
        EXPECT_EQ(PL2View::needsDisplay().size(), 1u) << "the normal look is queued";
    }
}

// A disabled view answers false and asks the presenter for no menu.
TEST_F(PL2PopupMenuViewTest, ADisabledMenuOpensNothing) {
    mView->Enabled = false;
    EXPECT_FALSE(mView->DoMouseDown(5, 5));
    EXPECT_TRUE(mPresenter.Log().empty());
}

TEST_F(PL2PopupMenuViewTest, AMenuReleasedWhileItsMenuIsUpLivesOnToTheEndAndAnnouncesNothing) {
    Rows({{"A", 1}, {"B", 2}});
    BindMenuAction();
    // The callback resets the fixture's pointer, so the press must go through this raw pointer.
    // The view has to stay usable until DoMouseDown returns.
    PL2PopupMenuView* raw = mView.get();
    mPresenter.Improvise(
        {{}, {}, [&](const std::vector<std::string>& /*items*/) -> std::optional<std::string> {
             // Release runs and the last fixture reference is dropped while the menu is up. The
             // answer B then reaches neither the bound target nor Action.
             mView->Release();
             mView.reset();
             return "B";
         }});
    EXPECT_TRUE(raw->DoMouseDown(5, 5));
    EXPECT_FALSE(mView);
    EXPECT_TRUE(mTarget->Received.empty());
    for (const std::string& entry : *mLog) {
        EXPECT_NE(entry.rfind("Action", 0), 0u) << entry;
    }
}

// Each operation below changes the selection or the text and queues a redraw, four in all, but
// none sends a message to the bound target.
TEST_F(PL2PopupMenuViewTest, TheOperationsChangeTextAndSelectionWithoutAnnouncing) {
    BindMenuAction();
    Rows({{"A", 1}, {"B", 2}, {"C", "three"}});
    mView->selectRowWithTag("three");
    EXPECT_EQ(mView->selectedIndex(), 2);
    EXPECT_EQ(mView->text(), "C");
    // Tags match by value across number types, so 2.0 finds the row tagged 2. A tag that no row
    // has clears both the selection and the shown text.
    mView->selectRowWithTag(2.0);
    EXPECT_EQ(mView->selectedIndex(), 1) << "numbers by value";
    mView->selectRowWithTag(9);
    EXPECT_EQ(mView->selectedIndex(), -1);
    EXPECT_EQ(mView->text(), "");
    // Setting the text selects the row that carries that text.
    mView->text("B");
    EXPECT_EQ(mView->selectedIndex(), 1);
    EXPECT_EQ(mView->selectedTag(), Variant(2));
    EXPECT_EQ(PL2View::needsDisplay().size(), 4u);

    mView->removeAllRows();
    EXPECT_EQ(mView->rowCount(), 0);
    EXPECT_EQ(mView->text(), "");
    EXPECT_EQ(mView->selectedIndex(), -1);
    EXPECT_TRUE(mView->selectedTag().IsNil());
    EXPECT_TRUE(mTarget->Received.empty());
}

// With no rows the width is 35, the room for the arrow alone, and the height is the text height
// but at least 22. With rows, the width is the widest row plus 35, and the longer shown text and
// caption are ignored. Resizing here sends nothing to the host surface.
TEST_F(PL2PopupMenuViewTest, AutoSizeFitsTheWidestRowWithRoomForTheArrow) {
    toolkit::PL2Graphics measure;
    mView->AutoSizeForText();
    EXPECT_EQ(mView->frame()->description(),
              "10,20,35," + std::to_string(std::max<int64_t>(measure.TextHeight(), 22)));
    Rows({{"Wide row of text", 1}, {"W", 2}});
    mView->text("a longer shown text than any row has");
    mView->Caption = "a caption longer still than all the rest of them";
    mView->AutoSizeForText();
    EXPECT_EQ(mView->width(), measure.StringWidth("Wide row of text") + 35);
    EXPECT_GE(mView->height(), 22);
    EXPECT_TRUE(mLog->empty()) << "the surface is not told";
}

// The default theme draws the control itself, including the shown text in one DrawString, and does
// not raise Paint. A bare PL2Theme draws nothing and raises Paint instead.
TEST_F(PL2PopupMenuViewTest, TheThemeDrawsTheShownTextAndWithoutThePartPaintIsRaised) {
    mView->text("Helvetica");
    auto recording = std::make_shared<RecordingGraphics>(120, 22);
    toolkit::PL2Graphics g(recording);
    EXPECT_TRUE(mView->DoPaint(g, mView->frame()));
    ASSERT_EQ(recording->CallsNamed("DrawString").size(), 1u);
    EXPECT_EQ(recording->CallsNamed("DrawString")[0].Text, "Helvetica");
    EXPECT_TRUE(mLog->empty());

    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2Theme>());
    recording->Forget();
    mView->DoPaint(g, mView->frame());
    EXPECT_TRUE(recording->Calls().empty());
    EXPECT_EQ(*mLog, (Log{"Paint"}));
}

TEST_F(PL2PopupMenuViewTest, ItsPropertyIsTheShownTextWhichOnlyReads) {
    mView->text("B");
    struct Check {
        platform::VariantArray keys;
        bool answer;
    };
    // "color" fails the check, while a number key and "left" pass.
    for (const Check& c : {Check{{"text"}, true}, Check{{"text", "color"}, false},
                           Check{{int64_t{5}}, true}, Check{{"left", "text"}, true}}) {
        EXPECT_EQ(mView->DoPropertyCheck(c.keys), c.answer);
    }
    auto result = platform::Dictionary::Make();
    // Getting with "color" in the list still answers true and fills only "text"; setting "text" is
    // refused and leaves the text unchanged.
    EXPECT_TRUE(mView->DoPropertyGet({"text", "color"}, result));
    EXPECT_EQ(result->Count(), 1);
    EXPECT_EQ(result->Value("text"), Variant("B"));
    EXPECT_FALSE(mView->DoPropertySet(toolkit::Plinth2Utilities::PL2DictionaryMake({"text", "C"})));
    EXPECT_EQ(mView->text(), "B");
}

// A window whose root holds one pop-up menu, wider than its rows, on the row "Sans".
class PopupWindow : public toolkit::PL2RootWindow {
public:
    std::shared_ptr<PL2PopupMenuView> Popup = PL2View::Make<PL2PopupMenuView>();

protected:
    // Layout makes the window 300 x 200. AttachViews gives each row its text as its tag, shows
    // "Sans" and places the 240-wide control at 20,30 on the root surface.
    void Layout() override { SetSize(300, 200); }
    void AttachViews(toolkit::PL2RootSurface& root) override {
        for (const char* row : {"Serif", "Sans", "Mono"}) {
            Popup->AddRow(row, row);
        }
        Popup->text("Sans");
        Popup->move(20, 30, false);
        Popup->resize(240, 22, false);
        Popup->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this()),
                      false);
    }
};

// The desktop's own menu, played to with the keyboard as a person reads it.
TEST(PL2PopupMenuViewOnTheDesktop, OpensOnTheCurrentRowAsWideAsItselfSoDownThenReturnPicksTheNext) {
    platform::DesktopPresenter desktop;
    // With the desktop presenter installed, DoMouseDown opens a real pop-up; the presenter is
    // uninstalled at the end.
    platform::ModalPresenter::Install(&desktop);
    control_fakes::CurrentDefaultTheme theme;
    const auto window = platform::Window::Make<PopupWindow>();
    window->Show();
    std::string openedOn;
    int openWidth = 0;
    // The script is registered before the press and plays once the next pop-up opens. It records
    // the active row and the width, then Down moves from Sans to Mono and Return picks it.
    platform::EventSimulator::PlayToNextPopUp([&](platform::EventSimulator::OpenPopUp& menu) {
        openedOn = menu.ActiveText();
        openWidth = menu.Width();
        menu.Key(platform::EventSimulator::SpecialKey::Down);
        menu.Key(platform::EventSimulator::SpecialKey::Return);
    });

    EXPECT_TRUE(window->Popup->DoMouseDown(5, 5));

    EXPECT_EQ(openedOn, "Sans");
    EXPECT_GE(openWidth, 240) << "narrower than the control it drops from";
    EXPECT_EQ(window->Popup->text(), "Mono");
    EXPECT_EQ(window->Popup->selectedIndex(), 2);
    // Closing the window, removing the presenter and clearing the queue leave no state behind,
    // since this test has no fixture to do it.
    window->Close();
    platform::ModalPresenter::Install(nullptr);
    PL2View::needsDisplay().clear();
}

}  // namespace
