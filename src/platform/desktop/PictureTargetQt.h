#pragma once

#include <QPainter>
#include <memory>

#include "platform/desktop/PaintTargetQt.h"

namespace platform {

class PictureQt;

// Draws into a picture's pixels; draws nothing once the picture is gone.
class PictureTargetQt final : public PaintTargetQt {
public:
    explicit PictureTargetQt(std::weak_ptr<PictureQt> picture);

    QPainter* Begin() override;
    void End() override;
    const QPaintDevice& MeasuringDevice() override;
    void Clear(QPainter& painter, const QRectF& area) override;
    std::optional<Color> ReadPixel(int x, int y) override;
    bool WritePixel(int x, int y, Color color) override;

private:
    std::weak_ptr<PictureQt> mPicture;
    std::shared_ptr<PictureQt> mPainting;
    QPainter mPainter;
};

}  // namespace platform
