#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/PrinterSurface.h"
#include "platform/desktop/StyledTextPrinter.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Text.h"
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

// Each piece is drawn in the direction its line reads it in, so that signs between and around
// words stand where the entry shows them: signs alone (in a style of their own, or a bracket
// that closes Hebrew after a number) read as the Hebrew around them, and a bracket faces it.
TEST_F(StyledTextPrinting, EachPieceIsDrawnInTheDirectionItReads) {
    const auto run = [](std::string text, bool bold) {
        TextStyle style = Sized(12);
        style.Bold = bold;
        return StyleRun{std::move(text), style};
    };
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD";
    const std::string salam = "\u0633\u0644\u0627\u0645";
    const struct {
        std::vector<StyleRun> Runs;
        std::vector<std::pair<std::string, bool>> Pieces;  // text, right to left
    } cases[] = {
        {{run(shalom + " Samsung " + shalom, false)},
         {{shalom + " ", true}, {"Samsung", false}, {" " + shalom, true}}},
        {{run(shalom, false), run("!?", true), run(" " + shalom, false)},
         {{shalom, true}, {"!?", true}, {" " + shalom, true}}},
        {{run("Samsung " + shalom + " (2026)", false)},
         {{"Samsung ", false}, {shalom + " (", true}, {"2026", false}, {")", true}}},
        // Lam and alef join in one glyph, which is never drawn in two halves.
        {{run(salam + "A", false)}, {{salam, true}, {"A", false}}},
        // Latin under an override reads right to left, a piece of that direction.
        {{run("a \u202Eabc 12\u202C d", false)},
         {{"a \u202E", false}, {"abc 12", true}, {"\u202C d", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Runs.front().Text);
        auto g = std::make_shared<testing_support::RecordingGraphics>(540, 648);
        StyledText text;
        for (const StyleRun& part : c.Runs) {
            text.AppendRun(part);
        }
        StyledTextPrinter printer(text, g, kBlockWidth);
        printer.DrawBlock(kLeft, kTop, kBlockHeight);
        std::vector<std::pair<std::string, bool>> drawn;
        for (const auto& call : g->CallsNamed("DrawString")) {
            ASSERT_EQ(call.Numbers.size(), 5u) << "drawn in a direction";
            drawn.emplace_back(call.Text, call.Numbers[4] == 1);
        }
        EXPECT_EQ(drawn, c.Pieces);
    }
}

// A word as a reader meets it on a printed line: the glyphs that touch one another, read in
// the order they were typed. pdftotext names the glyphs of right-to-left script one by one, from
// the left, and each glyph of joined Arabic by the form it takes in its word.
struct PrintedWord {
    std::string Text;
    double Left = 0;
    double Right = 0;
};

// The letters a glyph stands for: the joined forms of Arabic letters (from U+FE80 on, each
// letter from U+0621 to U+063A and from U+0641 to U+064A in as many forms as it takes, then the
// four lam-alefs, each two letters) read as the letters; any other glyph as itself.
std::u32string LettersOf(char32_t glyph) {
    constexpr std::string_view kFormCounts =
        "12222424244444222244444444"
        "4444444224";
    char32_t form = 0xFE80;
    for (size_t i = 0; i < kFormCounts.size(); ++i) {
        const char32_t letter = i < 26 ? 0x0621 + i : 0x0641 + (i - 26);
        form += kFormCounts[i] - '0';
        if (glyph < form) {
            return glyph >= 0xFE80 ? std::u32string(1, letter) : std::u32string(1, glyph);
        }
    }
    if (glyph < form + 8) {
        const char32_t alefs[] = {0x0622, 0x0623, 0x0625, 0x0627};
        return {0x0644, alefs[(glyph - form) / 2]};
    }
    return {glyph};
}

bool IsRightToLeft(char32_t c) {
    return c >= 0x0590 && c <= 0x08FF;
}

std::u32string Decoded(const std::string& utf8) {
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) {
        text += platform::Text::NextCodePoint(utf8, i);
    }
    return text;
}

std::string Encoded(const std::u32string& text) {
    std::string utf8;
    for (const char32_t c : text) {
        platform::Text::AppendUTF8(utf8, c);
    }
    return utf8;
}

// Items cut into runs, in their order: a new run begins at each item that apart(run, item) says
// stands apart from the run before it.
template <typename Item, typename Apart>
std::vector<std::vector<Item>> Runs(const std::vector<Item>& items, Apart apart) {
    std::vector<std::vector<Item>> runs;
    for (const Item& item : items) {
        if (runs.empty() || apart(runs.back(), item)) {
            runs.emplace_back();
        }
        runs.back().push_back(item);
    }
    return runs;
}

// The lines of the first page of a PDF, from the top, each with its words from the left.
std::vector<std::vector<PrintedWord>> PrintedLines(const platform::FolderItem& pdf) {
    struct Glyphs {
        std::u32string Text;
        double Left, Right, Middle;
    };
    const std::string html =
        ExternalProgram::Output("pdftotext -bbox -f 1 -l 1 '" + pdf.NativePath() + "' -");
    std::vector<Glyphs> boxes;
    const auto number = [&](size_t from, const std::string& name) {
        const size_t at = html.find(name + "=\"", from);
        return at == std::string::npos ? 0.0 : std::stod(html.substr(at + name.size() + 2));
    };
    for (size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        const size_t textStart = html.find('>', at) + 1;
        const std::string text =
            html.substr(textStart, html.find("</word>", textStart) - textStart);
        boxes.push_back({Decoded(text), number(at, "xMin"), number(at, "xMax"),
                         (number(at, "yMin") + number(at, "yMax")) / 2});
    }
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const Glyphs& a, const Glyphs& b) { return a.Middle < b.Middle; });
    std::vector<std::vector<Glyphs>> rows = Runs(boxes, [](const auto& run, const Glyphs& box) {
        return box.Middle - run.front().Middle > 4;
    });
    std::vector<std::vector<PrintedWord>> lines;
    for (std::vector<Glyphs>& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const Glyphs& a, const Glyphs& b) { return a.Left < b.Left; });
        // Glyphs that touch make one word; a space lies between two words.
        std::vector<std::vector<Glyphs>> words =
            Runs(row, [](const auto& run, const Glyphs& glyph) {
                return glyph.Left - run.back().Right > 0.5;
            });
        lines.emplace_back();
        for (std::vector<Glyphs>& word : words) {
            const bool rightToLeft = std::any_of(word.begin(), word.end(), [](const Glyphs& g) {
                return std::any_of(g.Text.begin(), g.Text.end(), IsRightToLeft) ||
                       (!g.Text.empty() && g.Text[0] >= 0xFE70);
            });
            PrintedWord printed{"", word.front().Left, word.back().Right};
            if (rightToLeft) {
                std::reverse(word.begin(), word.end());
            }
            std::u32string letters;
            for (const Glyphs& glyph : word) {
                for (const char32_t c : glyph.Text) {
                    letters += LettersOf(c);
                }
            }
            printed.Text = Encoded(letters);
            lines.back().push_back(printed);
        }
    }
    return lines;
}

bool IsRightToLeftWord(const std::string& word) {
    return IsRightToLeft(Decoded(word).front());
}

// The words of one line in the order they stand from the left, as the entry shows them: a
// paragraph reads in the direction of its first word, and words of the other direction that
// follow one another keep their own order among themselves.
std::vector<std::string> AsTheEntryShows(const std::vector<std::string>& line, bool rightToLeft) {
    std::vector<std::vector<std::string>> groups;
    for (const std::string& word : line) {
        const bool against = IsRightToLeftWord(word) != rightToLeft;
        if (against && !groups.empty() && IsRightToLeftWord(groups.back().front()) != rightToLeft) {
            groups.back().push_back(word);
        } else {
            groups.push_back({word});
        }
    }
    if (rightToLeft) {
        std::reverse(groups.begin(), groups.end());
    } else {
        for (auto& group : groups) {
            std::reverse(group.begin(), group.end());
        }
    }
    std::vector<std::string> order;
    for (const auto& group : groups) {
        order.insert(order.end(), group.begin(), group.end());
    }
    return order;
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

    const std::vector<std::vector<PrintedWord>> lines = PrintedLines(pdf);
    ASSERT_EQ(lines.size(), 3u);
    constexpr double kRightMargin = kLeft + kBlockWidth;
    EXPECT_EQ(lines[0].front().Text, "Morning");
    EXPECT_NEAR(lines[0].front().Left, kLeft, 2);
    const std::vector<PrintedWord>& hebrew = lines[1];
    ASSERT_EQ(hebrew.size(), 2u);
    EXPECT_EQ(hebrew.back().Text, "\u05E9\u05DC\u05D5\u05DD") << "its first word the rightmost";
    EXPECT_NEAR(hebrew.back().Right, kRightMargin, 3) << "the Hebrew line ends at the right margin";
    EXPECT_GT(hebrew.front().Left, kRightMargin - 120) << "the whole line near the right margin";
    EXPECT_EQ(lines[2].front().Text, "Evening");
    EXPECT_NEAR(lines[2].front().Right, kRightMargin, 3);
}

// Hebrew and Arabic with Latin words among them print every word inside the text column, and in
// the order the entry shows: at the start, the end and the middle, inside a bold or italic run,
// and on lines that wrap, also where a wrapped line begins with a word of the other direction.
TEST_F(StyledTextPrinting, MixedDirectionsPrintEveryWordInTheColumnInTheOrderTheEntryShows) {
    if (!ExternalProgram::Installed("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const auto plain = [](std::string text) { return StyleRun{std::move(text), Sized(12)}; };
    const auto styled = [](std::string text, bool bold, bool italic) {
        TextStyle style = Sized(12);
        style.Bold = bold;
        style.Italic = italic;
        return StyleRun{std::move(text), style};
    };
    const auto repeated = [](const std::string& words, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += (i > 0 ? " " : "") + words;
        }
        return text;
    };
    const std::string hebrewEnd =
        "\u05E7\u05E0\u05D9\u05EA\u05D9 \u05D8\u05DC\u05E4\u05D5\u05DF \u05D7\u05D3\u05E9 "
        "\u05E9\u05DC Samsung";
    const std::string hebrewWrapped =
        "\u05E7\u05E0\u05D9\u05EA\u05D9 \u05D8\u05DC\u05E4\u05D5\u05DF Samsung Galaxy "
        "\u05D7\u05D3\u05E9";
    const std::string arabicWrapped =
        "\u0627\u0634\u062A\u0631\u064A\u062A \u0647\u0627\u062A\u0641 Nokia Lumia "
        "\u062C\u062F\u064A\u062F";
    const struct {
        std::string Name;
        std::vector<StyleRun> Runs;
        bool Wraps;
    } cases[] = {
        {"Hebrew ending in a Latin word", {plain(hebrewEnd)}, false},
        {"Hebrew starting with a Latin word",
         {plain("Samsung \u05D4\u05D5\u05D0 \u05D9\u05E6\u05E8\u05DF "
                "\u05D8\u05DC\u05E4\u05D5\u05E0\u05D9\u05DD")},
         false},
        {"Latin words in the middle of Hebrew",
         {plain("\u05D0\u05E0\u05D9 \u05D0\u05D5\u05D4\u05D1 \u05D0\u05EA Tel Aviv "
                "\u05D1\u05E7\u05D9\u05E5")},
         false},
        {"Arabic ending in a Latin word",
         {plain("\u0627\u0634\u062A\u0631\u064A\u062A \u0647\u0627\u062A\u0641\u0627 "
                "\u062C\u062F\u064A\u062F\u0627 \u0645\u0646 Samsung")},
         false},
        {"Arabic starting with a Latin word",
         {plain("Google \u0645\u062D\u0631\u0643 \u0628\u062D\u062B "
                "\u0643\u0628\u064A\u0631")},
         false},
        {"Latin words in the middle of Arabic",
         {plain("\u0633\u0627\u0641\u0631\u0646\u0627 \u0625\u0644\u0649 New York "
                "\u0641\u064A \u0627\u0644\u0635\u064A\u0641")},
         false},
        {"a bold run of Hebrew and Latin",
         {plain("\u05E7\u05E0\u05D9\u05EA\u05D9 "),
          styled("\u05D8\u05DC\u05E4\u05D5\u05DF Samsung Galaxy \u05D7\u05D3\u05E9", true, false),
          plain(" \u05D4\u05D9\u05D5\u05DD")},
         false},
        {"an italic run of Hebrew and Latin",
         {plain("\u05E7\u05E0\u05D9\u05EA\u05D9 "),
          styled("Samsung \u05D7\u05D3\u05E9 Galaxy", false, true),
          plain(" \u05D4\u05D9\u05D5\u05DD")},
         false},
        {"a bold run of Arabic and Latin",
         {plain("\u0627\u0634\u062A\u0631\u064A\u062A "),
          styled("\u0647\u0627\u062A\u0641 Nokia \u062C\u062F\u064A\u062F", true, false),
          plain(" \u0627\u0644\u064A\u0648\u0645")},
         false},
        {"wrapped Hebrew", {plain(repeated(hebrewWrapped, 14))}, true},
        {"wrapped Arabic", {plain(repeated(arabicWrapped, 14))}, true},
        {"wrapped English with Hebrew",
         {plain(repeated("we met at \u05DE\u05E1\u05E2\u05D3\u05D4 "
                         "\u05D8\u05D5\u05D1\u05D4 today",
                         14))},
         true},
    };
    constexpr double kRightMargin = kLeft + kBlockWidth;
    int pdfs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StyledText text;
        std::string logical;
        for (const StyleRun& run : c.Runs) {
            text.AppendRun(run);
            logical += run.Text;
        }
        const platform::FolderItem pdf = mFolder.Child("mixed" + std::to_string(++pdfs) + ".pdf");
        auto surface = PrinterSurface::MakePdf(pdf);
        StyledTextPrinter printer(text, surface->Graphics(), kBlockWidth);
        PrintAll(printer, *surface);

        std::vector<std::string> words;
        for (const std::string_view word : platform::Text::Split(logical, ' ')) {
            words.emplace_back(word);
        }
        const bool rightToLeft = IsRightToLeftWord(words.front());
        const std::vector<std::vector<PrintedWord>> lines = PrintedLines(pdf);
        ASSERT_EQ(lines.size() > 1, c.Wraps);
        size_t next = 0;
        bool wrappedOnTheOtherDirection = false;
        for (const std::vector<PrintedWord>& line : lines) {
            ASSERT_LE(next + line.size(), words.size()) << "more words printed than written";
            const std::vector<std::string> logicalLine(words.begin() + next,
                                                       words.begin() + next + line.size());
            wrappedOnTheOtherDirection |=
                next > 0 && IsRightToLeftWord(logicalLine.front()) != rightToLeft;
            next += line.size();
            std::vector<std::string> printedOrder;
            for (const PrintedWord& word : line) {
                printedOrder.push_back(word.Text);
                EXPECT_GE(word.Left, kLeft - 0.5) << word.Text;
                EXPECT_LE(word.Right, kRightMargin + 0.5) << word.Text;
            }
            EXPECT_EQ(printedOrder, AsTheEntryShows(logicalLine, rightToLeft));
        }
        EXPECT_EQ(next, words.size()) << "every word printed";
        EXPECT_EQ(wrappedOnTheOtherDirection, c.Wraps)
            << "a wrapped line begins with a word of the other direction";
    }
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
