#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One node of an XML tree: an element with its attributes (in the order they were set) and its
// children, or a text, comment or CDATA node with its characters. A node belongs to one parent;
// the parent owns its children.
class XMLNode {
public:
    enum class Kind { Element, Text, Comment, CDATA };

    // value is the name of an element and the characters of any other node.
    XMLNode(Kind kind, std::string value);

    Kind NodeKind() const { return mKind; }
    // An element's name; "#text", "#comment" or "#cdata-section" for the other kinds.
    std::string Name() const;
    // The characters of a text, comment or CDATA node; for an element, those of every text and
    // CDATA node inside it, in document order.
    std::string Text() const;

    // "" when the element has no such attribute.
    std::string Attribute(std::string_view name) const;
    // Replaces the value of an attribute that is set already, keeping its place.
    void SetAttribute(std::string_view name, std::string_view value);
    const std::vector<std::pair<std::string, std::string>>& Attributes() const {
        return mAttributes;
    }

    size_t ChildCount() const { return mChildren.size(); }
    // Raises OutOfBoundsException for an index that names no child.
    const std::shared_ptr<XMLNode>& Child(size_t index) const;
    // Raises NilObjectException for no child, TypeMismatchException when this is not an element.
    void AppendChild(std::shared_ptr<XMLNode> child);

    // The node as XML text, without a declaration, special characters escaped.
    std::string ToString() const;

private:
    void AppendText(std::string& text) const;

    Kind mKind;
    std::string mValue;
    std::vector<std::pair<std::string, std::string>> mAttributes;
    std::vector<std::shared_ptr<XMLNode>> mChildren;
};

}  // namespace platform
