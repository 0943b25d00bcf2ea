/*
 * Tests the print-range dialog through ReportFixture, whose RunDialog opens the dialog, runs the
 * given check against its window and returns the dialog's result, optionally for a proposed book
 * and day. The checks cover the layout and defaults, which book and dates the dialog proposes, and
 * how the From and To fields are read. They also cover the text and styles of the report that
 * GenerateReport puts in the preview field, and the refusal when a date cannot be read. The date
 * helpers give the times of entries that the expected reports include, and the fixed day the
 * proposed ranges end on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReportFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/FontList.h"
#include "support/ControlPlace.h"

namespace {

using platform::Date;
using platform::EventSimulator;
using platform::StyledText;
using printing::PrintRangeWindow;

// Builds a report's heading line for an entry: the long date, " at ", the short time and a line
// end.
std::string DateLine(const Date& date) {
    return date.LongDate() + " at " + date.ShortTime() + "\n";
}

// The fixture's entries that the reports show, and today.
Date Third() {
    return Date::FromFields(2025, 12, 3, 9, 15);
}
Date Fifth() {
    // Half a second before midnight, the latest moment an entry on its day can have, so a range
    // ending on that day must include it.
    return Date::FromFields(2025, 12, 5, 23, 59, 59.5);
}
Date First() {
    // Midnight, the earliest moment of its day.
    return Date::FromFields(2025, 12, 1);
}
Date Today() {
    return Date::FromFields(2026, 1, 1, 12, 0, 0);
}

// Seventy numbered lines follow the first line to make a long entry; the style test cuts off the
// first 19 characters, exactly "Third of December.\n", as a run of its own.
std::string ThirdText() {
    std::string text = "Third of December.\n";
    for (int i = 1; i <= 70; ++i) {
        text += "Numbered line " + std::to_string(i) + "\n";
    }
    return text;
}

using PrintRangeWindowTest = ReportFixture;

TEST_F(PrintRangeWindowTest, OpensWithItsLayoutAndDefaults) {
    // RunDialog returns true when the dialog is dismissed with Cancel, as Escape does at the end
    // of the check.
    EXPECT_TRUE(RunDialog([](platform::Window& window) {
        PrintRangeWindow& dialog = Dialog(window);
        EXPECT_EQ(window.Title(), "Quillory - Print Book");
        EXPECT_EQ(window.Width(), 600);
        EXPECT_EQ(window.Height(), 275);
        EXPECT_FALSE(window.Resizable());
        EXPECT_FALSE(window.CloseBox());
        EXPECT_FALSE(window.MinimizeBox());
        EXPECT_FALSE(window.MaximizeBox());
        EXPECT_EQ(window.FrameKind(), platform::Window::Frame::Sheet);
        EXPECT_EQ(window.WindowPlacement(), platform::Window::Placement::MainScreen)
            << "centred where it has no window to open over";
        EXPECT_EQ(dialog.EditTitle()->Text(), "My Quillory Report!");
        // The font menu holds one entry, a separator at row 1 and then font names; row 3 is the
        // one the style test picks.
        ASSERT_EQ(dialog.TitleFontMenu()->ListCount(), 4);
        EXPECT_EQ(dialog.TitleFontMenu()->Text(), "System");
        EXPECT_TRUE(dialog.TitleFontMenu()->IsSeparator(1));
        EXPECT_EQ(dialog.TitleFontMenu()->List(3), "Beta Serif");
        EXPECT_EQ(dialog.TitleSizeMenu()->Text(), "10");
        EXPECT_EQ(dialog.TitleSizeMenu()->ListCount(), 14);
        EXPECT_EQ(dialog.TitleSizeMenu()->List(13), "144");
        for (const auto& toggle : {dialog.TitleBoldOption(), dialog.TitleUnderlineOption(),
                                   dialog.TitleItalicOption()}) {
            EXPECT_FALSE(toggle->Value());
        }
        EXPECT_EQ(dialog.TitleBoldOption()->Caption(), "B");
        EXPECT_EQ(dialog.TitleUnderlineOption()->Caption(), "U");
        EXPECT_EQ(dialog.TitleItalicOption()->Caption(), "I");
        EXPECT_FALSE(dialog.UpdateBtn()->Visible());
        EXPECT_FALSE(dialog.PreviewField()->Visible());
        EXPECT_TRUE(dialog.PreviewField()->ReadOnly());
        EXPECT_TRUE(dialog.CloseBtn()->Cancel());
        EXPECT_TRUE(dialog.PrintBtn()->Default());
        ASSERT_EQ(dialog.SelectBookMenu()->ListCount(), 2);
        EXPECT_EQ(dialog.SelectBookMenu()->List(0), "Personal");
        EXPECT_EQ(dialog.SelectBookMenu()->List(1), "Travel");
        // The caption is a view of a literal, not a string: GCC 12 at -O2 takes a row that owns
        // two members with destructors for one its exception cleanup may destroy unmade, and
        // warns of every row's control (a false alarm; nothing is destroyed twice or unmade).
        const struct {
            testing_support::ControlPlace Place;
            std::string_view Caption;
        } places[] = {
            {{dialog.StaticText1(), 19, 14, 80, 20}, "Select Book:"},
            {{dialog.SelectBookMenu(), 111, 13, 217, 20}, ""},
            {{dialog.StaticText2(), 19, 47, 80, 20}, "From Date:"},
            {{dialog.EditFromDate(), 111, 46, 150, 22}, ""},
            {{dialog.StaticText3(), 351, 47, 67, 20}, "To Date:"},
            {{dialog.EditToDate(), 430, 46, 150, 22}, ""},
            {{dialog.UpdateBtn(), 124, 454, 155, 20}, "Update Preview"},
            {{dialog.CloseBtn(), 19, 235, 92, 20}, "Cancel"},
            {{dialog.PrintBtn(), 500, 235, 80, 20}, "Print..."},
            {{dialog.StaticText4(), 19, 108, 79, 20}, "Title:"},
            {{dialog.EditTitle(), 110, 107, 470, 22}, ""},
            {{dialog.SaveRTFButton(), 201, 235, 120, 20}, "Save As RTF..."},
            {{dialog.StaticText5(), 19, 142, 80, 20}, "Title Style:"},
            {{dialog.TitleFontMenu(), 110, 141, 217, 20}, ""},
            {{dialog.TitleSizeMenu(), 341, 141, 88, 20}, ""},
            {{dialog.TitleBoldOption(), 441, 141, 25, 20}, ""},
            {{dialog.TitleUnderlineOption(), 465, 141, 25, 20}, ""},
            {{dialog.TitleItalicOption(), 489, 141, 25, 20}, ""},
            {{dialog.SavePlainTextButton(), 333, 235, 155, 20}, "Save As Plain Text..."},
            {{dialog.PreviewField(), 377, 378, 274, 100}, ""},
        };
        // Each control must sit at its listed place and take a tab index above the previous row's.
        // Labels must show their caption aligned right, and push buttons must show theirs.
        int previousTab = -1;
        for (const auto& [place, caption] : places) {
            SCOPED_TRACE(place.Control->Name());
            place.Expect();
            EXPECT_GT(place.Control->TabIndex(), previousTab) << "tab order follows the table";
            previousTab = place.Control->TabIndex();
            if (const auto* label = dynamic_cast<const platform::Label*>(place.Control.get())) {
                EXPECT_EQ(label->Text(), caption);
                EXPECT_EQ(label->TextAlign(), platform::Label::Alignment::Right);
            }
            if (const auto* button =
                    dynamic_cast<const platform::PushButton*>(place.Control.get())) {
                EXPECT_EQ(button->Caption(), caption);
            }
        }
        EventSimulator::Key(window, platform::EventSimulator::SpecialKey::Escape);
        EXPECT_TRUE(window.IsClosed()) << "Escape is Cancel";
    })) << "the result of Cancel is true";
}

TEST_F(PrintRangeWindowTest, ProposesTheGivenBookAndDayOrTheFirstBookAndItsDays) {
    auto other = std::make_shared<journal::QLDocumentController>();
    // A second journal with books of its own, so the dialog can be handed a book that its menu
    // does not list.
    ASSERT_TRUE(other->newFile(mFolder.Child("Other.ql")));
    other->createNewBook();
    const auto foreign = other->createNewBook();
    ASSERT_EQ(foreign->id(), 3);

    const Date christmasEve = Date::FromFields(2025, 12, 24, 18, 30);
    const struct {
        std::string Name;
        std::shared_ptr<journal::QLBook> Book;
        std::optional<Date> Day;
        int Row;
        Date From, To;
    } cases[] = {
        {"book and day", mTravel, christmasEve, 1, christmasEve, christmasEve},
        // The book's first and last entry days, bounded by today.
        {"book only", mTravel, std::nullopt, 1, Date::FromFields(2025, 12, 20), Today()},
        {"day only", nullptr, christmasEve, 0, Date::FromFields(2025, 11, 30), Today()},
        {"neither", nullptr, std::nullopt, 0, Date::FromFields(2025, 11, 30), Today()},
        {"another journal's book", foreign, christmasEve, 0, Date::FromFields(2025, 11, 30),
         Today()},
    };
    // Row is the book the menu must select. A given book and day fill both fields with that day,
    // and a book alone gives its first entry day to today. With no book, or one from another
    // journal, the first book is chosen and its days are proposed, even when a day is given.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Name);
        RunDialog(
            [&](platform::Window& window) {
                PrintRangeWindow& dialog = Dialog(window);
                EXPECT_EQ(dialog.SelectBookMenu()->ListIndex(), example.Row);
                EXPECT_EQ(dialog.EditFromDate()->Text(), example.From.ShortDate());
                EXPECT_EQ(dialog.EditToDate()->Text(), example.To.ShortDate());
                dialog.CloseBtn()->Push();
            },
            example.Book, example.Day);
    }
}

TEST_F(PrintRangeWindowTest, DatesShowFourDigitYearsAndReadBackToTheSameDay) {
    // An entry decades old checks that the year is shown with four digits and that the shown text
    // parses back to the same day.
    AddEntry(*mTravel, Date::FromFields(1968, 5, 4, 8, 0), Plain("An old page"));
    RunDialog(
        [](platform::Window& window) {
            PrintRangeWindow& dialog = Dialog(window);
            const std::string from = dialog.EditFromDate()->Text();
            EXPECT_EQ(from, "5/4/1968");
            ASSERT_TRUE(Date::Parse(from));
            EXPECT_EQ(Date::Parse(from)->SQLDate(), "1968-05-04");
            // The preview must include the old entry, so the report used the whole proposed range.
            ASSERT_TRUE(dialog.GenerateReport());
            EXPECT_NE(dialog.PreviewField()->Text().find("An old page"), std::string::npos);
            dialog.CloseBtn()->Push();
        },
        mTravel);
}

TEST_F(PrintRangeWindowTest, ChoosingAnotherBookOverwritesTypedDates) {
    RunDialog([](platform::Window& window) {
        PrintRangeWindow& dialog = Dialog(window);
        // Typed dates are replaced as soon as another book is picked: row 1 proposes its first
        // entry day and today.
        dialog.EditFromDate()->Text("2/2/2020");
        dialog.EditToDate()->Text("3/3/2020");
        dialog.SelectBookMenu()->ListIndex(1);
        EXPECT_EQ(dialog.EditFromDate()->Text(), "12/20/2025");
        EXPECT_EQ(dialog.EditToDate()->Text(), Today().ShortDate());
        dialog.CloseBtn()->Push();
    });
}

TEST_F(PrintRangeWindowTest, TheReportHoldsTheEntriesOfTheDaysOldestFirst) {
    // Every report starts with the title text followed by three line ends, and each entry is
    // followed by the three line ends of the separator.
    const std::string title = "My Quillory Report!\n\n\n";
    const std::string separator = "\n\n\n";
    const struct {
        std::string Name;
        std::shared_ptr<journal::QLBook> Book;
        std::string From, To;
        std::string Report;
    } cases[] = {
        // The first second of From and the last of To are in; the days around are not.
        {"three days", mPersonal, "12/1/2025", "12/5/2025",
         title + DateLine(First()) + "First of December" + separator + DateLine(Third()) +
             ThirdText() + separator + DateLine(Fifth()) + "Fifth, late at night" + separator},
        {"one day", mPersonal, "12/3/2025", "12/3/2025",
         title + DateLine(Third()) + ThirdText() + separator},
        {"SQL dates", mPersonal, " 2025-12-05 ", "2025-12-05",
         title + DateLine(Fifth()) + "Fifth, late at night" + separator},
        {"From after To", mPersonal, "12/5/2025", "12/1/2025", title},
        {"no entry in the days", mPersonal, "1/1/2024", "12/31/2024", title},
        {"an entry without text", mTravel, "12/1/2025", "12/31/2025",
         title + DateLine(Date::FromFields(2025, 12, 20)) + separator},
    };
    // A From after To, or a range with no entry, yields the title alone. SQL dates are accepted,
    // even with spaces around them. An entry without text still gets its date line and separator.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Name);
        RunDialog(
            [&](platform::Window& window) {
                PrintRangeWindow& dialog = Dialog(window);
                dialog.EditFromDate()->Text(example.From);
                dialog.EditToDate()->Text(example.To);
                ASSERT_TRUE(dialog.GenerateReport());
                EXPECT_EQ(dialog.PreviewField()->Text(), example.Report);
                dialog.CloseBtn()->Push();
            },
            example.Book);
    }
}

TEST_F(PrintRangeWindowTest, TitleDateLinesAndSeparatorsTakeTheTitleStyleAndEntriesKeepTheirs) {
    RunForDays("12/1/2025", "12/3/2025", [](PrintRangeWindow& dialog) {
        dialog.EditTitle()->Text("");
        // Row 3 is the named font and row 6 of the size menu is 24, matching the title style
        // expected below; the clicks turn bold and italic on.
        dialog.TitleFontMenu()->ListIndex(3);
        dialog.TitleSizeMenu()->ListIndex(6);
        EventSimulator::Click(*dialog.TitleBoldOption(), 5, 5);
        EventSimulator::Click(*dialog.TitleItalicOption(), 5, 5);
        ASSERT_TRUE(dialog.GenerateReport());

        platform::TextStyle title;
        title.Font = "Beta Serif";
        title.Size = 24;
        title.Bold = true;
        title.Italic = true;
        // An entry's size left unset comes out as the size it is shown at.
        platform::TextStyle shown;
        // The expected runs are built field by field, so any style attribute the dialog sets
        // beyond these would make the comparison fail.
        shown.Size = static_cast<float>(std::round(platform::FontList::SystemSize()));
        platform::TextStyle bold = shown;
        bold.Bold = true;
        platform::TextStyle times;
        times.Font = "Times";
        times.Size = 14;
        times.TextColor = platform::Color::RGB(200, 0, 0);
        StyledText expected;
        // An empty title still leaves its line end before the gap.
        expected.AppendRun({"\n\n\n" + DateLine(First()), title});
        expected.AppendRun({"First of December", bold});
        expected.AppendRun({"\n\n\n" + DateLine(Third()), title});
        expected.AppendRun({"Third of December.\n", times});
        expected.AppendRun({ThirdText().substr(19), shown});
        expected.AppendRun({"\n\n\n", title});
        // Compares the whole styled content, so run boundaries and each run's style must match,
        // not just the text.
        EXPECT_TRUE(dialog.PreviewField()->StyledContent() == expected);
        dialog.CloseBtn()->Push();
    });
}

TEST_F(PrintRangeWindowTest, AnUnreadableDateStopsTheOutputAndKeepsTheDialogOpen) {
    const struct {
        std::string From, To;
        std::string Message;
    } cases[] = {
        {"", "12/5/2025", "Can't determine start date."},
        {"the first", "neither", "Can't determine start date."},
        {"12/1/2025", "13/45/2025", "Can't determine end date."},
        // A two-digit year would be read as a year of the first century.
        {"12/1/25", "12/5/2025", "Can't determine start date."},
    };
    // An empty field, words, month 13 and a two-digit year are each expected to be refused, From
    // being checked before To.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.From + " - " + example.To);
        // A report is built first from readable dates, so the test can see that a refused attempt
        // leaves that preview untouched.
        RunForDays("12/1/2025", "12/1/2025", [&](PrintRangeWindow& dialog) {
            ASSERT_TRUE(dialog.GenerateReport());
            const std::string built = dialog.PreviewField()->Text();
            dialog.EditFromDate()->Text(example.From);
            dialog.EditToDate()->Text(example.To);
            for (const auto& button :
                 {dialog.PrintBtn(), dialog.SaveRTFButton(), dialog.SavePlainTextButton()}) {
                // Clearing before each push isolates what that button caused. Print and both save
                // buttons must each show the single date message and log nothing more, and the
                // dialog must stay open with the same preview.
                mPresenter.Clear();
                button->Push();
                EXPECT_EQ(mPresenter.Messages(), std::vector<std::string>{example.Message});
                ASSERT_EQ(mPresenter.Log().size(), 1u) << "no printer or save dialog";
                EXPECT_FALSE(dialog.IsClosed());
                EXPECT_EQ(dialog.PreviewField()->Text(), built);
            }
            dialog.CloseBtn()->Push();
        });
    }
}

}  // namespace
