// The main window used at random: thousands of seeded clicks, keys, menu commands and clock
// steps through the desktop's own event delivery, with the window, the journal in memory and
// the journal file checked against a model of what the user wrote after every one of them.
//
// The test run makes a short run over a few fixed seeds. A longer one, or the replay of a seed
// that failed:
//   QUILLORY_RANDOM_SEEDS=7,8,9 QUILLORY_RANDOM_ACTIONS=20000 mainwindow_test
//     --gtest_filter='Seeds/RandomUseRun.*'
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "dialogs/PreferencesWindow.h"
#include "help/Help2Window.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/FontList.h"
#include "platform/values/Text.h"
#include "printing/PrintRangeWindow.h"
#include "shell/MainMenu.h"
#include "support/CalendarGeometry.h"
#include "support/FaultInjectingFileSystem.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;
using Modifiers = EventSimulator::Modifiers;

// What the user may be told while using the journal sensibly; anything else (an exception's
// text, a failed save) is a fault.
const std::set<std::string> kExpectedMessages = {
    "You cannot change view modes while you're editing an entry.  To end editing, click on the "
    "Edit button below the entry field.",
    "You have nothing to print!",
    "This is not working yet.",
};

// book id -> SQL date -> plain text
using Entries = std::map<int64_t, std::map<std::string, std::string>>;

// Builds the model's shape from a journal: every book gets a map, even one with no entries, keyed
// by SQL date. When a book holds two entries on one day, problem is set and the later entry's text
// replaces the earlier one. The problem is only ever set, never cleared, so callers pass an empty
// string and test it afterwards.
Entries EntriesOf(const journal::QLDocumentController& journal, std::string& problem) {
    Entries entries;
    for (const auto& book : journal.getBookList()) {
        auto& days = entries[book->id()];
        for (const auto& entry : book->getEntryList()) {
            const std::string day = entry->dateOfEntry().SQLDate();
            if (days.count(day) != 0) {
                problem = "book " + std::to_string(book->id()) + " has two entries on " + day;
            }
            days[day] = entry->getText();
        }
    }
    return entries;
}

// Writes one line per book with its days in map order, e.g. `book 2: <day>="train to the coast"`,
// so failure reports can set memory and model side by side.
std::string Describe(const Entries& entries) {
    std::ostringstream text;
    for (const auto& [book, days] : entries) {
        text << "book " << book << ":";
        for (const auto& [day, words] : days) {
            text << " " << day << "=\"" << words << "\"";
        }
        text << "\n";
    }
    return text.str();
}

// Whitespace-only text such as the "  " that Word() can produce counts as blank; saving blank text
// leaves no entry on that day.
bool Blank(const std::string& text) {
    return platform::Text::Trim(text).empty();
}

// The entry being written: where it goes and what the user has in front of them. Undo may take
// it back to any text it showed since writing began, never further.
struct Session {
    // Book id, SQL date of the day, and the text as last seen in the text area after a checked
    // step.
    int64_t Book = 0;
    std::string Day;
    std::string Text;
};

// Fills the journal with two books and entries of several forms, then drives the window with
// seeded random actions. After each action it checks the window, memory and file against mStore
// and the session model.
class RandomUseTest : public MainWindowFixture {
protected:
    // How the text being written may change during one action: None means not at all, Predicted
    // means exactly the typed word appended, Some means any way, and UndoOrRedo means back to a
    // text already seen since writing began.
    enum class Edits { None, Predicted, Some, UndoOrRedo };

    RandomUseTest() {
        AddEntry(Personal(), Today(), "First text of the day.");
        AddEntry(Personal(), Day(5, 3), "A walk\\par by the river");
        AddEntry(Personal(), Day(4, 28), "april");
        AddEntry(Personal(), Day(5, 12), "one\\par two\\par three");
        AddEntry(Personal(), Day(5, 27), "{\\rtf1\\ansi\\b bold\\b0  and plain}");
        const auto travel = AddBook("Travel");
        AddEntry(travel, Day(5, 7), "train to the coast");
        AddEntry(travel, Day(6, 2), "Lighthouses and DOGS");
        // The presenter's answers draw from mRandom too, so a seed replays the same dialog choices
        // as well as the same actions.
        mPresenter.Improvise({
            [this](const platform::MessageDialog&) {
                // Either answer to a message dialog is valid use, e.g. keeping or deleting a book.
                return Chance(2) ? platform::MessageDialog::Choice::Action
                                 : platform::MessageDialog::Choice::Cancel;
            },
            [this](platform::Window& window) {
                // Only print range windows are answered, by Print or Close with even odds; other
                // windows are left as they come.
                auto* print = dynamic_cast<printing::PrintRangeWindow*>(&window);
                if (print != nullptr && Chance(2)) {
                    print->PrintBtn()->Push();
                } else if (print != nullptr) {
                    print->CloseBtn()->Push();
                }
            },
            [this](const std::vector<std::string>& items) -> std::optional<std::string> {
                // An empty list or one time in four gives no choice, as if the person cancelled;
                // otherwise a random item is chosen.
                if (items.empty() || Chance(4)) {
                    return std::nullopt;
                }
                return items[Below(items.size())];
            },
        });
    }

    // Runs count actions from seed; false after the first fault, which it reports.
    bool Run(uint64_t seed, int count) {
        // Seeding before OpenWindow makes every later draw, including those made from inside event
        // handling, follow from the seed alone.
        std::cout << "random use: seed " << seed << ", " << count << " actions" << std::endl;
        mRandom.seed(seed);
        mSeed = seed;
        OpenWindow();
        std::string problem;
        // The model starts as the journal holds it once the window is open.
        mStore = EntriesOf(Journal(), problem);
        // Must run before the first action, because Act clicks toolbar items at the x positions
        // recorded here.
        ProbeToolbar();
        for (mAction = 1; mAction <= count; ++mAction) {
            // Stops at the first failing step; Fail has already reported the seed, action number
            // and recent notes.
            if (!Step()) {
                return false;
            }
        }
        return true;
    }

private:
    // Chance(n) is true when Below(n) draws 0, one time in n on average. Below(n) is uniform over
    // 0..n-1, e.g. Below(3) gives 0, 1 or 2.
    bool Chance(int oneIn) { return Below(static_cast<size_t>(oneIn)) == 0; }
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(mRandom); }

    // Keeps the newest 120 notes, each tagged with its action number. Notes written by the checks
    // share the number of the action they follow.
    void Note(const std::string& what) {
        mRecent.push_back(std::to_string(mAction) + ": " + what);
        if (mRecent.size() > 120) {
            mRecent.pop_front();
        }
    }

    // Always returns false, so a check can end with `return Fail(...)`. ADD_FAILURE is non-fatal,
    // so the report reaches the test log and Run stops the loop itself.
    bool Fail(const std::string& what) {
        std::ostringstream report;
        report << "seed " << mSeed << ", action " << mAction << ": " << what << "\nlast actions:\n";
        for (const std::string& line : mRecent) {
            report << "  " << line << "\n";
        }
        ADD_FAILURE() << report.str();
        return false;
    }

    // Scans every x along the line y = 30 and keeps only the first x that hits each item, plus 10.
    // If item 1 is first found at x = 40, the test later clicks it at x = 50, inside its left
    // edge.
    void ProbeToolbar() {
        controls::RVToolbar& toolbar = *Window().MainToolbar();
        for (int x = 0; x < toolbar.Width(); ++x) {
            const int item = toolbar.FindToolAtPoint(x, 30);
            if (item >= 0 && mToolbarX.count(item) == 0) {
                mToolbarX[item] = x + 10;
            }
        }
    }

    std::shared_ptr<journal::QLBook> SelectedBook() { return Window().getSelectedBook(); }
    // Compares the focused control with the main text area itself, not just its kind.
    bool TextFocused() { return Window().FocusedControl() == ReadWrite().MainText(); }

    // One random action, then every check.
    bool Step() {
        // Both values are taken before the action. CheckSession needs the old mode to tell writing
        // that began or ended, and Act needs to know whether typed keys can land in the entry.
        const bool writingBefore = ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode;
        const bool editableFocus = TextFocused() && !ReadWrite().MainText()->ReadOnly();
        Edits edits = Edits::None;
        std::string typed;
        // Bytes written during the action decide whether the file is read back at all, which keeps
        // long runs from reopening the file after every step.
        const int64_t written = BytesWrittenBy([&] { Act(editableFocus, edits, typed); });
        // Catches ADD_FAILURE raised during the action, e.g. by UsePreferences, or by the fixture
        // on a request it could not answer.
        if (::testing::Test::HasFailure()) {
            return Fail("a request the test could not answer, or a failed expectation");
        }
        // Order matters. CheckMessages clears the log for the next step. CheckSession records an
        // ended session that CheckMemory consumes. CheckMemory replaces mStore, which CheckShown
        // and CheckFile then read. Each check stops the chain at its first failure.
        return CheckMessages() && CheckSession(writingBefore, edits, typed) && CheckMemory() &&
               CheckShown() && CheckStyleBoxes() && (written == 0 || CheckFile());
    }

    void Act(bool editableFocus, Edits& edits, std::string& typed) {
        MainWindow& window = Window();
        // Out of 100: 14 day clicks, 4 month arrows, 5 tabs, 6 book rows, 7 Edit presses, 4
        // toolbar clicks, 18 typing, 12 special keys, 8 Ctrl letters, 12 menu commands, 3
        // searches, 1 preferences, 1 activation and 5 clock steps.
        const size_t kind = Below(100);
        if (kind < 14) {
            ClickDay();
        } else if (kind < 18) {
            const bool next = Chance(2);
            Note(next ? "next month" : "previous month");
            ClickMonthArrow(next);
        } else if (kind < 23) {
            const int tab = static_cast<int>(Below(3));
            Note("tab " + std::to_string(tab));
            EventSimulator::ClickTab(*window.ContentMode(), tab);
        } else if (kind < 29) {
            // The row may equal RowCount, one past the last book row.
            const int row =
                static_cast<int>(Below(static_cast<size_t>(Books().BookList()->RowCount() + 1)));
            const bool right = Chance(6);
            Note(std::string(right ? "right-click" : "click") + " book row " + std::to_string(row));
            PressBook(row, right);
        } else if (kind < 36) {
            Note("Edit button");
            ClickEdit();
        } else if (kind < 40) {
            // One time in three any of items 0..3, otherwise only 0 or 1, so the first two items
            // are clicked most.
            const int item = static_cast<int>(Below(Chance(3) ? 4 : 2));
            Note("toolbar item " + std::to_string(item));
            EventSimulator::Click(*window.MainToolbar(), mToolbarX[item], 30);
        } else if (kind >= 40 && kind < 78 && !window.Active()) {
            Note("keys, which go to the window that is active");
        } else if (kind < 58) {
            // A prediction is possible only when the focused text area accepts typing. Ctrl+End
            // puts the caret at the end first, so the model can expect mSession.Text + typed.
            // Without focus the keys are still sent, and the entry must stay unchanged.
            edits = editableFocus ? Edits::Predicted : Edits::None;
            typed = Word();
            Note("type \"" + typed + "\" at the end" + (editableFocus ? "" : " (not writing)"));
            if (editableFocus) {
                EventSimulator::Key(window, Key::End, Modifiers{.Ctrl = true});
            }
            // NextCodePoint moves i past the character it reads, so "é" or "Straße" is sent as
            // whole characters, one key event each, not byte by byte.
            for (size_t i = 0; i < typed.size();) {
                std::string character;
                platform::Text::AppendUTF8(character, platform::Text::NextCodePoint(typed, i));
                EventSimulator::Key(window, character);
            }
        } else if (kind < 70) {
            static const Key keys[] = {Key::Return, Key::Backspace, Key::Escape, Key::Tab,
                                       Key::Left,   Key::Right,     Key::Up,     Key::Down,
                                       Key::Home,   Key::End,       Key::Enter,  Key::Delete};
            const Key key = keys[Below(std::size(keys))];
            const Modifiers modifiers{.Shift = Chance(5), .Ctrl = Chance(6)};
            Note("key " + std::to_string(static_cast<int>(key)) +
                 (modifiers.Shift ? " shift" : "") + (modifiers.Ctrl ? " ctrl" : ""));
            // These keys may add, remove or replace text, or do nothing, so no exact text is
            // predicted.
            edits = editableFocus ? Edits::Some : Edits::None;
            EventSimulator::Key(window, key, modifiers);
        } else if (kind < 78) {
            // "z" is listed twice, so it is drawn two times in nine; Shift is only ever added to
            // z.
            static const char* const letters[] = {"z", "z", "y", "a", "x", "c", "v", "b", "i"};
            const std::string letter = letters[Below(std::size(letters))];
            const bool shift = letter == "z" && Chance(2);
            Note("ctrl+" + std::string(shift ? "shift+" : "") + letter);
            // Ctrl+Z and Ctrl+Y are held to the Undo rule: the result must be a text already seen
            // since writing began.
            edits = !editableFocus                   ? Edits::None
                    : letter == "z" || letter == "y" ? Edits::UndoOrRedo
                                                     : Edits::Some;
            EventSimulator::Key(window, letter, Modifiers{.Shift = shift, .Ctrl = true});
        } else if (kind < 90) {
            static const char* const items[] = {"FileShowToday",  "FileNewBook",   "FileRenameBook",
                                                "FilePrintRange", "EditFind",      "EditUndo",
                                                "EditRedo",       "EditSelectAll", "EditCut",
                                                "EditPaste",      "StyleBold",     "StyleItalic"};
            const std::string item = items[Below(std::size(items))];
            Note("menu " + item);
            edits = !editableFocus                             ? Edits::None
                    : item == "EditUndo" || item == "EditRedo" ? Edits::UndoOrRedo
                                                               : Edits::Some;
            // Menus are updated before the Enabled check, so a disabled item is skipped, as a
            // person could not choose it. The edit kind still stands, and both Some and UndoOrRedo
            // also hold for unchanged text.
            mApplication->UpdateMenus();
            const auto menuItem = shell::MainMenu::Instance()->Find(item);
            if (menuItem && menuItem->Enabled()) {
                Choose(item);
            }
        } else if (kind < 93) {
            SearchFor();
        } else if (kind < 94) {
            UsePreferences();
        } else if (kind < 95) {
            Note("the main window activated");
            window.Show();
        } else {
            // Advance moves the test clock by the chosen milliseconds, letting due timers fire,
            // such as the save timers that CheckSession watches.
            static const int64_t steps[] = {1000, 4000, 5000, 6000, 31000};
            const int64_t step = steps[Below(std::size(steps))];
            Note("clock +" + std::to_string(step) + " ms");
            Advance(step);
        }
    }

    std::string Word() {
        static const char* const words[] = {"dear", "Diary",  "é",   "DOGS", "  ",
                                            "x",    "Straße", "sea", "!",    "lighthouse"};
        std::string word = words[Below(std::size(words))];
        // Half the words get a leading space, e.g. " sea", so appended words do not always run
        // together.
        return Chance(2) ? " " + word : word;
    }

    // Half the time a day that has an entry, where most of the writing happens.
    void ClickDay() {
        // Painted before probing, so the geometry is read from a drawn calendar.
        controls::RVCalendarControl& calendar = *Window().CalView();
        EventSimulator::Paint(calendar);
        const auto at = calendar_testing::CalendarGeometry::Probe(calendar);
        int row = static_cast<int>(Below(5));
        int column = static_cast<int>(Below(7));
        std::vector<std::string> written;
        // Half the time, with a book selected, the random cell is replaced by one holding an
        // entry. FindCellForDate returns an empty name for days outside the shown month, and those
        // are left out.
        if (const auto book = SelectedBook(); book && Chance(2)) {
            for (const auto& entry : book->getEntryList()) {
                const std::string cell = calendar.FindCellForDate(entry->dateOfEntry());
                if (!cell.empty()) {
                    written.push_back(cell);
                }
            }
        }
        if (!written.empty()) {
            const std::string& cell = written[Below(written.size())];
            row = static_cast<int>(calendar.GetRow(cell));
            column = static_cast<int>(calendar.GetColumn(cell));
        }
        // Three clicks in four are preceded by a move to the same point, so both hovered and
        // unhovered clicks are exercised.
        const bool hover = !Chance(4);
        Note("day at " + std::to_string(row) + "," + std::to_string(column) +
             (hover ? "" : " without hover"));
        if (hover) {
            EventSimulator::Move(calendar, at.CentreX(column), at.CentreY(row));
        }
        EventSimulator::Click(calendar, at.CentreX(column), at.CentreY(row));
    }

    void SearchFor() {
        MainWindow& window = Window();
        static const char* const phrases[] = {"dogs", "LIGHTHOUSES", "the", "é", " ", "zebra"};
        const std::string phrase = phrases[Below(std::size(phrases))];
        Note("search \"" + phrase + "\"");
        // Find may leave the tab where it was, as the expected editing message shows. The phrase
        // is entered only if the Search page actually came up.
        if (window.ContentMode()->Value() != MainWindow::kSearchTab) {
            Choose("EditFind");
        }
        if (window.ContentMode()->Value() == MainWindow::kSearchTab) {
            // The field's text is set directly, then Return sends the search as a key press would.
            Search().EditSearch()->Text(phrase);
            EventSimulator::Key(*Search().EditSearch(), Key::Return);
        }
    }

    // The preferences window opened, the default font or size of new text changed or not, and
    // the window closed by Escape or the Close command.
    void UsePreferences() {
        // The preferences window is obtained for the fixture's services and shown before any
        // choice is made.
        const auto preferences = dialogs::PreferencesWindow::Instance(mServices);
        preferences->Show();
        std::string what = "preferences";
        // A font is chosen only when the list has rows.
        if (Chance(2) && preferences->FontListBox()->RowCount() > 0) {
            const auto row = static_cast<int>(
                Below(static_cast<size_t>(preferences->FontListBox()->RowCount())));
            preferences->FontListBox()->ListIndex(row);
            what += ", font " + preferences->FontListBox()->Cell(row, 0);
        }
        if (Chance(2)) {
            const auto row = static_cast<int>(
                Below(static_cast<size_t>(preferences->FontSizeMenu()->ListCount())));
            preferences->FontSizeMenu()->ListIndex(row);
            what += ", size " + preferences->FontSizeMenu()->Text();
        }
        const bool escape = Chance(2);
        Note(what + (escape ? ", closed by Escape" : ", closed by Close"));
        if (escape) {
            EventSimulator::Key(*preferences, Key::Escape);
        } else {
            Choose("FileClose");
        }
        // A window left open is reported and then closed, so later actions do not run behind it;
        // Step turns the report into a failed step through HasFailure.
        if (!preferences->IsClosed()) {
            ADD_FAILURE() << "the preferences window stayed open";
            preferences->Close();
        }
    }

    // While writing, the style boxes show the style at the caret: where typing goes.
    bool CheckStyleBoxes() {
        // Outside writing, the boxes need not follow the caret.
        if (ReadWrite().ReadWriteMode() != ReadWritePane::kWriteMode) {
            return true;
        }
        const platform::TextArea& text = *ReadWrite().MainText();
        const mainwindow::FormattingRow& row = Formatting();
        // "System" as a font name, or a size of zero or less, means the system default, so both
        // are resolved before comparing. The size is rounded to a whole number, e.g. 11.6 shows as
        // "12".
        const std::string font = text.SelTextFont() == "System" ? platform::FontList::SystemFamily()
                                                                : text.SelTextFont();
        const double size =
            text.SelTextSize() > 0 ? text.SelTextSize() : platform::FontList::SystemSize();
        const std::string shownSize = std::to_string(static_cast<int64_t>(std::round(size)));
        if (row.ECTextFont()->Text() != font || row.ECTextSize()->Text() != shownSize ||
            row.ECTextColor()->getColor() != text.SelTextColor() ||
            row.ECBold()->Value() != text.SelBold() ||
            row.ECItalic()->Value() != text.SelItalic() ||
            row.ECUnderline()->Value() != text.SelUnderline()) {
            return Fail("the style boxes show " + row.ECTextFont()->Text() + " " +
                        row.ECTextSize()->Text() + ", the caret is in " + font + " " + shownSize +
                        " (or the colour, bold, italic or underline differ)");
        }
        return true;
    }

    bool CheckMessages() {
        for (const auto& shown : mPresenter.Log()) {
            // Any message outside kExpectedMessages fails the step, including an exception's text
            // or a failed save.
            if (shown.Kind == "message" && kExpectedMessages.count(shown.Message) == 0) {
                return Fail("unexpected message: " + shown.Message);
            }
            // The only dialog expected is the question before deleting a book.
            if (shown.Kind == "dialog" &&
                shown.Message != "Are you sure you want to permanently delete this book?") {
                return Fail("unexpected dialog: " + shown.Message);
            }
        }
        // Cleared only when every entry passed, so each message is judged once, in the step that
        // caused it.
        mPresenter.Clear();
        return true;
    }

    std::string ShownDay() { return Window().CalView()->GetSelectionRunDate().SQLDate(); }

    // A missing book and a missing day both give "", so no entry and an empty one look alike here.
    std::string Stored(int64_t book, const std::string& day) {
        const auto days = mStore.find(book);
        if (days == mStore.end()) {
            return "";
        }
        const auto text = days->second.find(day);
        return text == days->second.end() ? "" : text->second;
    }

    // The entry being written: begun, ended or written in, as the user sees it.
    bool CheckSession(bool writingBefore, Edits edits, const std::string& typed) {
        const bool writing = ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode;
        // The Edit button's state must match the pane's mode after every action.
        if (ReadWrite().EditModeBtn()->Value() != writing) {
            return Fail("the Edit button does not show the mode");
        }
        // Either save timer running counts as timing. Timing must hold exactly while writing.
        const bool timing = ReadWrite().QuickSaveTimer().GetMode() != platform::Timer::Mode::Off ||
                            ReadWrite().AutoSaveTimer().GetMode() != platform::Timer::Mode::Off;
        if (timing != writing) {
            return Fail(writing ? "writing without the save timers"
                                : "the save timers run outside writing");
        }
        // Writing that just ended is handed to CheckMemory as mEnded, which must then be saved.
        // The last action's effect on the text is not checked here.
        if (writingBefore && !writing) {
            Note("  writing ended: " + mSession.Day + " \"" + mSession.Text + "\"");
            mEnded = mSession;
            mSessionEnded = true;
            return true;
        }
        if (!writing) {
            return true;
        }
        const std::string shown = ReadWrite().MainText()->Text();
        // Writing that just began must start from the stored entry of the selected book and shown
        // day. Blank text stands in for a day with no entry.
        if (!writingBefore) {
            const auto book = SelectedBook();
            if (!book) {
                return Fail("writing without a book");
            }
            mSession = Session{book->id(), ShownDay(), shown};
            Note("  writing began: book " + std::to_string(mSession.Book) + " " + mSession.Day);
            const std::string stored = Stored(mSession.Book, mSession.Day);
            if (shown != stored && !(Blank(shown) && stored.empty())) {
                return Fail("writing began on \"" + shown + "\", the entry holds \"" +
                            Stored(mSession.Book, mSession.Day) + "\"");
            }
            // The history restarts with the first text, so Undo may never reach text from an
            // earlier session.
            mSinceWritingBegan = {shown};
            return true;
        }
        switch (edits) {
            case Edits::None:
                if (shown != mSession.Text) {
                    return Fail("the text being written changed to \"" + shown + "\" from \"" +
                                mSession.Text + "\" without the user");
                }
                break;
            case Edits::Predicted:
                // E.g. with "sea" written and " dear" typed, the text must read "sea dear".
                if (shown != mSession.Text + typed) {
                    return Fail("typing gave \"" + shown + "\", not \"" + mSession.Text + typed +
                                "\"");
                }
                break;
            case Edits::UndoOrRedo:
                if (mSinceWritingBegan.count(shown) == 0) {
                    return Fail("Undo or Redo gave \"" + shown +
                                "\", which the entry never held since writing began");
                }
                break;
            case Edits::Some:
                break;
        }
        // The new text becomes the base for the next prediction and joins the texts Undo may
        // return to.
        mSession.Text = shown;
        mSinceWritingBegan.insert(shown);
        return true;
    }

    // Entries change only where the user writes, and only to what the user wrote.
    bool CheckMemory() {
        std::string problem;
        // A day holding two entries fails at once, before any comparison.
        const Entries memory = EntriesOf(*Window().document(), problem);
        if (!problem.empty()) {
            return Fail(problem);
        }
        Entries expected;
        // The expected state starts from mStore for the books now in memory. A new book expects no
        // entries, and a deleted book drops out.
        for (const auto& [book, days] : memory) {
            expected[book] =
                mStore.count(book) != 0 ? mStore[book] : std::map<std::string, std::string>{};
        }
        const bool writing = ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode;
        std::vector<Session> targets;
        // The current session and, if it just ended, the ended one are the only places an entry
        // may change.
        if (writing) {
            targets.push_back(mSession);
        }
        if (mSessionEnded) {
            targets.push_back(mEnded);
        }
        for (const Session& target : targets) {
            const auto book = memory.find(target.Book);
            if (book == memory.end()) {
                continue;  // deleted, after its last save
            }
            const auto entry = book->second.find(target.Day);
            const std::string now = entry == book->second.end() ? "" : entry->second;
            // Saved means the day holds the session text, or, for blank text, that the day has no
            // entry.
            const bool saved =
                Blank(target.Text) ? entry == book->second.end() : now == target.Text;
            // A saved session's text enters the model. An unsaved current one keeps the model's
            // last value, which is what memory held after the previous step.
            if (saved) {
                if (Blank(target.Text)) {
                    expected[target.Book].erase(target.Day);
                } else {
                    expected[target.Book][target.Day] = target.Text;
                }
            } else if (mSessionEnded && &target == &targets.back()) {
                return Fail("writing ended without saving \"" + target.Text + "\" on " +
                            target.Day + "; the entry holds \"" + now + "\"");
            }
        }
        // The ended session is checked once, then dropped.
        mSessionEnded = false;
        if (memory != expected) {
            return Fail("the journal in memory:\n" + Describe(memory) + "the model:\n" +
                        Describe(expected));
        }
        // Memory, now matching the model, becomes the model for the next step.
        mStore = memory;
        return true;
    }

    // What the window shows agrees with the journal.
    bool CheckShown() {
        MainWindow& window = Window();
        const auto book = SelectedBook();
        // Nothing is checked without a selected book, or while a book row is being edited.
        if (!book || Books().BookList()->isEditing()) {
            return true;
        }
        if (window.ContentMode()->Value() == MainWindow::kReadWriteTab &&
            ReadWrite().ReadWriteMode() == ReadWritePane::kReadMode) {
            const std::string expected = Stored(book->id(), ShownDay());
            const std::string shown = ReadWrite().MainText()->Text();
            // Blanks written over a day leave no entry, and stay shown until the next load.
            if (shown != expected && !(Blank(shown) && expected.empty())) {
                return Fail("read mode shows \"" + ReadWrite().MainText()->Text() + "\" for " +
                            ShownDay() + ", the entry holds \"" + expected + "\"");
            }
        }
        std::vector<std::string> marked;
        const int64_t month = window.CalView()->GetMonth();
        const int64_t year = window.CalView()->GetYear();
        // Stored days in the shown month become day numbers without a leading zero, e.g.
        // "YYYY-05-07" gives "7", matching the form UnderlinedDays returns.
        for (const auto& [day, text] : mStore[book->id()]) {
            // "YYYY-MM-DD"
            if (std::stoll(day.substr(0, 4)) == year && std::stoll(day.substr(5, 2)) == month) {
                marked.push_back(std::to_string(std::stoi(day.substr(8, 2))));
            }
        }
        std::vector<std::string> underlined = UnderlinedDays();
        // Both lists are sorted the same way, as strings, so "12" comes before "7" on each side
        // and only the sets of days are compared.
        std::sort(marked.begin(), marked.end());
        std::sort(underlined.begin(), underlined.end());
        if (marked != underlined) {
            std::string both;
            for (const auto& day : underlined) {
                both += " " + day;
            }
            both += " /";
            for (const auto& day : marked) {
                both += " " + day;
            }
            return Fail("the calendar underlines the days" + both + " of its month");
        }
        return true;
    }

    // A second reader of the file finds what the journal in memory holds.
    bool CheckFile() {
        // The file is copied first and the copy is opened by a separate controller, so reading it
        // does not disturb the window's open journal.
        const platform::FolderItem copy = mHome.Child("Second reader.ql");
        std::filesystem::copy_file(mFile.Path(), copy.Path(),
                                   std::filesystem::copy_options::overwrite_existing);
        journal::QLDocumentController reader;
        if (!reader.openFile(copy)) {
            return Fail("the saved journal does not open");
        }
        std::string problem;
        const Entries file = EntriesOf(reader, problem);
        if (!problem.empty()) {
            return Fail("in the file: " + problem);
        }
        // Every book in the file must still exist and hold exactly the entries the model holds.
        for (const auto& [book, days] : file) {
            if (mStore.count(book) == 0) {
                return Fail("the file holds book " + std::to_string(book) + ", which is gone");
            }
            if (days != mStore[book]) {
                return Fail("the file:\n" + Describe(file) + "the journal in memory:\n" +
                            Describe(mStore));
            }
        }
        // A book may be missing from the file only if it has no entries.
        for (const auto& [book, days] : mStore) {
            if (file.count(book) == 0 && !days.empty()) {
                return Fail("the file lacks book " + std::to_string(book));
            }
        }
        return true;
    }

    // Seeded per run, so one seed always gives the same actions and answers.
    std::mt19937_64 mRandom;
    uint64_t mSeed = 0;
    int mAction = 0;
    std::deque<std::string> mRecent;
    // Toolbar item index to the x position clicked, filled by ProbeToolbar.
    std::map<int, int> mToolbarX;
    // The journal as it stood after the last checked step.
    Entries mStore;
    // Every text shown since writing began, which is as far back as Undo may take it.
    std::set<std::string> mSinceWritingBegan;
    Session mSession;
    Session mEnded;
    // Set by CheckSession when writing ends, and cleared by CheckMemory after checking that the
    // entry was saved.
    bool mSessionEnded = false;
};

std::vector<uint64_t> Seeds() {
    std::vector<uint64_t> seeds;
    // A comma-separated list such as "7,8,9"; if it is unset or lists nothing, seeds 1, 2 and 3
    // are used.
    if (const char* listed = std::getenv("QUILLORY_RANDOM_SEEDS")) {
        std::stringstream list(listed);
        for (std::string seed; std::getline(list, seed, ',');) {
            seeds.push_back(std::stoull(seed));
        }
    }
    return seeds.empty() ? std::vector<uint64_t>{1, 2, 3} : seeds;
}

int Actions() {
    const char* count = std::getenv("QUILLORY_RANDOM_ACTIONS");
    // 1500 actions per seed when the variable is unset.
    return count != nullptr ? std::atoi(count) : 1500;
}

// One fixture per seed, the seed being the test parameter.
class RandomUseRun : public RandomUseTest, public ::testing::WithParamInterface<uint64_t> {};

// Run reports its own failure; the seed and elapsed time go to the console for timing long runs.
TEST_P(RandomUseRun, EveryActionLeavesTheWindowTheJournalAndTheFileAsTheUserWroteThem) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Run(GetParam(), Actions()));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::cout << "random use: seed " << GetParam() << " done in " << seconds << " s" << std::endl;
}

// The seed list is read when the tests are registered, once per program start.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseRun, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace mainwindow_testing
