/*
 * Checks that XMLDocument parses text into a tree of element, text, comment and CDATA nodes,
 * rejects malformed input with an XMLException that carries a message and a line, limits nesting
 * depth, and writes built documents back out with escaping. Parsed trees are inspected through
 * Root, Child, NodeKind, Name, Text and Attribute. Building a document takes CreateElement or
 * CreateTextNode followed by AppendChild. The round-trip test parses ToString output to check that
 * writing and reading agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/formats/XMLDocument.h"
#include "platform/formats/XMLException.h"
#include "platform/values/RuntimeException.h"

using platform::XMLDocument;
using platform::XMLException;
using platform::XMLNode;

namespace {

// Kind and name of every child, then its text: "E:b|T: x|C:#comment".
std::string Outline(const XMLNode& node) {
    // Flattens one level of children into a single string, so a whole sequence of nodes can be
    // compared in one assertion.
    std::string outline;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const XMLNode& child = *node.Child(i);
        // Starts at "E", so the Element case needs no assignment of its own.
        const char* kind = "E";
        switch (child.NodeKind()) {
            case XMLNode::Kind::Text:
                kind = "T";
                break;
            case XMLNode::Kind::Comment:
                kind = "C";
                break;
            case XMLNode::Kind::CDATA:
                kind = "D";
                break;
            case XMLNode::Kind::Element:
                break;
        }
        // Only children after the first get a leading "|". Elements contribute their name and the
        // other kinds their text, so "<!-- note -->" gives "C: note ".
        outline += (i ? "|" : "") + std::string(kind) + ":" +
                   (child.NodeKind() == XMLNode::Kind::Element ? child.Name() : child.Text());
    }
    return outline;
}

}  // namespace

TEST(XMLDocument, ReadsElementsTextCommentsAndCDATAInOrder) {
    // The declaration and the comments outside book are parsed, but only the book element becomes
    // Root.
    const XMLDocument document = XMLDocument::Parse(
        "<?xml version=\"1.0\"?><!-- before --><book kind=\"help\" empty=\"\">"
        "<topic label=\"One\"/> lead &amp; &#233;&lt;<![CDATA[<raw>]]>tail<!-- note --><x/>"
        "</book><!-- after -->");
    const XMLNode& root = *document.Root();
    EXPECT_EQ(root.NodeKind(), XMLNode::Kind::Element);
    EXPECT_EQ(root.Name(), "book");
    EXPECT_EQ(root.Attribute("kind"), "help");
    // An empty attribute and a missing one both read as "", so Attribute cannot tell them apart.
    EXPECT_EQ(root.Attribute("empty"), "");
    EXPECT_EQ(root.Attribute("missing"), "");
    // The entity and character references are decoded into a single text node. The text before and
    // after the CDATA section forms separate nodes, and the CDATA keeps "<raw>" unparsed.
    EXPECT_EQ(Outline(root), "E:topic|T: lead & é<|D:<raw>|T:tail|C: note |E:x");
    EXPECT_EQ(root.Child(0)->Attribute("label"), "One");
    // Nodes that are not elements report fixed names instead of a tag name.
    EXPECT_EQ(root.Child(1)->Name(), "#text");
    EXPECT_EQ(root.Child(2)->Name(), "#cdata-section");
    EXPECT_EQ(root.Child(4)->Name(), "#comment");
    // An element's text is that of the text and CDATA inside it, comments left out.
    EXPECT_EQ(root.Text(), " lead & é<<raw>tail");
    // There are six children, at indexes 0 to 5, so index 6 throws instead of returning null.
    EXPECT_THROW(root.Child(6), platform::OutOfBoundsException);
}

TEST(XMLDocument, KeepsBlanksAndReadsDeclaredEntitiesAndEncodings) {
    // Text made only of blanks is kept as nodes, untrimmed.
    EXPECT_EQ(Outline(*XMLDocument::Parse("<a> <b/>  </a>").Root()), "T: |E:b|T:  ");
    // An entity declared in the internal DOCTYPE subset expands in text.
    EXPECT_EQ(XMLDocument::Parse("<!DOCTYPE a [<!ENTITY e \"hi\">]><a>&e;</a>").Root()->Text(),
              "hi");
    // The declared encoding turns the single byte \xE9 into é in the returned text.
    EXPECT_EQ(XMLDocument::Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>")
                  .Root()
                  ->Text(),
              "café");
    // A namespace prefix stays part of the element name.
    EXPECT_EQ(XMLDocument::Parse("<ns:a xmlns:ns=\"urn:x\"/>").Root()->Name(), "ns:a");
}

TEST(XMLDocument, RejectsTextThatIsNotWellFormed) {
    // Each case pairs malformed input with the line the error must report.
    struct Case {
        std::string text;
        int64_t line;
    };
    for (const Case& c : {
             Case{"", 1},
             Case{"   ", 1},
             Case{"plain words", 1},
             Case{"<a>", 1},
             Case{"<a>\n\n</b>", 3},
             Case{"<a/><b/>", 1},
             Case{"<a x=\"1\" x=\"2\"/>", 1},
             Case{"<a>&undeclared;</a>", 1},
             Case{"<a>&#1;</a>", 1},
             Case{"<a>caf\xE9</a>", 1},
         }) {
        try {
            XMLDocument::Parse(c.text);
            // Reached only when Parse returned without throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const XMLException& error) {
            EXPECT_FALSE(error.Message().empty()) << c.text;
            EXPECT_EQ(error.Line(), c.line) << c.text;
        }
    }
}

TEST(XMLDocument, RefusesNestingBeyondTheLimit) {
    // Builds depth opening tags followed by as many closing tags; depth 2 gives "<a><a></a></a>".
    const auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) {
            text += "<a>";
        }
        for (size_t i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    // Exactly kMaxDepth levels are accepted and one more is refused. Very deep input is still
    // reported as an XMLException.
    EXPECT_NO_THROW(XMLDocument::Parse(nested(XMLDocument::kMaxDepth)));
    EXPECT_THROW(XMLDocument::Parse(nested(XMLDocument::kMaxDepth + 1)), XMLException);
    EXPECT_THROW(XMLDocument::Parse(nested(100000)), XMLException);
}

TEST(XMLDocument, WritesElementsWithAttributesInOrderAndEscapes) {
    XMLDocument document;
    // A new document has no root and writes as the empty string.
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_EQ(document.ToString(), "");
    const auto root = document.CreateElement("helpbook");
    document.AppendChild(root);
    const auto style = document.CreateElement("style");
    style->SetAttribute("bold", "yes");
    style->SetAttribute("name", "a \"quoted\" <name> & more");
    // Setting an existing attribute replaces its value in its original place, so bold stays first
    // and reads "no".
    style->SetAttribute("bold", "no");
    root->AppendChild(style);
    const auto text = document.CreateElement("text");
    text->AppendChild(document.CreateTextNode("1 < 2 & 3 > 2\nnext"));
    root->AppendChild(text);

    // Attribute values escape quotes, <, > and &. Text escapes <, & and > but keeps the newline.
    // An empty element is written self-closing.
    EXPECT_EQ(document.ToString(),
              "<helpbook><style bold=\"no\" name=\"a &quot;quoted&quot; &lt;name&gt; &amp; "
              "more\"/><text>1 &lt; 2 &amp; 3 &gt; 2\nnext</text></helpbook>");
    EXPECT_EQ(style->ToString(),
              "<style bold=\"no\" name=\"a &quot;quoted&quot; &lt;name&gt; &amp; more\"/>");

    // Parsing the written text recovers the original values, and writing it again gives the same
    // string.
    const XMLDocument reread = XMLDocument::Parse(document.ToString());
    EXPECT_EQ(reread.Root()->Child(0)->Attribute("name"), "a \"quoted\" <name> & more");
    EXPECT_EQ(reread.Root()->Child(1)->Text(), "1 < 2 & 3 > 2\nnext");
    EXPECT_EQ(reread.ToString(), document.ToString());
}

TEST(XMLDocument, RefusesMisplacedNodes) {
    XMLDocument document;
    // A document takes only an element as its child. A text node throws TypeMismatchException and
    // null throws NilObjectException.
    EXPECT_THROW(document.AppendChild(document.CreateTextNode("x")),
                 platform::TypeMismatchException);
    EXPECT_THROW(document.AppendChild(nullptr), platform::NilObjectException);
    document.AppendChild(document.CreateElement("a"));
    // Once a root exists, a second element is refused.
    EXPECT_THROW(document.AppendChild(document.CreateElement("b")),
                 platform::TypeMismatchException);
    // A text node cannot take children.
    EXPECT_THROW(document.CreateTextNode("x")->AppendChild(document.CreateElement("c")),
                 platform::TypeMismatchException);
    EXPECT_THROW(document.Root()->AppendChild(nullptr), platform::NilObjectException);
}
