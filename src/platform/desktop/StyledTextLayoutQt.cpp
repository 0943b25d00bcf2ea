#include "platform/desktop/StyledTextLayoutQt.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <optional>

#include "platform/desktop/FontsQt.h"

namespace platform {

namespace {

struct Span {
    QString Text;
    TextStyle Style;
};

// One paragraph: its spans of style and where it starts in code points.
struct Block {
    std::vector<Span> Spans;
    int64_t Start = 0;
};

std::vector<Block> BlocksOf(const std::vector<StyleRun>& runs) {
    std::vector<Block> blocks(1);
    int64_t position = 0;
    for (const StyleRun& run : runs) {
        const QStringList pieces = QString::fromStdString(run.Text).split('\n');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                ++position;
                blocks.push_back(Block{{}, position});
            }
            if (!pieces[i].isEmpty()) {
                blocks.back().Spans.push_back(Span{pieces[i], run.Style});
                position += pieces[i].toUcs4().size();
            }
        }
    }
    // The paragraph end of the last paragraph opens no new one.
    if (blocks.back().Spans.empty()) {
        blocks.pop_back();
    }
    return blocks;
}

// Left and right count from where the paragraph starts reading: mirrored for right to left.
Qt::Alignment AlignmentAt(const std::vector<Paragraph>& paragraphs, int64_t start,
                          bool rightToLeft) {
    int alignment = Paragraph::kDefault;
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.Start <= start) {
            alignment = paragraph.Alignment;
        }
    }
    switch (alignment) {
        case Paragraph::kCentre:
            return Qt::AlignHCenter;
        case Paragraph::kRight:
            return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
        default:
            return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
}

// Characters from..to of a line that stand side by side and read in one direction, and where the
// line shows them.
struct Stretch {
    int From = 0;
    int To = 0;
    double Left = 0;
    double Right = 0;
    bool RightToLeft = false;
};

// Where the glyphs of characters from..to lie on their line, and which way they read: from
// each glyph's place to the end of its advance; none when they show no glyph. (A run's bounding
// box is no guide for part of a word: inside a ligature it shares the glyph out among the
// characters it stands for, and not where they lie.)
std::optional<Stretch> Placed(int from, int to, const QList<QGlyphRun>& runs) {
    std::optional<Stretch> placed;
    for (const QGlyphRun& run : runs) {
        const QList<QPointF> places = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < places.size() && i < advances.size(); ++i) {
            const double left = places[i].x();
            const double right = left + advances[i].x();
            if (!placed) {
                placed = Stretch{from, to, left, right, run.isRightToLeft()};
            }
            placed->Left = std::min(placed->Left, left);
            placed->Right = std::max(placed->Right, right);
        }
    }
    return placed;
}

// Whether characters shown as next, which follow stretch last in the text, stand in it as the
// line shows them: of the same direction, where last leaves off or overlapping it (a ligature, as
// lam-alef, that both share).
bool GoesOn(const Stretch& last, const Stretch& next) {
    // Advances as the font gives them may differ from the line's by a fraction of a pixel.
    constexpr double kTouching = 0.5;
    return next.RightToLeft == last.RightToLeft && next.Left <= last.Right + kTouching &&
           next.Right >= last.Left - kTouching;
}

// Adds characters from..to of a line, which follow those already added, to the stretches they
// fall into as the line shows them. A range the line shows as one run of glyphs (of one direction
// and one font) is one stretch; a range of several runs is halved between whole characters until
// each part is one run, or one character.
void AddShown(const QTextLayout& layout, const QTextLine& line, int from, int to,
              std::vector<Stretch>& stretches) {
    const QList<QGlyphRun> runs = line.glyphRuns(from, to - from);
    if (runs.size() > 1) {
        int middle = from + (to - from) / 2;
        if (!layout.isValidCursorPosition(middle)) {
            middle = layout.nextCursorPosition(middle);
        }
        if (middle >= to) {
            middle = layout.previousCursorPosition(to);
        }
        if (middle > from && middle < to) {
            AddShown(layout, line, from, middle, stretches);
            AddShown(layout, line, middle, to, stretches);
            return;
        }
    }
    // Characters that show nothing of their own (a joiner, a direction mark) go with the ones
    // before; at the start, with the ones after.
    const std::optional<Stretch> shown = Placed(from, to, runs);
    if (!shown) {
        if (!stretches.empty()) {
            stretches.back().To = to;
        }
        return;
    }
    if (stretches.empty() || !GoesOn(stretches.back(), *shown)) {
        stretches.push_back(*shown);
        return;
    }
    Stretch& last = stretches.back();
    last.To = to;
    last.Left = std::min(last.Left, shown->Left);
    last.Right = std::max(last.Right, shown->Right);
}

// The stretches that characters from..to of a line fall into as the line shows them, as the
// screen lays out the whole paragraph: a word of the other direction, or a line that wraps where
// one begins, stands apart from the words around it in the text.
std::vector<Stretch> StretchesOf(const QTextLayout& layout, const QTextLine& line, int from,
                                 int to) {
    if (from >= to) {
        return {};
    }
    std::vector<Stretch> stretches;
    AddShown(layout, line, from, to, stretches);
    if (stretches.empty()) {
        const double x = line.cursorToX(from);
        return {Stretch{from, to, x, x, false}};
    }
    stretches.front().From = from;
    return stretches;
}

QFont FontOf(const TextStyle& style, const QPaintDevice& device) {
    return FontsQt::Resolve(style.Font, style.Size, style.Bold, style.Italic, style.Underline,
                            device);
}

}  // namespace

StyledTextLayoutQt::StyledTextLayoutQt(const std::vector<StyleRun>& runs,
                                       const std::vector<Paragraph>& paragraphs, double width,
                                       const QPaintDevice& device) {
    TextStyle lastStyle = runs.empty() ? TextStyle{} : runs.front().Style;
    for (const Block& block : BlocksOf(runs)) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const Span& span : block.Spans) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(text.size());
            range.length = static_cast<int>(span.Text.size());
            range.format.setFont(FontOf(span.Style, device));
            formats << range;
            text += span.Text;
            lastStyle = span.Style;
        }
        // An empty paragraph is as high as the style it would be typed in.
        QTextLayout layout(
            text, FontOf(block.Spans.empty() ? lastStyle : block.Spans[0].Style, device), &device);
        // As the entry shows it: a paragraph reads in the direction of its first letter that has
        // one, so Hebrew of no alignment of its own lies along the right margin.
        const bool rightToLeft = text.isRightToLeft();
        QTextOption option(AlignmentAt(paragraphs, block.Start, rightToLeft));
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setFormats(formats);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            Line laidOut{line.ascent(), line.height(), {}};
            const int lineStart = line.textStart();
            // The blanks a line ends in take no room on it (the line may hang them past its
            // edge), so they are not printed either: drawn, they would push a right-to-left
            // piece that ends the line into the one beside it.
            int lineEnd = lineStart + line.textLength();
            while (lineEnd > lineStart && text.at(lineEnd - 1).isSpace()) {
                --lineEnd;
            }
            int spanStart = 0;
            for (const Span& span : block.Spans) {
                const int spanEnd = spanStart + static_cast<int>(span.Text.size());
                for (const Stretch& stretch :
                     StretchesOf(layout, line, std::max(spanStart, lineStart),
                                 std::min(spanEnd, lineEnd))) {
                    laidOut.Pieces.push_back(
                        Piece{text.mid(stretch.From, stretch.To - stretch.From).toStdString(),
                              span.Style, stretch.Left, stretch.RightToLeft});
                }
                spanStart = spanEnd;
            }
            mLines.push_back(std::move(laidOut));
        }
        layout.endLayout();
    }
}

}  // namespace platform
