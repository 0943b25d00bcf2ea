// The save decision: what a save of the edited text does to the day's entry.
#include <memory>
#include <string>

#include "MainWindowFixture.h"
#include "mainwindow/EntrySaver.h"
#include "platform/values/Text.h"

namespace mainwindow_testing {
namespace {

using mainwindow::EntrySaver;
using Outcome = EntrySaver::Outcome;

class EntrySaverTest : public MainWindowFixture {};

// Each case gets a fresh book named after the case, so the entry count checked for one row never
// includes another row's entry.
TEST_F(EntrySaverTest, EachRowOfTheDecisionDoesWhatItSaysToTheDaysEntry) {
    struct Case {
        const char* Name;
        bool HasEntry;
        const char* Text;
        Outcome Expected;
        size_t EntriesAfter;
        const char* TextAfter;
    };
    // Rows are read as: entry present, text saved, then the expected outcome, the entry count and
    // the stored text. For example, "entry, blank" saves "   ", which trims to empty. With an
    // entry present, that gives Deleted, no entries left and a null pointer.
    const Case cases[] = {
        {"no entry, blank", false, " \n\t ", Outcome::Nothing, 0, ""},
        {"no entry, empty", false, "", Outcome::Nothing, 0, ""},
        {"no entry, text", false, "new words", Outcome::Created, 1, "new words"},
        {"entry, text", true, "changed words", Outcome::Updated, 1, "changed words"},
        {"entry, blank", true, "   ", Outcome::Deleted, 0, ""},
    };
    const platform::Date day = Day(5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto book = AddBook(c.Name);
        // Apply takes the pointer by reference and may fill it in, keep it or clear it. `before`
        // keeps the original pointer so an update can be shown to reuse the same object.
        std::shared_ptr<journal::QLEntry> entry =
            c.HasEntry ? AddEntry(book, Day(5, 3), "old words") : nullptr;
        const auto before = entry;
        // Counts calls to the styled-text callback. The check below needs exactly one call when
        // text is stored and none when nothing is stored or the entry is deleted.
        int rtfAsked = 0;
        const std::string text = c.Text;
        const Outcome outcome = EntrySaver::Apply(Journal(), *book, entry, day, text, [&] {
            ++rtfAsked;
            return "{\\rtf1\\ansi " + text + "}";
        });
        EXPECT_EQ(outcome, c.Expected);
        // Decide must agree with Apply, given only whether an entry exists and whether the trimmed
        // text is empty. For example, " \n\t " trims to "", so with no entry the result is
        // Nothing.
        EXPECT_EQ(EntrySaver::Decide(c.HasEntry, platform::Text::Trim(text).empty()), c.Expected);
        EXPECT_EQ(book->getEntryList().size(), c.EntriesAfter);
        EXPECT_EQ(static_cast<size_t>(rtfAsked), c.EntriesAfter)
            << "the styled text is read only when it is stored";
        // One entry left means Created or Updated. It must carry the saved text and the given day,
        // and it must be the book's only entry.
        if (c.EntriesAfter == 1) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->getText(), c.TextAfter);
            EXPECT_EQ(entry->dateOfEntry(), day);
            EXPECT_EQ(book->getEntryList().at(0), entry);
            if (c.HasEntry) {
                EXPECT_EQ(entry, before) << "an update keeps the entry";
            }
        } else {
            // Nothing and Deleted both leave the caller's pointer null.
            EXPECT_EQ(entry, nullptr);
        }
    }
}

// The text is saved unchanged, so only the date given differs from the stored entry. The update
// must still move the entry to that date.
TEST_F(EntrySaverTest, AnUpdateRedatesTheEntryToTheDayGiven) {
    std::shared_ptr<journal::QLEntry> entry = AddEntry(Personal(), Day(5, 3), "words");
    const platform::Date later = platform::Date::FromFields(2026, 5, 3, 23, 59, 0);
    EXPECT_EQ(EntrySaver::Apply(Journal(), *Personal(), entry, later, "words",
                                [] { return std::string("{\\rtf1\\ansi words}"); }),
              Outcome::Updated);
    EXPECT_EQ(entry->dateOfEntry(), later);
}

}  // namespace
}  // namespace mainwindow_testing
