/*
 * Implements the Graphics drawing context on a Qt paint target that a context shares with every
 * clip made from it. Each drawing call builds its shape outside the painter and then goes through
 * Paint, which asks the target for a painter, sets aliased rendering, the clip, the origin and the
 * opacity, draws, and restores the painter before ending, so no state carries over between calls
 * or clips. Pens no larger than a pixel use Qt's cosmetic lines; wider pens become filled areas or
 * wide QPens. Text is split into lines by LinesOf, with the same font and measuring device for
 * drawing and for measuring, so StringWidth and StringHeight agree with what DrawString draws.
 */
#include "platform/desktop/GraphicsQt.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/desktop/FontsQt.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/TextLayoutQt.h"
#include "platform/desktop/Utf16Text.h"

namespace platform {

namespace {

constexpr int kIconSize = 32;

// Graphics alpha counts transparency (0 opaque) while Qt's counts opacity, so it is inverted:
// alpha 0 becomes 255, and 255 becomes 0.
QColor ToQt(Color color) {
    return QColor(color.Red, color.Green, color.Blue, 255 - color.Alpha);
}

// Scales the colour's own opacity by a percentage clamped to 0..100: an opaque colour at 50 gives
// alphaF 0.5.
QColor WithOpacity(Color color, double opacityPercent) {
    QColor result = ToQt(color);
    result.setAlphaF(
        static_cast<float>(result.alphaF() * std::clamp(opacityPercent, 0.0, 100.0) / 100.0));
    return result;
}

// Width 0 makes Qt's cosmetic one-pixel pen; the square cap paints the end points too, as lines
// here include both ends.
QPen ThinPen(const QColor& color) {
    QPen pen(color);
    pen.setWidth(0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool IsEmpty(double w, double h) {
    return w <= 0 || h <= 0;
}

// Skips index 0 and pairs values from index 1: {0, 1, 2, 3, 4, 5} gives (1, 2) and (3, 4) and
// drops the lone 5; fewer than three values give an empty polygon.
QPolygonF PolygonOf(const std::vector<double>& points) {
    QPolygonF polygon;
    for (size_t i = 1; i + 1 < points.size(); i += 2) {
        polygon << QPointF(points[i], points[i + 1]);
    }
    return polygon;
}

// The z component of (a − o) × (b − o): its sign tells the turn from o through a to b, and 0 means
// collinear.
double Cross(const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The area a penWidth x penHeight pen covers moving from one point to the other, hanging right
// of and below the points: the convex hull of the pen at both ends.
QPolygonF PenSweep(QPointF from, QPointF to, double penWidth, double penHeight) {
    std::vector<QPointF> corners;
    for (const QPointF& p : {from, to}) {
        corners.insert(corners.end(),
                       {p, p + QPointF(penWidth, 0), p + QPointF(penWidth, penHeight),
                        p + QPointF(0, penHeight)});
    }
    // Sorted by x, then y, for the monotone-chain hull built below.
    std::sort(corners.begin(), corners.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    // Room for both chains over the eight corners.
    std::vector<QPointF> hull(2 * corners.size());
    size_t k = 0;
    for (const QPointF& p : corners) {
        // Pops the last point while it makes no strict turn the chain's way, so collinear corners
        // are left out of the hull.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain may pop back only to the end of the lower chain, never into it.
    const size_t lower = k + 1;
    // Starts from the second-to-last corner, since the last one already ends the lower chain.
    for (auto it = corners.rbegin() + 1; it != corners.rend(); ++it) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0) {
            --k;
        }
        hull[k++] = *it;
    }
    // The final point pushed repeats the first and is dropped. For example, a 2 x 2 pen from (0,
    // 0) to (4, 0) gives the four corners of the rectangle (0, 0)–(6, 2).
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// The lines DrawString draws: one per line of text, word-wrapped or elided at wrapWidth.
QStringList LinesOf(const std::string& text, double wrapWidth, bool condense, const QFont& font,
                    const QPaintDevice& device) {
    QString all = QString::fromStdString(text);
    // CRLF and a lone CR both become line breaks, so "a\r\nb\rc" gives three lines.
    all.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList paragraphs = all.split('\n');
    if (wrapWidth <= 0) {
        // Unwrapped: one line per paragraph, empty ones included.
        return paragraphs;
    }
    if (condense) {
        const QFontMetricsF metrics(font, &device);
        // Condensed: every paragraph is joined by spaces into one line, elided at its right end to
        // fit the width.
        return {metrics.elidedText(paragraphs.join(' '), Qt::ElideRight, wrapWidth)};
    }
    QStringList lines;
    QTextOption option;
    // A word wider than the line is broken anywhere rather than overflowing it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            // Each line is fitted to the width, and its text is cut from the paragraph at the
            // offsets the layout chose.
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines << QString();
        }
    }
    return lines;
}

}  // namespace

// The origin and the clip start as the area's top-left corner and the area itself, both in target
// coordinates.
GraphicsQt::GraphicsQt(std::shared_ptr<PaintTargetQt> target, const QRectF& area)
    : mTarget(std::move(target)),
      mOrigin(area.topLeft()),
      mClip(area),
      mWidth(area.width()),
      mHeight(area.height()) {}

template <typename Draw>
void GraphicsQt::Paint(Draw&& draw) {
    QPainter* painter = mTarget->Begin();
    // A target that gives no painter draws nothing.
    if (painter == nullptr) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The clip is in target coordinates, so it is set before the translation; IntersectClip
    // narrows whatever clip the target's painter already has.
    painter->setClipRect(mClip, Qt::IntersectClip);
    painter->translate(mOrigin);
    // Transparency is a percentage: 25 gives painter opacity 0.25, applied on top of the colour's
    // own alpha.
    painter->setOpacity(std::clamp(Transparency(), 0.0, 100.0) / 100.0);
    // No pen and no brush by default, so each drawing sets only what it uses.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    draw(*painter);
    painter->restore();
    mTarget->End();
}

std::shared_ptr<Graphics> GraphicsQt::Clip(double x, double y, double w, double h) {
    // Negative sizes become empty; the area is offset by this context's origin into target
    // coordinates.
    const QRectF area(mOrigin + QPointF(x, y), QSizeF(std::max(w, 0.0), std::max(h, 0.0)));
    auto clipped = std::make_shared<GraphicsQt>(mTarget, area);
    // Intersected with this context's clip, so a clip never draws outside its parent.
    clipped->mClip = area & mClip;
    // Copies only the Graphics drawing state (colour, pen, font, transparency), keeping the new
    // origin and clip.
    clipped->Graphics::operator=(*this);
    return clipped;
}

bool GraphicsQt::PenIsThin() const {
    // A pen no larger than 1 x 1, fractions included, is drawn as Qt's one-pixel cosmetic pen.
    return PenWidth() <= 1 && PenHeight() <= 1;
}

void GraphicsQt::ClearRect(double x, double y, double w, double h) {
    if (IsEmpty(w, h)) {
        return;
    }
    Paint([&](QPainter& painter) {
        // Clearing ignores transparency; how the area is cleared is up to the target.
        painter.setOpacity(1);
        mTarget->Clear(painter, QRectF(x, y, w, h));
    });
}

void GraphicsQt::FillRect(double x, double y, double w, double h) {
    if (IsEmpty(w, h)) {
        return;
    }
    Paint([&](QPainter& painter) { painter.fillRect(QRectF(x, y, w, h), ToQt(ForeColor())); });
}

void GraphicsQt::DrawRect(double x, double y, double w, double h) {
    if (IsEmpty(w, h)) {
        return;
    }
    // One path for the whole frame, so a translucent colour is not doubled at the corners.
    QPainterPath frame;
    // With odd-even fill, the inner rectangle becomes a hole, leaving a frame penW wide at the
    // sides and penH at top and bottom; pens below 1 count as 1. For (0, 0, 10, 10) with a 2 x 3
    // pen, the hole is (2, 3, 6, 4); when the hole would be empty, the whole rectangle is filled.
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(QRectF(x, y, w, h));
    const double penW = std::max(PenWidth(), 1.0);
    const double penH = std::max(PenHeight(), 1.0);
    if (w > 2 * penW && h > 2 * penH) {
        frame.addRect(QRectF(x + penW, y + penH, w - 2 * penW, h - 2 * penH));
    }
    Paint([&](QPainter& painter) { painter.fillPath(frame, ToQt(ForeColor())); });
}

void GraphicsQt::FillRoundRect(double x, double y, double w, double h, double arcWidth,
                               double arcHeight) {
    if (IsEmpty(w, h)) {
        return;
    }
    QPainterPath shape;
    // Qt takes corner radii while the arcs are given as diameters, so each is halved.
    shape.addRoundedRect(QRectF(x, y, w, h), arcWidth / 2, arcHeight / 2);
    Paint([&](QPainter& painter) { painter.fillPath(shape, ToQt(ForeColor())); });
}

void GraphicsQt::DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                               double arcHeight) {
    if (IsEmpty(w, h)) {
        return;
    }
    Paint([&](QPainter& painter) {
        if (PenIsThin()) {
            painter.setPen(ThinPen(ToQt(ForeColor())));
            // A cosmetic outline through pixel centres covers one pixel more than its size, so one
            // is taken off to cover columns x..x+w-1.
            painter.drawRoundedRect(QRectF(x, y, w - 1, h - 1), arcWidth / 2, arcHeight / 2);
            return;
        }
        // A wider pen is square, its side the larger pen dimension, and its stroke is centred on a
        // rectangle inset by half of it so the outside stays on the given edges: a 4 px pen on (0,
        // 0, 20, 20) strokes (2, 2, 16, 16).
        const double pen = std::max(PenWidth(), PenHeight());
        QPen wide(ToQt(ForeColor()), pen);
        painter.setPen(wide);
        painter.drawRoundedRect(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen), arcWidth / 2,
                                arcHeight / 2);
    });
}

void GraphicsQt::FillOval(double x, double y, double w, double h) {
    if (IsEmpty(w, h)) {
        return;
    }
    // A path: QPainter's own aliased ellipse fill sits half a pixel low.
    QPainterPath shape;
    shape.addEllipse(QRectF(x, y, w, h));
    Paint([&](QPainter& painter) { painter.fillPath(shape, ToQt(ForeColor())); });
}

void GraphicsQt::DrawOval(double x, double y, double w, double h) {
    if (IsEmpty(w, h)) {
        return;
    }
    Paint([&](QPainter& painter) {
        if (PenIsThin()) {
            painter.setPen(ThinPen(ToQt(ForeColor())));
            // The same one-pixel inset as the thin round rectangle.
            painter.drawEllipse(QRectF(x, y, w - 1, h - 1));
            return;
        }
        const double pen = std::max(PenWidth(), PenHeight());
        painter.setPen(QPen(ToQt(ForeColor()), pen));
        painter.drawEllipse(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen));
    });
}

void GraphicsQt::DrawLine(double x1, double y1, double x2, double y2) {
    // A pen with a side of 0 or less draws nothing.
    if (PenWidth() <= 0 || PenHeight() <= 0) {
        return;
    }
    Paint([&](QPainter& painter) {
        if (!PenIsThin()) {
            painter.setBrush(ToQt(ForeColor()));
            // A wide pen paints the area it sweeps, hanging right of and below both ends.
            painter.drawPolygon(PenSweep({x1, y1}, {x2, y2}, PenWidth(), PenHeight()));
        } else if (x1 == x2 && y1 == y2) {
            // A zero-length thin line is painted as the single pixel at that point.
            painter.fillRect(QRectF(x1, y1, 1, 1), ToQt(ForeColor()));
        } else {
            painter.setPen(ThinPen(ToQt(ForeColor())));
            painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        }
    });
}

void GraphicsQt::FillPolygon(const std::vector<double>& points) {
    const QPolygonF polygon = PolygonOf(points);
    if (polygon.isEmpty()) {
        return;
    }
    Paint([&](QPainter& painter) {
        painter.setBrush(ToQt(ForeColor()));
        painter.drawPolygon(polygon);
    });
}

void GraphicsQt::DrawPolygon(const std::vector<double>& points) {
    const QPolygonF polygon = PolygonOf(points);
    if (polygon.isEmpty()) {
        return;
    }
    Paint([&](QPainter& painter) {
        // The outline is one pixel wide whatever the pen size, and drawPolygon closes it back to
        // the first point.
        painter.setPen(ThinPen(ToQt(ForeColor())));
        painter.drawPolygon(polygon);
    });
}

void GraphicsQt::DrawObject(const ArcShape& shape, double x, double y) {
    if (IsEmpty(shape.Width, shape.Height)) {
        return;
    }
    const QRectF box(x - shape.Width / 2, y - shape.Height / 2, shape.Width, shape.Height);
    // Qt counts sixteenths of a degree anticlockwise; the shape counts radians clockwise.
    const auto sixteenths = [](double radians) {
        // A quarter turn clockwise, π/2, becomes −1440 sixteenths.
        return static_cast<int>(std::lround(-radians * 180.0 / std::numbers::pi * 16.0));
    };
    const int start = sixteenths(shape.StartAngle);
    const int span = sixteenths(shape.ArcAngle);
    Paint([&](QPainter& painter) {
        // Fill and border are each drawn only at an opacity above 0; the fill is a pie wedge
        // reaching the centre, and the border is only the arc.
        if (shape.FillOpacity > 0) {
            painter.setBrush(WithOpacity(shape.FillColor, shape.FillOpacity));
            painter.drawPie(box, start, span);
            painter.setBrush(Qt::NoBrush);
        }
        if (shape.BorderOpacity > 0) {
            painter.setPen(ThinPen(WithOpacity(shape.BorderColor, shape.BorderOpacity)));
            painter.drawArc(box, start, span);
        }
    });
}

void GraphicsQt::DrawIcon(int kind, double x, double y) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Standard icons need a QApplication's style; without one, nothing is drawn.
    if (application == nullptr) {
        return;
    }
    // kind arrives as an int holding a QStyle::StandardPixmap; the pixmap is scaled into the 32 x
    // 32 square.
    const QPixmap icon = QApplication::style()
                             ->standardIcon(static_cast<QStyle::StandardPixmap>(kind))
                             .pixmap(kIconSize, kIconSize);
    Paint([&](QPainter& painter) {
        painter.drawPixmap(QRectF(x, y, kIconSize, kIconSize), icon, QRectF(icon.rect()));
    });
}

void GraphicsQt::DrawStopIcon(double x, double y) {
    DrawIcon(QStyle::SP_MessageBoxCritical, x, y);
}

void GraphicsQt::DrawCautionIcon(double x, double y) {
    DrawIcon(QStyle::SP_MessageBoxWarning, x, y);
}

void GraphicsQt::DrawNoteIcon(double x, double y) {
    DrawIcon(QStyle::SP_MessageBoxInformation, x, y);
}

void GraphicsQt::DrawPicture(const Picture& picture, double x, double y) {
    // Both shorter forms pass the picture's full source rectangle, drawn at its own size or
    // scaled.
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(),
                picture.Height());
}

void GraphicsQt::DrawPicture(const Picture& picture, double x, double y, double w, double h) {
    DrawPicture(picture, x, y, w, h, 0, 0, picture.Width(), picture.Height());
}

void GraphicsQt::DrawPicture(const Picture& picture, double x, double y, double w, double h,
                             double sourceX, double sourceY, double sourceW, double sourceH) {
    if (IsEmpty(w, h) || IsEmpty(sourceW, sourceH)) {
        return;
    }
    // Draws the picture's composed image, with the source rectangle scaled into the destination;
    // Paint has turned smooth scaling off.
    const QImage image = picture.Qt().Composed();
    Paint([&](QPainter& painter) {
        painter.drawImage(QRectF(x, y, w, h), image, QRectF(sourceX, sourceY, sourceW, sourceH));
    });
}

void GraphicsQt::DrawString(const std::string& text, double x, double baseline, double wrapWidth,
                            bool condense) {
    const QFont font = Font();
    const QStringList lines = LinesOf(text, wrapWidth, condense, font, mTarget->MeasuringDevice());
    const double lineHeight = TextHeight();
    Paint([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(ToQt(ForeColor()));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Line i sits i line spacings below the first baseline: with a spacing of 15, the
            // third line is at baseline + 30.
            painter.drawText(QPointF(x, baseline + static_cast<double>(i) * lineHeight), lines[i]);
        }
    });
}

void GraphicsQt::DrawStringInDirection(const std::string& text, double x, double baseline,
                                       bool rightToLeft) {
    const QFont font = Font();
    Paint([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(ToQt(ForeColor()));
        // The layout direction, together with text forced into one direction, makes every
        // character read that way.
        painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(QPointF(x, baseline),
                         Utf16Text::InOneDirection(QString::fromStdString(text), rightToLeft));
    });
}

void GraphicsQt::DrawLayout(const TextLayout& layout, double x, double baseline) {
    const TextLayoutQt& shaped = layout.Qt();
    // Shaped for another font or another device's resolution: shaped afresh.
    if (shaped.Font() != Font()) {
        Graphics::DrawLayout(layout, x, baseline);
        return;
    }
    Paint([&](QPainter& painter) {
        painter.setPen(ToQt(ForeColor()));
        shaped.Draw(painter, QPointF(x, baseline));
    });
}

// Maps a position to the target pixel that holds it, flooring after adding the origin: (2.7, −0.2)
// with origin (10, 10) is pixel (12, 9). A pixel whose centre lies outside the clip gives none.
std::optional<QPoint> GraphicsQt::TargetPixel(double x, double y) const {
    const QPointF point = mOrigin + QPointF(x, y);
    const QPoint pixel(static_cast<int>(std::floor(point.x())),
                       static_cast<int>(std::floor(point.y())));
    if (!mClip.contains(QPointF(pixel) + QPointF(0.5, 0.5))) {
        return std::nullopt;
    }
    return pixel;
}

Color GraphicsQt::Pixel(double x, double y) {
    const std::optional<QPoint> pixel = TargetPixel(x, y);
    const std::optional<Color> color =
        pixel ? mTarget->ReadPixel(pixel->x(), pixel->y()) : std::nullopt;
    // A pixel outside the clip, or on a target that keeps no pixels, reads as opaque white.
    return color.value_or(Color::RGB(255, 255, 255));
}

void GraphicsQt::Pixel(double x, double y, Color color) {
    const std::optional<QPoint> pixel = TargetPixel(x, y);
    // The target writes the pixel itself when it can; otherwise the pixel is painted.
    if (!pixel || mTarget->WritePixel(pixel->x(), pixel->y(), color)) {
        return;
    }
    Paint([&](QPainter& painter) {
        painter.setOpacity(1);
        // Source composition replaces the pixel, alpha included, instead of blending over it;
        // opacity is reset so transparency does not apply.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(std::floor(x), std::floor(y), 1, 1), ToQt(color));
    });
}

QFont GraphicsQt::Font() {
    // Resolved against the measuring device, so sizes are in its pixels (points on a printer
    // page).
    return FontsQt::Resolve(TextFont(), TextSize(), Bold(), Italic(), Underline(),
                            mTarget->MeasuringDevice());
}

double GraphicsQt::StringWidth(const std::string& text) {
    const QFont font = Font();
    const QFontMetricsF metrics(font, &mTarget->MeasuringDevice());
    double widest = 0;
    // The width of the widest unwrapped line: "ab\nabcd" measures as "abcd".
    for (const QString& line : LinesOf(text, 0, false, font, mTarget->MeasuringDevice())) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

double GraphicsQt::StringHeight(const std::string& text, double wrapWidth) {
    const qsizetype lines =
        LinesOf(text, wrapWidth, false, Font(), mTarget->MeasuringDevice()).size();
    // At least one line, so empty text is still one line high.
    return static_cast<double>(std::max<qsizetype>(lines, 1)) * TextHeight();
}

double GraphicsQt::TextAscent() {
    return QFontMetricsF(Font(), &mTarget->MeasuringDevice()).ascent();
}

double GraphicsQt::TextHeight() {
    // Line spacing, leading included, is the step between baselines that DrawString uses.
    return QFontMetricsF(Font(), &mTarget->MeasuringDevice()).lineSpacing();
}

}  // namespace platform
