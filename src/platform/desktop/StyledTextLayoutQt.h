#pragma once

#include <QPaintDevice>
#include <string>
#include <vector>

#include "platform/formats/Paragraph.h"
#include "platform/formats/StyleRun.h"

namespace platform {

// Styled text broken into lines of a given width, measured for a paint device. A paragraph end
// ends its paragraph, so a final line feed adds no empty line; empty text has no lines.
class StyledTextLayoutQt {
public:
    // A stretch of one style and one direction within a line, as the line shows it side by
    // side: X is its left edge from the line's, also where it reads from the right.
    struct Piece {
        std::string Text;
        TextStyle Style;
        double X = 0;
        bool RightToLeft = false;
    };
    struct Line {
        double Ascent = 0;
        double Height = 0;
        std::vector<Piece> Pieces;
    };

    StyledTextLayoutQt(const std::vector<StyleRun>& runs, const std::vector<Paragraph>& paragraphs,
                       double width, const QPaintDevice& device);

    const std::vector<Line>& Lines() const { return mLines; }

private:
    std::vector<Line> mLines;
};

}  // namespace platform
