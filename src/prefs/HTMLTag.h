#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FolderItem.h"

namespace prefs {

// A node of a tag document: a name, ordered attributes, ordered child tags and a text, read from
// and written as tag text such as <item a="1" b='x"y'>. Attribute values are held escaped
// (encodeValue): they go in through ChangeAttribute and come out through GetValue, while values
// read from tag text are kept exactly as they stand there. Reading never fails; what the reader
// cannot read it drops. Attribute names are matched trimmed unless a method says otherwise, and
// every comparison is platform::Text's.
class HTMLTag {
public:
    using TagVector = std::vector<std::shared_ptr<HTMLTag>>;

    // A tag named "META" without attributes or children.
    HTMLTag();
    // A tag read from text by ParseDocument. A subclass that handles the parse events reads its
    // text in its own constructor, after its plain construction.
    explicit HTMLTag(const std::string& text);
    virtual ~HTMLTag() = default;
    HTMLTag(const HTMLTag&) = delete;
    HTMLTag& operator=(const HTMLTag&) = delete;

    // The text last given to SetStream.
    std::string debugString;
    // A child with this set is left out of its parent's GetStream.
    bool MarkAsDeleted = false;
    // Written after the children and before the closing tag; reading never sets it.
    std::string Text;
    // ParseDocument decodes its input from Base64 first, and WriteDocument writes Base64.
    bool UseBase64Encoding = false;

    // Every attribute named oldName gets newName and the escaped value, in place; when none is
    // named so, newName is appended. An empty newName keeps the name; both empty change nothing.
    void ChangeAttribute(const std::string& oldName, const std::string& newName,
                         const std::string& value);
    // ChangeAttribute with name as the old and the new name.
    void AddAttribute(const std::string& name, const std::string& value);
    void SetValue(const std::string& name, const std::string& value);
    // The decoded value of the first attribute named name; fallback, unchanged, when none is.
    std::string GetValue(const std::string& name, const std::string& fallback) const;
    // Removes the first attribute named name only.
    void RemoveAttribute(const std::string& name);
    // Whether an attribute is named exactly name, neither side trimmed.
    bool AttributeFound(const std::string& name) const;
    int AttributeCount() const;
    // The name of the attribute at index; empty outside the list.
    std::string GetAttribute(int index) const;

    std::string GetTagName() const { return mTagName; }
    // Keeps name as given, blanks included; a blank name becomes "META".
    void SetTagName(const std::string& name);
    // Whether the tag was read from a closing tag such as </item>.
    bool isClose() const { return mCloseTag; }

    // Appends a child, then folds the children into nesting (ParseTagList). A null tag raises
    // platform::NilObjectException.
    void AddTag(std::shared_ptr<HTMLTag> tag);
    // Appends a new tag read from text, then folds the children.
    void AddTag(const std::string& text);
    // The number of children, or for a non-empty name of those named exactly name.
    int TagCount(const std::string& name) const;
    // The child at index; nullptr outside the list.
    std::shared_ptr<HTMLTag> TagList(int index) const;
    // The child list itself: changing it changes the children.
    TagVector& TagList() { return mTagArray; }
    // A new list of the children named exactly name; of all children for the empty name.
    TagVector TagList(const std::string& name) const;
    // Folds the flat child list: a child whose next same-named sibling is a closing tag becomes
    // a new tag (read again from its text) holding the children between them; the closing tag
    // goes. Stops early when the user asks to cancel, leaving the unprocessed children first.
    void ParseTagList();

    // A copy of the tree as plain tags: values decoded and escaped again, a repeated attribute
    // name kept once with its first value, nameless attributes and the flags left behind.
    std::shared_ptr<HTMLTag> getCopy() const;

    // The tag text of this tag, its children and Text; a closing tag only when there are
    // children or Text. A plain-data tag gives its text alone.
    std::string GetStream() const;
    // Cuts text into tag texts at "<" and the first ">" after it: the first tag text is read into
    // this tag, each later one into a new child; closing tags and text outside tags are dropped.
    // Nothing is cleared first.
    void ParseDocument(const std::string& text);
    // ParseDocument of the file's bytes. A missing file is created empty; a file that can be
    // neither read nor created raises platform::NilObjectException.
    void ParseDocument(const platform::FolderItem& file);
    // Replaces the file with GetStream, or its Base64 form, whole or not at all; false when it
    // could not be written.
    bool WriteDocument(const platform::FolderItem& file) const;
    // Reads one tag text into this tag, appending its attributes to those it has.
    void AddStream(const std::string& text);
    // Empties the tag (its closing mark stays) and reads one tag text into it.
    void SetStream(const std::string& text);

    // CR, double quote, "<" and ">" as "%13", "%34", "%60" and "%62"; nothing else is escaped.
    static std::string encodeValue(std::string_view value);
    static std::string decodeValue(std::string_view value);

protected:
    // One tag text into this tag: name, closing mark and attributes, or a comment. A text that
    // does not begin with "<" makes the tag plain data.
    void ParseStream(const std::string& text);

    // Raised after the attributes of an ordinary tag text were read.
    virtual void FinishParse() {}
    // Raised at the end of every ParseDocument of a text.
    virtual void FinishParseDocument() {}
    // Raised for each child ParseDocument reads; true takes the child, so it is not appended.
    virtual bool StoreParsedTagExternally(const std::shared_ptr<HTMLTag>& tag);

private:
    void ReadComment(const std::string& text);
    void ReadAttributes(const std::string& text);

    // Parallel lists; mAttValue holds the escaped values and is never shorter than mAttribute
    // (plain data keeps its text there without a name).
    std::vector<std::string> mAttribute;
    std::vector<std::string> mAttValue;
    bool mCloseTag = false;
    bool mPlainData = false;
    TagVector mTagArray;
    std::string mTagName = "META";
};

}  // namespace prefs
