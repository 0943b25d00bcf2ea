/*
 * Checks the XML that KW1HelpBook::xmlString writes: the exact text for books built in memory, and
 * a read, write and read again round trip compared through the description helpers.
 */
#include <gtest/gtest.h>

#include "HelpBookDescription.h"
#include "help/KW1HelpBook.h"
#include "platform/formats/XMLDocument.h"

using help::KW1HelpBook;
using quillory_test::DescribeStyles;
using quillory_test::DescribeTopics;

namespace {

std::shared_ptr<help::KW1HelpTextRun> MakeRun(const std::string& style, const std::string& text) {
    auto run = std::make_shared<help::KW1HelpTextRun>();
    run->StyleName = style;
    run->Text = text;
    return run;
}

}  // namespace

TEST(KW1HelpBookWriter, ANewBookWritesAnEmptySheet) {
    // Even a book with no styles and no topics writes a stylesheet element.
    EXPECT_EQ(KW1HelpBook().xmlString(), "<helpbook><stylesheet/></helpbook>");
}

TEST(KW1HelpBookWriter, WritesStylesWithEveryAttribute) {
    KW1HelpBook book;
    auto style = std::make_shared<help::KW1HelpStyle>();
    style->Name = "strong";
    style->Bold = true;
    style->TextFont = "serif";
    style->TextSize = 14;
    style->TextColor = platform::Color::RGB(255, 0, 0);
    book.StyleSheet->Style["strong"] = style;
    // An empty name is a usable key; its style comes out before "strong", and its unset fields
    // give System, size 0 and colour &h00000000.
    book.StyleSheet->Style[""] = std::make_shared<help::KW1HelpStyle>();
    // Attributes come in a fixed order, bold first; the colour is written as &h text, so pure red
    // is &h00FF0000 with its & escaped as &amp;.
    EXPECT_EQ(book.xmlString(),
              "<helpbook><stylesheet>"
              "<style bold=\"no\" italic=\"no\" underline=\"no\" name=\"\" font=\"System\" "
              "textsize=\"0\" textcolor=\"&amp;h00000000\"/>"
              "<style bold=\"yes\" italic=\"no\" underline=\"no\" name=\"strong\" font=\"serif\" "
              "textsize=\"14\" textcolor=\"&amp;h00FF0000\"/>"
              "</stylesheet></helpbook>");
}

TEST(KW1HelpBookWriter, WritesContentBeforeSubtopicsAndLeavesOutWhatIsEmpty) {
    KW1HelpBook book;
    auto parent = std::make_shared<help::KW1HelpTopic>();
    parent->Label = "Parent";
    parent->Title = "The parent";
    parent->Content = std::make_shared<help::KW1HelpContent>();
    // The first run has an & to escape and a newline kept as a raw character; the second is empty
    // and is left out.
    parent->Content->Text = {MakeRun("body", "a & b\nc"), MakeRun("body", "")};
    auto child = std::make_shared<help::KW1HelpTopic>();
    child->Label = "Child";
    child->Content = std::make_shared<help::KW1HelpContent>();
    // The child's only run is empty, so its content is written as <content/>; Bare has no content,
    // so its topic closes itself, and both still write an empty title.
    child->Content->Text = {MakeRun("", "")};
    auto bare = std::make_shared<help::KW1HelpTopic>();
    bare->Label = "Bare";
    parent->Topic = {child, bare};
    book.Topic = {parent};

    EXPECT_EQ(book.xmlString(),
              "<helpbook><stylesheet/>"
              "<topic label=\"Parent\" title=\"The parent\">"
              "<content><text style=\"body\">a &amp; b\nc</text></content>"
              "<topic label=\"Child\" title=\"\"><content/></topic>"
              "<topic label=\"Bare\" title=\"\"/>"
              "</topic></helpbook>");
}

TEST(KW1HelpBookWriter, WhatItWritesReadsBackTheSame) {
    // Covers escaped quotes and angle brackets, a negative text size, a colour with alpha 7F, a
    // run holding only <br/>, a style with no name and a second stylesheet after the first topic.
    const std::string source =
        "<helpbook>"
        "<stylesheet><style name=\"body\" font=\"sans-serif\" textsize=\"12\"/>"
        "<style name=\"title\" font=\"Georgia\" textsize=\"-3\" italic=\"yes\" underline=\"yes\" "
        "textcolor=\"&amp;h7F102030\"/></stylesheet>"
        "<topic label=\"One\" title=\"First &quot;topic&quot;\"><content>"
        "<text style=\"title\">Head &lt;1&gt;</text><text style=\"body\">line<br/>break</text>"
        "<text style=\"body\"><br/></text></content>"
        "<topic label=\"One.One\"><content><text>deep</text></content>"
        "<topic label=\"Bare\"/></topic></topic>"
        "<stylesheet><style bold=\"yes\"/></stylesheet>"
        "<topic label=\"Two\"><content/></topic>"
        "</helpbook>";
    KW1HelpBook original;
    ASSERT_TRUE(original.LoadXml(source));
    KW1HelpBook reread;
    // LoadError is printed if the written text fails to read.
    ASSERT_TRUE(reread.LoadXml(original.xmlString())) << reread.LoadError();

    EXPECT_EQ(DescribeStyles(*reread.StyleSheet), DescribeStyles(*original.StyleSheet));
    // Line breaks in run text are written as characters, which reading deletes; a run left
    // empty by that is not written the next time.
    EXPECT_EQ(DescribeTopics(original.Topic),
              "One/First \"topic\"{title:Head <1>|body:line\nbreak|body:\n}"
              "[One.One{:deep}[Bare]],Two{}");
    EXPECT_EQ(
        DescribeTopics(reread.Topic),
        "One/First \"topic\"{title:Head <1>|body:linebreak|body:}[One.One{:deep}[Bare]],Two{}");
    KW1HelpBook third;
    ASSERT_TRUE(third.LoadXml(reread.xmlString()));
    // A third pass writes the same text as the second, so the output settles after one round.
    EXPECT_EQ(third.xmlString(), reread.xmlString());
}
