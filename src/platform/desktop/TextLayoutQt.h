#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/TextLayout.h"

namespace platform {

// The Qt side of a TextLayout: one QTextLayout of one line that does not wrap, shaped for a
// paint device in a font and a reading order, and where each character of the UTF-8 text lies in
// its UTF-16.
class TextLayoutQt {
public:
    TextLayoutQt(std::string_view text, const QFont& font, const QPaintDevice& device,
                 TextLayout::Reading reading);

    // The font as FontsQt resolved it for the device the text was shaped for.
    const QFont& Font() const { return mFont; }
    double Width() const { return mWidth; }
    // Whether the text was laid out turned to its run's direction, behind an override.
    bool Turned() const { return mLead > 0; }
    // The caret's x at a UTF-8 byte offset, which starts a character.
    double X(size_t offset) const;
    // The glyphs of the characters between two UTF-8 byte offsets, as TextLayout::GlyphSpan.
    std::optional<std::pair<double, double>> GlyphSpan(size_t from, size_t to) const;
    // Draws the line with its baseline starting at origin, in the painter's pen.
    void Draw(QPainter& painter, const QPointF& origin) const;

private:
    // The UTF-16 index of the character that starts at or after a byte offset.
    int Index(size_t offset) const;

    QFont mFont;
    QTextLayout mLayout;
    double mWidth = 0;
    double mAscent = 0;
    // Empty for ASCII, where a byte is a UTF-16 unit; else the byte offset and the UTF-16 index
    // at which each character starts.
    std::vector<size_t> mOffsets;
    std::vector<qsizetype> mIndexes;
    // The units laid out before the text's first: the override of a run of one direction whose
    // characters do not all read that way of themselves.
    int mLead = 0;
};

}  // namespace platform
