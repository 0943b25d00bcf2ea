#include "platform/desktop/StyledTextLayoutQt.h"

#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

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
            const int lineEnd = lineStart + line.textLength();
            int spanStart = 0;
            for (const Span& span : block.Spans) {
                const int spanEnd = spanStart + static_cast<int>(span.Text.size());
                const int from = std::max(spanStart, lineStart);
                const int to = std::min(spanEnd, lineEnd);
                // A piece is drawn rightwards from its left edge, which is where a piece of
                // right-to-left text ends.
                if (from < to) {
                    laidOut.Pieces.push_back(
                        Piece{text.mid(from, to - from).toStdString(), span.Style,
                              std::min(line.cursorToX(from), line.cursorToX(to))});
                }
                spanStart = spanEnd;
            }
            mLines.push_back(std::move(laidOut));
        }
        layout.endLayout();
    }
}

}  // namespace platform
