/*
 * Tests PL2Application's event dispatch and its process-wide set-up. RecordingApplication writes
 * one log line per handler it overrides. The fixture wraps it in InstalledApplication next to a
 * ScriptedPresenter, and the tests count error boxes through the presenter's Messages.
 * PlainApplication overrides nothing and shows the default answers. ThemeChangeObserver counts
 * theme-change posts. ToolkitStateReset puts the coding factories, theme, default center and click
 * counter back; tests that change that state declare it first, so it is destroyed last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventFakes.h"
#include "platform/desktop/Window.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/events/PL2ProcessStateHook.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using Log = std::vector<std::string>;

class RecordingApplication : public toolkit::PL2Application {
public:
    // The log is held by reference and must outlive the application.
    explicit RecordingApplication(Log& log) : mLog(log) {}

    // Overridden only to log, so these tests see each point where the set-up runs without filing
    // classes or changing the current theme.
    void standardPlinthSetup() override { mLog.push_back("setup"); }

    // OnCancelClose's answer: true cancels the quit.
    bool KeepRunning = false;

protected:
    void OnActivate() override { mLog.push_back("Activate"); }
    bool OnCancelClose() override {
        mLog.push_back("CancelClose");
        return KeepRunning;
    }
    void OnClose() override { mLog.push_back("Close"); }
    void OnDeactivate() override { mLog.push_back("Deactivate"); }
    void OnEnableMenuItems() override { mLog.push_back("EnableMenuItems"); }
    void OnNewDocument() override { mLog.push_back("NewDocument"); }
    void OnOpen() override { mLog.push_back("Open"); }
    void OnOpenDocument(const platform::FolderItem& file) override {
        mLog.push_back("OpenDocument " + file.Name());
    }
    // Returning true marks the error as dealt with, which keeps it away from the presenter.
    bool OnUnhandledException(const std::exception& error) override {
        mLog.push_back(std::string("UnhandledException ") + error.what());
        return true;
    }
    void OnHandleMessage(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                         const std::shared_ptr<toolkit::PL2Message>& message) override {
        mLog.push_back("HandleMessage " + message->category);
    }
    // IsEventImplemented checks names against this list, so each entry must match an overridden
    // handler's name exactly, case included.
    std::vector<std::string> implementedEvents() const override {
        return {"Activate",      "CancelClose", "Close", "Deactivate",   "EnableMenuItems",
                "HandleMessage", "NewDocument", "Open",  "OpenDocument", "UnhandledException"};
    }

private:
    Log& mLog;
};

// Handles none of the events.
class PlainApplication : public toolkit::PL2Application {};

class PL2ApplicationTest : public ::testing::Test {
protected:
    Log mLog;
    // Declared after mLog, so the reference it is handed points at a vector that is already
    // constructed and is destroyed after the application.
    testing_support::InstalledApplication<RecordingApplication> mApplication{mLog};
    testing_support::ScriptedPresenter mPresenter;
};

// A bare Start gives Open followed by NewDocument. A Start with a path gives Open followed by
// OpenDocument of that file. Each of these events and the explicit OpenDocument gets its own setup
// line just before it, five in all.
TEST_F(PL2ApplicationTest, TheSetUpRunsBeforeEveryOpenNewDocumentAndOpenDocument) {
    mApplication->Start({"quillory"});
    mApplication->OpenDocument(platform::FolderItem("/tmp/Other Journal"));
    mApplication->Start({"quillory", "/tmp/Handed Over.ql"});
    EXPECT_EQ(mLog,
              (Log{"setup", "Open", "setup", "NewDocument", "setup", "OpenDocument Other Journal",
                   "setup", "Open", "setup", "OpenDocument Handed Over.ql"}));
}

TEST_F(PL2ApplicationTest, TheOtherEventsArePassedOnAtOnceWithTheSubclassAnswer) {
    mApplication->UpdateMenus();
    mApplication->KeepRunning = true;
    // KeepRunning makes CancelClose answer true, so the first quit is cancelled and Close is
    // logged only after the second.
    mApplication->Quit();
    EXPECT_FALSE(mApplication->Quitting()) << "CancelClose's true keeps the application running";
    mApplication->KeepRunning = false;
    mApplication->Quit();
    EXPECT_EQ(mLog, (Log{"EnableMenuItems", "CancelClose", "CancelClose", "Close"}));

    mLog.clear();
    // EventBoundary::Run hands the escaping exception to OnUnhandledException, whose true answer
    // leaves the presenter with nothing to show.
    platform::EventBoundary::Run([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(mLog, (Log{"UnhandledException boom"}));
    EXPECT_TRUE(mPresenter.Messages().empty()) << "the subclass dealt with the error";
}

TEST(PL2ApplicationDefaults, WithoutHandlersTheAnswersAreFalse) {
    testing_support::ScriptedPresenter presenter;
    // With no CancelClose handler the quit is not cancelled. With no UnhandledException handler
    // the error goes to the presenter as one message.
    const testing_support::InstalledApplication<PlainApplication> plain;
    plain->Quit();
    EXPECT_TRUE(plain->Quitting()) << "no CancelClose handler: false, so the quit goes on";
    platform::EventBoundary::Run([] { throw std::runtime_error("unhandled"); });
    EXPECT_EQ(presenter.Messages().size(), 1u) << "no UnhandledException handler: shown in a box";
}

// Counts the theme changes posted on the default center.
class ThemeChangeObserver {
public:
    ThemeChangeObserver() {
        // Observes only category pl2theme with selector 'thcg' on the default center. Each post
        // adds one line to the fake's Log.
        toolkit::Plinth2Engine::PL2DefaultNotificationCenter()->addObserver_Deprecated(
            mObserver, "pl2theme", platform::FourCharCode("thcg"));
    }
    const std::vector<std::string>& Posts() const { return mObserver->Log; }

private:
    std::shared_ptr<messaging_fakes::FakeObject> mObserver =
        std::make_shared<messaging_fakes::FakeObject>("observer");
};

// The toolkit's process-wide state, back as a new process has it when the test ends.
class ToolkitStateReset {
public:
    ToolkitStateReset() = default;
    // Runs when the test leaves scope, after every local declared later has been destroyed.
    ~ToolkitStateReset() {
        toolkit::PL2CodingFactory::reset();
        toolkit::Plinth2Theme::reset();
        toolkit::Plinth2Engine::resetDefaultNotificationCenter();
        toolkit::Plinth2Utilities::resetClickCounter();
    }
    ToolkitStateReset(const ToolkitStateReset&) = delete;
    ToolkitStateReset& operator=(const ToolkitStateReset&) = delete;
};

TEST(PL2ApplicationSetUp, FilesTheClassesAndMakesANewDefaultThemeCurrentAtEveryRun) {
    const ToolkitStateReset reset;
    testing_support::ScriptedPresenter presenter;
    const testing_support::InstalledApplication<PlainApplication> plain;
    const ThemeChangeObserver observer;
    // Before Start no set-up has run, so the application has no theme yet.
    EXPECT_EQ(plain->theme(), nullptr);

    plain->Start({"quillory"});
    // After set-up the count is the default classes plus the five event classes named in the loop
    // below.
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 12u) << "geometry's seven, events' five";
    for (const char* name : {"PL2EventHandlerTable", "PL2EventHandler", "PL2EventData",
                             "PL2EventDataSpecifier", "PL2EventDataValue"}) {
        EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName(name)) << name;
    }
    const auto first = plain->theme();
    EXPECT_TRUE(std::dynamic_pointer_cast<toolkit::PL2DefaultTheme>(first));
    EXPECT_EQ(toolkit::Plinth2Theme::currentTheme(), first);
    // Each set-up makes a new default theme current and posts one change, so a single Start that
    // runs two set-ups gives two posts.
    EXPECT_EQ(observer.Posts(), (std::vector<std::string>(2, "pl2theme 'thcg' from nil")))
        << "the set-up ran before Open and before NewDocument";

    // A third set-up files the same factories again without adding any, makes yet another theme
    // current and posts a third change.
    plain->standardPlinthSetup();
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 12u) << "filed again, not twice";
    EXPECT_NE(plain->theme(), first) << "a fresh theme";
    EXPECT_EQ(toolkit::Plinth2Theme::currentTheme(), plain->theme());
    EXPECT_EQ(observer.Posts().size(), 3u);
}

// Quitting runs the process-wide reset: a new default center, a new double-click series, no
// current theme, and the hooks registered through PL2ProcessStateHook.
TEST(PL2ApplicationSetUp, ClosingLetsTheToolkitsProcessWideStateGo) {
    const ToolkitStateReset reset;
    testing_support::ScriptedPresenter presenter;
    const testing_support::InstalledApplication<PlainApplication> plain;
    plain->standardPlinthSetup();
    const auto center = toolkit::Plinth2Engine::PL2DefaultNotificationCenter();
    // The first check of a name starts a series and answers false; an immediate second check of
    // the same name answers true.
    EXPECT_FALSE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell"));
    EXPECT_TRUE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell"));
    int layerResets = 0;
    // Two hooks under one name: the second replaces the first, so only the +10 runs at quit and
    // the count ends at 10, not 11.
    toolkit::PL2ProcessStateHook::add("layer above", [&layerResets] { ++layerResets; });
    toolkit::PL2ProcessStateHook::add("layer above", [&layerResets] { layerResets += 10; });
    plain->Quit();
    // Replaces the hook the same way the second add did, so the lambda that captures this test's
    // local counter is not kept past the test.
    toolkit::PL2ProcessStateHook::add("layer above", nullptr);
    EXPECT_NE(toolkit::Plinth2Engine::PL2DefaultNotificationCenter(), center);
    EXPECT_FALSE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell")) << "a new series";
    EXPECT_EQ(toolkit::Plinth2Theme::currentTheme(), nullptr);
    EXPECT_EQ(layerResets, 10) << "the higher layers' state too, by the reset added last";
}

TEST_F(PL2ApplicationTest, MessagesReachHandleMessageAndAreLeftAsTheyCame) {
    auto message = std::make_shared<toolkit::PL2Message>();
    message->category = "ping";
    // A null sender is accepted. The handler only logs, and the result stays NotHandled.
    mApplication->PL2Object_Action(nullptr, message);
    EXPECT_EQ(mLog, (Log{"HandleMessage ping"}));
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NotHandled);

    // PlainApplication has no HandleMessage, so the message passes through with its reply and
    // result as they were.
    PlainApplication plain;
    message->reply = "kept";
    plain.PL2Object_Action(nullptr, message);
    EXPECT_EQ(message->reply, platform::Variant("kept"));
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NotHandled);
}

TEST_F(PL2ApplicationTest, TellsWhichEventsTheSubclassImplements) {
    EXPECT_TRUE(mApplication->IsEventImplemented("HandleMessage"));
    EXPECT_TRUE(mApplication->IsEventImplemented("Open"));
    // Matching against implementedEvents is exact and case-sensitive.
    EXPECT_FALSE(mApplication->IsEventImplemented("open")) << "names compare exactly";
    EXPECT_FALSE(mApplication->IsEventImplemented("Paint"));
    EXPECT_FALSE(PlainApplication().IsEventImplemented("Open"));
}

TEST_F(PL2ApplicationTest, FocusAndNameSearchesWalkTheWindowsFrontToBack) {
    using messaging_fakes::FakeSurface;
    using messaging_fakes::FakeView;
    // With no window open, both searches come back empty.
    EXPECT_EQ(mApplication->focusView(), nullptr) << "no window";
    EXPECT_EQ(mApplication->findViewByName("knob", true, false), nullptr);

    const auto back = std::make_shared<FakeSurface>("back");
    const auto backFocus = std::make_shared<FakeView>("back focus");
    const auto backKnob = std::make_shared<FakeView>("knob");
    const auto backOnly = std::make_shared<FakeView>("dial");
    for (const auto& view : {backFocus, backKnob, backOnly}) {
        messaging_fakes::Show(view, back);
    }
    back->Focus = backFocus;
    const auto front = std::make_shared<FakeSurface>("front");
    const auto frontKnob = std::make_shared<FakeView>("knob");
    messaging_fakes::Show(frontKnob, front);

    // Opened back, plain, front. Each Show brings its window forward, so the order front to back
    // is front, plain, back.
    const auto backWindow = event_fakes::OpenWindowHosting(back);
    const auto plainWindow = event_fakes::OpenWindowHosting(nullptr);
    const auto frontWindow = event_fakes::OpenWindowHosting(front);
    ASSERT_EQ(mApplication->Window(0), frontWindow);
    ASSERT_EQ(mApplication->toolkitWindowCount(), 3);

    // The front surface has no Focus and the plain window hosts no surface, so the walk goes on to
    // the back window's focus.
    EXPECT_EQ(mApplication->focusView(), backFocus)
        << "past the front window, which has no focus, and the one that hosts no views";
    EXPECT_EQ(mApplication->findViewByName("knob", true, false), frontKnob) << "the nearer one";
    EXPECT_EQ(mApplication->findViewByName("dial", true, false), backOnly);
    EXPECT_EQ(mApplication->findViewByName("slider", true, false), nullptr);

    // Showing again brings the back window to the front, so its knob is now found first.
    backWindow->Show();
    EXPECT_EQ(mApplication->findViewByName("knob", true, false), backKnob) << "now in front";
    // Closed, so these desktop windows don't stay open for later tests.
    for (const auto& window : {backWindow, plainWindow, frontWindow}) {
        window->Close();
    }
}

// The application ends every responder chain and answers no method, whatever name or parameters it
// is given.
TEST(PL2ApplicationProtocols, AnswersNoMethodAndEndsEveryResponderChain) {
    PlainApplication application;
    EXPECT_FALSE(application.respondsToMethod(""));
    EXPECT_FALSE(application.respondsToMethod("performMethod"));
    const std::vector<platform::Variant> params{int64_t{7}, std::string("seven")};
    try {
        // performMethod throws PL2MethodNotFoundException carrying the name and parameters given,
        // with an empty message and error number 0.
        application.performMethod("anything", params);
        FAIL() << "performMethod answered";
    } catch (const toolkit::PL2MethodNotFoundException& error) {
        EXPECT_EQ(error.methodName(), "anything");
        EXPECT_EQ(error.methodParams(), params);
        EXPECT_EQ(error.Message(), "");
        EXPECT_EQ(error.ErrorNumber(), 0);
    }

    EXPECT_EQ(application.nextResponder(), nullptr);
    auto other = std::make_shared<PlainApplication>();
    EXPECT_EQ(platform::Variant(other).ObjectValue().get(), other.get())
        << "a toolkit object like any other";
    // Setting another application as the next responder is refused with TypeMismatchException and
    // leaves nextResponder null.
    EXPECT_THROW(application.nextResponder(other), platform::TypeMismatchException);
    EXPECT_EQ(application.nextResponder(), nullptr);
}

}  // namespace
