#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

namespace {

using platform::Window;

// Records the order in which a window's events arrive.
class RecordingWindow : public Window {
public:
    explicit RecordingWindow(std::vector<std::string>& log) : mLog(log) {}

    std::shared_ptr<platform::Label> First;
    std::shared_ptr<platform::TextField> Second;

protected:
    void Layout() override {
        Title("Recording");
        SetSize(400, 300);
        mLog.push_back("Layout");
    }
    void CreateControls() override {
        First = AddControl<platform::Label>("First");
        First->Open = [this] { mLog.push_back("First.Open"); };
        Second = AddControl<platform::TextField>("Second");
        Second->Open = [this] { mLog.push_back("Second.Open"); };
        mLog.push_back("CreateControls");
    }
    void Event_Open() override { mLog.push_back("Open"); }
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
    EXPECT_EQ(log, (std::vector<std::string>{"Layout", "CreateControls", "First.Open",
                                             "Second.Open", "Open"}));
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->FindControl("Second"), window->Second);
    EXPECT_EQ(window->Width(), 400);
    window->Close();
    EXPECT_EQ(log.back(), "Close");
    EXPECT_TRUE(window->IsClosed());
}

}  // namespace
