/*
 * Pairs one PrinterTargetQt with one GraphicsQt that draws on it, and passes page breaks, page
 * counts and the end of the job on to the target.
 */
#include "platform/desktop/PrinterSurface.h"

#include <QPageSize>

#include "platform/desktop/GraphicsQt.h"
#include "platform/desktop/PrinterTargetQt.h"

namespace platform {

std::shared_ptr<PrinterSurface> PrinterSurface::MakePdf(const FolderItem& file, Paper paper) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(file.NativePath()));
    // Any Paper other than A4 gives Letter.
    printer->setPageSize(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    return std::make_shared<PrinterSurface>(std::make_shared<PrinterTargetQt>(std::move(printer)));
}

PrinterSurface::PrinterSurface(std::shared_ptr<PrinterTargetQt> target)
    : mTarget(std::move(target)) {
    const QSizeF page = mTarget->PageSize();
    // The drawing area is the whole page in points, fixed here, so every page keeps the first
    // page's size.
    mGraphics = std::make_shared<GraphicsQt>(mTarget, QRectF(QPointF(0, 0), page));
}

PrinterSurface::~PrinterSurface() {
    // This sends the job even if Finish was never called; a second Finish only ends an active
    // painter and marks the job finished again.
    Finish();
}

void PrinterSurface::NextPage() {
    mTarget->NextPage();
}

int PrinterSurface::PageCount() const {
    return mTarget->PageCount();
}

void PrinterSurface::Finish() {
    mTarget->Finish();
}

}  // namespace platform
