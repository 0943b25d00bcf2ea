// A report asked for while an entry is being written, by every road to the print dialog and
// through each of its outputs: what was just typed is in it, as in the journal.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/PrinterSurface.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextArea.h"
#include "printing/PrintRangeWindow.h"
#include "shell/FileTypes.h"
#include "support/ExternalProgram.h"

namespace mainwindow_testing {
namespace {

using mainwindow::ReadWritePane;
using platform::EventSimulator;
using printing::PrintRangeWindow;
using testing::HasSubstr;
using testing_support::ExternalProgram;

const char* const kWrittenBefore = "Written this morning.";
const char* const kJustTyped = "Typed a moment ago";

class ReportWhileWritingTest : public MainWindowFixture {
public:
    ReportWhileWritingTest() { shell::FileTypes::Initialize(); }

    // What button wrote into the file named so that the save dialog answered with.
    std::string Saved(platform::PushButton& button, const std::string& name) {
        // The answer is registered before the push because the save dialog opens during Push. The
        // file is then read back whole in binary, so RTF bytes come through unchanged.
        const platform::FolderItem file = mHome.Child(name);
        mPresenter.AnswerSave(file);
        button.Push();
        std::ifstream in(file.Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A click in the middle of the toolbar's item, the third one, as the person clicks it.
    void ClickPrintItem() {
        // This is the zero-based index of the print item. The row y = 30 is scanned pixel by
        // pixel: left keeps the first x that hits the item and right the last. For example, hits
        // from 64 to 95 give a click at 79.
        constexpr int kPrintItem = 2;
        controls::RVToolbar& toolbar = *Window().MainToolbar();
        int left = -1;
        int right = -1;
        for (int x = 0; x < toolbar.Width(); ++x) {
            if (toolbar.FindToolAtPoint(x, 30) == kPrintItem) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        // An ASSERT in a void helper only returns from the helper. If the item is missing, no
        // dialog opens and the test's later checks fail.
        ASSERT_GE(left, 0) << "no print item";
        EventSimulator::Click(toolbar, (left + right) / 2, 30);
    }
};

// A way the person asks for the print dialog.
struct Road {
    const char* Name;
    // Runs inside the fixture and must end with the print dialog shown.
    std::function<void(ReportWhileWritingTest&)> Ask;
};

// A button of the dialog, and what came out of it, as text.
struct Output {
    const char* Name;
    // Called while the dialog is up. It pushes one button and returns the produced document as
    // text.
    std::function<std::string(ReportWhileWritingTest&, PrintRangeWindow&)> Produce;
};

// Lets gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

void PrintTo(const Output& output, std::ostream* out) {
    *out << output.Name;
}

const Road kRoads[] = {
    {"Toolbar", [](ReportWhileWritingTest& t) { t.ClickPrintItem(); }},
    {"Menu", [](ReportWhileWritingTest& t) { EXPECT_TRUE(t.Choose("FilePrintRange")); }},
    {"Keyboard",
     [](ReportWhileWritingTest& t) {
         // Ctrl+P is sent to the main text area, the control that holds the typing.
         EventSimulator::Key(*t.ReadWrite().MainText(), "p", {.Ctrl = true});
     }},
};

const Output kOutputs[] = {
    {"Print",
     [](ReportWhileWritingTest& t, PrintRangeWindow& dialog) {
         const platform::FolderItem pdf = t.mHome.Child("report.pdf");
         // The printer answer turns printing into a PDF file at that path. Page 1 is then read
         // back as text through pdftotext, which is why Print cases skip when it is not installed.
         t.mPresenter.AnswerPrinter(platform::PrinterSurface::MakePdf(pdf));
         dialog.PrintBtn()->Push();
         return ExternalProgram::PdfPageText(pdf, 1);
     }},
    {"SaveAsRTF",
     [](ReportWhileWritingTest& t, PrintRangeWindow& dialog) {
         return t.Saved(*dialog.SaveRTFButton(), "report.rtf");
     }},
    {"SaveAsText",
     [](ReportWhileWritingTest& t, PrintRangeWindow& dialog) {
         return t.Saved(*dialog.SavePlainTextButton(), "report.txt");
     }},
};

// Combined below into 3 roads × 3 outputs × 2 = 18 cases.
class ReportRoadTest
    : public ReportWhileWritingTest,
      public ::testing::WithParamInterface<std::tuple<Road, Output, bool /*entry before*/>> {};

TEST_P(ReportRoadTest, HoldsWhatWasJustTypedWhichTheJournalHasTooAndWritingGoesOn) {
    const auto& [road, output, entryBefore] = GetParam();
    if (std::string(output.Name) == "Print" && !ExternalProgram::Installed("pdftotext")) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    if (entryBefore) {
        // The stored text ends in a space, so the typed text follows it in the same entry and the
        // report must hold both.
        AddEntry(Personal(), Today(), std::string(kWrittenBefore) + " ");
    }
    OpenWindow();
    ClickEdit();
    Type(kJustTyped);
    // One second of idle time passes after typing, so the report is asked for in the middle of an
    // unsaved stretch of writing.
    Advance(1000);
    std::string produced;
    // Clang before 16 takes no structured binding into a lambda.
    mPresenter.AnswerWindow([&, &producer = output](platform::Window& window) {
        // A reference dynamic_cast throws std::bad_cast if the window shown is not the print range
        // dialog, which fails the test.
        produced = producer.Produce(*this, dynamic_cast<PrintRangeWindow&>(window));
    });
    road.Ask(*this);

    EXPECT_THAT(produced, HasSubstr(kJustTyped));
    if (entryBefore) {
        EXPECT_THAT(produced, HasSubstr(kWrittenBefore));
    }
    // No message box was raised on any road.
    EXPECT_TRUE(mPresenter.Messages().empty());
    const auto entries = EntriesOn(*Personal(), Today());
    // Any entry written before and the typed text share one entry for today.
    ASSERT_EQ(entries.size(), 1u) << "one entry a day";
    EXPECT_THAT(entries.at(0)->getText(), HasSubstr(kJustTyped));
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    EXPECT_TRUE(ReadWrite().LastAutosaveLabel()->Text().starts_with("Last autosaved on "))
        << "saved as a timed save saves";
    // Counts bytes written during the next 4.5 seconds. Zero shows the report's save reset the
    // quick-save wait instead of leaving a save due.
    EXPECT_EQ(BytesWrittenBy([&] { Advance(4500); }), 0) << "the quick-save restarted";

    // A period typed after the report must still land in the same entry and survive closing and
    // reopening, which shows writing went on.
    Type(".");
    const auto reopened = CloseAndReopen();
    const auto kept = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept.at(0)->getText(), HasSubstr(std::string(kJustTyped) + "."));
}

INSTANTIATE_TEST_SUITE_P(EveryRoadAndOutput, ReportRoadTest,
                         ::testing::Combine(::testing::ValuesIn(kRoads),
                                            ::testing::ValuesIn(kOutputs), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ReportRoadTest::ParamType>& road) {
                             // Produces names such as ToolbarPrintToAnEntry or
                             // KeyboardSaveAsTextANewEntry.
                             return std::string(std::get<0>(road.param).Name) +
                                    std::get<1>(road.param).Name +
                                    (std::get<2>(road.param) ? "ToAnEntry" : "ANewEntry");
                         });

}  // namespace
}  // namespace mainwindow_testing
