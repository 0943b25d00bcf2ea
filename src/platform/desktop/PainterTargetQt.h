#pragma once

#include <QPainter>

#include "platform/desktop/PaintTargetQt.h"

namespace platform {

// A painter someone else began, for as long as it is attached: a widget's paint event.
class PainterTargetQt final : public PaintTargetQt {
public:
    explicit PainterTargetQt(QPainter& painter) : mPainter(&painter) {}

    // After this nothing is drawn, and text is measured on the shared measuring picture.
    void Detach() { mPainter = nullptr; }

    QPainter* Begin() override { return mPainter; }
    const QPaintDevice& MeasuringDevice() override;

private:
    QPainter* mPainter;
};

}  // namespace platform
