/*
 * Tests a toolkit menu item placed in the application's menu bar. During UpdateMenus the item is
 * enabled only when a receiver for its actionSelector is found and that receiver's
 * validateMenuItem, if it answers it, agrees. The receiver is either a live explicit target or the
 * focus view of an open window. Choosing the item sends the selector with the item as its only
 * parameter and triggers a redraw through the display hook. Further tests check the fallback to
 * named menu handlers when no responder takes the choice, that bindings added to the item's table
 * are kept but never fired, and that the item itself is never a responder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/values/FourCharCode.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/events/PL2MenuItem.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2ObjectAlias.h"

namespace {

using messaging_fakes::FakeObject;
using messaging_fakes::FakeSurface;
using messaging_fakes::FakeView;
using platform::Variant;
using toolkit::PL2MenuItem;
using toolkit::PL2Object;

using Lines = std::vector<std::string>;

// An empty subclass whose only role is to be the application type that the fixture installs.
class ToolkitApplication : public toolkit::PL2Application {};

// Answers the names in Answers; its validateMenuItem answers Valid. Keeps the first parameter of
// every call.
class ValidatingView : public FakeView {
public:
    using FakeView::FakeView;

    bool Valid = true;
    std::vector<Variant> FirstParameters;

    // Calls the base first so that its logging and answering still happen, records the first
    // parameter (or nil when there is none), and overrides only the answer to validateMenuItem.
    Variant performMethod(const std::string& name, const platform::VariantArray& params) override {
        const Variant answer = FakeView::performMethod(name, params);
        FirstParameters.push_back(params.empty() ? Variant() : params[0]);
        return name == "validateMenuItem" ? Variant(Valid) : answer;
    }
};

// A toolkit item "Copy" (Ctrl+C) in the Edit menu of the application's menu bar, and a window
// whose focus view, once opened, takes the item's messages.
class PL2MenuItemTest : public ::testing::Test {
protected:
    // Copy is appended to Edit, and Edit to the bar, before the bar is given to the application.
    // The focus view is shown on the surface, but no window is opened until OpenWindow.
    PL2MenuItemTest() {
        mItem->Text("Copy");
        mItem->Shortcut("Ctrl+C");
        mItem->actionSelector = "copy";
        auto edit = std::make_shared<platform::MenuItem>("Edit");
        edit->Append(mItem);
        mBar->Append(edit);
        mApplication->MenuBar(mBar);
        messaging_fakes::Show(mFocus, mSurface);
    }
    // The window exists only if the test called OpenWindow, so it is closed only in that case.
    ~PL2MenuItemTest() override {
        if (mWindow) {
            mWindow->Close();
        }
    }

    // Makes the focus view the surface's focus, then opens a window hosting that surface; the
    // opened window is kept so the destructor can close it.
    void OpenWindow() {
        mSurface->Focus = mFocus;
        mWindow = event_fakes::OpenWindowHosting(mSurface);
    }
    // UpdateMenus is what recomputes Enabled, so the item's state is read only after it has run.
    bool EnabledAfterUpdate() {
        mApplication->UpdateMenus();
        return mItem->Enabled();
    }

    testing_support::InstalledApplication<ToolkitApplication> mApplication;
    testing_support::ScriptedPresenter mPresenter;
    std::shared_ptr<platform::MenuItem> mBar = std::make_shared<platform::MenuItem>();
    std::shared_ptr<PL2MenuItem> mItem = std::make_shared<PL2MenuItem>();
    std::shared_ptr<FakeSurface> mSurface = std::make_shared<FakeSurface>("surface");
    std::shared_ptr<ValidatingView> mFocus = std::make_shared<ValidatingView>("focus");
    std::shared_ptr<platform::Window> mWindow;
    int mRedraws = 0;
    // The scope installs the counter as the redraw hook for the fixture's lifetime, so each
    // increment records one redraw request.
    toolkit::PL2DisplayHook::Scope mRedraw{[this] { ++mRedraws; }};
};

// With no window there is no responder. The item is then disabled, has no shortcut match, and is
// not taken by ChooseMenuItem, yet one redraw still happens.
TEST_F(PL2MenuItemTest, InTheMenuBarItIsDisabledWithoutAResponderAndActsThroughTheFocus) {
    EXPECT_FALSE(mItem->AutoEnable());
    EXPECT_FALSE(EnabledAfterUpdate()) << "no window";
    EXPECT_EQ(mApplication->ItemForShortcut("Ctrl+C"), nullptr);
    EXPECT_FALSE(mApplication->ChooseMenuItem(*mItem));
    EXPECT_EQ(mRedraws, 1) << "redrawn although nothing was sent";

    OpenWindow();
    EXPECT_FALSE(EnabledAfterUpdate()) << "the focus view does not answer copy";
    // Answering validateMenuItem lets ValidatingView's Valid flag decide whether the item is
    // enabled.
    mFocus->Answers = {"copy", "validateMenuItem"};
    EXPECT_TRUE(EnabledAfterUpdate());
    mFocus->Valid = false;
    EXPECT_FALSE(EnabledAfterUpdate()) << "the receiver's validateMenuItem decides";
    mFocus->Valid = true;
    // Once the item is enabled, its Ctrl+C shortcut resolves to it.
    EXPECT_EQ(mApplication->ItemForShortcut("Ctrl+C"), mItem);

    mFocus->Log.clear();
    mFocus->FirstParameters.clear();
    // The choice sends copy with exactly one parameter, the item itself, and causes the second
    // redraw.
    mApplication->ChooseMenuItem(*mItem);
    EXPECT_EQ(mFocus->Log, (Lines{"call copy(1 params)"}));
    ASSERT_EQ(mFocus->FirstParameters.size(), 1u);
    EXPECT_EQ(mFocus->FirstParameters[0].ObjectValue(), mItem) << "the item is the parameter";
    EXPECT_EQ(mRedraws, 2);
}

TEST_F(PL2MenuItemTest, TheReceiverEnablesTheItemAndTakesTheChoice) {
    OpenWindow();
    struct Case {
        const char* what;
        std::string selector;
        std::function<std::shared_ptr<PL2Object>()> target;
        Lines answers;
        bool valid;
        bool enabled;
        Lines reached;
    };
    const auto target = std::make_shared<ValidatingView>("target");
    // Target providers: none uses the focus chain; gone builds a view with no other owner, so the
    // weakly held target is empty at once; alias returns an alias that only the item will hold.
    const auto none = [] { return std::shared_ptr<PL2Object>(); };
    const auto explicitTarget = [&] { return target; };
    const auto gone = [] { return std::make_shared<ValidatingView>("gone"); };
    const auto alias = [] {
        return std::make_shared<toolkit::PL2ObjectAlias>(platform::FourCharCode("inap"), "focus");
    };
    // The rows show that validation only gates enabling. A refusing focus view still receives the
    // action, while a target that only validates is enabled but takes nothing. An empty selector
    // is disabled, yet its action reports success without a redraw.
    for (const Case& c : std::vector<Case>{
             {"an empty selector", "", none, {"copy"}, true, false, {}},
             {"the focus answering copy alone",
              "copy",
              none,
              {"copy"},
              true,
              true,
              {"focus: call copy(1 params)"}},
             {"the focus refusing through validateMenuItem",
              "copy",
              none,
              {"copy", "validateMenuItem"},
              false,
              false,
              {"focus: call copy(1 params)"}},
             {"no responder answers", "paste", none, {"copy"}, true, false, {}},
             {"a target that answers copy",
              "copy",
              explicitTarget,
              {"copy"},
              true,
              true,
              {"target: call copy(1 params)"}},
             {"a target that answers neither", "copy", explicitTarget, {}, true, false, {}},
             {"a target that only validates",
              "copy",
              explicitTarget,
              {"validateMenuItem"},
              true,
              true,
              {}},
             {"a target that has gone: the focus chain",
              "copy",
              gone,
              {"copy"},
              true,
              true,
              {"focus: call copy(1 params)"}},
             {"an alias held by nothing else: the focus chain",
              "copy",
              alias,
              {"copy"},
              true,
              true,
              {"focus: call copy(1 params)"}},
         }) {
        // The selector, target and answers are reset on every row, so no case depends on the one
        // before it.
        mItem->actionSelector = c.selector;
        mItem->target(c.target());
        // Both receivers get the same answers and validity, so the rows differ only in which
        // receiver the item resolves to.
        for (const auto& receiver : {target, mFocus}) {
            receiver->Answers = {c.answers.begin(), c.answers.end()};
            receiver->Valid = c.valid;
            receiver->Log.clear();
        }
        EXPECT_EQ(EnabledAfterUpdate(), c.enabled) << c.what;
        // The logs are cleared after the update so that the calls made while enabling are not
        // counted as the action reaching a receiver.
        for (const auto& receiver : {target, mFocus}) {
            receiver->Log.clear();
        }
        const int redrawsBefore = mRedraws;
        // Event_Action reports success when the selector is empty or when some receiver took the
        // call. In the validate-only row, for example, it returns false.
        EXPECT_EQ(mItem->Event_Action(), c.selector.empty() || !c.reached.empty()) << c.what;
        Lines reached;
        for (const auto& receiver : {target, mFocus}) {
            for (const std::string& line : receiver->Log) {
                reached.push_back(receiver->Name + ": " + line);
            }
        }
        EXPECT_EQ(reached, c.reached) << c.what;
        // Each action with a non-empty selector requests exactly one redraw, whether or not any
        // receiver took the call.
        EXPECT_EQ(mRedraws - redrawsBefore, c.selector.empty() ? 0 : 1) << c.what;
        // An empty presenter shows that no row reported an error to the user.
        EXPECT_TRUE(mPresenter.Messages().empty()) << c.what;
    }
}

// The named menu handlers run only when no responder takes the choice. The window's handler
// returns false, so the choice passes on to the application's handler, which returns true.
TEST_F(PL2MenuItemTest, AnItemThatActedIsNotHandledAgainByAMenuHandlerOfItsName) {
    mItem->Name("EditCopy");
    Lines handled;
    mApplication->AddMenuHandler("EditCopy", [&] {
        handled.push_back("application");
        return true;
    });
    OpenWindow();
    mWindow->AddMenuHandler("EditCopy", [&] {
        handled.push_back("window");
        return false;
    });
    struct Case {
        const char* what;
        Lines answers;
        Lines reached;
        Lines handlers;
    };
    for (const Case& c : std::vector<Case>{
             {"the focus takes the choice", {"copy"}, {"call copy(1 params)"}, {}},
             {"no responder answers", {}, {}, {"window", "application"}},
         }) {
        mFocus->Answers = {c.answers.begin(), c.answers.end()};
        mFocus->Log.clear();
        handled.clear();
        EXPECT_TRUE(mApplication->ChooseMenuItem(*mItem)) << c.what;
        EXPECT_EQ(mFocus->Log, c.reached) << c.what;
        EXPECT_EQ(handled, c.handlers) << c.what;
    }
}

// Bindings added through addTarget_Deprecated sit in the item's table, but Event_Action does not
// deliver them to the sink.
TEST_F(PL2MenuItemTest, BindingsOfItsTableAreKeptButNotFiredByTheChoice) {
    const auto sink = std::make_shared<event_fakes::MessageSink>("sink");
    mItem->addTarget_Deprecated(sink, toolkit::PL2EventCode::Action, "menu",
                                toolkit::PL2EventCode::Action, {});
    mItem->addTarget_Deprecated(sink, toolkit::PL2EventCode::Changed, "menu",
                                toolkit::PL2EventCode::Changed, {});
    mItem->Event_Action();
    EXPECT_TRUE(sink->Messages.empty());

    // The table as a subclass sees it.
    struct Inspected : PL2MenuItem {
        std::shared_ptr<toolkit::PL2EventHandlerTable> Bindings() const {
            return EventHandlerTable;
        }
    };
    auto item = std::make_shared<Inspected>();
    item->addTarget_Deprecated(sink, toolkit::PL2EventCode::Action, "menu",
                               toolkit::PL2EventCode::Action, {});
    item->addTarget_Deprecated(sink, toolkit::PL2EventCode::Changed, "menu",
                               toolkit::PL2EventCode::Changed, {});
    const auto table = item->Bindings();
    // removeTarget drops only the Action binding and leaves the Changed one in place.
    item->removeTarget(sink, toolkit::PL2EventCode::Action);
    EXPECT_EQ(table->findEventHandler(toolkit::PL2EventCode::Action), nullptr);
    const auto kept = table->findEventHandler(toolkit::PL2EventCode::Changed);
    ASSERT_NE(kept, nullptr);
    // The test holds the table and the handler, so both outlive the item. Destroying the item
    // releases the remaining handler (its category is cleared) and empties the table.
    item.reset();
    EXPECT_EQ(kept->messageCategory, "") << "released with the item";
    EXPECT_EQ(table->anyHandler(), nullptr);
}

TEST_F(PL2MenuItemTest, IsNeverAResponderAndIgnoresMessages) {
    // The item does not claim even its own selector, so a responder search never stops at it.
    EXPECT_FALSE(mItem->respondsToMethod("copy"));
    auto message = std::make_shared<toolkit::PL2Message>();
    mItem->PL2Object_Action(nullptr, message);
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NotHandled);
}

}  // namespace
