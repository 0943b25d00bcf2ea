/*
 * Checks PrinterSurface, a drawing target that writes pages to a PDF file, and the printer dialog
 * routed through the current ModalPresenter. Page sizes are in points. Drawing and NextPage begin
 * pages, and Finish writes the file, after which the surface takes no more pages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop/PrinterSurface.h"
#include "platform/runtime/ModalPresenter.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::PrinterSurface;

TEST(PrinterSurface, PrinterDialogGoesThroughThePresenter) {
    testing_support::TemporaryFolder folder;
    testing_support::ScriptedPresenter presenter;
    auto pdf = PrinterSurface::MakePdf(folder.Child("out.pdf"));
    // The scripted presenter answers the two dialog calls in the order they were queued: first the
    // surface, then null for a cancelled dialog. Each call is logged with kind "printer".
    presenter.AnswerPrinter(pdf);
    presenter.AnswerPrinter(nullptr);
    EXPECT_EQ(platform::ModalPresenter::Current().ShowPrinterDialog(), pdf);
    EXPECT_EQ(platform::ModalPresenter::Current().ShowPrinterDialog(), nullptr);
    ASSERT_EQ(presenter.Log().size(), 2u);
    EXPECT_EQ(presenter.Log()[0].Kind, "printer");
}

TEST(PrinterSurface, PagesAreInPointsOfTheWholePaper) {
    testing_support::TemporaryFolder folder;
    auto letter = PrinterSurface::MakePdf(folder.Child("letter.pdf"));
    // Without a paper argument the page is Letter: 8.5 x 11 inches at 72 points per inch gives 612
    // x 792.
    EXPECT_NEAR(letter->Graphics()->Width(), 612, 0.5);
    EXPECT_NEAR(letter->Graphics()->Height(), 792, 0.5);
    auto a4 = PrinterSurface::MakePdf(folder.Child("a4.pdf"), PrinterSurface::Paper::A4);
    EXPECT_NEAR(a4->Graphics()->Width(), 595, 0.5);
    EXPECT_NEAR(a4->Graphics()->Height(), 842, 0.5);
    // Twelve points on the page are twelve units of the context.
    a4->Graphics()->TextSize(12);
    EXPECT_NEAR(a4->Graphics()->TextHeight(), 14, 1.5);
}

TEST(PrinterSurface, PagesBeginWithTheFirstDrawingAndEndAtFinish) {
    testing_support::TemporaryFolder folder;
    const platform::FolderItem file = folder.Child("pages.pdf");
    auto surface = PrinterSurface::MakePdf(file);
    EXPECT_EQ(surface->PageCount(), 0);
    surface->NextPage();  // the first page is begun empty, the second follows
    EXPECT_EQ(surface->PageCount(), 2);
    surface->Graphics()->DrawLine(36, 36, 100, 36);
    // Finish writes the file. Drawing and NextPage after it leave the count at 2.
    surface->Finish();
    EXPECT_TRUE(file.Exists());
    surface->Graphics()->DrawLine(36, 36, 100, 36);
    surface->NextPage();
    EXPECT_EQ(surface->PageCount(), 2);
}

}  // namespace
