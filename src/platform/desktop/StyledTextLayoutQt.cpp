#include "platform/desktop/StyledTextLayoutQt.h"

#include <QGlyphRun>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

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

// Where the glyphs of characters from..to lie on their line, and which way they read.
Stretch Placed(int from, int to, const QList<QGlyphRun>& runs) {
    Stretch placed{from, to, runs.front().boundingRect().left(),
                   runs.front().boundingRect().right(), runs.front().isRightToLeft()};
    for (const QGlyphRun& run : runs) {
        placed.Left = std::min(placed.Left, run.boundingRect().left());
        placed.Right = std::max(placed.Right, run.boundingRect().right());
    }
    return placed;
}

// Whether a character shown as next stands in stretch last as the line shows it: it goes on
// where last leaves off in the same direction, or lies within it (a ligature it shares).
bool GoesOn(const Stretch& last, const Stretch& next) {
    constexpr double kTouching = 0.01;
    if (next.RightToLeft != last.RightToLeft) {
        return false;
    }
    const double gap = last.RightToLeft ? last.Left - next.Right : next.Left - last.Right;
    return std::abs(gap) < kTouching ||
           (next.Left >= last.Left - kTouching && next.Right <= last.Right + kTouching);
}

// The stretches that characters from..to of a line fall into as the line shows them, as the
// screen lays out the whole paragraph: a word of the other direction, or a line that wraps where
// one begins, stands apart from the words around it in the text.
std::vector<Stretch> StretchesOf(const QTextLayout& layout, const QTextLine& line, int from,
                                 int to) {
    if (from >= to) {
        return {};
    }
    // Mostly the whole stretch is one run of glyphs: of one direction, in one font.
    if (const QList<QGlyphRun> runs = line.glyphRuns(from, to - from); runs.size() == 1) {
        return {Placed(from, to, runs)};
    }
    std::vector<Stretch> stretches;
    for (int at = from; at < to;) {
        const int next = std::min(layout.nextCursorPosition(at), to);
        const QList<QGlyphRun> runs = line.glyphRuns(at, next - at);
        // A character that shows nothing of its own (a joiner, a direction mark) goes with the
        // one before, or at the start with the next that shows.
        if (runs.isEmpty()) {
            if (!stretches.empty()) {
                stretches.back().To = next;
            }
        } else if (const Stretch shown = Placed(at, next, runs);
                   !stretches.empty() && GoesOn(stretches.back(), shown)) {
            Stretch& last = stretches.back();
            last.To = next;
            last.Left = std::min(last.Left, shown.Left);
            last.Right = std::max(last.Right, shown.Right);
        } else {
            stretches.push_back(shown);
            stretches.back().From = stretches.size() == 1 ? from : at;
        }
        at = next;
    }
    if (stretches.empty()) {
        const double x = line.cursorToX(from);
        stretches.push_back(Stretch{from, to, x, x, false});
    }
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
