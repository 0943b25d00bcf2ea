#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/formats/XMLNode.h"

namespace platform {

// An XML document: one root element. Parse reads a text with Qt's XML reader into a tree;
// declarations, document type and processing instructions are dropped, and so are comments
// outside the root. Adjacent character data is one text node; blanks are kept.
class XMLDocument {
public:
    // Elements nested deeper than this make a text unreadable, so that walking a tree can
    // never exhaust the call stack.
    static constexpr size_t kMaxDepth = 256;

    // Raises XMLException with the reader's message, line and column when text is not
    // well-formed XML (an empty text included) or is nested too deeply.
    static XMLDocument Parse(std::string_view text);

    // The root element; nullptr in a new document.
    const std::shared_ptr<XMLNode>& Root() const { return mRoot; }

    std::shared_ptr<XMLNode> CreateElement(std::string name) const;
    std::shared_ptr<XMLNode> CreateTextNode(std::string text) const;
    // Makes element the root. Raises NilObjectException for no element, TypeMismatchException
    // for a node that is not an element or when the document has a root already.
    void AppendChild(std::shared_ptr<XMLNode> element);

    // The root element as XML text; "" without one.
    std::string ToString() const;

private:
    std::shared_ptr<XMLNode> mRoot;
};

}  // namespace platform
