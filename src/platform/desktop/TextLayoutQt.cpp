/*
 * Turns the UTF-8 text into UTF-16, lays it out as a single line, and keeps its advance and
 * ascent; X and GlyphSpan then map byte offsets to UTF-16 indexes through Index before asking that
 * line. A run of one direction whose characters do not already read that way is laid out behind an
 * override, and mLead shifts every index past it.
 */
#include "platform/desktop/TextLayoutQt.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLine>
#include <algorithm>

#include "platform/desktop/Utf16Text.h"
#include "platform/values/Text.h"

namespace platform {

TextLayoutQt::TextLayoutQt(std::string_view text, const QFont& font, const QPaintDevice& device,
                           TextLayout::Reading reading)
    : mFont(font), mLayout(QString(), font, &device) {
    QString units;
    // Pure ASCII skips the offset tables, since each byte is then one UTF-16 unit and Index uses
    // the offset itself.
    if (Text::EndOfASCII(text, 0) == text.size()) {
        units = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    } else {
        const Utf16Text utf16(text);
        units = utf16.String();
        mOffsets = utf16.Offsets();
        mIndexes = utf16.Indexes();
    }
    const bool rightToLeft = reading == TextLayout::Reading::RightToLeft;
    // A run whose characters read its way of themselves is laid out as it is: the override
    // would change nothing but cost its shaping.
    if (reading == TextLayout::Reading::Line ||
        Utf16Text::ReadsInOneDirection(units, rightToLeft)) {
        mLayout.setText(units);
    } else {
        mLayout.setText(Utf16Text::InOneDirection(units, rightToLeft));
        // The override stands as one unit before the text, so every index Index gives is one
        // further on.
        mLead = 1;
    }
    mLayout.setCacheEnabled(true);
    const QTextLine line = Utf16Text::LayOutOneLine(mLayout, rightToLeft);
    // The advance, as text is measured, not the ink that a last glyph may draw beyond it.
    mWidth = line.horizontalAdvance();
    mAscent = line.ascent();
}

int TextLayoutQt::Index(size_t offset) const {
    if (mOffsets.empty()) {
        return mLead + static_cast<int>(offset);
    }
    // The first character starting at or after offset: for "aéb", with offsets {0, 1, 3} and
    // indexes {0, 1, 2}, offset 3 gives index 2, or 3 behind an override.
    const auto found = std::lower_bound(mOffsets.begin(), mOffsets.end(), offset);
    return mLead + static_cast<int>(mIndexes[static_cast<size_t>(found - mOffsets.begin())]);
}

double TextLayoutQt::X(size_t offset) const {
    if (mLayout.lineCount() == 0) {
        return 0;
    }
    return mLayout.lineAt(0).cursorToX(Index(offset));
}

std::optional<std::pair<double, double>> TextLayoutQt::GlyphSpan(size_t from, size_t to) const {
    const int start = Index(from);
    const int end = Index(to);
    // An empty or reversed range, or a layout with no line, draws no glyph.
    if (mLayout.lineCount() == 0 || end <= start) {
        return std::nullopt;
    }
    std::optional<std::pair<double, double>> span;
    for (const QGlyphRun& run : mLayout.lineAt(0).glyphRuns(start, end - start)) {
        const QList<QPointF> positions = run.positions();
        // A glyph run gives only positions, so each glyph's advance comes from its raw font.
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype g = 0; g < positions.size() && g < advances.size(); ++g) {
            const double left = positions[g].x();
            const double right = left + advances[g].x();
            // Runs can stand out of order in mixed-direction text, so the span grows to the
            // leftmost left and the rightmost right over all glyphs.
            span = span ? std::pair(std::min(span->first, left), std::max(span->second, right))
                        : std::pair(left, right);
        }
    }
    return span;
}

void TextLayoutQt::Draw(QPainter& painter, const QPointF& origin) const {
    // QTextLayout draws from the line's top, so origin moves up by the ascent to put the baseline
    // there.
    mLayout.draw(&painter, origin - QPointF(0, mAscent));
}

}  // namespace platform
