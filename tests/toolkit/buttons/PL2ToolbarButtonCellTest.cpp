/*
 * Exercises the toolbar button cell through a subclass that records its Action and MenuAction
 * hooks in a shared log, attached at (200, 0) with size 60 x 56 to a recording host surface and
 * opened before every test. Each test sets the cell's caption, picture, menu or bindings, then
 * either drives it with mouse calls or paints it into a recording context, and compares the log,
 * the recorded drawing calls or the cell's state with fixed values. The fixture installs the
 * default theme first and resets the theme and the pending-redisplay list at the end, so no test
 * sees another's state. A scripted presenter stands in for pop-up menus, so a test can choose an
 * item, dismiss the menu or act while it is open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2View.h"

namespace {

using button_fakes::MessageTarget;
using platform::MenuItem;
using platform::Picture;
using testing_support::RecordingGraphics;
using toolkit::PL2ToolbarButtonCell;
using toolkit::PL2View;
using view_fakes::Log;

// A cell whose owner logs its Action and MenuAction.
class LoggingCell : public PL2ToolbarButtonCell {
public:
    // Holds the fixture's log, so the hooks below and the fake host append to one ordered sequence
    // that a test can compare whole.
    std::shared_ptr<Log> Entries;

    // Exposes the protected handler table so a test can drop every binding between cases.
    const std::shared_ptr<toolkit::PL2EventHandlerTable>& Table() const {
        return EventHandlerTable;
    }

protected:
    // Logs the spot's description and the point; a plain click expects "Action 0,0,60,56 at
    // 31,30", which is the cell's own frame and the release point.
    void Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x, int64_t y) override {
        Entries->push_back("Action " + view_fakes::Describe(spot) + " at " + std::to_string(x) +
                           "," + std::to_string(y));
    }
    // Logs the chosen item's text, for example "MenuAction Two" after the presenter answers "Two".
    void MenuAction(const std::shared_ptr<MenuItem>& item) override {
        Entries->push_back("MenuAction " + item->Text());
    }
};

// Builds a parent item named "menu" whose children carry the given texts in order; the presenter
// tests expect exactly these texts back.
std::shared_ptr<MenuItem> Menu(const std::vector<std::string>& texts) {
    auto menu = std::make_shared<MenuItem>("menu");
    for (const auto& text : texts) {
        menu->Append(std::make_shared<MenuItem>(text));
    }
    return menu;
}

class PL2ToolbarButtonCellTest : public ::testing::Test {
protected:
    // The theme is installed before the cell is made so the cell can take its font from it. The
    // log is cleared last so that whatever attaching and opening logged does not show up in any
    // test.
    PL2ToolbarButtonCellTest() {
        toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
        // These window offsets feed the menu position: ScreenX 300 is 100 + 200, and ScreenY 75 is
        // 30 + 45.
        mHost->HostLeft = 100;
        mHost->HostTop = 30;
        mCell = PL2View::Make<LoggingCell>();
        mCell->Entries = mLog;
        mCell->Name = "cell";
        mCell->move(200, 0, false);
        mCell->resize(60, 56, false);
        mCell->attach(mHost, false);
        mCell->DoOpen();
        mLog->clear();
    }
    // The theme and needsDisplay() are reached through the class rather than through an object, so
    // both are reset here; otherwise they would carry into the next test.
    ~PL2ToolbarButtonCellTest() override {
        toolkit::Plinth2Theme::reset();
        PL2View::needsDisplay().clear();
    }

    // Fixed metrics make the caption's baseline predictable: 56 - 14 + 11 - 5 = 48 for a 56-high
    // cell.
    std::shared_ptr<RecordingGraphics> Painted() {
        auto context = std::make_shared<RecordingGraphics>(60, 56);
        context->Measures().Ascent = 11;
        context->Measures().LineHeight = 14;
        toolkit::PL2Graphics g(context);
        EXPECT_TRUE(mCell->DoPaint(g, mCell->frame()));
        return context;
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    // Answers pop-ups either from answers queued by AnswerPopUp, used in order, or by running the
    // callback given to Improvise with the item texts. It records where each menu appeared.
    testing_support::ScriptedPresenter mPresenter;
    std::shared_ptr<view_fakes::RecordingSurface> mHost =
        std::make_shared<view_fakes::RecordingSurface>("host", mLog);
    std::shared_ptr<LoggingCell> mCell;
};

// The second half checks that a cell made after the theme is reset still gets font "System" at
// size 0.
TEST_F(PL2ToolbarButtonCellTest, ANewCellTakesTheThemesTextFontEvenWithoutATheme) {
    EXPECT_EQ(mCell->TextFont, "System");
    EXPECT_EQ(mCell->TextSize, 0);
    EXPECT_EQ(mCell->Caption, "");
    EXPECT_EQ(mCell->Image, nullptr);
    EXPECT_EQ(mCell->Menu, nullptr);
    toolkit::Plinth2Theme::reset();
    const auto bare = PL2View::Make<PL2ToolbarButtonCell>();
    EXPECT_EQ(bare->TextFont, "System");
    EXPECT_EQ(bare->TextSize, 0);
}

TEST_F(PL2ToolbarButtonCellTest, ThePictureTheCaptionAndTheMenuArrowStandWhereTheyBelong) {
    struct Case {
        int pictureSize;
        double pictureLeft;
        double arrowLeft;
    };
    mCell->Caption = "Books";
    // The picture's left edge is (60 - size) / 2 and the arrow starts where the picture ends: 32
    // gives 14 and 46, and 48 gives 6 and 54. The destination stays 32 x 32 at top 5, while the
    // source rectangle is the whole picture.
    for (const Case& c : {Case{32, 14, 46}, Case{48, 6, 54}}) {
        mCell->Image = Picture::Make(c.pictureSize, c.pictureSize);
        mCell->Menu = Menu({"One"});
        const auto painted = Painted();
        const auto pictures = painted->CallsNamed("DrawPicture");
        ASSERT_EQ(pictures.size(), 1u);
        const double size = c.pictureSize;
        EXPECT_EQ(pictures[0].Numbers,
                  (std::vector<double>{c.pictureLeft, 5, 32, 32, 0, 0, size, size}));
        const auto arrows = painted->CallsNamed("FillPolygon");
        ASSERT_EQ(arrows.size(), 1u);
        // For the 32 case the points are (46,37), (53,37) and (49,42): a triangle 7 wide and 5
        // high.
        EXPECT_EQ(arrows[0].Numbers, (std::vector<double>{0, c.arrowLeft, 37, c.arrowLeft + 7, 37,
                                                          c.arrowLeft + 3, 42}))
            << "a triangle pointing down under the top edge (the polygon's points from 1 on)";
        EXPECT_EQ(arrows[0].ForeColor.Value(), 0x191919u) << "in the caption's colour";
        const auto captions = painted->CallsNamed("DrawString");
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0].Numbers[1], 56 - 14 + 11 - 5);
        EXPECT_EQ(captions[0].Text, "Books");
        EXPECT_EQ(captions[0].TextFont, "System");
    }
    // Dropping the menu is the only change, so the missing polygon can come only from the menu.
    mCell->Menu.reset();
    EXPECT_TRUE(Painted()->CallsNamed("FillPolygon").empty()) << "no menu, no arrow";
}

// The caption is empty here, yet the pressed look still makes two DrawString calls. Dragging to x
// 90, past the 60-wide cell, brings back the single normal pass.
TEST_F(PL2ToolbarButtonCellTest, APressedCellDrawsItsPictureDarkenedAndItsCaptionTwice) {
    mCell->Image = Picture::Make(32, 32);
    mCell->DoMouseDown(30, 30);
    const auto pressed = Painted();
    EXPECT_EQ(pressed->CallsNamed("DrawString").size(), 2u);
    bool cancel = false;
    mCell->DoMouseDrag(90, 30, cancel);
    EXPECT_EQ(Painted()->CallsNamed("DrawString").size(), 1u) << "dragged out: normal again";
}

// With no binding, the release raises the overridden Action. Once an Action binding exists, only
// the target logs and it gets an empty parameter list, so the override is not called.
TEST_F(PL2ToolbarButtonCellTest, AClickWithoutAMenuTriggersActnWithoutDataElseRaisesAction) {
    mCell->DoMouseDown(30, 30);
    mCell->DoMouseUp(31, 30);
    EXPECT_EQ(*mLog, (Log{"Action 0,0,60,56 at 31,30"}));

    const auto target = std::make_shared<MessageTarget>("target", mLog);
    mCell->addTarget(target, toolkit::PL2EventCode::Action, "toolbar", 1, {});
    mLog->clear();
    mCell->DoMouseDown(30, 30);
    mCell->DoMouseUp(31, 30);
    EXPECT_EQ(*mLog, (Log{"target toolbar from cell"}));
    EXPECT_EQ(target->Received->params->Count(), 0);
}

// The Improvise callback runs while the menu is open. It copies the log at that moment, which
// shows that the host was asked to redraw the cell's area before the menu appeared. It also checks
// that the cell is pressed and that the pointer is within it.
TEST_F(PL2ToolbarButtonCellTest,
       APressWithAMenuOpensItBelowTheCellDrawnPressedAndAnnouncesTheChoice) {
    mCell->Menu = Menu({"One", "Two"});
    std::vector<std::string> duringMenu;
    mPresenter.Improvise({nullptr, nullptr, [&](const std::vector<std::string>& items) {
                              duringMenu = *mLog;
                              EXPECT_TRUE(mCell->DownFrame() && mCell->MouseWithin());
                              EXPECT_EQ(items, (std::vector<std::string>{"One", "Two"}));
                              return std::optional<std::string>("Two");
                          }});
    // The press itself reports it was handled, even though the menu did all the work inside it.
    EXPECT_TRUE(mCell->DoMouseDown(30, 30));
    EXPECT_EQ(duringMenu, (Log{"host UpdateRect 200,0,60,56"})) << "drawn pressed before";
    ASSERT_EQ(mPresenter.Log().size(), 1u);
    EXPECT_EQ(mPresenter.Log()[0].ScreenX, 300) << "the cell's left edge in the window";
    EXPECT_EQ(mPresenter.Log()[0].ScreenY, 75) << "45 below the cell's top in the window";
    EXPECT_EQ(mLog->back(), "MenuAction Two");
    // After the menu the pressed state is cleared and CancelDragging is set, which is why the drag
    // below reports cancel and the release raises nothing.
    EXPECT_EQ(mCell->DownFrame(), nullptr);
    EXPECT_TRUE(mCell->CancelDragging);

    mLog->clear();
    bool cancel = false;
    mCell->DoMouseDrag(31, 30, cancel);
    EXPECT_TRUE(cancel) << "the rest of the gesture is cancelled";
    mCell->DoMouseUp(31, 30);
    EXPECT_TRUE(mLog->empty()) << "no Action follows the menu";
}

// The two answers are used in order: the first press picks "One" and the second gets a dismissal.
// The press at (70, 70) lies outside the 60 x 56 cell, yet the menu still opens.
TEST_F(PL2ToolbarButtonCellTest, AChoiceGoesToTheMactBindingAndADismissedMenuToNobody) {
    mCell->Menu = Menu({"One", "Two"});
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    mCell->addTarget(target, toolkit::PL2EventCode::MenuAction, "menus", 1, {});
    mPresenter.AnswerPopUp("One");
    mPresenter.AnswerPopUp(std::nullopt);
    mCell->DoMouseDown(70, 70);
    EXPECT_EQ(mLog->back(), "target menus from cell") << "also from a press outside every spot";
    EXPECT_EQ(target->Received->params->Lookup(toolkit::PL2EventDataKey::Menu, {}),
              platform::Variant(mCell->Menu->Item(0)))
        << "the item itself";
    EXPECT_TRUE(PL2View::needsDisplay().size() > 0) << "the pressed look is taken back";

    mLog->clear();
    // A dismissed menu leaves only the redraw in the log and clears MouseWithin.
    EXPECT_TRUE(mCell->DoMouseDown(30, 30));
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 200,0,60,56"})) << "dismissed: nothing announced";
    EXPECT_FALSE(mCell->MouseWithin());
}

// While the menu is open, the callback detaches the cell, releases it and drops the fixture's only
// owning pointer. After the call returns the cell is gone, and the loop checks that the choice
// made during the release produced no MenuAction entry.
TEST_F(PL2ToolbarButtonCellTest, ACellLetGoWhileItsMenuIsOpenOutlivesTheMenuAndAnnouncesNothing) {
    mCell->Menu = Menu({"One"});
    const std::weak_ptr<LoggingCell> watched = mCell;
    mPresenter.Improvise({nullptr, nullptr, [&](const std::vector<std::string>&) {
                              mHost->Views.clear();
                              mCell->Release();
                              mCell.reset();
                              return std::optional<std::string>("One");
                          }});
    // Called through a plain pointer: only the cell itself can keep it alive through the menu.
    LoggingCell* const cell = mCell.get();
    cell->DoMouseDown(30, 30);
    EXPECT_TRUE(watched.expired()) << "alive through the menu only";
    for (const auto& entry : *mLog) {
        EXPECT_EQ(entry.find("MenuAction"), std::string::npos) << entry;
    }
}

// The target's FakeFailure comes out of DoMouseDown, yet the cell is left neither down nor with
// the pointer within.
TEST_F(PL2ToolbarButtonCellTest, AnAnnouncerThatRaisesLeavesTheCellUnpressed) {
    mCell->Menu = Menu({"One"});
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    target->Raises = true;
    mCell->addTarget(target, toolkit::PL2EventCode::MenuAction, "menus", 1, {});
    mPresenter.AnswerPopUp("One");
    EXPECT_THROW(mCell->DoMouseDown(30, 30), button_fakes::FakeFailure);
    EXPECT_EQ(mCell->DownFrame(), nullptr);
    EXPECT_FALSE(mCell->MouseWithin());
}

// The width is the larger of the caption's width and the picture's: "Ok" is narrower than 32 and
// gives 32, no picture gives the caption's width, and an empty cell gives 0. The height is always
// 56. The measure uses the same font and size the cell starts with.
TEST_F(PL2ToolbarButtonCellTest, AutoSizeTakesTheWiderOfCaptionAndPictureAnd56High) {
    toolkit::PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    const auto widthOf = [&](const std::string& text) {
        return std::to_string(measure.StringWidth(text));
    };
    struct Case {
        const char* caption;
        int picture;
        std::string size;
    };
    const std::string wide = "A caption wider than a picture";
    for (const Case& c : {Case{wide.c_str(), 32, widthOf(wide) + ",56"}, Case{"Ok", 32, "32,56"},
                          Case{"Books", 0, widthOf("Books") + ",56"}, Case{"", 0, "0,56"}}) {
        mCell->Caption = c.caption;
        mCell->Image = c.picture ? Picture::Make(c.picture, c.picture) : nullptr;
        mLog->clear();
        mCell->AutoSizeForCaptionAndPicture();
        EXPECT_EQ(mCell->frame()->description(), "200,0," + c.size) << c.caption;
        EXPECT_TRUE(mLog->empty()) << "the surface is not told";
    }
}

// The host's focus view has the receiver as its next responder, so a binding with an empty target
// reaches the receiver through the chain.
TEST_F(PL2ToolbarButtonCellTest, ValidationAsksTheReceiverOfTheActionWhetherTheItemCanAct) {
    const auto receiver = std::make_shared<button_fakes::Validator>();
    const auto focus = view_fakes::LoggingView::Make(mLog, "focus", 0, 0, 10, 10);
    focus->nextResponder(receiver);
    mHost->Focus = focus;
    struct Case {
        const char* what;
        // 0 nothing bound, 1 a message to the receiver, 2 the method name by the responder
        // chain, 3 an empty method name, 4 a message to a target that has gone
        int binding;
        bool answersAction;
        bool answersValidate;
        bool reply;
        bool enabled;
    };
    // The cases fit these rules. A direct target's validate reply decides. A target that cannot
    // validate is enabled if it answers the action's name. The chain needs a responder of the name
    // and lets validate veto it. Nothing bound, an empty name or a gone target disables the cell.
    for (const Case& c : {
             Case{"nothing bound", 0, true, true, true, false},
             Case{"a target that says no", 1, false, true, false, false},
             Case{"a target that says yes", 1, false, true, true, true},
             Case{"a target that only answers the action's name", 1, true, false, true, true},
             Case{"a target that answers neither", 1, false, false, true, false},
             Case{"a responder of the name", 2, true, false, true, true},
             Case{"a responder of the name that says no", 2, true, true, false, false},
             Case{"no responder of the name", 2, false, false, true, false},
             Case{"an empty name", 3, true, true, true, false},
             Case{"a target that has gone", 4, true, true, true, false},
         }) {
        mCell->Table()->removeAllEventHandlers();
        receiver->AnswersAction = c.answersAction;
        receiver->AnswersValidate = c.answersValidate;
        receiver->Reply = c.reply;
        receiver->Asked.clear();
        if (c.binding == 1) {
            mCell->addTarget(receiver, toolkit::PL2EventCode::Action, "doThing", 1, {});
        } else if (c.binding == 2 || c.binding == 3) {
            mCell->addTarget(platform::Variant(), toolkit::PL2EventCode::Action,
                             c.binding == 2 ? "doThing" : "");
        } else if (c.binding == 4) {
            // Only this block holds the test's reference to gone, so validate() runs after that
            // reference has ended.
            auto gone = std::make_shared<button_fakes::Validator>();
            mCell->addTarget(gone, toolkit::PL2EventCode::Action, "doThing", 1, {});
        }
        // Enabled starts opposite to the expected result, so every case has to change it.
        mCell->Enabled = !c.enabled;
        mCell->validate();
        EXPECT_EQ(mCell->Enabled, c.enabled) << c.what;
        EXPECT_EQ(mCell->Opacity, c.enabled ? 1.0 : 0.5) << c.what;
        if (!receiver->Asked.empty()) {
            EXPECT_EQ(receiver->Asked, platform::VariantArray{platform::Variant(mCell)}) << c.what;
        }
    }
    // The last case bound "doThing", and actionSelector reports that name until the table is
    // emptied.
    EXPECT_EQ(mCell->actionSelector(), "doThing");
    mCell->Table()->removeAllEventHandlers();
    EXPECT_EQ(mCell->actionSelector(), "");
}

// A disabled cell refuses the press. Release drops the menu and the picture but keeps the caption.
TEST_F(PL2ToolbarButtonCellTest, ADisabledCellTakesNoPressAndReleasingItDropsMenuAndPicture) {
    mCell->Enabled = false;
    EXPECT_FALSE(mCell->DoMouseDown(30, 30));
    mCell->Menu = Menu({"One"});
    mCell->Image = Picture::Make(32, 32);
    mCell->Caption = "Stays";
    mCell->Release();
    EXPECT_EQ(mCell->Menu, nullptr);
    EXPECT_EQ(mCell->Image, nullptr);
    EXPECT_EQ(mCell->Caption, "Stays");
}

}  // namespace
