/*
 * Holds one XML node and its subtree, and writes a subtree back to text through Qt's stream
 * writer. Text is converted between UTF-8 std::string and QString at each Qt call. Text gathering
 * and writing both walk children recursively, so their stack depth follows the tree's nesting.
 */
#include "platform/formats/XMLNode.h"

#include <QString>
#include <QXmlStreamWriter>

#include "platform/values/RuntimeException.h"

namespace platform {

namespace {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes elements depth first: start tag, attributes in stored order, children, end tag. The
// writer escapes special characters.
void Write(QXmlStreamWriter& writer, const XMLNode& node) {
    switch (node.NodeKind()) {
        case XMLNode::Kind::Element:
            writer.writeStartElement(ToQt(node.Name()));
            for (const auto& [name, value] : node.Attributes()) {
                writer.writeAttribute(ToQt(name), ToQt(value));
            }
            for (size_t i = 0; i < node.ChildCount(); ++i) {
                Write(writer, *node.Child(i));
            }
            writer.writeEndElement();
            break;
        case XMLNode::Kind::Text:
            writer.writeCharacters(ToQt(node.Text()));
            break;
        case XMLNode::Kind::Comment:
            writer.writeComment(ToQt(node.Text()));
            break;
        case XMLNode::Kind::CDATA:
            writer.writeCDATA(ToQt(node.Text()));
            break;
    }
}

}  // namespace

XMLNode::XMLNode(Kind kind, std::string value) : mKind(kind), mValue(std::move(value)) {}

std::string XMLNode::Name() const {
    switch (mKind) {
        case Kind::Element:
            return mValue;
        case Kind::Text:
            return "#text";
        case Kind::Comment:
            return "#comment";
        case Kind::CDATA:
            return "#cdata-section";
    }
    // Reached only if mKind holds a value outside the enum.
    return {};
}

std::string XMLNode::Text() const {
    if (mKind != Kind::Element) {
        return mValue;
    }
    std::string text;
    AppendText(text);
    return text;
}

// Comments contribute nothing at any depth, because the recursion applies the same rule inside
// nested elements. For <a>x<!--c--><b>y</b></a> the text is "xy".
void XMLNode::AppendText(std::string& text) const {
    for (const auto& child : mChildren) {
        if (child->mKind == Kind::Element) {
            child->AppendText(text);
        } else if (child->mKind != Kind::Comment) {
            text += child->mValue;
        }
    }
}

std::string XMLNode::Attribute(std::string_view name) const {
    // Linear search in the order attributes were set; names compare exactly, case included.
    for (const auto& [key, value] : mAttributes) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

void XMLNode::SetAttribute(std::string_view name, std::string_view value) {
    for (auto& [key, stored] : mAttributes) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    // A new name goes at the end, which is the order ToString writes attributes in.
    mAttributes.emplace_back(name, value);
}

const std::shared_ptr<XMLNode>& XMLNode::Child(size_t index) const {
    if (index >= mChildren.size()) {
        throw OutOfBoundsException("The XML node has no child " + std::to_string(index) + ".");
    }
    return mChildren[index];
}

void XMLNode::AppendChild(std::shared_ptr<XMLNode> child) {
    if (!child) {
        throw NilObjectException("No XML node to append.");
    }
    if (mKind != Kind::Element) {
        throw TypeMismatchException("Only an XML element holds children.");
    }
    mChildren.push_back(std::move(child));
}

std::string XMLNode::ToString() const {
    QString text;
    // writeStartDocument is never called, so the output has no XML declaration. toStdString yields
    // UTF-8.
    QXmlStreamWriter writer(&text);
    Write(writer, *this);
    return text.toStdString();
}

}  // namespace platform
