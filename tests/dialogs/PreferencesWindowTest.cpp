/*
 * Tests PreferencesWindow, opened through PreferencesWindow::Instance with fake application
 * services, whose preferences store the fixture reads as mStore, and a FakeFontList supplying the
 * font names. The window reads the stored default font, size and browse setting when it opens, and
 * writes each user change back at once. It tells the services of each new default font or size,
 * and stores its place when closed. Open keeps the returned window so the destructor can close it.
 * CloseWindow closes and drops it, so the next Open makes a new window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/PreferencesWindow.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/FontList.h"
#include "platform/values/RuntimeException.h"
#include "prefs/RPreferences.h"
#include "shell/MainMenu.h"
#include "support/ControlPlace.h"
#include "support/FakeApplicationServices.h"
#include "support/FakeFontList.h"
#include "support/InstalledApplication.h"

namespace {

using dialogs::PreferencesWindow;
using platform::EventSimulator;
using testing_support::ControlPlace;

// Names run from "Font 100" upward, so "Font 1nn" sits at index nn - 100.
std::vector<std::string> FontNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Font " + std::to_string(100 + i));
    }
    return names;
}

class PreferencesWindowTest : public ::testing::Test {
protected:
    // As in the program, the application keeps the open windows.
    PreferencesWindowTest() { mApplication->AutoQuit(false); }
    ~PreferencesWindowTest() override {
        if (mWindow) {
            mWindow->Close();
        }
    }
    void UseFonts(std::vector<std::string> names) {
        // The old fake list is destroyed before the new one is made, so two never exist at once.
        mFonts.reset();
        mFonts = std::make_unique<testing_support::FakeFontList>(std::move(names));
    }

    PreferencesWindow& Open() {
        mWindow = PreferencesWindow::Instance(mServices);
        return *mWindow;
    }
    void CloseWindow() {
        mWindow->Close();
        mWindow.reset();
    }

    testing_support::InstalledApplication<> mApplication;
    std::shared_ptr<testing_support::FakeApplicationServices> mServices =
        std::make_shared<testing_support::FakeApplicationServices>();
    // mServices is declared first, so the store already exists when this reference is bound.
    prefs::RPreferences& mStore = *mServices->Preferences();
    std::unique_ptr<testing_support::FakeFontList> mFonts =
        std::make_unique<testing_support::FakeFontList>(
            std::vector<std::string>{"Alpha Sans", "Beta Serif", "Gamma Mono"});
    std::shared_ptr<PreferencesWindow> mWindow;
};

// The size the desktop gives text of no size of its own.
std::string DesktopSize() {
    // Rounded to a whole number, the form in which the size menu shows it.
    return std::to_string(std::lround(platform::FontList::SystemSize()));
}

TEST_F(PreferencesWindowTest, OpensShownWithItsLayout) {
    PreferencesWindow& window = Open();
    EXPECT_TRUE(window.Visible()) << "the window shows itself as it opens";
    EXPECT_EQ(window.Title(), "Quillory Preferences");
    EXPECT_EQ(window.Width(), 500);
    EXPECT_EQ(window.Height(), 350);
    EXPECT_FALSE(window.Resizable());
    EXPECT_TRUE(window.CloseBox());
    EXPECT_TRUE(window.MinimizeBox());
    EXPECT_FALSE(window.MaximizeBox());
    EXPECT_EQ(window.FrameKind(), platform::Window::Frame::Document);
    EXPECT_EQ(window.StaticText1()->Text(), "Default Font:");
    EXPECT_EQ(window.StaticText2()->Text(), "Default Size:");
    EXPECT_EQ(window.CheckBox1()->Caption(), "Show all entries in browse mode.");
    EXPECT_EQ(window.SampleField()->Text(), "Sample");
    EXPECT_TRUE(window.SampleField()->ReadOnly());
    EXPECT_EQ(window.SampleField()->TextAlign(), platform::TextField::Alignment::Center);
    // Sixteen rows hold sizes 9 to 24, so size s sits at row s - 9.
    ASSERT_EQ(window.FontSizeMenu()->ListCount(), 16);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(window.FontSizeMenu()->List(row), std::to_string(9 + row));
    }
    ASSERT_EQ(window.FontListBox()->RowCount(), 3) << "exactly the installed fonts, in order";
    EXPECT_EQ(window.FontListBox()->Cell(0, 0), "Alpha Sans");
    EXPECT_EQ(window.FontListBox()->Cell(2, 0), "Gamma Mono");
    EXPECT_EQ(window.FontListBox()->ColumnCount(), 1);
    EXPECT_FALSE(window.FontListBox()->HasHeading());
    EXPECT_EQ(window.FontListBox()->DefaultRowHeight(), 20);
    ControlPlace::ExpectAll({{window.StaticText1(), 20, 14, 100, 20},
                             {window.StaticText2(), 20, 278, 80, 20},
                             {window.FontSizeMenu(), 112, 278, 71, 20},
                             {window.FontListBox(), 20, 37, 220, 229},
                             {window.SampleField(), 252, 37, 228, 44},
                             {window.CheckBox1(), 20, 310, 245, 20}});
    // Tab order runs size menu, font list, sample, then check box.
    EXPECT_LT(window.FontSizeMenu()->TabIndex(), window.FontListBox()->TabIndex());
    EXPECT_LT(window.FontListBox()->TabIndex(), window.SampleField()->TabIndex());
    EXPECT_LT(window.SampleField()->TabIndex(), window.CheckBox1()->TabIndex());
}

TEST_F(PreferencesWindowTest, FirstUseShowsTheDesktopSizeAndStoresSizeZero) {
    PreferencesWindow& window = Open();
    EXPECT_EQ(window.FontListBox()->ListIndex(), -1);
    // With nothing stored, the sample uses "System" at size 0 and the menu shows the desktop size.
    // Opening writes size 0 to the store but leaves the font key absent.
    EXPECT_FALSE(mStore.KeyExists("defaultTextFont"));
    EXPECT_EQ(window.SampleField()->TextFont(), "System");
    EXPECT_EQ(window.SampleField()->TextSize(), 0);
    EXPECT_EQ(window.FontSizeMenu()->Text(), DesktopSize())
        << "the box shows the size new text takes: the desktop's own";
    ASSERT_TRUE(mStore.KeyExists("defaultTextFontSize"));
    EXPECT_EQ(mStore.GetNumber("defaultTextFontSize", -1), 0);
    EXPECT_FALSE(window.CheckBox1()->Value());
}

TEST_F(PreferencesWindowTest, TheStoredSizeIsSelectedAndShownOrGivesWayToZero) {
    const struct {
        int64_t Stored;
        int Row;
        int64_t Kept;
    } cases[] = {{12, 3, 12}, {9, 0, 9}, {24, 15, 24}, {0, -1, 0}, {8, -1, 0}, {30, -1, 0}};
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Stored);
        mStore.SetNumber("defaultTextFontSize", example.Stored);
        PreferencesWindow& window = Open();
        // A size that is no row stands for the desktop's own, which the box shows.
        EXPECT_EQ(window.FontSizeMenu()->Text(),
                  example.Row >= 0 ? std::to_string(example.Stored) : DesktopSize());
        EXPECT_EQ(mStore.GetNumber("defaultTextFontSize", -1), example.Kept);
        EXPECT_EQ(window.SampleField()->TextSize(), static_cast<double>(example.Kept))
            << "the sample takes the stored size, also when its row was selected already";
        CloseWindow();
    }
}

TEST_F(PreferencesWindowTest, TheStoredFontIsSelectedScrolledToTheTopAndShown) {
    UseFonts(FontNames(40));
    mStore.SetString("defaultTextFont", "Font 120");
    PreferencesWindow& window = Open();
    // "Font 120" is index 20 of the 40 names, and the list scrolls so that it is the top row.
    EXPECT_EQ(window.FontListBox()->ListIndex(), 20);
    EXPECT_EQ(window.FontListBox()->ScrollPosition(), 20);
    EXPECT_EQ(window.SampleField()->TextFont(), "Font 120");
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "Font 120");
    CloseWindow();

    // A name no installed font bears selects nothing and stays stored until the user chooses.
    mStore.SetString("defaultTextFont", "font 120");
    PreferencesWindow& again = Open();
    // Matching is case-sensitive, so "font 120" finds no row.
    EXPECT_EQ(again.FontListBox()->ListIndex(), -1);
    EXPECT_EQ(again.SampleField()->TextFont(), "System");
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "font 120");
}

TEST_F(PreferencesWindowTest, EveryChangeIsStoredAtOnce) {
    PreferencesWindow& window = Open();
    // Setting ListIndex in code stores the font as a user's choice would.
    window.FontListBox()->ListIndex(1);
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "Beta Serif");
    EXPECT_EQ(window.SampleField()->TextFont(), "Beta Serif");

    // With 20-pixel rows, y = 2 * 20 + 10 is the middle of the third row, Gamma Mono.
    EventSimulator::Click(*window.FontListBox(), 30, 2 * 20 + 10);
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "Gamma Mono");

    // Row 5 is size 9 + 5 = 14, and it is stored as a number, not as text.
    window.FontSizeMenu()->ListIndex(5);
    EXPECT_EQ(mStore.GetNumber("defaultTextFontSize", -1), 14);
    EXPECT_EQ(mStore.GetDataFromKey("defaultTextFontSize")->GetType(), "Number");
    EXPECT_EQ(window.SampleField()->TextSize(), 14);
    EXPECT_EQ(window.SampleField()->TextFont(), "Gamma Mono");

    EventSimulator::Click(*window.CheckBox1(), 5, 10);
    EXPECT_TRUE(window.CheckBox1()->Value());
    // Read as a string, the browse setting gives "true" after the first click and "false" after
    // the second.
    EXPECT_EQ(mStore.GetString("browseall", ""), "true");
    EventSimulator::Click(*window.CheckBox1(), 5, 10);
    EXPECT_EQ(mStore.GetString("browseall", ""), "false");

    // A cleared selection falls back to the first font.
    window.FontListBox()->ListIndex(-1);
    // The selection is set back to row 0 rather than left empty.
    EXPECT_EQ(window.FontListBox()->ListIndex(), 0);
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "Alpha Sans");
    EXPECT_EQ(window.SampleField()->TextFont(), "Alpha Sans");
}

TEST_F(PreferencesWindowTest, TheWindowsHearOfEachNewDefaultFontOrSizeButNotOfOpening) {
    int told = 0;
    // Counts each notice the services get of a new default font or size.
    mServices->DefaultTextStyleChosenTo = [&] { ++told; };
    mStore.SetNumber("defaultTextFontSize", 12);
    mStore.SetString("defaultTextFont", "Beta Serif");
    PreferencesWindow& window = Open();
    EXPECT_EQ(told, 0) << "opening shows the stored choices and chooses nothing";

    const struct {
        const char* What;
        std::function<void()> Choose;
        int Told;
    } steps[] = {
        {"a new size", [&] { window.FontSizeMenu()->ListIndex(9); }, 1},
        {"the same size again", [&] { window.FontSizeMenu()->ListIndex(9); }, 1},
        {"a new font", [&] { window.FontListBox()->ListIndex(2); }, 2},
        {"the font shown", [&] { window.FontListBox()->ListIndex(2); }, 2},
        {"the list and the whole book", [&] { EventSimulator::Click(*window.CheckBox1(), 5, 10); },
         2},
    };
    // Row 9 is size 18, which is new after the stored 12. Choosing it again, or choosing the Gamma
    // Mono already shown, sends nothing, and the browse check box never notifies.
    for (const auto& step : steps) {
        step.Choose();
        EXPECT_EQ(told, step.Told) << step.What;
    }
    CloseWindow();
    Open();
    EXPECT_EQ(told, 2) << "reopening chooses nothing";
}

TEST_F(PreferencesWindowTest, ReopeningShowsTheStoredChoices) {
    mStore.SetBoolean("browseall", true);
    mStore.SetNumber("defaultTextFontSize", 18);
    mStore.SetString("defaultTextFont", "Beta Serif");
    PreferencesWindow& window = Open();
    EXPECT_TRUE(window.CheckBox1()->Value());
    EXPECT_EQ(window.FontSizeMenu()->Text(), "18");
    EXPECT_EQ(window.FontListBox()->ListIndex(), 1);

    // Asked for again while open: the same window, as the user left it.
    window.FontSizeMenu()->ListIndex(0);
    // While the window is open, Instance returns that same window. It keeps the user's change and
    // does not add the fonts a second time.
    EXPECT_EQ(PreferencesWindow::Instance(mServices).get(), &window);
    EXPECT_EQ(window.FontSizeMenu()->Text(), "9");
    EXPECT_EQ(window.FontListBox()->RowCount(), 3);
}

TEST_F(PreferencesWindowTest, EscapeAndCtrlWCloseItWithoutAWindowManager) {
    mApplication->MenuBar(shell::MainMenu::Instance());
    const std::vector<std::function<void(platform::Control&)>> keys = {
        [](platform::Control& focus) {
            EventSimulator::Key(focus, EventSimulator::SpecialKey::Escape);
        },
        [](platform::Control& focus) { EventSimulator::Key(focus, "w", {.Ctrl = true}); },
    };
    for (size_t which = 0; which < keys.size(); ++which) {
        SCOPED_TRACE(which == 0 ? "Escape" : "Ctrl+W");
        PreferencesWindow& window = Open();
        window.SetLeft(30);
        // The top differs on each pass, so each stored place shows that the pass's own close wrote
        // it.
        window.SetTop(40 + static_cast<int>(which));
        // Wherever the focus is in the window.
        window.FontListBox()->SetFocus();
        // The key goes to the focused font list rather than to the window.
        keys[which](*window.FontListBox());
        EXPECT_TRUE(window.IsClosed());
        EXPECT_EQ(mStore.GetString("PreferencesWindow.window", ""),
                  "30," + std::to_string(40 + which))
            << "closed as by its close box: the place is kept";
        // The window is already closed, so only the reference is dropped; CloseWindow is not
        // called.
        mWindow.reset();
        EXPECT_FALSE(Open().IsClosed()) << "a new window opens after it";
        CloseWindow();
    }
}

TEST_F(PreferencesWindowTest, TheSampleTakesNoClick) {
    PreferencesWindow& window = Open();
    window.FontListBox()->SetFocus();
    EventSimulator::Click(*window.SampleField(), 50, 20);
    // The read-only sample takes no focus and makes no selection when clicked, and its text stays
    // as it was.
    EXPECT_FALSE(window.SampleField()->HasFocus());
    EXPECT_EQ(window.SampleField()->SelLength(), 0);
    EXPECT_EQ(window.SampleField()->Text(), "Sample");
}

TEST_F(PreferencesWindowTest, AnEmptyFontListOpensAndClearsWithoutLooping) {
    UseFonts({});
    mStore.SetString("defaultTextFont", "Alpha Sans");
    PreferencesWindow& window = Open();
    EXPECT_EQ(window.FontListBox()->RowCount(), 0);
    // With no rows, there is no first font to fall back to, so the selection stays -1 and the
    // stored font is left alone.
    window.FontListBox()->ListIndex(-1);
    EXPECT_EQ(window.FontListBox()->ListIndex(), -1);
    EXPECT_EQ(mStore.GetString("defaultTextFont", ""), "Alpha Sans");
}

TEST_F(PreferencesWindowTest, ThePlaceIsStoredOnCloseAndRestoredOnOpen) {
    // Nothing is stored yet, so this first open shows where the centred window goes.
    const int centredLeft = Open().Left();
    const int centredTop = mWindow->Top();
    mWindow->SetLeft(140);
    mWindow->SetTop(90);
    CloseWindow();
    EXPECT_EQ(mStore.GetString("PreferencesWindow.window", ""), "140,90") << "left and top only";

    PreferencesWindow& window = Open();
    EXPECT_EQ(window.Left(), 140);
    EXPECT_EQ(window.Top(), 90);
    EXPECT_EQ(window.Width(), 500);
    EXPECT_EQ(window.Height(), 350);

    // Closed while minimised: the place stored before stays.
    window.Minimize();
    // A window closed while minimised stores nothing, so the earlier place stays.
    CloseWindow();
    EXPECT_EQ(mStore.GetString("PreferencesWindow.window", ""), "140,90");

    // A place left of or above the main screen is ignored: the window opens centred.
    for (const char* stored : {"-300,90", "140,-20"}) {
        SCOPED_TRACE(stored);
        mStore.SetString("PreferencesWindow.window", stored);
        Open();
        EXPECT_EQ(mWindow->Left(), centredLeft);
        EXPECT_EQ(mWindow->Top(), centredTop);
        // Each bad place opens centred. Minimising before closing keeps the window from writing
        // its centred place back.
        mWindow->Minimize();
        CloseWindow();
    }
}

TEST_F(PreferencesWindowTest, WithoutAStoreTheWindowIsRefused) {
    const auto withoutStore = std::make_shared<testing_support::FakeApplicationServices>();
    // DropPreferences leaves the services without a store, and Instance refuses them with
    // NilObjectException.
    withoutStore->DropPreferences();
    EXPECT_THROW(PreferencesWindow::Instance(withoutStore), platform::NilObjectException);
}

}  // namespace
