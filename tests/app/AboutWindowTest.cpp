/*
 * Tests the about box: the format of its version line, the window's fixed size and layout, the
 * rule that only one about window exists and keeps what it was first given until it is closed, and
 * the rule that Close and Ctrl+W close it only while it is in front. The fixture installs an
 * application with a set version and the main menu bar. Its destructor closes any about window
 * still open, so every test starts without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AboutWindow.h"
#include "app/RVAboutBoxKit.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Window.h"
#include "shell/MainMenu.h"
#include "support/ControlPlace.h"
#include "support/InstalledApplication.h"

namespace {

using app::AboutWindow;
using app::RVAboutBoxKit;
using testing_support::ControlPlace;
using Version = platform::Application::VersionInfo;

class AboutWindowTest : public ::testing::Test {
protected:
    AboutWindowTest() {
        // The about box's version line is built from these fields. As the cases below expect, they
        // show here as "1.3 (1.3.1)".
        mApplication->Version(Version{1, 3, 1, 2, 3, "", "1.3.1", "1.3.1"});
        mApplication->MenuBar(shell::MainMenu::Instance());
    }
    ~AboutWindowTest() override {
        // The about window is single and outlives a test, so it is closed here to keep one test's
        // window out of the next.
        if (const auto open = RVAboutBoxKit::RVAboutBoxWindow()) {
            open->Close();
        }
    }

    bool Choose(const std::string& itemName) {
        return mApplication->ChooseMenuItem(*shell::MainMenu::Instance()->Find(itemName));
    }

    testing_support::InstalledApplication<> mApplication;
};

// As the cases expect, the first two fields give the short part, the first three give the full
// version, and the fifth field chooses the stage. A stage of 0, 1 or 2 appends "dr", "a" or "b"
// followed by the fourth field, so {1, 3, 1, 4, 2} gives "1.3 (1.3.1b4)". A stage of 3 or 9
// appends nothing.
TEST(AboutVersionLine, ShowsTheTwoPartVersionThenTheFullOneWithItsStage) {
    const struct {
        Version Data;
        const char* Line;
    } cases[] = {
        {{1, 3, 1, 2, 3, "", "", ""}, "1.3 (1.3.1)"},
        {{1, 3, 1, 2, 0, "", "", ""}, "1.3 (1.3.1dr2)"},
        {{1, 3, 1, 0, 1, "", "", ""}, "1.3 (1.3.1a0)"},
        {{1, 3, 1, 4, 2, "", "", ""}, "1.3 (1.3.1b4)"},
        {{1, 3, 1, 4, 9, "", "", ""}, "1.3 (1.3.1)"},
        {{2, 0, 0, 0, 3, "", "", ""}, "2.0 (2.0.0)"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(AboutWindow::VersionLine(example.Data), example.Line);
    }
}

TEST_F(AboutWindowTest, IsASmallFixedWindowWithIconNameVersionAndCopyright) {
    const auto icon = platform::Picture::Make(64, 64);
    RVAboutBoxKit::RVAboutShowStandardAbout(icon, "Quillory", "Copyright line");
    const auto window = RVAboutBoxKit::RVAboutBoxWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), "About Quillory");
    EXPECT_EQ(window->Width(), 285);
    EXPECT_EQ(window->Height(), 179);
    EXPECT_FALSE(window->Resizable());
    EXPECT_FALSE(window->MaximizeBox());
    EXPECT_TRUE(window->CloseBox());
    EXPECT_EQ(window->MenuBar(), nullptr);

    EXPECT_EQ(window->StaticAppName()->Text(), "Quillory");
    // The layout marks the name bold, and the window's Open clears it. The test pins down the
    // cleared state.
    EXPECT_FALSE(window->StaticAppName()->Bold()) << "its Open turns the layout's bold off";
    EXPECT_EQ(window->StaticText1()->Text(), "1.3 (1.3.1)");
    EXPECT_EQ(window->StaticCopyright()->Text(), "Copyright line");
    EXPECT_EQ(window->StaticCopyright()->TextFont(), "SmallSystem");
    EXPECT_EQ(window->IconView()->Backdrop(), icon);
    // Each control's place is checked against the given numbers, so any change to the window's
    // layout must be matched here.
    ControlPlace::ExpectAll({{window->StaticAppName(), 20, 90, 245, 20},
                             {window->IconView(), 110, 14, 64, 64},
                             {window->StaticCopyright(), 0, 150, 285, 16},
                             {window->StaticText1(), 20, 118, 245, 20}});
}

TEST_F(AboutWindowTest, OnlyOneAboutWindowExistsAndItKeepsWhatTheFirstCallGaveIt) {
    const auto first = platform::Picture::Make(64, 64);
    RVAboutBoxKit::RVAboutShowStandardAbout(first, "First", "first copyright");
    const auto window = RVAboutBoxKit::RVAboutBoxWindow();
    const int windows = mApplication->WindowCount();
    RVAboutBoxKit::RVAboutShowStandardAbout(nullptr, "Second", "second copyright");
    EXPECT_EQ(RVAboutBoxKit::RVAboutBoxWindow(), window);
    EXPECT_EQ(mApplication->WindowCount(), windows);
    EXPECT_EQ(window->Title(), "About First");
    EXPECT_EQ(window->StaticAppName()->Text(), "First");
    EXPECT_EQ(window->StaticCopyright()->Text(), "first copyright");
    EXPECT_EQ(window->IconView()->Backdrop(), first);

    // Closing ends the single instance, so the accessor answers nil and the next call builds a new
    // window from its own arguments. An empty name gives the title "About " with its trailing
    // space.
    window->Close();
    EXPECT_EQ(RVAboutBoxKit::RVAboutBoxWindow(), nullptr);
    RVAboutBoxKit::RVAboutShowStandardAbout(nullptr, "", "");
    const auto second = RVAboutBoxKit::RVAboutBoxWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, window);
    EXPECT_EQ(second->Title(), "About ");
    EXPECT_EQ(second->StaticAppName()->Text(), "");
    EXPECT_EQ(second->IconView()->Backdrop(), nullptr) << "no picture: a blank icon area";
    EXPECT_EQ(second->StaticText1()->Text(), "1.3 (1.3.1)");
}

TEST_F(AboutWindowTest, FileCloseAndCtrlWCloseItOnlyWhileItIsInFront) {
    RVAboutBoxKit::RVAboutShowStandardAbout(nullptr, "Quillory", "");
    const auto about = RVAboutBoxKit::RVAboutBoxWindow();
    // Any other window will do; it only has to come to the front ahead of the about box.
    class Plain : public platform::Window {};
    const auto other = platform::Window::Make<Plain>();
    other->Show();
    // With another window in front, the Close item is not handled, so Choose answers false and the
    // about box stays open.
    EXPECT_FALSE(Choose("FileClose"));
    EXPECT_FALSE(about->IsClosed()) << "Close with another window in front leaves the about box";

    about->Show();
    // The shortcut resolves to Close only once the about box is in front, which shows that the
    // about box is what enables the item.
    const auto item = mApplication->ItemForShortcut("Ctrl+W");
    ASSERT_EQ(item, shell::MainMenu::FileClose()) << "the about box enables Close";
    EXPECT_TRUE(mApplication->ChooseMenuItem(*item));
    EXPECT_TRUE(about->IsClosed());
    EXPECT_EQ(RVAboutBoxKit::RVAboutBoxWindow(), nullptr);
    other->Close();
}

}  // namespace
