/*
 * Lays styled text out once, when the printer is built, and then draws it in successive blocks,
 * each DrawBlock call going on from the line after the last one drawn. The layout is measured
 * against the Qt paint device of the given graphics when it is a GraphicsQt, and otherwise against
 * the image of the shared measuring picture. mNextLine is the only state that changes between
 * calls, and EndOfFile is true once it reaches the line count.
 */
#include "platform/desktop/StyledTextPrinter.h"

#include "platform/desktop/GraphicsQt.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/StyledTextLayoutQt.h"

namespace platform {

namespace {

// Layout needs a real paint device for its font metrics. Any Graphics that is not Qt-backed falls
// back to the shared measuring picture.
const QPaintDevice& DeviceOf(Graphics& g) {
    if (auto* qt = dynamic_cast<GraphicsQt*>(&g)) {
        return qt->MeasuringDevice();
    }
    return Picture::Measuring()->Qt().Image();
}

}  // namespace

StyledTextPrinter::StyledTextPrinter(const StyledText& text, std::shared_ptr<Graphics> g,
                                     double width)
    : mLayout(std::make_unique<StyledTextLayoutQt>(text.Runs(), text.Paragraphs(), width,
                                                   DeviceOf(*g))),
      mGraphics(std::move(g)),
      mWidth(width) {}

StyledTextPrinter::~StyledTextPrinter() = default;

void StyledTextPrinter::DrawBlock(double x, double y, double height) {
    const std::vector<StyledTextLayoutQt::Line>& lines = mLayout->Lines();
    // Once every line is drawn, further calls draw nothing and create no clip.
    if (mNextLine >= lines.size()) {
        return;
    }
    const std::shared_ptr<Graphics> block = mGraphics->Clip(x, y, mWidth, height);
    // top counts from the block's own top, because the clip is placed at (x, y).
    double top = 0;
    // A do-while always draws at least one line, even one taller than height, so repeated calls
    // always progress. Example: with height 30 and lines of 12, the first two lines are drawn (top
    // 24), and the third stops because 24 + 12 = 36 > 30.
    do {
        const StyledTextLayoutQt::Line& line = lines[mNextLine];
        for (const StyledTextLayoutQt::Piece& piece : line.Pieces) {
            block->TextFont(piece.Style.Font);
            block->TextSize(piece.Style.Size);
            block->Bold(piece.Style.Bold);
            block->Italic(piece.Style.Italic);
            block->Underline(piece.Style.Underline);
            block->ForeColor(piece.Style.TextColor);
            // Each piece's baseline sits one line ascent below the line's top.
            block->DrawStringInDirection(piece.Text, piece.X, top + line.Ascent, piece.RightToLeft);
        }
        top += line.Height;
        ++mNextLine;
    } while (mNextLine < lines.size() && top + lines[mNextLine].Height <= height);
}

bool StyledTextPrinter::EndOfFile() const {
    return mNextLine >= mLayout->Lines().size();
}

}  // namespace platform
