/*
 * Drives a KW1HelpTopicListbox, in a window that is shown, through the rows, expansion, selection
 * and painting that come of loading kHelpTestBook. The fixture records the list's ClearContent and
 * RenderContent callbacks as strings in mEvents, with any content rendered to plain text. Each
 * test then compares the events its actions caused, in order. Shown turns the rows into labels,
 * indented by depth and marked when they can expand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HelpTestBook.h"
#include "help/KW1HelpTopicListbox.h"
#include "platform/desktop/Window.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"

namespace {

using help::KW1HelpTopicListbox;
using quillory_test::kHelpTestBook;
using testing_support::RecordingGraphics;

// A window whose control creation adds the list as "TopicList" and places it; tests reach it
// through List.
class ListWindow : public platform::Window {
public:
    std::shared_ptr<KW1HelpTopicListbox> List;

protected:
    void Layout() override { SetSize(300, 400); }
    void CreateControls() override {
        List = AddControl<KW1HelpTopicListbox>("TopicList");
        List->Bounds(7, 29, 200, 300);
    }
};

class KW1HelpTopicListboxTest : public ::testing::Test {
protected:
    // mList binds to the list that mWindow made, so mWindow must be declared before mList: members
    // are initialised in the order they are declared.
    KW1HelpTopicListboxTest()
        : mWindow(platform::Window::Make<ListWindow>()), mList(*mWindow->List) {
        mWindow->Show();
        mList.ClearContent = [this] { mEvents.push_back("ClearContent"); };
        // Checks that the book handed over is the list's own, and records "(none)" for a topic
        // without content.
        mList.RenderContent = [this](const std::shared_ptr<help::KW1HelpBook>& book,
                                     const std::shared_ptr<help::KW1HelpContent>& content) {
            EXPECT_EQ(book, mList.HelpBook());
            mEvents.push_back("RenderContent " +
                              (content ? book->RenderContentToStyledText(content).PlainText()
                                       : std::string("(none)")));
        };
    }
    ~KW1HelpTopicListboxTest() override { mWindow->Close(); }

    // Each row as its label, with "+" for an expandable row and two blanks per level.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (int row = 0; row < mList.RowCount(); ++row) {
            rows.push_back(std::string(2 * mList.RowDepth(row), ' ') +
                           (mList.RowIsFolder(row) ? "+" : "") + mList.Cell(row, 0));
        }
        return rows;
    }

    testing_support::ScriptedPresenter mPresenter;
    std::shared_ptr<ListWindow> mWindow;
    KW1HelpTopicListbox& mList;
    std::vector<std::string> mEvents;
};

using Rows = std::vector<std::string>;

// After loading, only the top-level topics show, Writing collapsed, with nothing selected (-1).
// The list is hierarchical and needs a selection, and no callback has fired.
TEST_F(KW1HelpTopicListboxTest, LoadingListsTheTopLevelTopicsCollapsedAndSilently) {
    mList.initWithHelpbookSource(kHelpTestBook);
    EXPECT_EQ(Shown(), (Rows{"Welcome", "+Writing", "Empty"}));
    EXPECT_FALSE(mList.Expanded(1));
    EXPECT_EQ(mList.ListIndex(), -1);
    EXPECT_TRUE(mList.Hierarchical());
    EXPECT_TRUE(mList.RequiresSelection());
    EXPECT_TRUE(mEvents.empty());
    // The type is checked first, since std::any_cast to a wrong type throws. Each row's tag is the
    // same topic pointer the book holds.
    const auto& tag = mList.CellTag(1, 0);
    ASSERT_EQ(tag.type(), typeid(std::shared_ptr<help::KW1HelpTopic>));
    EXPECT_EQ(std::any_cast<std::shared_ptr<help::KW1HelpTopic>>(tag), mList.HelpBook()->Topic[1]);
}

// A book without topics leaves no rows and no error. A load that fails gives the list a new, empty
// book that holds the error, yet the rows of the earlier book stay. Neither case fires a callback.
TEST_F(KW1HelpTopicListboxTest, ABookWithoutTopicsOrThatDoesNotReadLeavesTheListAsItWas) {
    mList.initWithHelpbookSource("<helpbook><stylesheet/></helpbook>");
    EXPECT_EQ(mList.RowCount(), 0);
    EXPECT_EQ(mList.HelpBook()->LoadError(), "");

    mList.initWithHelpbookSource(kHelpTestBook);
    const auto loaded = mList.HelpBook();
    mList.initWithHelpbookSource("<helpbook><topic label=\"A\">");
    EXPECT_EQ(Shown(), (Rows{"Welcome", "+Writing", "Empty"}));
    EXPECT_NE(mList.HelpBook(), loaded);
    EXPECT_TRUE(mList.HelpBook()->Topic.empty());
    EXPECT_FALSE(mList.HelpBook()->LoadError().empty());
    EXPECT_TRUE(mEvents.empty());
}

// Expanding Writing (row 1) puts its subtopics one level deeper beneath it, ahead of "Empty".
// Expanding Formatting (then row 3) adds Colours two levels deep. Collapsing Writing removes every
// row below it. Expanding it again shows Formatting collapsed, so earlier expansion is not
// remembered.
TEST_F(KW1HelpTopicListboxTest, ExpandingAddsTheSubtopicsBeneathAndCollapsingRemovesThem) {
    mList.initWithHelpbookSource(kHelpTestBook);
    mList.Expanded(1, true);
    EXPECT_EQ(Shown(),
              (Rows{"Welcome", "+Writing", "  Saving", "  +Formatting", "  Fonts", "Empty"}));
    mList.Expanded(3, true);
    EXPECT_EQ(Shown(), (Rows{"Welcome", "+Writing", "  Saving", "  +Formatting", "    Colours",
                             "  Fonts", "Empty"}));
    mList.Expanded(1, false);
    EXPECT_EQ(Shown(), (Rows{"Welcome", "+Writing", "Empty"}));
    mList.Expanded(1, true);
    EXPECT_EQ(Shown(),
              (Rows{"Welcome", "+Writing", "  Saving", "  +Formatting", "  Fonts", "Empty"}));
    EXPECT_FALSE(mList.Expanded(3)) << "expanded afresh, collapsed";
    EXPECT_TRUE(mEvents.empty());
}

// Expanding fires nothing, while each selection renders its topic. After Writing expands, row 3 is
// Formatting and row 5 is "Empty", whose topic has no content and so gives "(none)". Selecting -1
// clears.
TEST_F(KW1HelpTopicListboxTest, SelectingARowRendersItsTopicAndAnEmptySelectionClears) {
    mList.initWithHelpbookSource(kHelpTestBook);
    mList.ListIndex(0);
    mList.ListIndex(1);
    mList.Expanded(1, true);
    mList.ListIndex(3);
    mList.ListIndex(5);
    mList.ListIndex(-1);
    EXPECT_EQ(mEvents,
              (std::vector<std::string>{
                  "RenderContent Welcome\nHello there.", "RenderContent How to write.",
                  "RenderContent Bold and more.", "RenderContent (none)", "ClearContent"}));
}

// Enabled, the selected row fills in 60,118,192 with white text, and other rows fill in
// 214,221,228 with the default colour. Disabled, these become 77,135,209 and 231,238,245. Each
// cell fills its whole 200 by 20 area, then draws its label in "System", size 0, not bold.
TEST_F(KW1HelpTopicListboxTest, RowsArePaintedInSourceListColours) {
    mList.initWithHelpbookSource(kHelpTestBook);
    mList.ListIndex(1);
    // Drops the render that selecting row 1 caused, so the last check sees painting alone.
    mEvents.clear();
    struct Case {
        int row;
        bool enabled;
        platform::Color background, text;
    };
    const platform::Color white = platform::Color::RGB(255, 255, 255);
    for (const Case& c : {
             Case{1, true, platform::Color::RGB(60, 118, 192), white},
             Case{0, true, platform::Color::RGB(214, 221, 228), platform::Color{}},
             Case{1, false, platform::Color::RGB(77, 135, 209), white},
             Case{2, false, platform::Color::RGB(231, 238, 245), platform::Color{}},
         }) {
        mList.Enabled(c.enabled);
        RecordingGraphics g(200, 20);
        EXPECT_TRUE(mList.Event_CellBackgroundPaint(g, c.row, 0));
        EXPECT_TRUE(mList.Event_CellTextPaint(g, c.row, 0, 4, 15));
        ASSERT_EQ(g.Names(), (std::vector<std::string>{"FillRect", "DrawString"})) << c.row;
        EXPECT_EQ(g.Calls()[0].Numbers, (std::vector<double>{0, 0, 200, 20}));
        EXPECT_EQ(g.Calls()[0].ForeColor, c.background) << c.row;
        EXPECT_EQ(g.Calls()[1].Text, mList.Cell(c.row, 0));
        EXPECT_EQ(g.Calls()[1].ForeColor, c.text);
        EXPECT_EQ(g.Calls()[1].TextFont, "System");
        EXPECT_EQ(g.Calls()[1].TextSize, 0);
        EXPECT_FALSE(g.Calls()[1].Bold);
    }
    // Below the last row: the background colour and no text.
    mList.Enabled(true);
    RecordingGraphics g(200, 20);
    // Row 3 lies below the three collapsed rows, yet it still fills with the unselected colour;
    // painting its text returns false and draws nothing.
    EXPECT_TRUE(mList.Event_CellBackgroundPaint(g, 3, 0));
    EXPECT_FALSE(mList.Event_CellTextPaint(g, 3, 0, 4, 15));
    ASSERT_EQ(g.Names(), (std::vector<std::string>{"FillRect"}));
    EXPECT_EQ(g.Calls()[0].ForeColor, platform::Color::RGB(214, 221, 228));
    EXPECT_TRUE(mEvents.empty());
}

}  // namespace
