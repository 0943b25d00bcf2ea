#pragma once

#include <memory>

#include "platform/desktop/Graphics.h"
#include "platform/formats/StyledText.h"

namespace platform {

class StyledTextLayoutQt;

// Prints styled text block by block: each block is as many whole lines as fit into its height
// (at least one), so no line is split across blocks.
class StyledTextPrinter {
public:
    // Lays the text out at `width` for the surface g draws on.
    StyledTextPrinter(const StyledText& text, std::shared_ptr<Graphics> g, double width);
    ~StyledTextPrinter();
    StyledTextPrinter(const StyledTextPrinter&) = delete;
    StyledTextPrinter& operator=(const StyledTextPrinter&) = delete;

    // Draws the next block with its top-left corner at (x, y), clipped to width x height.
    void DrawBlock(double x, double y, double height);
    // Whether every line has been drawn (at once for empty text).
    bool EndOfFile() const;

private:
    std::unique_ptr<StyledTextLayoutQt> mLayout;
    std::shared_ptr<Graphics> mGraphics;
    double mWidth;
    size_t mNextLine = 0;
};

}  // namespace platform
