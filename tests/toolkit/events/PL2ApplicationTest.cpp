#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/Window.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using Log = std::vector<std::string>;

class RecordingApplication : public toolkit::PL2Application {
public:
    explicit RecordingApplication(Log& log) : mLog(log) {}

    void standardPlinthSetup() override { mLog.push_back("setup"); }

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
    bool OnUnhandledException(const std::exception& error) override {
        mLog.push_back(std::string("UnhandledException ") + error.what());
        return true;
    }

private:
    Log& mLog;
};

// Handles none of the events.
class PlainApplication : public toolkit::PL2Application {};

class PL2ApplicationTest : public ::testing::Test {
protected:
    Log mLog;
    testing_support::InstalledApplication<RecordingApplication> mApplication{mLog};
    testing_support::ScriptedPresenter mPresenter;
};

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
    mApplication->Quit();
    EXPECT_FALSE(mApplication->Quitting()) << "CancelClose's true keeps the application running";
    mApplication->KeepRunning = false;
    mApplication->Quit();
    EXPECT_EQ(mLog, (Log{"EnableMenuItems", "CancelClose", "CancelClose", "Close"}));

    mLog.clear();
    platform::EventBoundary::Run([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(mLog, (Log{"UnhandledException boom"}));
    EXPECT_TRUE(mPresenter.Messages().empty()) << "the subclass dealt with the error";
}

TEST(PL2ApplicationDefaults, WithoutHandlersTheAnswersAreFalse) {
    testing_support::ScriptedPresenter presenter;
    const testing_support::InstalledApplication<PlainApplication> plain;
    plain->Quit();
    EXPECT_TRUE(plain->Quitting()) << "no CancelClose handler: false, so the quit goes on";
    platform::EventBoundary::Run([] { throw std::runtime_error("unhandled"); });
    EXPECT_EQ(presenter.Messages().size(), 1u) << "no UnhandledException handler: shown in a box";
}

TEST(PL2ApplicationSetUp, FillsTheClassRegistryWithTheDefaultClassesThatExist) {
    testing_support::ScriptedPresenter presenter;
    toolkit::PL2CodingFactory::reset();
    const testing_support::InstalledApplication<PlainApplication> plain;
    plain->Start({"quillory"});
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 7u);
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2Region"));
    plain->standardPlinthSetup();
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 7u) << "a second set-up files them again";
    toolkit::PL2CodingFactory::reset();
}

TEST(PL2ApplicationSetUp, ClosingLetsTheToolkitsProcessWideStateGo) {
    testing_support::ScriptedPresenter presenter;
    const testing_support::InstalledApplication<PlainApplication> plain;
    const auto center = toolkit::Plinth2Engine::PL2DefaultNotificationCenter();
    EXPECT_FALSE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell"));
    EXPECT_TRUE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell"));
    plain->Quit();
    EXPECT_NE(toolkit::Plinth2Engine::PL2DefaultNotificationCenter(), center);
    EXPECT_FALSE(toolkit::Plinth2Utilities::PL2CheckDoubleClick("cell")) << "a new series";
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
    toolkit::Plinth2Utilities::resetClickCounter();
}

TEST(PL2ApplicationProtocols, AnswersNoMethodAndEndsEveryResponderChain) {
    PlainApplication application;
    EXPECT_FALSE(application.respondsToMethod(""));
    EXPECT_FALSE(application.respondsToMethod("performMethod"));
    const std::vector<platform::Variant> params{int64_t{7}, std::string("seven")};
    try {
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
    EXPECT_THROW(application.nextResponder(other), platform::TypeMismatchException);
    EXPECT_EQ(application.nextResponder(), nullptr);
}

}  // namespace
