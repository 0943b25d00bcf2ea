#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/PrinterSurface.h"
#include "platform/desktop/StyledTextPrinter.h"
#include "platform/formats/StyledText.h"
#include "support/ExternalProgram.h"
#include "support/RecordingGraphics.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::Paragraph;
using platform::PrinterSurface;
using platform::StyledText;
using platform::StyledTextPrinter;
using platform::StyleRun;
using platform::TextStyle;
using testing_support::ExternalProgram;

constexpr double kLeft = 36;
constexpr double kTop = 36;
constexpr double kBlockWidth = 492;
constexpr double kBlockHeight = 600;

// `count` numbered paragraphs in a mixture of styles.
TextStyle Sized(double size) {
    TextStyle style;
    style.Size = static_cast<float>(size);
    return style;
}

StyledText NumberedLines(int count) {
    StyledText text;
    for (int i = 1; i <= count; ++i) {
        TextStyle style;
        style.Font = i % 2 == 0 ? "Times" : "System";
        style.Size = 12;
        style.Bold = i % 3 == 0;
        text.AppendRun(StyleRun{"Entry line " + std::to_string(i) + "\n", style});
    }
    return text;
}

// The report's loop: a block per page, a new page only while text remains.
void PrintAll(StyledTextPrinter& printer, PrinterSurface& surface) {
    while (!printer.EndOfFile()) {
        printer.DrawBlock(kLeft, kTop, kBlockHeight);
        if (!printer.EndOfFile()) {
            surface.NextPage();
        }
    }
    surface.Finish();
}

// How many of the lines fit into one block, found with a recording context.
int LinesPerBlock(const StyledText& text) {
    auto g = std::make_shared<testing_support::RecordingGraphics>(540, 648);
    StyledTextPrinter printer(text, g, kBlockWidth);
    printer.DrawBlock(kLeft, kTop, kBlockHeight);
    std::set<double> baselines;
    for (const auto& call : g->CallsNamed("DrawString")) {
        baselines.insert(call.Numbers[1]);
    }
    return static_cast<int>(baselines.size());
}

class StyledTextPrinting : public ::testing::Test {
protected:
    testing_support::TemporaryFolder mFolder;
};

TEST_F(StyledTextPrinting, LongTextPrintsTwoPagesInOrder) {
    const platform::FolderItem pdf = mFolder.Child("report.pdf");
    auto surface = PrinterSurface::MakePdf(pdf);
    StyledTextPrinter printer(NumberedLines(60), surface->Graphics(), kBlockWidth);
    PrintAll(printer, *surface);

    EXPECT_EQ(surface->PageCount(), 2);
    ASSERT_EQ(ExternalProgram::PdfPages(pdf), 2);
    const std::string first = ExternalProgram::PdfPageText(pdf, 1);
    const std::string second = ExternalProgram::PdfPageText(pdf, 2);
    EXPECT_NE(first.find("Entry line 1\n"), std::string::npos) << first;
    EXPECT_LT(first.find("Entry line 2\n"), first.find("Entry line 3\n"));
    EXPECT_EQ(second.find("Entry line 1\n"), std::string::npos);
    EXPECT_NE(second.find("Entry line 60"), std::string::npos) << second;
    // Every line is printed once, on one page or the other.
    for (int i = 1; i <= 60; ++i) {
        const std::string line = "Entry line " + std::to_string(i) + "\n";
        EXPECT_NE(
            (first.find(line) != std::string::npos) + (second.find(line) != std::string::npos), 0)
            << line;
    }
}

TEST_F(StyledTextPrinting, EmptyTextPrintsNoPage) {
    const platform::FolderItem pdf = mFolder.Child("empty.pdf");
    auto surface = PrinterSurface::MakePdf(pdf);
    StyledTextPrinter printer(StyledText(), surface->Graphics(), kBlockWidth);
    EXPECT_TRUE(printer.EndOfFile());
    PrintAll(printer, *surface);
    EXPECT_EQ(surface->PageCount(), 0);
    EXPECT_FALSE(pdf.Exists());
}

TEST_F(StyledTextPrinting, TextFillingTwoBlocksExactlyMakesNoThirdPage) {
    const int perBlock = LinesPerBlock(NumberedLines(200));
    ASSERT_GT(perBlock, 10);
    const platform::FolderItem pdf = mFolder.Child("exact.pdf");
    auto surface = PrinterSurface::MakePdf(pdf);
    StyledTextPrinter printer(NumberedLines(2 * perBlock), surface->Graphics(), kBlockWidth);
    PrintAll(printer, *surface);
    EXPECT_EQ(ExternalProgram::PdfPages(pdf), 2);
}

TEST_F(StyledTextPrinting, NoLineIsSplitAcrossBlocks) {
    auto g = std::make_shared<testing_support::RecordingGraphics>(540, 648);
    StyledText text = NumberedLines(100);
    text.AppendRun(StyleRun{"Big closing line\n", Sized(40)});
    StyledTextPrinter printer(text, g, kBlockWidth);
    int blocks = 0;
    while (!printer.EndOfFile()) {
        printer.DrawBlock(kLeft, kTop, 100);
        ++blocks;
    }
    EXPECT_GT(blocks, 10);
    const auto strings = g->CallsNamed("DrawString");
    ASSERT_FALSE(strings.empty());
    for (const auto& call : strings) {
        EXPECT_EQ(call.OriginX, kLeft);
        EXPECT_EQ(call.OriginY, kTop);
        // The baseline lies inside the block, with room below it for the rest of the line.
        EXPECT_GT(call.Numbers[1], 0);
        EXPECT_LT(call.Numbers[1], 100) << call.Text;
    }
    EXPECT_EQ(strings.back().Text, "Big closing line");
    EXPECT_EQ(g->CallsNamed("Clip").size(), static_cast<size_t>(blocks));
    EXPECT_EQ(g->CallsNamed("Clip")[0].Numbers,
              (std::vector<double>{kLeft, kTop, kBlockWidth, 100}));
}

TEST_F(StyledTextPrinting, LongParagraphsWrapAtTheBlockWidth) {
    auto g = std::make_shared<testing_support::RecordingGraphics>(540, 648);
    std::string words;
    for (int i = 0; i < 200; ++i) {
        words += "word" + std::to_string(i) + " ";
    }
    StyledText text;
    text.AppendRun(StyleRun{words, Sized(12)});
    StyledTextPrinter printer(text, g, kBlockWidth);
    printer.DrawBlock(kLeft, kTop, kBlockHeight);
    const auto strings = g->CallsNamed("DrawString");
    EXPECT_GT(strings.size(), 5u);
    EXPECT_EQ(strings.front().Text.rfind("word0 word1 ", 0), 0u);
}

TEST_F(StyledTextPrinting, CentredAndRightParagraphsMoveRight) {
    auto g = std::make_shared<testing_support::RecordingGraphics>(540, 648);
    StyledText text;
    text.AppendRun(StyleRun{"left\ncentre\nright\n", Sized(12)});
    text.SetParagraphAlignment(0, Paragraph::kLeft);
    text.SetParagraphAlignment(1, Paragraph::kCentre);
    text.SetParagraphAlignment(2, Paragraph::kRight);
    StyledTextPrinter printer(text, g, kBlockWidth);
    printer.DrawBlock(0, 0, kBlockHeight);
    const auto strings = g->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[0].Numbers[0], 0);
    EXPECT_GT(strings[1].Numbers[0], kBlockWidth / 2 - 40);
    EXPECT_LT(strings[1].Numbers[0], kBlockWidth / 2);
    EXPECT_GT(strings[2].Numbers[0], kBlockWidth - 60);
}

// A word of a PDF page and where it lies, in points from the page's top left corner.
struct PlacedWord {
    std::string Text;
    double Left = 0;
    double Right = 0;
};

std::vector<PlacedWord> WordsOnFirstPage(const platform::FolderItem& pdf) {
    const std::string html =
        ExternalProgram::Output("pdftotext -bbox -f 1 -l 1 '" + pdf.NativePath() + "' -");
    std::vector<PlacedWord> words;
    const auto number = [&](size_t from, const std::string& name) {
        const size_t at = html.find(name + "=\"", from);
        return at == std::string::npos ? 0.0 : std::stod(html.substr(at + name.size() + 2));
    };
    for (size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        const size_t textStart = html.find('>', at) + 1;
        const size_t textEnd = html.find("</word>", textStart);
        words.push_back(
            {html.substr(textStart, textEnd - textStart), number(at, "xMin"), number(at, "xMax")});
    }
    return words;
}

// A paragraph reads in the direction of its script, as the entry shows it: Hebrew with no
// alignment of its own ends at the right margin and starts there with its first word, and a
// right-aligned English line ends there too.
TEST_F(StyledTextPrinting, RightToLeftParagraphsPrintFromTheRightMarginAsTheEntryShowsThem) {
    if (!ExternalProgram::Installed("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    StyledText text;
    text.AppendRun(StyleRun{
        "Morning notes\n\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD\nEvening\n", Sized(12)});
    text.SetParagraphAlignment(2, Paragraph::kRight);
    const platform::FolderItem pdf = mFolder.Child("directions.pdf");
    auto surface = PrinterSurface::MakePdf(pdf);
    StyledTextPrinter printer(text, surface->Graphics(), kBlockWidth);
    PrintAll(printer, *surface);

    // pdftotext gives the Hebrew glyph by glyph.
    const std::vector<PlacedWord> words = WordsOnFirstPage(pdf);
    const std::string shin = "\u05E9";
    double hebrewLeft = 1e9;
    double hebrewRight = 0;
    double shinRight = 0;
    for (const PlacedWord& word : words) {
        if (static_cast<unsigned char>(word.Text.front()) >= 0x80) {
            hebrewLeft = std::min(hebrewLeft, word.Left);
            hebrewRight = std::max(hebrewRight, word.Right);
            if (word.Text == shin) {
                shinRight = word.Right;
            }
        }
    }
    const auto find = [&](const std::string& wanted) {
        for (const PlacedWord& word : words) {
            if (word.Text == wanted) {
                return word;
            }
        }
        ADD_FAILURE() << "no word " << wanted;
        return PlacedWord{};
    };
    constexpr double kRightMargin = kLeft + kBlockWidth;
    EXPECT_NEAR(find("Morning").Left, kLeft, 2);
    EXPECT_NEAR(hebrewRight, kRightMargin, 3) << "the Hebrew line ends at the right margin";
    EXPECT_GT(hebrewLeft, kRightMargin - 120) << "the whole line near the right margin";
    EXPECT_EQ(shinRight, hebrewRight) << "its first letter the rightmost";
    EXPECT_NEAR(find("Evening").Right, kRightMargin, 3);
}

TEST_F(StyledTextPrinting, A4AndLetterGiveTheSameLayout) {
    const StyledText text = NumberedLines(70);
    std::vector<std::string> pages[2];
    int paper = 0;
    for (PrinterSurface::Paper size : {PrinterSurface::Paper::Letter, PrinterSurface::Paper::A4}) {
        const platform::FolderItem pdf = mFolder.Child("paper" + std::to_string(paper) + ".pdf");
        auto surface = PrinterSurface::MakePdf(pdf, size);
        StyledTextPrinter printer(text, surface->Graphics(), kBlockWidth);
        PrintAll(printer, *surface);
        for (int page = 1; page <= ExternalProgram::PdfPages(pdf); ++page) {
            pages[paper].push_back(ExternalProgram::PdfPageText(pdf, page));
        }
        ++paper;
    }
    EXPECT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
}

}  // namespace
