/*
 * Drives a QPrinter through one QPainter that starts at the first Begin. mPages counts the pages
 * begun, and mFinished stops all later painting once the job has ended or the painter failed to
 * start.
 */
#include "platform/desktop/PrinterTargetQt.h"

namespace platform {

namespace {

constexpr int kPointsPerInch = 72;

}  // namespace

PrinterTargetQt::PrinterTargetQt(std::unique_ptr<QPrinter> printer) : mPrinter(std::move(printer)) {
    // At 72 dots per inch one device unit is one point, and full-page mode measures from the
    // paper's corner.
    mPrinter->setResolution(kPointsPerInch);
    mPrinter->setFullPage(true);
}

PrinterTargetQt::~PrinterTargetQt() {
    Finish();
}

QPainter* PrinterTargetQt::Begin() {
    if (mFinished) {
        return nullptr;
    }
    if (!mPainter.isActive()) {
        if (!mPainter.begin(mPrinter.get())) {
            // A painter that cannot start ends the job for good.
            mFinished = true;
            return nullptr;
        }
        mPages = 1;
    }
    return &mPainter;
}

void PrinterTargetQt::Clear(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, Qt::white);
}

QSizeF PrinterTargetQt::PageSize() const {
    return mPrinter->pageLayout().fullRect(QPageLayout::Point).size();
}

void PrinterTargetQt::NextPage() {
    // This starts the painter if needed, so a break on an untouched job first makes page 1, empty.
    if (Begin() == nullptr) {
        return;
    }
    // Only pages that newPage actually started are counted.
    if (mPrinter->newPage()) {
        ++mPages;
    }
}

void PrinterTargetQt::Finish() {
    if (mPainter.isActive()) {
        mPainter.end();
    }
    mFinished = true;
}

}  // namespace platform
