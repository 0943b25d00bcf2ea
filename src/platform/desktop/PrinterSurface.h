#pragma once

#include <memory>

#include "platform/desktop/Graphics.h"
#include "platform/files/FolderItem.h"

namespace platform {

class PrinterTargetQt;

// The pages of one print job. Units are points (1/72 inch) from the paper's top-left corner.
// Nothing is printed until something is drawn: a job that draws nothing makes no page. The job
// goes to the printer when the surface is released (or at Finish).
class PrinterSurface {
public:
    enum class Paper { Letter, A4 };

    // A job written to a PDF file instead of a printer.
    static std::shared_ptr<PrinterSurface> MakePdf(const FolderItem& file,
                                                   Paper paper = Paper::Letter);

    explicit PrinterSurface(std::shared_ptr<PrinterTargetQt> target);
    ~PrinterSurface();
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    // The page being drawn; the same context for every page.
    std::shared_ptr<platform::Graphics> Graphics() const { return mGraphics; }
    // Ends the current page (begun empty if nothing was drawn yet) and starts the next.
    void NextPage();
    // Pages begun so far.
    int PageCount() const;
    // Sends the job; later drawing is ignored.
    void Finish();

private:
    std::shared_ptr<PrinterTargetQt> mTarget;
    std::shared_ptr<platform::Graphics> mGraphics;
};

}  // namespace platform
