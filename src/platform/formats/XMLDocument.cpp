/*
 * Turns XML text into an XMLNode tree by pulling tokens from a QXmlStreamReader and building nodes
 * as they arrive. It also lets a caller build a document by hand with one root. TreeBuilder keeps
 * a stack of open elements; the top of the stack receives each new child. Plain character data is
 * buffered until another token arrives, so pieces reported separately become one text node. Reader
 * errors and the depth limit both surface as XMLException with the reader's position.
 */
#include "platform/formats/XMLDocument.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <vector>

#include "platform/formats/XMLException.h"
#include "platform/values/RuntimeException.h"

namespace platform {

namespace {

std::string FromQt(QStringView text) {
    return text.toString().toStdString();
}

// Builds the tree from the reader's tokens. The reader may report one run of character data in
// pieces; they are joined into one text node.
class TreeBuilder {
public:
    explicit TreeBuilder(QXmlStreamReader& reader) : mReader(reader) {}

    std::shared_ptr<XMLNode> Read() {
        while (!mReader.atEnd()) {
            const QXmlStreamReader::TokenType token = mReader.readNext();
            // Any token except plain character data ends the pending text first, so a text node
            // always precedes whatever followed it. CDATA stays a separate node and is never
            // joined with the text around it.
            if (token != QXmlStreamReader::Characters || mReader.isCDATA()) {
                FlushText();
            }
            switch (token) {
                case QXmlStreamReader::StartElement:
                    StartElement();
                    break;
                case QXmlStreamReader::EndElement:
                    mOpen.pop_back();
                    break;
                case QXmlStreamReader::Characters:
                    if (mReader.isCDATA()) {
                        Append(XMLNode::Kind::CDATA, FromQt(mReader.text()));
                    } else {
                        mPendingText += FromQt(mReader.text());
                    }
                    break;
                case QXmlStreamReader::Comment:
                    Append(XMLNode::Kind::Comment, FromQt(mReader.text()));
                    break;
                default:
                    break;
            }
        }
        // Errors are raised only after the loop, with the reader's position where it stopped.
        if (mReader.hasError()) {
            Fail(mReader.errorString().toStdString());
        }
        return mRoot;
    }

private:
    void StartElement() {
        // With 256 elements open the next start element fails, so at most 256 levels are built.
        if (mOpen.size() >= XMLDocument::kMaxDepth) {
            Fail("The elements are nested too deeply.");
        }
        auto element =
            std::make_shared<XMLNode>(XMLNode::Kind::Element, FromQt(mReader.qualifiedName()));
        for (const QXmlStreamAttribute& attribute : mReader.attributes()) {
            element->SetAttribute(FromQt(attribute.qualifiedName()), FromQt(attribute.value()));
        }
        // The stack holds plain pointers. Each element is owned by its parent or by mRoot, which
        // both outlive the builder's use of them.
        XMLNode* raw = element.get();
        if (mOpen.empty()) {
            mRoot = std::move(element);
        } else {
            mOpen.back()->AppendChild(std::move(element));
        }
        mOpen.push_back(raw);
    }

    void FlushText() {
        if (!mPendingText.empty()) {
            // Cleared after the move because a moved-from string is left valid but unspecified.
            Append(XMLNode::Kind::Text, std::move(mPendingText));
            mPendingText.clear();
        }
    }

    // Nodes outside the root element (blanks, comments) are dropped.
    void Append(XMLNode::Kind kind, std::string value) {
        if (!mOpen.empty()) {
            mOpen.back()->AppendChild(std::make_shared<XMLNode>(kind, std::move(value)));
        }
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw XMLException(message, mReader.lineNumber(), mReader.columnNumber());
    }

    QXmlStreamReader& mReader;
    std::shared_ptr<XMLNode> mRoot;
    std::vector<XMLNode*> mOpen;
    std::string mPendingText;
};

}  // namespace

XMLDocument XMLDocument::Parse(std::string_view text) {
    // fromRawData does not copy, so text must stay alive while the reader runs. It does, because
    // the reader is local to this call.
    QXmlStreamReader reader(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    // Names are taken as written; a help book has no use for namespaces.
    reader.setNamespaceProcessing(false);
    XMLDocument document;
    document.mRoot = TreeBuilder(reader).Read();
    return document;
}

std::shared_ptr<XMLNode> XMLDocument::CreateElement(std::string name) const {
    // The node is attached nowhere; the caller appends it to the document or to an element.
    return std::make_shared<XMLNode>(XMLNode::Kind::Element, std::move(name));
}

std::shared_ptr<XMLNode> XMLDocument::CreateTextNode(std::string text) const {
    return std::make_shared<XMLNode>(XMLNode::Kind::Text, std::move(text));
}

void XMLDocument::AppendChild(std::shared_ptr<XMLNode> element) {
    if (!element) {
        throw NilObjectException("No XML element to append.");
    }
    // A text, comment or CDATA node can never become the root, and a root that is already present
    // is never replaced.
    if (element->NodeKind() != XMLNode::Kind::Element || mRoot) {
        throw TypeMismatchException("An XML document holds one root element.");
    }
    mRoot = std::move(element);
}

std::string XMLDocument::ToString() const {
    return mRoot ? mRoot->ToString() : std::string();
}

}  // namespace platform
