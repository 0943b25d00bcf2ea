#pragma once

namespace quillory_test {

// A small help book: "Welcome" has two runs and no subtopics; "Writing" has three subtopics,
// of which "Formatting" has one of its own; "Empty" has no content.
inline constexpr const char* kHelpTestBook =
    "<helpbook>"
    "<stylesheet><style name=\"title\" font=\"serif\" textsize=\"18\" bold=\"yes\" "
    "textcolor=\"#3C76C0\"/><style name=\"body\" font=\"sans-serif\" textsize=\"12\"/>"
    "</stylesheet>"
    "<topic label=\"Welcome\" title=\"Welcome title\"><content><text style=\"title\">Welcome"
    "<br/></text><text style=\"body\">Hello there.</text></content></topic>"
    "<topic label=\"Writing\" title=\"Writing title\"><content><text style=\"body\">How to write."
    "</text></content>"
    "<topic label=\"Saving\"><content><text style=\"body\">Saved by itself.</text></content>"
    "</topic>"
    "<topic label=\"Formatting\"><content><text style=\"body\">Bold and more.</text></content>"
    "<topic label=\"Colours\"><content><text>Pick one.</text></content></topic></topic>"
    "<topic label=\"Fonts\"><content><text style=\"body\">Any font.</text></content></topic>"
    "</topic>"
    "<topic label=\"Empty\"/>"
    "</helpbook>";

}  // namespace quillory_test
