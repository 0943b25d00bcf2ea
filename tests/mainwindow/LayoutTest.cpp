// The window's arrangement: where each control sits, how it follows a resize, and the window's
// place kept between runs.
#include <functional>
#include <memory>
#include <string>

#include "MainWindowFixture.h"
#include "help/Help2Window.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Date.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;

// A control's rectangle as four ints, with Left and Top in the coordinates the control itself
// reports. The defaulted == compares all four, so one EXPECT_EQ checks a whole rectangle.
struct Box {
    int Left;
    int Top;
    int Width;
    int Height;
    bool operator==(const Box&) const = default;
};

// Lets gtest print a mismatching Box as "left,top widthxheight", for example "200,136 526x337".
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << box.Left << "," << box.Top << " " << box.Width << "x" << box.Height;
}

// Reads the control's geometry when called, so the result reflects the most recent resize.
Box BoxOf(const platform::Control& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// Every control of the window by name, where it sits at the window's first size and after a
// resize to 1000 x 800.
struct Place {
    // Looked up with FindControl, so it must match the control's name exactly.
    const char* Control;
    // Checked right after OpenWindow and MakeEveryPage.
    Box AtFirstSize;
    // Checked after SetSize(1000, 800).
    Box At1000x800;
};

// The window grows from its first size of 750 x 553 to 1000 x 800, which is 250 wider and 247
// taller. Controls tied to the right edge gain 250 in width (BrowseList 526 to 776) or in Left
// (SearchBtn 657 to 907). Controls tied to the bottom gain 247 in height (BookList 265 to 512) or
// in Top (EditModeBtn 502 to 749). Controls tied only to the left and top, such as EditDate and
// CalView, keep their box.
const Place kPlaces[] = {
    {"ContentMode", {192, 68, 542, 465}, {192, 68, 792, 712}},
    {"EditDate", {200, 104, 526, 20}, {200, 104, 526, 20}},
    {"BrowseList", {200, 100, 526, 267}, {200, 100, 776, 514}},
    {"EditModeBtn", {668, 502, 58, 22}, {918, 749, 58, 22}},
    {"StaticText4", {200, 108, 130, 20}, {200, 108, 130, 20}},
    {"SearchBtn", {657, 108, 69, 20}, {907, 108, 69, 20}},
    {"SearchResultList", {200, 140, 526, 227}, {200, 140, 776, 474}},
    {"ECBold", {200, 504, 22, 20}, {200, 751, 22, 20}},
    {"ECUnderline", {221, 504, 22, 20}, {221, 751, 22, 20}},
    {"ECItalic", {242, 504, 22, 20}, {242, 751, 22, 20}},
    {"ECColorLabel", {264, 505, 42, 20}, {264, 752, 42, 20}},
    {"ECTextColor", {306, 503, 60, 20}, {306, 750, 60, 20}},
    {"ECFontLabel", {366, 504, 36, 20}, {366, 751, 36, 20}},
    {"ECTextFont", {402, 504, 160, 20}, {402, 751, 160, 20}},
    {"ECSizeLabel", {562, 504, 38, 20}, {562, 751, 38, 20}},
    {"ECTextSize", {600, 503, 62, 20}, {600, 750, 62, 20}},
    {"BrowsePreview", {200, 379, 526, 140}, {200, 626, 776, 140}},
    {"SearchPreview", {200, 379, 526, 140}, {200, 626, 776, 140}},
    {"MainText", {200, 136, 526, 337}, {200, 136, 776, 584}},
    {"LastAutosaveLabel", {456, 478, 270, 20}, {706, 725, 270, 20}},
    {"EditSearch", {342, 107, 303, 22}, {342, 107, 553, 22}},
    {"BookList", {0, 288, 180, 265}, {0, 288, 180, 512}},
    {"CalView", {0, 56, 180, 212}, {0, 56, 180, 212}},
    {"MainToolbar", {0, 0, 750, 56}, {0, 0, 1000, 56}},
    {"BooksLabel", {0, 268, 180, 20}, {0, 268, 180, 20}},
};

// Adds toolbar clicking and lookup of controls by name to the window fixture.
class LayoutTest : public MainWindowFixture {
public:
    // A click in the middle of the toolbar's item of that index.
    void ClickToolbarItem(int index) {
        // Scans the toolbar from the left along the row y = 25 and clicks 10 pixels inside the
        // first column that hits the item. If no column hits it, a non-fatal failure is recorded
        // and the test goes on.
        controls::RVToolbar& toolbar = *Window().MainToolbar();
        for (int x = 0; x < toolbar.Width(); ++x) {
            if (toolbar.FindToolAtPoint(x, 25) == index) {
                EventSimulator::Click(toolbar, x + 10, 25);
                return;
            }
        }
        ADD_FAILURE() << "no toolbar item " << index;
    }

protected:
    // The pages and the formatting row, which are made when first shown or asked for.
    void MakeEveryPage() {
        // Called only so the pages get made; the references they return are thrown away.
        Search();
        Browse();
        Formatting();
    }

    // A missing control records a failure that carries its name and yields a zeroed Box. The table
    // loop then goes on, and the caller's comparison also fails, showing 0,0 0x0.
    Box BoxNamed(const std::string& name) {
        const auto control = Window().FindControl(name);
        EXPECT_NE(control, nullptr) << name;
        return control ? BoxOf(*control) : Box{};
    }
};

TEST_F(LayoutTest, EveryControlKeepsItsPlaceOrFollowsTheEdgesItIsAnchoredTo) {
    OpenWindow();
    MakeEveryPage();
    MainWindow& window = Window();
    for (const Place& place : kPlaces) {
        EXPECT_EQ(BoxNamed(place.Control), place.AtFirstSize) << place.Control;
    }
    // Every page already exists at this point, so this checks how existing controls follow the
    // resize.
    window.SetSize(1000, 800);
    for (const Place& place : kPlaces) {
        EXPECT_EQ(BoxNamed(place.Control), place.At1000x800) << place.Control;
    }
    // Asking for a size below the first size leaves the window at 750 x 553, and MainText goes
    // back to its first-size box.
    window.SetSize(600, 400);
    EXPECT_EQ(window.Width(), 750);
    EXPECT_EQ(window.Height(), 553);
    EXPECT_EQ(BoxOf(*ReadWrite().MainText()), (Box{200, 136, 526, 337}));
}

// Here the pages are made after the resize, so their boxes must already match the At1000x800
// column.
TEST_F(LayoutTest, PagesMadeAfterAResizeSitWhereTheResizeWouldHaveMovedThem) {
    OpenWindow();
    Window().SetSize(1000, 800);
    MakeEveryPage();
    for (const Place& place : kPlaces) {
        EXPECT_EQ(BoxNamed(place.Control), place.At1000x800) << place.Control;
    }
}

TEST_F(LayoutTest, TheStartShowsTheReadAndWritePageWithItsFormattingRowHidden) {
    OpenWindow();
    MainWindow& window = Window();
    // The tab captions are compared with the exact strings the control holds.
    EXPECT_EQ(window.ContentMode()->TabCount(), 3);
    EXPECT_EQ(window.ContentMode()->Caption(0), "Read && Write");
    EXPECT_EQ(window.ContentMode()->Caption(1), "Search");
    EXPECT_EQ(window.ContentMode()->Caption(2), "Browse");
    EXPECT_EQ(Search().SearchBtn()->Caption(), "Search");
    EXPECT_TRUE(Search().SearchBtn()->Default());
    EXPECT_EQ(Search().StaticText4()->Text(), "Search for phrase:");
    EXPECT_EQ(ReadWrite().EditModeBtn()->Caption(), "Edit");
    EXPECT_EQ(Books().BooksLabel()->Text(), "Books");
    // The date column holds the longest date of the locale whole.
    const auto measure = platform::Picture::Measuring()->Graphics();
    // Width is measured in the System font at size 0.
    measure->TextFont("System");
    measure->TextSize(0);
    const std::string longest = platform::Date::FromFields(2026, 9, 30).LongDate();
    // The assertion stops the test if the locale formats the date differently, instead of
    // measuring some other string.
    ASSERT_EQ(longest, "Wednesday, September 30, 2026");
    for (const platform::ListBox* list :
         {Browse().BrowseList().get(),
          static_cast<platform::ListBox*>(Search().SearchResultList().get())}) {
        // Each date column must be at least 180 wide and at least 8 wider than the measured date.
        // The width list must end with ",1*" instead of a fixed width in pixels.
        EXPECT_GE(list->ColumnWidth(0), 180);
        EXPECT_GE(list->ColumnWidth(0), measure->StringWidth(longest) + 8);
        EXPECT_TRUE(list->ColumnWidths().ends_with(",1*"));
    }
    EXPECT_EQ(Books().BookList()->ColumnCount(), 1);
    EXPECT_TRUE(Books().BookList()->SourceListStyle());
    EXPECT_FALSE(Search().SearchResultList()->SourceListStyle());
    EXPECT_EQ(ReadWrite().QuickSaveTimer().Period(), 5000);
    EXPECT_EQ(ReadWrite().AutoSaveTimer().Period(), 30000);
    EXPECT_TRUE(Browse().BrowsePreview()->ReadOnly());
    EXPECT_TRUE(Search().SearchPreview()->ReadOnly());
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "9");
    // The point (30, 30) must fall on toolbar item 0.
    EXPECT_EQ(window.MainToolbar()->FindToolAtPoint(30, 30), 0);
}

TEST_F(LayoutTest, TheWindowOpensWhereItWasClosedAtItsNormalSize) {
    // A place and size that the test display's 800 x 800 screen holds whole.
    mServices->Preferences()->SetString("MainWindow.window", "20,60,770,600");
    // The preference string holds left,top,width,height, which is the order the four checks below
    // read back.
    OpenWindow();
    EXPECT_EQ(Window().Left(), 20);
    EXPECT_EQ(Window().Top(), 60);
    EXPECT_EQ(Window().Width(), 770);
    EXPECT_EQ(Window().Height(), 600);
    // The window is maximized before closing, so the saved string must still be the normal bounds
    // and not the maximized ones. Closing the main window must also make the application quit.
    Window().Maximize();
    Window().Close();
    EXPECT_EQ(mServices->Preferences()->GetString("MainWindow.window", ""), "20,60,770,600");
    EXPECT_TRUE(mApplication->Quitting());
}

// Without a window manager the window that is clicked becomes active only after the press has
// arrived: every control must take that first click while the help window is in front.
TEST_F(LayoutTest, EveryControlTakesTheFirstClickWhileAnotherWindowIsActive) {
    // With a second book, PressBook(1) can pick a book other than Personal. Personal is made the
    // last used book so it starts out selected.
    AddBook("Travel");
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    ASSERT_TRUE(Window().Active());
    // One clicked control: Click runs while the help window is in front, Done checks that the
    // click took effect, and Undo runs once the main window has been shown again.
    struct Case {
        const char* Name;
        std::function<void(LayoutTest&)> Click;
        std::function<bool(LayoutTest&)> Done;
        // Puts the window back as it was.
        std::function<void(LayoutTest&)> Undo;
    };
    // Undo for cases whose effect does not stand in the way of the next case.
    const auto none = [](LayoutTest&) {};
    const Case cases[] = {
        {"TodaysEntryOnTheToolbar", [](auto& t) { t.ClickToolbarItem(0); },
         [](auto& t) { return t.ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode; },
         [](auto& t) { t.ClickEdit(); }},
        {"ADayOfTheCalendar", [](auto& t) { t.ClickDay(MainWindowFixture::Day(5, 12)); },
         [](auto& t) {
             // The day counts as clicked when the date field shows that day's long date.
             return t.ReadWrite().EditDate()->Text() == MainWindowFixture::Day(5, 12).LongDate();
         },
         none},
        {"ABookOfTheList", [](auto& t) { t.PressBook(1); },
         [](auto& t) { return t.Window().getSelectedBook() != t.Personal(); },
         [](auto& t) { t.PressBook(0); }},
        {"TheSearchTab",
         [](auto& t) {
             // The tab is clicked through the simulator, so it travels the same event path as the
             // other cases.
             EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kSearchTab);
         },
         [](auto& t) { return t.Window().ContentMode()->Value() == MainWindow::kSearchTab; },
         [](auto& t) {
             EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kReadWriteTab);
         }},
        {"TheEditButton", [](auto& t) { t.ClickEdit(); },
         [](auto& t) { return t.ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode; },
         [](auto& t) { t.ClickEdit(); }},
        {"NewBookOnTheToolbar", [](auto& t) { t.ClickToolbarItem(1); },
         [](auto& t) { return t.Books().BookList()->ActiveCell() != nullptr; },
         [](auto& t) {
             // Escape goes to the cell being edited for the new book, so the next case starts with
             // no active cell.
             EventSimulator::Key(*t.Books().BookList()->ActiveCell(),
                                 EventSimulator::SpecialKey::Escape);
         }},
    };
    // The help window is shown again before each case, so every click lands while the main window
    // is inactive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto help = help::Help2Window::Instance();
        help->Show();
        if (Window().Active()) {
            // GTEST_SKIP returns from the whole test, so if one case cannot make the main window
            // inactive, all the remaining cases are skipped.
            GTEST_SKIP() << "this display does not move the activation";
        }
        c.Click(*this);
        EXPECT_TRUE(c.Done(*this)) << "the first click did nothing";
        // The help window is closed and the main window shown before Undo, so Undo's events reach
        // an active window.
        help->Close();
        Window().Show();
        c.Undo(*this);
    }
}

}  // namespace
}  // namespace mainwindow_testing
