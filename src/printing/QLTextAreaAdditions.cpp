/*
 * Prints a text area's styled text. DoPrint asks for a printer surface, removes the trailing line
 * ends from a copy of the text, and feeds that copy to a StyledTextPrinter, which fills one fixed
 * block per page until the text runs out.
 */
#include "printing/QLTextAreaAdditions.h"

#include <algorithm>
#include <vector>

#include "platform/desktop/PrinterSurface.h"
#include "platform/desktop/StyledTextPrinter.h"
#include "platform/runtime/ModalPresenter.h"

namespace printing {

namespace {

// The block's origin on each page. Its width is 540 - 48 = 492 and its height 648 - 48 = 600.
constexpr double kBlockLeft = 36;
constexpr double kBlockTop = 36;
constexpr double kBlockWidth = 540 - 48;
constexpr double kBlockHeight = 648 - 48;

// The text without the line ends it closes with: they would print as empty lines, and could
// begin a page of their own.
platform::StyledText WithoutTrailingLineEnds(const platform::StyledText& text) {
    std::vector<platform::StyleRun> runs = text.Runs();
    while (!runs.empty()) {
        std::string& last = runs.back().Text;
        // When a run is all line ends, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the whole run is erased; the loop then drops it and trims the run before. Example:
        // "abc\n" followed by "\n\n" leaves the single run "abc".
        last.erase(last.find_last_not_of('\n') + 1);
        if (!last.empty()) {
            break;
        }
        runs.pop_back();
    }
    platform::StyledText trimmed;
    for (platform::StyleRun& run : runs) {
        trimmed.AppendRun(std::move(run));
    }
    // Trimming can remove paragraphs, so alignments are copied by index only for the paragraphs
    // both texts have.
    const size_t kept = std::min(trimmed.ParagraphCount(), text.ParagraphCount());
    for (size_t i = 0; i < kept; ++i) {
        trimmed.SetParagraphAlignment(i, text.Paragraphs()[i].Alignment);
    }
    return trimmed;
}

}  // namespace

void QLTextAreaAdditions::DoPrint(const platform::TextArea& area) {
    const auto surface = platform::ModalPresenter::Current().ShowPrinterDialog();
    if (!surface) {
        return;
    }
    platform::StyledTextPrinter printer(WithoutTrailingLineEnds(area.StyledContent()),
                                        surface->Graphics(), kBlockWidth);
    // An empty text is at EndOfFile at once: no block is drawn, and no page is begun before
    // Finish.
    while (!printer.EndOfFile()) {
        printer.DrawBlock(kBlockLeft, kBlockTop, kBlockHeight);
        // NextPage is called only between blocks, never after the last.
        if (!printer.EndOfFile()) {
            surface->NextPage();
        }
    }
    surface->Finish();
}

}  // namespace printing
