#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <memory>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/PaintTargetQt.h"

namespace platform {

// Graphics on a Qt paint target: aliased, with cosmetic 1-pixel pens, so pixels are exact.
class GraphicsQt final : public Graphics {
public:
    // A context over `area` of the target (in the target's coordinates): its origin at the
    // area's top-left corner, drawing only inside it.
    GraphicsQt(std::shared_ptr<PaintTargetQt> target, const QRectF& area);

    double Width() const override { return mWidth; }
    double Height() const override { return mHeight; }

    std::shared_ptr<Graphics> Clip(double x, double y, double w, double h) override;

    void ClearRect(double x, double y, double w, double h) override;
    void FillRect(double x, double y, double w, double h) override;
    void DrawRect(double x, double y, double w, double h) override;
    void FillRoundRect(double x, double y, double w, double h, double arcWidth,
                       double arcHeight) override;
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                       double arcHeight) override;
    void FillOval(double x, double y, double w, double h) override;
    void DrawOval(double x, double y, double w, double h) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void FillPolygon(const std::vector<double>& points) override;
    void DrawPolygon(const std::vector<double>& points) override;
    void DrawObject(const ArcShape& shape, double x, double y) override;
    void DrawStopIcon(double x, double y) override;
    void DrawCautionIcon(double x, double y) override;
    void DrawNoteIcon(double x, double y) override;
    void DrawPicture(const Picture& picture, double x, double y) override;
    void DrawPicture(const Picture& picture, double x, double y, double w, double h) override;
    void DrawPicture(const Picture& picture, double x, double y, double w, double h, double sourceX,
                     double sourceY, double sourceW, double sourceH) override;
    void DrawString(const std::string& text, double x, double baseline, double wrapWidth,
                    bool condense) override;
    void DrawStringInDirection(const std::string& text, double x, double baseline,
                               bool rightToLeft) override;
    void DrawLayout(const TextLayout& layout, double x, double baseline) override;
    Color Pixel(double x, double y) override;
    void Pixel(double x, double y, Color color) override;
    double StringWidth(const std::string& text) override;
    double StringHeight(const std::string& text, double wrapWidth) override;
    double TextAscent() override;
    double TextHeight() override;

    // The current font, sized for the target.
    QFont Font();
    // The device this context's text is measured for.
    const QPaintDevice& MeasuringDevice() { return mTarget->MeasuringDevice(); }

private:
    // Runs draw with a painter set up for this context (clip, origin, opacity, aliasing).
    template <typename Draw>
    void Paint(Draw&& draw);
    void DrawIcon(int kind, double x, double y);
    bool PenIsThin() const;
    // The pixel (x, y) in target coordinates, when it lies inside the clip.
    std::optional<QPoint> TargetPixel(double x, double y) const;

    std::shared_ptr<PaintTargetQt> mTarget;
    QPointF mOrigin;
    QRectF mClip;
    double mWidth;
    double mHeight;
};

}  // namespace platform
