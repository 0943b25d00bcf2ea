/*
 * Drives the print-range dialog on the fixture journal through its three outputs: printing to a
 * PDF printer surface, saving RTF and saving plain text. Print tests compare the text an external
 * PDF reader finds on each page with the dialog's hidden preview text, so page breaks must neither
 * lose nor repeat lines. Save tests compare the written file with that same preview and check what
 * the save dialog was asked. Failure cases inject file-system faults or bad paths and expect one
 * error message with the dialog left open. Tests that need pdftotext, pdfinfo or pandoc skip when
 * these are missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportFixture.h"
#include "journal/ModelTextArea.h"
#include "platform/desktop/FontList.h"
#include "platform/desktop/PrinterSurface.h"
#include "platform/desktop/StyledTextPrinter.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/Window.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "printing/QLTextAreaAdditions.h"
#include "support/ExternalProgram.h"
#include "support/FaultInjectingFileSystem.h"

namespace {

using platform::FolderItem;
using platform::PrinterSurface;
using printing::PrintRangeWindow;
using printing::QLTextAreaAdditions;
using testing_support::ExternalProgram;

using ReportOutputTest = ReportFixture;

// The three-entry report of 1 to 5 December, printed on paper.
struct Printed {
    // The text of each PDF page, as the external reader extracts it.
    std::vector<std::string> Pages;
    // Pages the printer surface counted, to be compared with the PDF's own page count.
    int PagesBegun = 0;
    // The preview field's text after printing, which is the report as the dialog built it.
    std::string Report;
};

class ReportPrintingTest : public ReportFixture {
protected:
    Printed PrintDecember(PrinterSurface::Paper paper) {
        Printed printed;
        const FolderItem pdf =
            mFolder.Child(paper == PrinterSurface::Paper::A4 ? "a4.pdf" : "l.pdf");
        const auto surface = PrinterSurface::MakePdf(pdf, paper);
        // Print closes the dialog, yet the action can still read the preview field, which holds
        // the report text.
        EXPECT_FALSE(RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
            mPresenter.AnswerPrinter(surface);
            dialog.PrintBtn()->Push();
            EXPECT_TRUE(dialog.IsClosed());
            printed.Report = dialog.PreviewField()->Text();
        })) << "after Print the result is false";
        printed.PagesBegun = surface->PageCount();
        // Pages are read back from the file, not from the surface, so the test sees what actually
        // reached the PDF.
        for (int page = 1; page <= ExternalProgram::PdfPages(pdf); ++page) {
            printed.Pages.push_back(ExternalProgram::PdfPageText(pdf, page));
        }
        return printed;
    }

    // A text area in a window of its own, as the dialog's hidden PreviewField is.
    std::shared_ptr<platform::TextArea> Area(const std::string& text) {
        // Each call replaces the previous host window, so the test keeps only the newest area's
        // window alive.
        mAreaWindow = platform::Window::Make<HostWindow>();
        auto area = mAreaWindow->AddControl<platform::TextArea>("Area");
        area->Text(text);
        return area;
    }

    // How many pages DoPrint makes of text, and whether it wrote a file.
    int PagesPrinted(const platform::TextArea& area) {
        const FolderItem pdf = mFolder.Child("area.pdf");
        // Deleted first, so that Exists afterwards tells whether this DoPrint wrote the file.
        pdf.Delete();
        const auto surface = PrinterSurface::MakePdf(pdf);
        mPresenter.AnswerPrinter(surface);
        QLTextAreaAdditions::DoPrint(area);
        // The file must exist exactly when at least one page was begun: no pages means no file.
        EXPECT_EQ(pdf.Exists(), surface->PageCount() > 0);
        return surface->PageCount();
    }

    // An empty window subclass, used only to host the area.
    class HostWindow : public platform::Window {};
    std::shared_ptr<platform::Window> mAreaWindow;
};

TEST_F(ReportPrintingTest, ThreeEntriesPrintInOrderOnTheirPagesTheSameOnLetterAndA4) {
    if (!ExternalProgram::Installed("pdftotext") || !ExternalProgram::Installed("pdfinfo")) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    const Printed letter = PrintDecember(PrinterSurface::Paper::Letter);
    // The seventy numbered lines take the report past its first page.
    EXPECT_GT(letter.PagesBegun, 1);
    // Every page begun reaches the PDF, so the two counts match.
    EXPECT_EQ(static_cast<int>(letter.Pages.size()), letter.PagesBegun);
    for (const std::string& page : letter.Pages) {
        EXPECT_FALSE(TextLines(page).empty()) << "no blank page, the last one included";
    }

    // Every line of the report, in order, across the pages.
    std::vector<std::string> printedLines;
    // Joining the pages' lines and comparing them with the preview's lines shows that the page
    // breaks drop nothing and repeat nothing.
    for (const std::string& page : letter.Pages) {
        for (const std::string& line : TextLines(page)) {
            printedLines.push_back(line);
        }
    }
    EXPECT_EQ(printedLines, TextLines(letter.Report));
    // The title comes first and the latest entry of the range comes last. That holds only if the
    // entries are sorted by date and the entry after the range is left out.
    EXPECT_EQ(printedLines.front(), "My Quillory Report!");
    EXPECT_EQ(printedLines.back(), "Fifth, late at night");

    const Printed a4 = PrintDecember(PrinterSurface::Paper::A4);
    // Comparing the page texts, not just the page counts, shows that the breaks fall in the same
    // places on both papers.
    EXPECT_EQ(a4.Pages, letter.Pages) << "the layout does not depend on the paper";
}

TEST_F(ReportPrintingTest, ARangeWithoutEntriesPrintsTheTitleAloneAndClosesTheDialog) {
    if (!ExternalProgram::Installed("pdftotext")) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    // The first pair is reversed, with its start after its end; the second range holds no entries.
    // Both must give the bare title.
    for (const auto& [from, to] :
         {std::pair{"12/5/2025", "12/1/2025"}, std::pair{"1/1/2024", "1/31/2024"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        const FolderItem pdf = mFolder.Child("title.pdf");
        pdf.Delete();
        const auto surface = PrinterSurface::MakePdf(pdf);
        EXPECT_FALSE(RunForDays(from, to, [&](PrintRangeWindow& dialog) {
            mPresenter.AnswerPrinter(surface);
            dialog.PrintBtn()->Push();
            EXPECT_TRUE(dialog.IsClosed());
            // The title is followed by three line ends, so the report's closing blank lines stay
            // in the preview even with no entries.
            EXPECT_EQ(dialog.PreviewField()->Text(), "My Quillory Report!\n\n\n");
        }));
        // An empty range is not an error, so no message is shown.
        EXPECT_TRUE(mPresenter.Messages().empty());
        // The closing blank lines do not add a second page.
        EXPECT_EQ(surface->PageCount(), 1);
        EXPECT_EQ(TextLines(ExternalProgram::PdfPageText(pdf, 1)),
                  std::vector<std::string>{"My Quillory Report!"});
    }
}

TEST_F(ReportPrintingTest, ACancelledPrinterDialogPrintsNothingAndClosesTheDialog) {
    EXPECT_FALSE(RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        // A null surface is how the presenter answers the printer dialog with Cancel; the dialog
        // still closes.
        mPresenter.AnswerPrinter(nullptr);
        dialog.PrintBtn()->Push();
        EXPECT_TRUE(dialog.IsClosed());
    }));
}

TEST_F(ReportPrintingTest, DoPrintMakesNoPageForNothingAndNoneForClosingBlankLines) {
    // Empty text, and text made only of blank lines, gives no page and, by PagesPrinted's check,
    // no file.
    EXPECT_EQ(PagesPrinted(*Area("")), 0);
    EXPECT_EQ(PagesPrinted(*Area("\n\n\n")), 0);

    // As many lines as fill one block exactly, then the blank lines a report ends with.
    int fitting = 1;
    // Finds how many lines one block holds. Each try draws fitting+1 lines and the loop stops at
    // the first count that leaves text over. If a block holds 40 lines, the try at 39 draws 40 and
    // reaches the end, while the try at 40 draws 41 and does not, so fitting ends at 40.
    for (;; ++fitting) {
        std::string lines;
        for (int i = 0; i <= fitting; ++i) {
            lines += "Line " + std::to_string(i) + "\n";
        }
        auto surface = PrinterSurface::MakePdf(mFolder.Child("probe.pdf"));
        // A fresh surface and printer on each try, so nothing from an earlier draw carries over.
        platform::StyledTextPrinter printer(Area(lines)->StyledContent(), surface->Graphics(), 492);
        printer.DrawBlock(36, 36, 600);
        if (!printer.EndOfFile()) {
            break;
        }
    }
    // full holds exactly fitting lines, numbered from 0, which is the most that fit in one block.
    std::string full;
    for (int i = 0; i < fitting; ++i) {
        full += "Line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(PagesPrinted(*Area(full)), 1);
    // Trailing blank lines after a full block must not begin an empty page, while one more line of
    // text must begin a second page.
    EXPECT_EQ(PagesPrinted(*Area(full + "\n\n")), 1);
    EXPECT_EQ(PagesPrinted(*Area(full + "one more\n")), 2);
}

TEST_F(ReportOutputTest, TheRTFFileReadsBackInAWordProcessorsReaderAsTheReport) {
    if (!ExternalProgram::Installed("pandoc")) {
        GTEST_SKIP() << "pandoc is not installed";
    }
    const FolderItem file = mFolder.Child("December.rtf");
    std::string report;
    platform::StyledText styled;
    EXPECT_FALSE(RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        mPresenter.AnswerSave(file);
        dialog.SaveRTFButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
        report = dialog.PreviewField()->Text();
        // The styled content is kept so the file can be compared with the RTF that the journal's
        // writer makes of the same text.
        styled = dialog.PreviewField()->StyledContent();
    }));
    // The last logged presenter call is the save dialog, carrying its suggested name and its
    // single filter caption.
    const auto& save = mPresenter.Log().back();
    EXPECT_EQ(save.Kind, "save");
    EXPECT_EQ(save.Message, "Untitled Report.rtf");
    EXPECT_EQ(save.Captions, std::vector<std::string>{"RTF document (*.rtf)"});

    const std::string rtf = testing_support::TemporaryFolder::ReadBytes(file);
    // Byte equality with RTFWriter's output means the save adds nothing of its own around the
    // report.
    EXPECT_EQ(rtf, platform::RTFWriter::Write(styled)) << "the journal's own RTF form";
    // The path is single-quoted for the shell, and stderr is merged so that pandoc's errors show
    // in the failure message.
    const std::string read = ExternalProgram::Output("pandoc -f rtf -t plain --wrap=none '" +
                                                     file.NativePath() + "' 2>&1");
    // Compared through TextLines, so differences of spacing and blank lines between pandoc's
    // output and the preview do not count.
    EXPECT_EQ(TextLines(read), TextLines(report)) << read;
}

// Another program reads the report's sizes as sizes: an entry left at the default size comes out
// at the size it is shown at, never 0, while the journal keeps the size unset so that it goes on
// following the desktop; and a right-to-left paragraph says its direction.
TEST_F(ReportOutputTest, TheRTFGivesEveryWordItsShownSizeAndEveryParagraphItsDirection) {
    // The entry's first paragraph opens with a right-to-left word and its second is English, so
    // the RTF has to switch direction between them.
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    // Dated inside the range, so the report includes it between two of the fixture's entries.
    const auto hebrew = AddEntry(*mPersonal, platform::Date::FromFields(2025, 12, 2, 8, 0),
                                 Plain(shalom + " 2025\nIn English again"));
    const FolderItem file = mFolder.Child("Sizes.rtf");
    EXPECT_FALSE(RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        mPresenter.AnswerSave(file);
        dialog.SaveRTFButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
    }));
    const std::string rtf = testing_support::TemporaryFolder::ReadBytes(file);
    // The size that text left at the default is shown at: the desktop's system font size, rounded
    // to whole points.
    const auto shown = static_cast<float>(std::round(platform::FontList::SystemSize()));
    ASSERT_GT(shown, 0);

    int sizes = 0;
    // Counts every \fs control word. atoi reads the digits after it, so "\fs28" reads 28, and each
    // one must be above 0.
    for (size_t at = rtf.find("\\fs"); at != std::string::npos; at = rtf.find("\\fs", at + 3)) {
        ++sizes;
        EXPECT_GT(std::atoi(rtf.c_str() + at + 3), 0) << rtf.substr(at, 10);
    }
    EXPECT_GT(sizes, 0);

    // Read back through the journal's own reader, the runs must carry the size each kind of text
    // was shown at: 10 for the title, 14 for the Times entry and the system size for the rest.
    const platform::StyledText back = platform::RTFReader::Read(rtf);
    const struct {
        std::string text;
        float size;
    } cases[] = {
        {"My Quillory Report!", 10},     {"First of December", shown}, {shalom, shown},
        {"In English again", shown},     {"Third of December.", 14},   {"Numbered line 70", shown},
        {"Fifth, late at night", shown},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const platform::StyleRun& run : back.Runs()) {
            // Every run that contains the text is checked, not only the first, so a split run at
            // another size still fails.
            if (run.Text.find(c.text) != std::string::npos) {
                found = true;
                EXPECT_EQ(run.Style.Size, c.size) << c.text;
            }
        }
        EXPECT_TRUE(found) << c.text;
    }

    // Rendering the entry back into an edit area gives the styled runs the journal stores for it.
    journal::ModelTextArea stored;
    hebrew->renderToEditField(stored);
    for (const platform::StyleRun& run : stored.StyledContent().Runs()) {
        EXPECT_EQ(run.Style.Size, 0) << "the journal keeps " << run.Text << " at the default";
    }

    // The Hebrew paragraph reads right to left, the English one after it left to right again.
    const size_t rightToLeft = rtf.find("\\rtlpar\\rtlch");
    const size_t shin = rtf.find("\\u1513");
    const size_t leftToRight = rtf.find("\\ltrpar\\ltrch");
    const size_t english = rtf.find("In English again");
    ASSERT_NE(english, std::string::npos);
    EXPECT_LT(rightToLeft, shin);
    // The first \ltrpar after the right-to-left marker must be the one that opens the
    // left-to-right pair, so no other switch sits between them.
    EXPECT_EQ(rtf.find("\\ltrpar", rightToLeft), leftToRight);
    EXPECT_LT(shin, leftToRight);
    EXPECT_LT(leftToRight, english);

    if (ExternalProgram::Installed("pandoc")) {
        const std::string read = ExternalProgram::Output("pandoc -f rtf -t plain --wrap=none '" +
                                                         file.NativePath() + "' 2>&1");
        // A blank line between the two texts shows that pandoc reads them as two paragraphs.
        EXPECT_NE(read.find(shalom + " 2025\n\nIn English again"), std::string::npos) << read;
    }
}

TEST_F(ReportOutputTest, ThePlainTextFileIsTheReportsTextAndReplacesAnOlderFile) {
    const FolderItem file = mFolder.Child("December.txt");
    testing_support::TemporaryFolder::WriteBytes(
        file, "An older report, longer than the new\n" + std::string(6000, '.'));
    std::string report;
    RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        mPresenter.AnswerSave(file);
        dialog.SavePlainTextButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
        report = dialog.PreviewField()->Text();
    });
    const auto& save = mPresenter.Log().back();
    EXPECT_EQ(save.Message, "Untitled Report.txt");
    // Explanation carries the folder the save dialog opens in, here the journal's own folder.
    EXPECT_EQ(save.Explanation, mFolder.Child("Journal.ql").Parent()->NativePath())
        << "the dialog opens beside the journal";
    EXPECT_EQ(save.Captions, std::vector<std::string>{"Plain text document (*.text *.txt)"});
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(file), report);
    EXPECT_NE(report.find("Numbered line 70\n"), std::string::npos);

    // Without entries: the title and three line ends.
    RunForDays("1/1/2024", "1/2/2024", [&](PrintRangeWindow& dialog) {
        mPresenter.AnswerSave(file);
        dialog.SavePlainTextButton()->Push();
    });
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(file), "My Quillory Report!\n\n\n");
}

TEST_F(ReportOutputTest, ACancelledSaveWritesNothingAndClosesTheDialog) {
    RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        // The cancelling answer is queued before each push, as in the other tests that queue one
        // save answer per push.
        CancelSave();
        dialog.SaveRTFButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
    });
    RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        CancelSave();
        dialog.SavePlainTextButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
    });
    // A cancelled save is not an error, so no message is shown at all.
    EXPECT_TRUE(mPresenter.Messages().empty());
}

TEST_F(ReportOutputTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    const FolderItem existing = mFolder.Child("Kept.txt");
    testing_support::TemporaryFolder::WriteBytes(existing, "the older report");
    // The message wraps the system's error description, and the test matches the whole text.
    const std::string message =
        "An error occurred and the document could not be created. The system reported: "
        "Input/output error.";
    RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        {
            // The disk dies part of the way through the report, then at its close.
            for (int64_t budget : {int64_t{100}, int64_t{0}}) {
                SCOPED_TRACE(budget);
                // Declared inside the loop body, the faulty file system lasts for one budget's two
                // saves and is gone before the later saves.
                testing_support::FaultInjectingFileSystem dying(budget);
                for (const auto& button : {dialog.SaveRTFButton(), dialog.SavePlainTextButton()}) {
                    // Cleared before each push, so Messages holds only this save's message.
                    mPresenter.Clear();
                    mPresenter.AnswerSave(existing);
                    button->Push();
                    EXPECT_EQ(mPresenter.Messages(), std::vector<std::string>{message});
                    EXPECT_FALSE(dialog.IsClosed());
                }
            }
        }
        // After four failed saves over it, the existing file still holds its old bytes.
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(existing), "the older report");

        // A folder that does not exist: the file cannot be created at all.
        mPresenter.Clear();
        mPresenter.AnswerSave(mFolder.Child("missing").Child("Report.rtf"));
        dialog.SaveRTFButton()->Push();
        EXPECT_EQ(mPresenter.Messages(),
                  std::vector<std::string>{"An error occurred and the document could not be "
                                           "created. The system reported: No such file or "
                                           "directory."});
        // The dialog stays open so the user can choose another file, which the next push does.
        EXPECT_FALSE(dialog.IsClosed());

        // Another file then works.
        mPresenter.AnswerSave(mFolder.Child("Report.rtf"));
        // Messages are not cleared here; the check is only that a good path closes the dialog.
        dialog.SaveRTFButton()->Push();
        EXPECT_TRUE(dialog.IsClosed());
    });
    EXPECT_TRUE(mFolder.Child("Report.rtf").Exists());
    // The failed save did not create the missing folder.
    EXPECT_FALSE(mFolder.Child("missing").Exists());
}

// Saved over the journal that is open, the report would take the journal's name, and every save
// after it would go to a file that no name reaches.
TEST_F(ReportOutputTest, TheOpenJournalIsNeverReplacedByAReport) {
    // The journal file's bytes are read before the dialog runs and compared after it, which shows
    // that neither save touched the file.
    const FolderItem journal = *mDocument->getFile();
    const std::string before = testing_support::TemporaryFolder::ReadBytes(journal);
    RunForDays("12/1/2025", "12/5/2025", [&](PrintRangeWindow& dialog) {
        for (const auto& button : {dialog.SaveRTFButton(), dialog.SavePlainTextButton()}) {
            mPresenter.Clear();
            // Both formats are pointed at the open journal's own file, and each must fail with the
            // busy error and keep the dialog open.
            mPresenter.AnswerSave(journal);
            button->Push();
            EXPECT_EQ(mPresenter.Messages(),
                      std::vector<std::string>{"An error occurred and the document could not be "
                                               "created. The system reported: Device or resource "
                                               "busy."});
            EXPECT_FALSE(dialog.IsClosed());
        }
    });
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(journal), before);
}

}  // namespace
