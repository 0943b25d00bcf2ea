#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/desktop/PaintTargetQt.h"

namespace platform {

// A printer whose painter begins with the first drawing, at 72 dots per inch on the full paper.
class PrinterTargetQt final : public PaintTargetQt {
public:
    explicit PrinterTargetQt(std::unique_ptr<QPrinter> printer);
    ~PrinterTargetQt() override;

    QPainter* Begin() override;
    const QPaintDevice& MeasuringDevice() override { return *mPrinter; }
    void Clear(QPainter& painter, const QRectF& area) override;

    // The paper size in points.
    QSizeF PageSize() const;
    void NextPage();
    int PageCount() const { return mPages; }
    void Finish();

private:
    std::unique_ptr<QPrinter> mPrinter;
    QPainter mPainter;
    int mPages = 0;
    bool mFinished = false;
};

}  // namespace platform
