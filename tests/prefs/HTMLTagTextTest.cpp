/*
 * Pins how HTMLTag reads the text of one tag, reads a document of tags, and writes itself back
 * through GetStream. A tag built from text splits it into a name, a closing mark and attributes.
 * ParseDocument reads the first tag into the receiver and later ones into a flat child list,
 * offering each child to StoreParsedTagExternally first. It also fires FinishParse and
 * FinishParseDocument, and the tests here count both. AddTag folds children under matching closing
 * tags, ParseTagList stops when UserCancel says so, and encodeValue and decodeValue convert the
 * %NN escapes used in values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/UserCancel.h"
#include "prefs/HTMLTag.h"

using prefs::HTMLTag;

namespace {

// Joins the names with "|", so an unnamed attribute shows as an empty slot, as in "x|".
std::string AttributeNames(const HTMLTag& tag) {
    std::string names;
    for (int i = 0; i < tag.AttributeCount(); ++i) {
        names += (i > 0 ? "|" : "") + tag.GetAttribute(i);
    }
    return names;
}

// Counts the parse events and can take children away from ParseDocument.
class EventTag : public HTMLTag {
public:
    // Counters bumped by the overridden hooks, so tests can check how often each event fired.
    int finishParse = 0;
    int finishParseDocument = 0;
    bool takeChildren = false;
    std::vector<std::string> taken;

protected:
    void FinishParse() override { ++finishParse; }
    void FinishParseDocument() override { ++finishParseDocument; }
    // Returning true keeps the child out of TagList. Names are recorded only when children are
    // taken.
    bool StoreParsedTagExternally(const std::shared_ptr<HTMLTag>& tag) override {
        if (takeChildren) {
            taken.push_back(tag->GetTagName());
        }
        return takeChildren;
    }
};

}  // namespace

TEST(TagText, ReadsOneTagTextWithItsQuirks) {
    struct Case {
        std::string text;
        std::string name;
        bool close;
        std::string attributes;  // names, "|" between them
        // The text GetStream writes back, in which values are re-quoted with double quotes.
        std::string stream;
    };
    for (const Case& c : {
             // In these cases a tab is not a separator and an attribute without "=" is dropped. A
             // leading blank gives an empty name, and a comment's runs of blanks collapse to one.
             Case{"<item>", "item", false, "", "<item>"},
             Case{"</item>", "item", true, "", "<item>"},
             Case{"<>", "", false, "", "<>"},
             Case{R"(<a b="1" c='x"y' d=2 e=3>)", "a", false, "b|c|d|e",
                  R"(<a b="1" c='x"y' d="2" e="3">)"},
             Case{R"(<a b='1' c="it's">)", "a", false, "b|c", R"(<a b="1" c="it's">)"},
             // A blank after "=" makes the value unquoted, and it ends at once.
             Case{R"(<a b = "1">)", "a", false, "b", R"(<a b="">)"},
             // An attribute glued to the closing quote before it is not read.
             Case{R"(<a b="1"c="2">)", "a", false, "b", R"(<a b="1">)"},
             // Characters between "=" and the quote are skipped.
             Case{R"(<a b=x"y">)", "a", false, "b", R"(<a b="y">)"},
             Case{R"(<a <b c="1">)", "a", false, "<b c", R"(<a <b c="1">)"},
             Case{R"(<a  b="1 2"   c=3>)", "a", false, "b|c", R"(<a b="1 2" c="3">)"},
             Case{R"(<a b=1 c="2">)", "a", false, "b|c", R"(<a b="1" c="2">)"},
             Case{"<a b=>", "a", false, "b", R"(<a b="">)"},
             Case{"<a b>", "a", false, "", "<a>"},
             // "=" straight after the blank: the attribute has no name, and is written bare.
             Case{"<a x=1 =2>", "a", false, "x|", R"(<a x="1" 2>)"},
             // Only the blank separates attributes.
             Case{"<a\tb=\"1\">", "a\tb=\"1\"", false, "", "<a\tb=\"1\">"},
             Case{"< a b=\"1\">", "", false, "a b", R"(< a b="1">)"},
             Case{R"(<a b="1" b="2">)", "a", false, "b|b", R"(<a b="1" b="2">)"},
             Case{R"(<a b="%34">)", "a", false, "b", R"(<a b="%34">)"},
             Case{"<!-- some   spaced    text -->", "!--", false, "", "<!-- some spaced text -->"},
             Case{"<!-->", "!--", false, "", "<!-- >"},
         }) {
        SCOPED_TRACE(c.text);
        const HTMLTag tag(c.text);
        EXPECT_EQ(tag.GetTagName(), c.name);
        EXPECT_EQ(tag.isClose(), c.close);
        EXPECT_EQ(AttributeNames(tag), c.attributes);
        EXPECT_EQ(tag.GetStream(), c.stream);
        // A single tag's text never produces children.
        EXPECT_EQ(tag.TagCount(""), 0);
    }
}

TEST(TagText, ValuesAreKeptEscapedAsTheyStand) {
    const HTMLTag tag(R"(<a b="%34x%60" c='say "hi"'>)");
    // GetValue decodes the escapes, but GetStream keeps the value text as read, single quotes
    // included.
    EXPECT_EQ(tag.GetValue("b", ""), "\"x<");
    EXPECT_EQ(tag.GetValue("c", ""), "say \"hi\"");
    EXPECT_EQ(tag.GetStream(), R"(<a b="%34x%60" c='say "hi"'>)");
}

TEST(TagText, AGreaterThanInsideAQuotedValueCutsTheTag) {
    // The ">" inside the quoted value ends the tag there, so neither attribute is read.
    const HTMLTag tag(R"(<a b="x>y" c="2">)");
    EXPECT_EQ(tag.GetTagName(), "a");
    EXPECT_EQ(tag.AttributeCount(), 0);
    EXPECT_EQ(tag.TagCount(""), 0);
}

TEST(TagText, DocumentReadsFlatAndDropsTextAndClosingTags) {
    // Leading text is skipped and the first tag becomes the receiver. Later tags are appended
    // flat, so c is not nested under b. Closing tags and text between tags are dropped, and "</a>"
    // is written because children exist.
    const HTMLTag tag(R"(junk<a>hello<b><c k="v"></b></a>tail)");
    EXPECT_EQ(tag.GetTagName(), "a");
    ASSERT_EQ(tag.TagCount(""), 2);
    EXPECT_EQ(tag.TagList(0)->GetTagName(), "b");
    EXPECT_EQ(tag.TagList(1)->GetTagName(), "c");
    EXPECT_EQ(tag.TagList(1)->GetValue("k", ""), "v");
    EXPECT_EQ(tag.Text, "");
    EXPECT_EQ(tag.GetStream(), R"(<a><b><c k="v"></a>)");
}

TEST(TagText, DocumentWithoutATagChangesNothing) {
    // None of these texts holds a complete tag.
    for (const std::string text : {"", "no tags here", "<unfinished a=\"1\"", "> <"}) {
        SCOPED_TRACE(text);
        EventTag tag;
        tag.SetValue("x", "1");
        tag.ParseDocument(text);
        EXPECT_EQ(tag.GetStream(), R"(<META x="1">)");
        // FinishParseDocument fires even when nothing was read, while FinishParse does not.
        EXPECT_EQ(tag.finishParseDocument, 1);
        EXPECT_EQ(tag.finishParse, 0);
    }
}

TEST(TagText, DocumentAppendsToWhatTheTagHas) {
    EventTag tag;
    tag.SetValue("x", "1");
    tag.ParseDocument(R"(<a y="2"><b>)");
    tag.ParseDocument(R"(<c z="3"><d>)");
    // In the second call the first tag's name replaces the name, its attributes are merged after
    // the existing ones, and its children are appended after b.
    EXPECT_EQ(tag.GetStream(), R"(<c x="1" y="2" z="3"><b><d></c>)");
    // Two calls, each reading one tag into the receiver itself, give two FinishParse events.
    EXPECT_EQ(tag.finishParse, 2);
    EXPECT_EQ(tag.finishParseDocument, 2);
}

TEST(TagText, AHandlerCanTakeParsedChildren) {
    EventTag tag;
    tag.takeChildren = true;
    tag.ParseDocument("<a><b></b><c>");
    // </b> is dropped and both b and c are taken by the handler, so the list stays empty.
    EXPECT_EQ(tag.TagCount(""), 0);
    EXPECT_EQ(tag.taken, (std::vector<std::string>{"b", "c"}));
}

TEST(TagText, FinishParseOnlyForOrdinaryTags) {
    EventTag tag;
    tag.AddStream("<!-- note -->");
    tag.AddStream("plain");
    // Neither a comment nor plain text fires FinishParse.
    EXPECT_EQ(tag.finishParse, 0);
    tag.AddStream("<a>");
    EXPECT_EQ(tag.finishParse, 1);
}

TEST(TagText, PlainDataIsWrittenAsItStands) {
    HTMLTag tag;
    // Text not starting with "<" is kept as plain data. It has no name or attributes, is written
    // back verbatim and is mirrored in debugString.
    tag.SetStream("hello <b>");
    EXPECT_EQ(tag.GetTagName(), "");
    EXPECT_EQ(tag.AttributeCount(), 0);
    EXPECT_EQ(tag.GetStream(), "hello <b>");
    EXPECT_EQ(tag.debugString, "hello <b>");
    // The same tag switches back to ordinary tag parsing.
    tag.SetStream(R"(<a b="1">)");
    EXPECT_EQ(tag.GetStream(), R"(<a b="1">)");
}

TEST(TagText, ClosingTagFollowsChildrenOrText) {
    HTMLTag parent;
    parent.SetTagName("p");
    parent.TagList().push_back(std::make_shared<HTMLTag>(R"(<c k="1">)"));
    EXPECT_EQ(parent.GetStream(), R"(<p><c k="1"></p>)");
    parent.TagList(0)->MarkAsDeleted = true;
    // The deleted child is skipped, but "</p>" is still written because the list is not empty.
    EXPECT_EQ(parent.GetStream(), "<p></p>");
    parent.TagList().clear();
    parent.Text = "body";
    // With no children, Text alone causes the closing tag to be written.
    EXPECT_EQ(parent.GetStream(), "<p>body</p>");
}

TEST(TagText, EncodeAndDecodeValue) {
    struct Case {
        std::string plain, escaped;
    };
    for (const Case& c : {
             // Only the double quote, <, > and carriage return are escaped. The percent sign,
             // newline, tab, single quote and non-ASCII characters pass through unchanged.
             Case{"a\"b<c>\r", "a%34b%60c%62%13"},
             Case{"100%", "100%"},
             Case{"line\nfeed\ttab 'quote' = é", "line\nfeed\ttab 'quote' = é"},
             Case{"", ""},
         }) {
        EXPECT_EQ(HTMLTag::encodeValue(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(HTMLTag::decodeValue(c.escaped), c.plain) << c.escaped;
    }
    // An escape that stands in a value literally reads back as its character.
    EXPECT_EQ(HTMLTag::decodeValue("%3413"), "\"13");
    // Because "%" is not escaped, "50%60" encodes unchanged and decodes to "50<", so this round
    // trip does not return the input.
    EXPECT_EQ(HTMLTag::decodeValue(HTMLTag::encodeValue("50%60")), "50<");
}

TEST(TagText, Base64Document) {
    HTMLTag read;
    read.UseBase64Encoding = true;
    // The base64 text, including its trailing CRLF, is decoded before parsing.
    read.ParseDocument("PGEgYj0iMSI+\r\n");  // <a b="1">
    EXPECT_EQ(read.GetStream(), R"(<a b="1">)");
}

TEST(TagText, FoldsChildrenAtMatchingClosingTags) {
    HTMLTag root;
    root.SetTagName("root");
    for (const std::string text :
         {"<b x=\"1\">", "<c>", "<d>", "</d>", "</b>", "<e>", "<e>", "</e>"}) {
        root.AddTag(text);
    }
    // Closing tags are not kept, leaving b, e and e.
    ASSERT_EQ(root.TagCount(""), 3);
    const auto b = root.TagList(0);
    EXPECT_EQ(b->GetStream(), R"(<b x="1"><c><d></b>)");
    EXPECT_EQ(b->TagCount(""), 2);
    EXPECT_EQ(root.TagList(1)->TagCount(""), 0);
    EXPECT_EQ(root.GetStream(), R"(<root><b x="1"><c><d></b><e><e></root>)");
}

TEST(TagText, FoldingStopsWhenTheUserCancels) {
    HTMLTag root;
    for (const std::string text : {"<x>", "<y>", "<z>"}) {
        root.TagList().push_back(std::make_shared<HTMLTag>(text));
    }
    int asked = 0;
    // The callback returns false once and then true, so folding stops after one step, with x
    // already moved behind y and z.
    platform::UserCancel::Install([&] { return ++asked > 1; });
    root.ParseTagList();
    // Removing the callback keeps later tests from being cancelled.
    platform::UserCancel::Install(nullptr);
    EXPECT_EQ(root.GetStream(), "<META><y><z><x></META>");
}

TEST(TagText, ALongDamagedTagReadsInLinearTime) {
    std::string text = "<a";
    for (int i = 0; i < 200000; ++i) {
        text += " x=1";
    }
    // 200000 unquoted attributes must all be read within the test's time.
    const HTMLTag tag(text + ">");
    EXPECT_EQ(tag.AttributeCount(), 200000);
}
