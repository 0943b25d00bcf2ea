// Which control of the main window holds the keyboard can be seen: every control that Tab stops
// at draws its focus, as the desktop's own controls do.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Picture.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using platform::EventSimulator;

// How many of the two pictures' pixels differ.
int Differences(const platform::Picture& a, const platform::Picture& b) {
    // Walks the rectangle of `a`. A count of 0 means the two renderings agree at every pixel
    // checked.
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

class FocusTest : public MainWindowFixture {};

// An extra book and an entry today give the book list and the text some content to draw with and
// without focus.
TEST_F(FocusTest, EveryStopOfTabShowsThatItHoldsTheKeyboardOnEveryPage) {
    AddBook("Travel");
    AddEntry(Personal(), Today(), "morning");
    OpenWindow();
    std::set<std::string> stops;
    for (const int page :
         {MainWindow::kReadWriteTab, MainWindow::kSearchTab, MainWindow::kBrowseTab}) {
        EventSimulator::ClickTab(*Window().ContentMode(), page);
        // Focus is cleared before rendering, so every picture in `unfocused` shows its control
        // without the focus.
        Window().ClearFocus();
        // Each control as it looks without the focus.
        std::map<std::string, std::shared_ptr<platform::Picture>> unfocused;
        for (int i = 0; i < Window().ControlCount(); ++i) {
            const auto control = Window().ControlAt(i);
            unfocused[control->Name()] = EventSimulator::Render(*control);
        }
        std::set<std::string> seen;
        // Twelve Tab presses per page. `seen` skips a control met again once Tab wraps around,
        // while `stops` gathers names across all pages for the checks at the end.
        for (int press = 0; press < 12; ++press) {
            EventSimulator::Key(Window(), EventSimulator::SpecialKey::Tab);
            const auto focused = Window().FocusedControl();
            // Tab must always land on some control.
            ASSERT_NE(focused, nullptr);
            if (!seen.insert(focused->Name()).second) {
                continue;
            }
            stops.insert(focused->Name());
            SCOPED_TRACE(focused->Name() + " on page " + std::to_string(page));
            const auto shown = EventSimulator::Render(*focused);
            // `at` throws if Tab reached a control that ControlAt did not list. Any pixel change
            // between the two renderings counts as drawn focus.
            EXPECT_GT(Differences(*unfocused.at(focused->Name()), *shown), 0)
                << "the control holds the keyboard and looks as if it did not";
        }
    }
    // The counts cover all three pages, so one stop on any page is enough.
    EXPECT_EQ(stops.count("SearchBtn"), 1u) << "Tab reaches the default button";
    EXPECT_EQ(stops.count("ContentMode"), 1u) << "Tab reaches the tab bar";
    EXPECT_EQ(stops.count("BookList"), 1u) << "Tab reaches the book list";
    EXPECT_EQ(stops.count("BooksLabel"), 0u) << "a caption takes no keyboard";
}

}  // namespace
}  // namespace mainwindow_testing
