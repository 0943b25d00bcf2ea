/*
 * Covers HTMLTag as an editable tree and as file input and output. The tests cover the default
 * META tag, setting, renaming, removing and looking up attributes (including repeated and blank
 * names), child lists and counts, copying, and ParseDocument and WriteDocument on real files.
 * TemporaryFolder supplies paths. UnsyncedFileSystem, together with an installed ErrorLog,
 * captures the case where a newly created file cannot be closed. DocumentEvents counts
 * FinishParseDocument to show that reading a file fires the same event as reading text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/ErrorLog.h"
#include "platform/formats/Base64.h"
#include "platform/values/RuntimeException.h"
#include "prefs/HTMLTag.h"
#include "support/TemporaryFolder.h"
#include "support/UnsyncedFileSystem.h"

using prefs::HTMLTag;
using testing_support::TemporaryFolder;

namespace {

class DocumentEvents : public HTMLTag {
public:
    int finishParseDocument = 0;

protected:
    void FinishParseDocument() override { ++finishParseDocument; }
};

}  // namespace

TEST(TagTree, NewTag) {
    const HTMLTag tag;
    EXPECT_EQ(tag.GetTagName(), "META");
    EXPECT_EQ(tag.AttributeCount(), 0);
    EXPECT_EQ(tag.TagCount(""), 0);
    EXPECT_FALSE(tag.isClose());
    // Without children or Text, no closing tag is written.
    EXPECT_EQ(tag.GetStream(), "<META>");
}

TEST(TagTree, SetValueEscapesAndKeepsThePlace) {
    HTMLTag tag;
    // Values are stored %NN-escaped, and GetValue decodes them.
    tag.SetValue("q", "a\"b");
    tag.SetValue("x", "1");
    // The name is trimmed, so " x " updates x in its place instead of adding an attribute.
    tag.SetValue(" x ", "2");
    EXPECT_EQ(tag.GetStream(), R"(<META q="a%34b" x="2">)");
    EXPECT_EQ(tag.GetValue("q", ""), "a\"b");
    tag.AddAttribute("y", "3");
    // Empty and blank names are ignored.
    tag.SetValue("", "ignored");
    tag.SetValue("  ", "ignored");
    EXPECT_EQ(tag.GetStream(), R"(<META q="a%34b" x="2" y="3">)");
}

TEST(TagTree, ChangeAttribute) {
    struct Case {
        std::string start, oldName, newName, result;
    };
    for (const Case& c : {
             // In these cases a missing old name makes the new one be appended, and a found name
             // is renamed in place with the new value. Only the first match is renamed, so a
             // duplicate b can result. A blank new name keeps the old name, an empty old name
             // appends, and a blank new name with no old name changes nothing.
             Case{R"(<t x="0">)", "a", "b", R"(<t x="0" b="v">)"},
             Case{R"(<t a="0" x="0">)", "a", "b", R"(<t b="v" x="0">)"},
             Case{R"(<t a="0" b="0">)", "a", "b", R"(<t b="v" b="0">)"},
             Case{R"(<t a="0">)", " a ", "", R"(<t a="v">)"},
             Case{R"(<t a="0">)", "", "b", R"(<t a="0" b="v">)"},
             Case{R"(<t a="0">)", "", " ", R"(<t a="0">)"},
         }) {
        HTMLTag tag(c.start);
        tag.ChangeAttribute(c.oldName, c.newName, "v");
        EXPECT_EQ(tag.GetStream(), c.result) << c.start << " " << c.oldName << "->" << c.newName;
    }
}

TEST(TagTree, LookupsByName) {
    HTMLTag tag;
    tag.SetValue("key", "k");
    // GetValue trims the name, but AttributeFound does not.
    EXPECT_EQ(tag.GetValue("  key ", ""), "k");
    EXPECT_FALSE(tag.AttributeFound("  key "));
    EXPECT_TRUE(tag.AttributeFound("key"));
    // The default is returned as given, without decoding.
    EXPECT_EQ(tag.GetValue("missing", "a%34b"), "a%34b");
    // Indexes out of range give "".
    EXPECT_EQ(tag.GetAttribute(-1), "");
    EXPECT_EQ(tag.GetAttribute(1), "");
    EXPECT_EQ(tag.GetAttribute(0), "key");
    // Removing a name that is absent is a no-op.
    tag.RemoveAttribute("missing");
    EXPECT_EQ(tag.AttributeCount(), 1);
}

TEST(TagTree, RepeatedAttributeNames) {
    HTMLTag tag(R"(<t x="1" y="0" x="2">)");
    // GetValue returns the first of the repeated names, SetValue changes all of them, and
    // RemoveAttribute removes only the first.
    EXPECT_EQ(tag.GetValue("x", ""), "1");
    tag.SetValue("x", "3");
    EXPECT_EQ(tag.GetStream(), R"(<t x="3" y="0" x="3">)");
    tag.RemoveAttribute("x");
    EXPECT_EQ(tag.GetStream(), R"(<t y="0" x="3">)");
}

TEST(TagTree, Children) {
    HTMLTag tag(R"(<t><a><b><a>)");
    // Out-of-range indexes give nullptr.
    EXPECT_EQ(tag.TagList(-1), nullptr);
    EXPECT_EQ(tag.TagList(3), nullptr);
    EXPECT_EQ(tag.TagCount("a"), 2);
    // Name matching is case-sensitive, and "" matches every child.
    EXPECT_EQ(tag.TagCount("A"), 0);
    EXPECT_EQ(tag.TagList("a").size(), 2u);
    EXPECT_EQ(tag.TagList("").size(), 3u);
    // TagList() returns the list itself, so pushing onto it adds a child.
    tag.TagList().push_back(std::make_shared<HTMLTag>("<c>"));
    EXPECT_EQ(tag.TagCount(""), 4);
    EXPECT_EQ(tag.TagList(3)->GetTagName(), "c");
    EXPECT_THROW(tag.AddTag(std::shared_ptr<HTMLTag>()), platform::NilObjectException);
}

TEST(TagTree, TagName) {
    HTMLTag tag;
    tag.SetTagName("   ");
    // A blank name leaves META in place, while other names are kept untrimmed.
    EXPECT_EQ(tag.GetTagName(), "META");
    tag.SetTagName(" item ");
    EXPECT_EQ(tag.GetTagName(), " item ");
}

TEST(TagTree, SetStreamKeepsTheClosingMarkAndAddStreamAppends) {
    HTMLTag tag("</a>");
    tag.SetStream(R"(<b x="1">)");
    EXPECT_EQ(tag.GetTagName(), "b");
    // SetStream keeps the closing mark from the first text.
    EXPECT_TRUE(tag.isClose());
    tag.AddStream(R"(<c y="2">)");
    // AddStream replaces the name and appends the new attributes after the old ones.
    EXPECT_EQ(tag.GetStream(), R"(<c x="1" y="2">)");
}

TEST(TagTree, CopyRebuildsThroughDecodedValues) {
    HTMLTag tag(R"(<t a="1" q="%34" a="2"><c k="v"><d>)");
    tag.Text = "text";
    const auto copy = tag.getCopy();
    // The copy drops the second a, decodes and re-escapes q, and carries the children and Text
    // over.
    EXPECT_EQ(copy->GetStream(), R"(<t a="1" q="%34"><c k="v"><d>text</t>)");

    const auto comment = HTMLTag("<!-- note -->").getCopy();
    EXPECT_EQ(comment->GetTagName(), "!--");
    EXPECT_EQ(comment->AttributeCount(), 0);

    HTMLTag plain;
    plain.SetStream("data");
    // Plain data is not copied, so the copy is a default META tag.
    EXPECT_EQ(plain.getCopy()->GetStream(), "<META>");
}

TEST(TagTree, ReadingAMissingFileCreatesIt) {
    TemporaryFolder folder;
    const auto file = folder.Child("tags");
    DocumentEvents tag;
    // Reading a missing file creates it empty, leaves the tag unchanged and fires
    // FinishParseDocument once.
    tag.ParseDocument(file);
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(tag.GetStream(), "<META>");
    EXPECT_EQ(tag.finishParseDocument, 1);
    // A folder path throws NilObjectException.
    EXPECT_THROW(tag.ParseDocument(folder.Folder()), platform::NilObjectException);

    // The new file cannot be closed whole: the log hears of it.
    std::vector<std::string> log;
    // Collects log lines while the file system whose closes fail is in scope.
    platform::ErrorLog::Install([&](const std::string& line) { log.push_back(line); });
    {
        testing_support::UnsyncedFileSystem disk;
        DocumentEvents other;
        other.ParseDocument(folder.Child("other"));
        // The failed close is only logged, and the tag still reads as default.
        EXPECT_EQ(other.GetStream(), "<META>");
    }
    platform::ErrorLog::Install(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"The file " + folder.Child("other").NativePath() +
                                            " could not be closed."});
}

TEST(TagTree, WriteDocumentReplacesTheFile) {
    TemporaryFolder folder;
    const auto file = folder.Child("tags");
    // The 500 bytes already in the file are longer than the output, which shows the file is
    // replaced and not partly overwritten.
    TemporaryFolder::WriteBytes(file, std::string(500, 'z'));
    HTMLTag tag(R"(<t a="1"><c>)");
    ASSERT_TRUE(tag.WriteDocument(file));
    EXPECT_EQ(TemporaryFolder::ReadBytes(file), R"(<t a="1"><c></t>)");

    HTMLTag read;
    read.ParseDocument(file);
    EXPECT_EQ(read.GetStream(), R"(<t a="1"><c></t>)");

    tag.SetValue("long", std::string(100, 'x'));
    tag.UseBase64Encoding = true;
    ASSERT_TRUE(tag.WriteDocument(file));
    const std::string written = TemporaryFolder::ReadBytes(file);
    // Base64 output is broken with CRLF after 76 characters.
    EXPECT_EQ(written.find("\r\n"), 76u);
    EXPECT_EQ(platform::Base64::Decode(written), tag.GetStream());
    HTMLTag decoded;
    decoded.UseBase64Encoding = true;
    decoded.ParseDocument(file);
    EXPECT_EQ(decoded.GetValue("long", ""), std::string(100, 'x'));

    // Writing fails when the parent folder does not exist.
    EXPECT_FALSE(tag.WriteDocument(folder.Child("missing").Child("tags")));
}
