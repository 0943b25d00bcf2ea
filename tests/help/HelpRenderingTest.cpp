/*
 * Checks how KW1HelpBook turns a topic's content into styled text: each test loads a small book
 * with LoadXml, renders the first topic's content with RenderContentToStyledText and compares
 * DescribeRuns of the result. The expected strings show style names looked up in the sheet,
 * generic font names turned into platform fonts, unset values left at System, size 0 and colour
 * &h00000000, and runs kept apart even when their styles match.
 */
#include <gtest/gtest.h>

#include "HelpBookDescription.h"
#include "help/KW1HelpBook.h"

using help::KW1HelpBook;
using quillory_test::DescribeRuns;

namespace {

// Four styles from full to empty; by the expected runs serif becomes Times and sans-serif
// Helvetica, while plain sets nothing.
constexpr const char* kStyles =
    "<stylesheet>"
    "<style name=\"title\" font=\"serif\" textsize=\"18\" bold=\"yes\" textcolor=\"#3C76C0\"/>"
    "<style name=\"body\" font=\"sans-serif\" textsize=\"12\"/>"
    "<style name=\"plain\"/>"
    "<style name=\"mono\" font=\"Courier\" italic=\"yes\" underline=\"yes\"/>"
    "</stylesheet>";

std::string Rendered(const std::string& content, const std::string& stylesAfter = "") {
    KW1HelpBook book;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; the sheet is placed after the topic.
    EXPECT_TRUE(book.LoadXml("<helpbook><topic label=\"T\">" + content + "</topic>" + stylesAfter +
                             "</helpbook>"));
    return DescribeRuns(book.RenderContentToStyledText(book.Topic.at(0)->Content));
}

}  // namespace

TEST(KW1HelpBookRendering, EachRunTakesItsStyleFromTheSheet) {
    struct Case {
        std::string content, runs;
    };
    // A style the sheet lacks and a run with no style both fall back to the defaults; <br/>
    // becomes a newline inside its run, and empty or absent content yields no runs.
    for (const Case& c : {
             Case{"<content><text style=\"title\">Books</text></content>",
                  "[Times 18 &h003C76C0 b--]Books"},
             Case{"<content><text style=\"body\">Text</text></content>",
                  "[Helvetica 12 &h00000000 ---]Text"},
             Case{"<content><text style=\"plain\">Text</text></content>",
                  "[System 0 &h00000000 ---]Text"},
             Case{"<content><text style=\"mono\">Code</text></content>",
                  "[Courier 0 &h00000000 -iu]Code"},
             Case{"<content><text style=\"missing\">Text</text><text>none</text></content>",
                  "[System 0 &h00000000 ---]Text[System 0 &h00000000 ---]none"},
             Case{"<content><text style=\"body\">one </text><text style=\"body\">two</text>"
                  "</content>",
                  "[Helvetica 12 &h00000000 ---]one [Helvetica 12 &h00000000 ---]two"},
             Case{"<content><text style=\"body\">line<br/>next</text></content>",
                  "[Helvetica 12 &h00000000 ---]line\nnext"},
             Case{"<content/>", ""},
             Case{"", ""},
         }) {
        EXPECT_EQ(Rendered(c.content, kStyles), c.runs) << c.content;
    }
}

TEST(KW1HelpBookRendering, StylesApplyWhereverTheSheetStands) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(std::string("<helpbook>") + kStyles +
                             "<topic label=\"T\"><content><text style=\"body\">x</text></content>"
                             "</topic></helpbook>"));
    // Here the sheet stands before the topic and must give the same runs as when it follows.
    const std::string before = DescribeRuns(book.RenderContentToStyledText(book.Topic[0]->Content));
    EXPECT_EQ(before, Rendered("<content><text style=\"body\">x</text></content>", kStyles));
    EXPECT_EQ(before, "[Helvetica 12 &h00000000 ---]x");
}

TEST(KW1HelpBookRendering, RunsAreNotJoinedAndTheTextIsWhole) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(
        std::string("<helpbook>") + kStyles +
        "<topic label=\"T\"><content><text style=\"body\">a</text><text style=\"body\">b</text>"
        "<text style=\"title\">c<br/></text><text style=\"body\">d</text></content></topic>"
        "</helpbook>"));
    const platform::StyledText text = book.RenderContentToStyledText(book.Topic[0]->Content);
    EXPECT_EQ(text.Runs().size(), 4u);
    EXPECT_EQ(text.PlainText(), "abc\nd");
    // Two paragraphs, split by the newline that the <br/> in the title run adds.
    EXPECT_EQ(text.ParagraphCount(), 2u);
}
