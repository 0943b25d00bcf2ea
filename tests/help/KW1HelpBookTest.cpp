/*
 * Checks how KW1HelpBook reads help-book XML into a tree of topics and a style sheet. Each load is
 * compared against a compact text built by DescribeTopics or DescribeStyles. Loads are checked
 * alone, on text that does not read, and repeated on one book. A failed load must leave a fresh
 * book empty and give a load error. A second load on the same book adds to its topics and replaces
 * its sheet.
 */
#include <gtest/gtest.h>

#include "HelpBookDescription.h"
#include "help/KW1HelpBook.h"

using help::KW1HelpBook;
using quillory_test::DescribeStyles;
using quillory_test::DescribeTopics;

namespace {

// A fresh book per call, so no description carries topics from an earlier case. A load that fails
// shows the XML and the book's own error, so the case can be found.
std::string Topics(const std::string& xml) {
    KW1HelpBook book;
    EXPECT_TRUE(book.LoadXml(xml)) << xml << "\n" << book.LoadError();
    return DescribeTopics(book.Topic);
}

}  // namespace

// The expected strings read as follows: the label, "/title", the runs in
// "{style:text|style:text}", the subtopics in "[...]" and commas between siblings. For example,
// "A/T{s:Hi|:there}" is topic A titled T, with "Hi" in style s and "there" in no style. Other
// cases show that the root element's name is not checked and that a second content replaces the
// first. They also show that neither topics inside an unknown element nor the bare topic add
// anything.
TEST(KW1HelpBook, ReadsTopicsAndTheirText) {
    struct Case {
        std::string xml, topics;
    };
    for (const Case& c : {
             Case{"<helpbook/>", ""},
             Case{"<anything><topic label=\"A\"/></anything>", "A"},
             Case{"<helpbook><topic label=\"A\" title=\"T\"><content><text style=\"s\">Hi"
                  "</text><text>there</text></content></topic></helpbook>",
                  "A/T{s:Hi|:there}"},
             // Layout carries no meaning: line endings vanish without a blank, and so do TABs.
             Case{"<helpbook>\r\n\t<topic label=\"A\"><content><text>two\nwords\r\nand\rmore"
                  "\tjoined</text></content></topic>\n</helpbook>",
                  "A{:twowordsandmorejoined}"},
             Case{"<helpbook><topic label=\"A\"><content><text>one<br/>two<br></br></text>"
                  "</content></topic></helpbook>",
                  "A{:one\ntwo\n}"},
             // Inside a run only text and "br" count.
             Case{"<helpbook><topic label=\"A\"><content><text>a<b>lost</b><!-- c -->"
                  "<![CDATA[skipped]]>z</text></content></topic></helpbook>",
                  "A{:az}"},
             Case{"<helpbook><topic label=\"A\"><content>loose<text>kept</text><other>x</other>"
                  "</content></topic></helpbook>",
                  "A{:kept}"},
             Case{"<helpbook><topic label=\"A\"><content><text>first</text></content>"
                  "<content><text>second</text></content></topic></helpbook>",
                  "A{:second}"},
             Case{"<helpbook><topic label=\"A\"><content/></topic></helpbook>", "A{}"},
             Case{"<helpbook><topic label=\"1\"><topic label=\"1.1\"><topic label=\"1.1.1\"/>"
                  "<topic label=\"1.1.2\"/></topic></topic><topic label=\"2\"/></helpbook>",
                  "1[1.1[1.1.1,1.1.2]],2"},
             Case{"<helpbook><unknown><topic label=\"hidden\"/></unknown>text<!-- c -->"
                  "<topic><mystery/></topic></helpbook>",
                  ""},
             Case{"<helpbook><topic label=\"&lt;&amp;&#233;\"><content><text>a &amp; b</text>"
                  "</content></topic></helpbook>",
                  "<&é{:a & b}"},
         }) {
        // The XML goes with a failure, since the loop alone does not say which case broke.
        EXPECT_EQ(Topics(c.xml), c.topics) << c.xml;
    }
}

TEST(KW1HelpBook, RejectsTextThatIsNotWellFormedAndStaysEmpty) {
    for (const std::string xml :
         {"", "\r\n\t", "<helpbook>", "<helpbook><topic></helpbook>", "not xml", "<a/><b/>"}) {
        KW1HelpBook book;
        EXPECT_FALSE(book.LoadXml(xml)) << xml;
        EXPECT_FALSE(book.LoadError().empty()) << xml;
        EXPECT_TRUE(book.Topic.empty());
        EXPECT_TRUE(book.StyleSheet->Style.empty());
    }
    KW1HelpBook book;
    EXPECT_FALSE(book.LoadXml("<helpbook><topic label=\"A\">"));
    EXPECT_NE(book.LoadError().find("Line 1, column "), std::string::npos) << book.LoadError();
    // A good load after a failed one clears the earlier error to "".
    EXPECT_TRUE(book.LoadXml("<helpbook/>"));
    EXPECT_EQ(book.LoadError(), "");
}

// Styles merge by name, and a later definition replaces an earlier one, both within one sheet (c:
// early, then late) and across sheets (a: first, then second). Styles found only in the first
// sheet (b) stay. Blanks and comments between styles are skipped, and a "rule" element (d) is
// taken as a style too.
TEST(KW1HelpBook, StyleSheetsMergeWithTheLaterDefinitionWinning) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(
        "<helpbook>"
        "<stylesheet><style name=\"a\" font=\"first\"/><style name=\"b\" font=\"kept\"/>"
        "<style name=\"c\" font=\"early\"/><style name=\"c\" font=\"late\"/></stylesheet>"
        "<topic label=\"T\"/>"
        "<stylesheet> <style name=\"a\" font=\"second\"/> <!-- c --> <rule name=\"d\"/>"
        "</stylesheet>"
        "</helpbook>"));
    // Each style reads name=font,size,colour,flags, with the colour as "&h" hex and "-" for each
    // of bold, italic and underline that is off. Style d, with no attributes, shows an empty font.
    EXPECT_EQ(DescribeStyles(*book.StyleSheet),
              "a=second,0,&h00000000,---;b=kept,0,&h00000000,---;c=late,0,&h00000000,---;"
              "d=,0,&h00000000,---;");
}

// Only the exact text "yes" turns bold, italic or underline on; "no", "true", "1", "YES", "yes "
// and "" leave them off. textsize keeps the leading number of "12pt" as 12 and gives 0 for "big".
// textcolor reads "#3C76C0" as &h003C76C0 and "&h80FF0000" with its top byte. "red" leaves the
// colour at 0.
TEST(KW1HelpBook, StyleAttributes) {
    struct Case {
        std::string attributes, style;
    };
    for (const Case& c : {
             Case{"", "=,0,&h00000000,---;"},
             Case{"name=\"x\" font=\"serif\" textsize=\"14\" textcolor=\"#3C76C0\" bold=\"yes\" "
                  "italic=\"yes\" underline=\"yes\"",
                  "x=serif,14,&h003C76C0,biu;"},
             Case{"bold=\"no\" italic=\"true\" underline=\"1\"", "=,0,&h00000000,---;"},
             Case{"bold=\"YES\" italic=\"yes \" underline=\"\"", "=,0,&h00000000,---;"},
             Case{"textsize=\"12pt\" textcolor=\"&amp;h80FF0000\"", "=,12,&h80FF0000,---;"},
             Case{"textsize=\"big\" textcolor=\"red\"", "=,0,&h00000000,---;"},
         }) {
        KW1HelpBook book;
        ASSERT_TRUE(book.LoadXml("<helpbook><stylesheet><style " + c.attributes +
                                 "/></stylesheet></helpbook>"));
        EXPECT_EQ(DescribeStyles(*book.StyleSheet), c.style) << c.attributes;
    }
}

// The root is named "h" here, which loads as well as "helpbook". Style a from the first sheet is
// gone after the second load, while topic 1 stays ahead of topic 2.
TEST(KW1HelpBook, ASecondLoadAppendsTopicsAndReplacesTheSheet) {
    KW1HelpBook book;
    ASSERT_TRUE(
        book.LoadXml("<h><stylesheet><style name=\"a\"/></stylesheet><topic label=\"1\"/>"
                     "</h>"));
    ASSERT_TRUE(
        book.LoadXml("<h><stylesheet><style name=\"b\"/></stylesheet><topic label=\"2\"/>"
                     "</h>"));
    EXPECT_EQ(DescribeTopics(book.Topic), "1,2");
    EXPECT_EQ(DescribeStyles(*book.StyleSheet), "b=,0,&h00000000,---;");
    // A load that fails after two good ones keeps the topics those two gave.
    EXPECT_FALSE(book.LoadXml("<broken"));
    EXPECT_EQ(DescribeTopics(book.Topic), "1,2");
}
