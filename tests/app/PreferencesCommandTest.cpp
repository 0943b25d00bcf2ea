/*
 * Checks that the Edit Preferences command opens a visible preferences window bound to the
 * application's services. Picking a font in its list writes defaultTextFont into the application's
 * preferences at once, and a second command returns the same window.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "dialogs/PreferencesWindow.h"
#include "platform/files/SpecialFolder.h"
#include "support/FakeFontList.h"
#include "support/InstalledApplication.h"
#include "support/TemporaryFolder.h"

namespace {

using dialogs::PreferencesWindow;

TEST(PreferencesCommand, EditPreferencesOpensTheWindowOnTheApplicationsStore) {
    testing_support::TemporaryFolder folder;
    // Preferences go to a temporary folder; the redirect is undone with nullopt at the end, and
    // only EXPECTs come before that, so the undo is always reached.
    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Preferences, folder.Folder());
    testing_support::FakeFontList fonts({"Alpha Sans", "Beta Serif"});
    const testing_support::InstalledApplication<app::App> application;
    application->AutoQuit(false);
    application->SetupPreferences();

    EXPECT_TRUE(application->EditPreferences_Action());
    const auto window = PreferencesWindow::Instance(application->Services());
    EXPECT_TRUE(window->Visible());
    // Index 1 of the fake font list is "Beta Serif", which is why that name is expected next.
    window->FontListBox()->ListIndex(1);
    EXPECT_EQ(application->Preferences()->GetString("defaultTextFont", ""), "Beta Serif");
    EXPECT_TRUE(application->EditPreferences_Action());
    EXPECT_EQ(PreferencesWindow::Instance(application->Services()), window)
        << "the open window is brought forward";
    window->Close();

    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Preferences, std::nullopt);
}

}  // namespace
