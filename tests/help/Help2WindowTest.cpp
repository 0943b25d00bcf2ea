/*
 * Tests the single help window that Help2Window::Instance hands out, with the book text supplied
 * by a source function the fixture installs. The fixture gives the application a File menu with
 * FileClose on Ctrl+W, feeds it kHelpTestBook and counts every read in mReads, so a test can tell
 * when a window was built again. Its destructor closes every window and clears the source, so
 * nothing passes to the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HelpTestBook.h"
#include "help/Help2Window.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"

namespace {

using help::Help2Window;
using platform::EventSimulator;

// The menu bar's File menu as far as the help window uses it.
std::shared_ptr<platform::MenuItem> MakeMenuBar() {
    // Only FileClose matters here: the help window shares this bar, and one test chooses the item
    // by that name through Find.
    auto bar = std::make_shared<platform::MenuItem>();
    auto file = std::make_shared<platform::MenuItem>("&File");
    file->Name("FileMenu");
    bar->Append(file);
    auto close = std::make_shared<platform::MenuItem>("Close");
    close->Name("FileClose");
    close->Shortcut("Ctrl+W");
    file->Append(close);
    return bar;
}

class OtherWindow : public platform::Window {};

class Help2WindowTest : public ::testing::Test {
protected:
    Help2WindowTest() {
        mApplication->AutoQuit(false);
        mApplication->MenuBar(MakeMenuBar());
        UseBook(quillory_test::kHelpTestBook);
    }
    ~Help2WindowTest() override {
        // Counts down, so the indices still to visit stay valid if closing a window takes it out
        // of the application's list.
        for (int i = mApplication->WindowCount() - 1; i >= 0; --i) {
            mApplication->Window(i)->Close();
        }
        // The installed source captures this, so it is cleared before the fixture goes away rather
        // than left to outlive it.
        Help2Window::HelpBookSource(nullptr);
    }

    void UseBook(std::string text) {
        // Captures text by value and counts each call, so a test can see how often a window read
        // the book.
        Help2Window::HelpBookSource([this, text] {
            ++mReads;
            return text;
        });
    }

    // Selects the row whose label is label, as a click would.
    static void Choose(Help2Window& window, const std::string& label) {
        // Only rows on show count: collapsed, kHelpTestBook gives three rows (Welcome, Writing,
        // Empty), so Formatting can be chosen only after Writing is expanded.
        auto& list = *window.TopicList();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 0) == label) {
                list.ListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << label;
    }

    testing_support::ScriptedPresenter mPresenter;
    testing_support::InstalledApplication<> mApplication;
    int mReads = 0;
};

TEST_F(Help2WindowTest, TheFirstRequestOpensTheWindowWithTopicsCollapsedAndNoText) {
    const auto window = Help2Window::Instance();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), "Help Window");
    EXPECT_EQ(window->Width(), 550);
    EXPECT_EQ(window->Height(), 500);
    EXPECT_EQ(window->StaticText1()->Text(), "Choose a topic below");
    EXPECT_TRUE(window->StaticText1()->Bold());
    const auto& list = *window->TopicList();
    // Three rows, because Writing's subtopics stay hidden while it is collapsed; -1 means no row
    // is chosen.
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(1, 0), "Writing");
    EXPECT_FALSE(list.Expanded(1));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(window->MainText()->Text(), "");
    EXPECT_TRUE(window->MainText()->ReadOnly());
    EXPECT_EQ(window->MenuBar(), mApplication->MenuBar());
    EXPECT_EQ(mReads, 1);
    EXPECT_TRUE(mPresenter.Log().empty());
}

// A window in front with a toolbar across its top, as the main window has.
class FrontWindow : public platform::Window {
protected:
    void Layout() override {
        // 750 wide with a 56-pixel header, standing for the toolbar the help window must not
        // cover.
        SetSize(750, 553);
        HeaderHeight(56);
    }
};

TEST_F(Help2WindowTest, OpensBesideTheWindowInFrontOrBelowItsToolbarNeverOverIt) {
    const auto front = platform::Window::Make<FrontWindow>();
    front->SetLeft(0);
    front->SetTop(0);
    front->Show();
    const auto window = Help2Window::Instance();
    // ToScreen turns the front window's points into screen coordinates: beside means starting at
    // or past its right edge, below means at or under its header's bottom.
    const bool beside = window->Left() >= front->ToScreen(front->Width(), 0).X;
    const bool below = window->Top() >= front->ToScreen(0, 56).Y;
    EXPECT_TRUE(beside || below) << "Help's frame at " << window->Left() << "," << window->Top();
}

TEST_F(Help2WindowTest, ChoosingATopicShowsItsTextAndReplacesTheLastOne) {
    const auto window = Help2Window::Instance();
    Choose(*window, "Welcome");
    const auto book = window->TopicList()->HelpBook();
    // The text area must hold exactly what the book itself renders for the topic, not just the
    // same plain text.
    EXPECT_EQ(window->MainText()->StyledContent(),
              book->RenderContentToStyledText(book->Topic[0]->Content));
    // The <br/> in the title run gives the line break; the first run keeps the title style (bold,
    // 18), the last the body style (12).
    EXPECT_EQ(window->MainText()->Text(), "Welcome\nHello there.");
    const auto runs = window->MainText()->StyledContent().Runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_TRUE(runs.front().Style.Bold);
    EXPECT_EQ(runs.front().Style.Size, 18);
    EXPECT_FALSE(runs.back().Style.Bold);
    EXPECT_EQ(runs.back().Style.Size, 12);

    Choose(*window, "Writing");
    EXPECT_EQ(window->MainText()->Text(), "How to write.");
    window->TopicList()->Expanded(1, true);
    Choose(*window, "Formatting");
    EXPECT_EQ(window->MainText()->Text(), "Bold and more.");
    // A topic without content shows nothing.
    Choose(*window, "Empty");
    EXPECT_EQ(window->MainText()->Text(), "");
    Choose(*window, "Welcome");
    // Clearing the selection after Welcome was shown empties the text area again.
    window->TopicList()->ListIndex(-1);
    EXPECT_EQ(window->MainText()->Text(), "");
    EXPECT_TRUE(window->MainText()->ReadOnly());
}

TEST_F(Help2WindowTest, ALaterRequestGivesTheSameWindowAsTheUserLeftIt) {
    const auto window = Help2Window::Instance();
    window->TopicList()->Expanded(1, true);
    Choose(*window, "Saving");
    // The same window comes back with its expanded row, selection and text kept, and the book is
    // not read again.
    EXPECT_EQ(Help2Window::Instance(), window);
    EXPECT_TRUE(window->TopicList()->Expanded(1));
    EXPECT_EQ(window->TopicList()->Cell(window->TopicList()->ListIndex(), 0), "Saving");
    EXPECT_EQ(window->MainText()->Text(), "Saved by itself.");
    EXPECT_EQ(mReads, 1);

    window->Close();
    // After Close the next request builds a new window, reads the book a second time and starts
    // collapsed with nothing chosen.
    const auto fresh = Help2Window::Instance();
    EXPECT_NE(fresh, window);
    EXPECT_EQ(fresh->TopicList()->RowCount(), 3);
    EXPECT_EQ(fresh->TopicList()->ListIndex(), -1);
    EXPECT_EQ(fresh->MainText()->Text(), "");
    EXPECT_EQ(mReads, 2);
}

TEST_F(Help2WindowTest, FileCloseAndCtrlWCloseTheHelpWindowOnly) {
    const auto other = platform::Window::Make<OtherWindow>();
    other->Show();
    auto window = Help2Window::Instance();
    window->Show();
    // The shortcut goes to the topic list inside the window; the second half gets the same result
    // through the menu item.
    EventSimulator::Key(*window->TopicList(), "w", {.Ctrl = true});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(other->IsClosed());

    window = Help2Window::Instance();
    window->Show();
    EXPECT_TRUE(mApplication->ChooseMenuItem(*mApplication->MenuBar()->Find("FileClose")));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(other->IsClosed());
}

TEST_F(Help2WindowTest, ABookThatDoesNotReadOpensTheWindowWithAMessage) {
    struct Case {
        std::string text, message;
    };
    for (const Case& c : {
             // An unclosed topic counts as damaged and empty text as missing; either way the
             // window opens with no rows and the message at the start of its text, checked as a
             // prefix by rfind with position 0.
             Case{"<helpbook><topic label=\"A\"><content>", "The help book is damaged"},
             Case{"", "The help book is missing"},
         }) {
        UseBook(c.text);
        const auto window = Help2Window::Instance();
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->TopicList()->RowCount(), 0);
        EXPECT_EQ(window->StaticText1()->Text(), "No help topics can be shown");
        EXPECT_EQ(window->MainText()->Text().rfind(c.message, 0), 0u) << window->MainText()->Text();
        EXPECT_TRUE(window->MainText()->ReadOnly());
        window->Close();
    }
    // Neither failure went through the scripted presenter; the message shows only in the window.
    EXPECT_TRUE(mPresenter.Log().empty());
}

TEST_F(Help2WindowTest, ResizingKeepsTheMinimumAndGrowsTheTextAreaAndTheListsHeight) {
    const auto window = Help2Window::Instance();
    // A size under the minimum is held at 550 by 500.
    window->SetSize(300, 200);
    EXPECT_EQ(window->Width(), 550);
    EXPECT_EQ(window->Height(), 500);
    window->SetSize(750, 700);
    const auto& list = *window->TopicList();
    const auto& text = *window->MainText();
    const auto& caption = *window->StaticText1();
    // At 750 wide the text area spans 212 to 743, leaving the same 7-pixel right margin as the
    // list's left one; the list keeps width 200, the caption 530, and list and text start at 29,
    // under the caption's 7 plus 20.
    EXPECT_EQ((std::vector<int>{list.Left(), list.Top(), list.Width(), list.Height()}),
              (std::vector<int>{7, 29, 200, 619}));
    EXPECT_EQ((std::vector<int>{text.Left(), text.Top(), text.Width(), text.Height()}),
              (std::vector<int>{212, 29, 531, 619}));
    EXPECT_EQ((std::vector<int>{caption.Left(), caption.Top(), caption.Width(), caption.Height()}),
              (std::vector<int>{7, 7, 530, 20}));
}

}  // namespace
