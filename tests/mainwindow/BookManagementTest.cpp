// Books made, renamed and deleted in the book list, and the window's menu commands.
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "controls/RVToolbarItem.h"
#include "dialogs/SetupPassword.h"
#include "help/Help2Window.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/runtime/MessageDialog.h"
#include "printing/PrintRangeWindow.h"
#include "shell/MainMenu.h"
#include "support/CountingFileSystem.h"
#include "support/FaultInjectingFileSystem.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using platform::MessageDialog;
using Key = EventSimulator::SpecialKey;
using Strings = std::vector<std::string>;

// Personal with today's entry; Travel, used last, with an entry on 7 May.
class BookManagementTest : public MainWindowFixture {
public:
    // The fixture's two books each get one entry, and Travel is set as last used, so the window
    // opens on Travel.
    BookManagementTest() {
        AddEntry(Personal(), Today(), "morning");
        mTravel = AddBook("Travel");
        AddEntry(mTravel, Day(5, 7), "train to the coast");
        Journal().setLastUsedBook(mTravel);
    }

    // Returns the text field of the label being edited. Tests call it only after opening a label,
    // and the expectation reports a missing one.
    platform::TextField& Editor() {
        const auto editor = Books().BookList()->ActiveCell();
        EXPECT_NE(editor, nullptr) << "no label is being edited";
        return *editor;
    }

    // Builds a toolbar item with the new entry identifier and asks the main toolbar to validate
    // it, as it would before enabling that button.
    bool NewEntryItemEnabled() {
        controls::RVToolbarItem item;
        item.identifier("newentry");
        return Window().MainToolbar()->ValidateItem(item);
    }

    // The labels of the journal's books, in their order.
    static Strings Labels(journal::QLDocumentController& journal) {
        // The list comes from the journal itself, so passing ReadFileNow() gives what the file
        // holds rather than what the window shows.
        Strings labels;
        for (const auto& book : journal.getBookList()) {
            labels.push_back(book->label());
        }
        return labels;
    }

    bool RenameEnabled() {
        // Menus are updated first, so Enabled reflects the window's current state rather than the
        // last update.
        mApplication->UpdateMenus();
        return shell::MainMenu::Instance()->Find("FileRenameBook")->Enabled();
    }

    // The answer of the next Setup Password dialog: typed in both fields, Off ticked or not,
    // then Accept or Cancel.
    void AnswerSetupPassword(const std::string& typed, bool off, bool accept) {
        // The handler is queued for the next window shown. The dynamic_cast to a reference throws
        // if that window is not a SetupPassword dialog.
        mPresenter.AnswerWindow([=](platform::Window& window) {
            auto& dialog = dynamic_cast<dialogs::SetupPassword&>(window);
            dialog.EditPass()->Text(typed);
            dialog.EditConfirm()->Text(typed);
            if (off) {
                dialog.NoPasswordBox()->Value(true);
            }
            (accept ? dialog.AcceptBtn() : dialog.PushButton2())->Push();
        });
    }

    // A handle on Travel, so tests can check its label or delete it after the list has changed.
    std::shared_ptr<journal::QLBook> mTravel;
};

TEST_F(BookManagementTest, ANewBookIsNamedInPlaceAndWrittenAtOnce) {
    OpenWindow();
    MainWindow& window = Window();
    window.MainToolbar()->performSelector("newBook");
    // A new book's row is added at the end with the default label, ready for typing.
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Personal", "Travel", "Untitled Book"}));
    EXPECT_TRUE(Books().BookList()->isEditing());
    // The 13 selected characters are the whole of "Untitled Book", so the first key typed replaces
    // it.
    EXPECT_EQ(Editor().SelLength(), 13) << "typing replaces the whole label";
    EXPECT_EQ(Books().BookList()->ListIndex(), 1) << "the selection stays";

    // BytesWrittenBy measures only the bytes written during the lambda, so a positive count shows
    // that Return itself saved the file.
    const int64_t written = BytesWrittenBy([&] {
        EventSimulator::Type(Editor(), "Dreams");
        EventSimulator::Key(Editor(), Key::Return);
    });
    EXPECT_GT(written, 0);
    // The file is read back at once, before any close, to show the new book is already on the
    // disk.
    EXPECT_EQ(Labels(*ReadFileNow()), (Strings{"Personal", "Travel", "Dreams"}));
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Personal", "Travel", "Dreams"}));
    EXPECT_FALSE(Books().BookList()->isEditing());
    ASSERT_EQ(Journal().getBookCount(), 3);
    EXPECT_EQ(Journal().getBookList().at(2)->label(), "Dreams");
    // Naming a new book does not move the selection off Travel in row 1.
    EXPECT_EQ(Books().BookList()->ListIndex(), 1);

    PressBook(2);
    EXPECT_EQ(window.getSelectedBook()->label(), "Dreams");
    // Dreams has no entries yet, so the page shows nothing.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "");
    const auto reopened = CloseAndReopen();
    EXPECT_EQ(reopened->getBookCount(), 3);
    // The last used book is stored with the file. Pressing Dreams in row 2 gives 3.
    EXPECT_EQ(reopened->getLastBookUsed(), 3);
}

TEST_F(BookManagementTest, HowTheNamingOfANewBookEnds) {
    struct Case {
        const char* Name;
        std::function<void(platform::TextField&)> Keys;
        Strings Rows;
        int64_t Books;
    };
    // Each case starts from a new book's label opened with "Untitled Book" selected. Books is the
    // book count the journal should end with, counting the two it starts with.
    const Case cases[] = {
        {"Return at once",
         [](auto& e) { EventSimulator::Key(e, Key::Return); },
         {"Personal", "Travel", "Untitled Book"},
         3},
        {"Escape", [](auto& e) { EventSimulator::Key(e, Key::Escape); }, {"Personal", "Travel"}, 2},
        {"emptied and confirmed: another new book, the emptied row staying without one",
         [this](auto& e) {
             EventSimulator::Key(e, Key::Backspace);
             EventSimulator::Key(e, Key::Return);
             // An emptied label confirmed with Return leaves its row without a book and opens
             // another new book's label, which Escape then gives up.
             EXPECT_EQ(Rows(*Books().BookList()),
                       (Strings{"Personal", "Travel", "", "Untitled Book"}));
             EXPECT_EQ(Editor().Text(), "Untitled Book");
             EventSimulator::Key(Editor(), Key::Escape);
         },
         {"Personal", "Travel", ""},
         2},
        {"Ctrl+A then a label",
         [](auto& e) {
             // The caret is moved first, so the check shows that Ctrl+A selects the whole label,
             // not just what follows the caret.
             e.SelStart(2);
             EventSimulator::Key(e, "a", {.Ctrl = true});
             EventSimulator::Type(e, "Ideas");
             EventSimulator::Key(e, Key::Return);
         },
         {"Personal", "Travel", "Ideas"},
         3},
    };
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Books made by earlier cases stay in the journal, so the count is compared as a change
        // from this case's start.
        const int64_t before = Journal().getBookCount();
        EXPECT_TRUE(Choose("FileNewBook"));
        c.Keys(Editor());
        // Subtracting the two starting books turns the expected total into the number of books
        // this case should add.
        EXPECT_EQ(Journal().getBookCount() - before, c.Books - 2);
        EXPECT_EQ(Rows(*Books().BookList()), c.Rows);
        EXPECT_FALSE(Books().BookList()->isEditing());
        // Only the list's rows past the first two are dropped, so each case starts from two rows
        // even though the journal may hold more books.
        while (Books().BookList()->RowCount() > 2) {
            Books().BookList()->RemoveRow(2);
        }
    }
}

// One way a new book's naming can end, with the labels the journal and its file should then hold.
struct NamingEnd {
    const char* Name;
    // From a new book's label open for typing, "Untitled Book" selected.
    std::function<void(BookManagementTest&)> End;
    Strings Books;
};

// gtest uses this to print a parameter in failure messages, so a failing case is shown by its
// name.
void PrintTo(const NamingEnd& end, std::ostream* out) {
    *out << end.Name;
}

class NewBookKeptTest : public BookManagementTest,
                        public ::testing::WithParamInterface<NamingEnd> {};

// However its naming ends, a new book is on the disk with its name as soon as it shows in the
// list, so a crash right after never loses it; a naming given up writes nothing.
TEST_P(NewBookKeptTest, TheFileHoldsTheBooksOfTheListAtOnce) {
    OpenWindow();
    EXPECT_TRUE(Choose("FileNewBook"));
    // No number of bytes is measured. Reading the file at once is what shows the book was written
    // as soon as its row was final.
    GetParam().End(*this);
    EXPECT_FALSE(Books().BookList()->isEditing());
    EXPECT_EQ(Labels(Journal()), GetParam().Books);
    EXPECT_EQ(Labels(*ReadFileNow()), GetParam().Books);
}

// Typing into the selected default label replaces it, so the label becomes just "Dreams".
void TypeDreams(BookManagementTest& t) {
    EventSimulator::Type(t.Editor(), "Dreams");
}

// The cases that start another naming, or click a day or Edit, show that any of these names the
// pending book first. Only Escape, directly or after an emptied label, leaves no Dreams.
const NamingEnd kNamingEnds[] = {
    {"Return",
     [](auto& t) {
         TypeDreams(t);
         EventSimulator::Key(t.Editor(), Key::Return);
     },
     {"Personal", "Travel", "Dreams"}},
    {"ReturnAtOnce",
     [](auto& t) { EventSimulator::Key(t.Editor(), Key::Return); },
     {"Personal", "Travel", "Untitled Book"}},
    {"EditButton",
     [](auto& t) {
         TypeDreams(t);
         t.ClickEdit();
     },
     {"Personal", "Travel", "Dreams"}},
    {"AnotherDayClicked",
     [](auto& t) {
         TypeDreams(t);
         t.ClickDay(t.Day(5, 21));
     },
     {"Personal", "Travel", "Dreams"}},
    {"AnotherNewBookGivenUp",
     [](auto& t) {
         // Starting another new book while Dreams is typed names Dreams first. Escape then gives
         // up only the second one.
         TypeDreams(t);
         EXPECT_TRUE(t.Choose("FileNewBook"));
         EventSimulator::Key(t.Editor(), Key::Escape);
     },
     {"Personal", "Travel", "Dreams"}},
    {"RenameGivenUp",
     [](auto& t) {
         TypeDreams(t);
         EXPECT_TRUE(t.Choose("FileRenameBook"));
         EventSimulator::Key(t.Editor(), Key::Escape);
     },
     {"Personal", "Travel", "Dreams"}},
    {"Escape",
     [](auto& t) {
         TypeDreams(t);
         EventSimulator::Key(t.Editor(), Key::Escape);
     },
     {"Personal", "Travel"}},
    {"EmptiedThenGivenUp",
     [](auto& t) {
         // Backspace empties the selected default label. Return then opens another new book, and
         // Escape gives that one up, so neither row keeps a book.
         EventSimulator::Key(t.Editor(), Key::Backspace);
         EventSimulator::Key(t.Editor(), Key::Return);
         EventSimulator::Key(t.Editor(), Key::Escape);
     },
     {"Personal", "Travel"}},
};

// Test names come from each Name, which gtest accepts because they hold only letters.
INSTANTIATE_TEST_SUITE_P(EveryEnd, NewBookKeptTest, ::testing::ValuesIn(kNamingEnds),
                         [](const auto& end) { return std::string(end.param.Name); });

TEST_F(BookManagementTest, StartingABookWhileWritingSavesFirstAndNeverDoublesADaysEntry) {
    // Personal is the book with today's entry, so Edit opens that entry for writing.
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    MainWindow& window = Window();
    ClickEdit();
    Type("!");
    // Starting a new book while writing saves the typed text first and leaves write mode.
    window.MainToolbar()->performSelector("newBook");
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    EXPECT_EQ(EntriesOn(*Personal(), Today()).at(0)->getText(), "morning!");
    EXPECT_EQ(ReadWrite().MainText()->Text(), "");
    EventSimulator::Key(Editor(), Key::Escape);

    ClickEdit();
    // Returning to write mode reads the day's entry from the book again, so the earlier save is
    // found and not started afresh.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning!") << "the day's entry is looked up again";
    Type("?");
    ClickEdit();
    const auto entries = EntriesOn(*Personal(), Today());
    // Two saves of the same day in the same book must leave a single entry holding both additions.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->getText(), "morning!?");
}

TEST_F(BookManagementTest, EditWhileANewBookIsNamedNamesItThenWritesWithTheTimersRunning) {
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    MainWindow& window = Window();
    // The first pass names a book Dreams. The second empties the label, which leaves an empty row
    // and opens another new book's row, as the final row check shows.
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "an emptied name" : "a typed name");
        EXPECT_TRUE(Choose("FileNewBook"));
        if (emptied) {
            // The default label is fully selected, so Delete empties it.
            EventSimulator::Key(Editor(), Key::Delete);
        } else {
            EventSimulator::Type(Editor(), "Dreams");
        }
        // Clicking Edit ends the naming first, then enters write mode on the selected Personal,
        // not on the new book.
        ClickEdit();
        EXPECT_FALSE(Books().BookList()->isEditing());
        EXPECT_EQ(window.getSelectedBook(), Personal());
        EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
        // Write mode entered this way must also start the quick-save timer, as any other entry
        // into writing does.
        EXPECT_EQ(ReadWrite().QuickSaveTimer().GetMode(), platform::Timer::Mode::Multiple);
        // The second pass starts from the text saved in the first.
        EXPECT_EQ(ReadWrite().MainText()->Text(), emptied ? "morning!" : "morning");
        Type("!");
        // Time passes while writing, and the entry must still be a single one afterwards.
        Advance(5000);
        ClickEdit();
        // Leaving write mode stops the quick-save timer.
        EXPECT_EQ(ReadWrite().QuickSaveTimer().GetMode(), platform::Timer::Mode::Off);
        const auto entries = EntriesOn(*Personal(), Today());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]->getText(), emptied ? "morning!!" : "morning!");
    }
    EXPECT_EQ(Rows(*Books().BookList()),
              (Strings{"Personal", "Travel", "Dreams", "", "Untitled Book"}));
}

TEST_F(BookManagementTest, RenamingOrANewBookWhileANewBookIsNamedNamesThatOneFirst) {
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    EXPECT_TRUE(Choose("FileNewBook"));
    // Ctrl+X cuts the selected default label, leaving it empty.
    EventSimulator::Key(Editor(), "x", {.Ctrl = true});
    EXPECT_TRUE(Choose("FileRenameBook"));
    // Renaming while a new book is named ends that naming first. The emptied label leaves its row
    // without a book and opens another Untitled Book row.
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Personal", "Travel", "", "Untitled Book"}));
    EXPECT_EQ(Editor().Text(), "Personal") << "the selected book's label is open";
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning");
    EventSimulator::Key(Editor(), Key::Escape);

    EXPECT_TRUE(Choose("FileNewBook"));
    EventSimulator::Type(Editor(), "Ideas");
    EXPECT_TRUE(Choose("FileNewBook"));
    EXPECT_EQ(Rows(*Books().BookList()),
              (Strings{"Personal", "Travel", "", "Untitled Book", "Ideas", "Untitled Book"}));
    // Four books against six rows means two rows hold no book yet.
    EXPECT_EQ(Journal().getBookCount(), 4);
    EventSimulator::Key(Editor(), Key::Escape);
    // Escape gives up the last new row and the page still shows Personal's entry.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning");
}

TEST_F(BookManagementTest, RenamingInPlaceSavesAtOnceAndKeepsThirtyBytes) {
    OpenWindow();
    EXPECT_TRUE(RenameEnabled());
    EXPECT_TRUE(Choose("FileRenameBook"));
    EXPECT_EQ(Editor().Text(), "Travel");
    // The whole six-character "Travel" is selected, so typing replaces it.
    EXPECT_EQ(Editor().SelLength(), 6);
    const std::string forty(40, 'x');
    const int64_t written = BytesWrittenBy([&] {
        // Only 30 of the 40 typed bytes get into the field, so the label saved is 30 x's.
        EventSimulator::Type(Editor(), forty);
        EventSimulator::Key(Editor(), Key::Return);
    });
    EXPECT_GT(written, 0);
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Personal", std::string(30, 'x')}))
        << "the field takes no more than the book keeps";
    EXPECT_EQ(mTravel->label(), std::string(30, 'x'));
    // Renaming ends in read mode.
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);

    EXPECT_TRUE(Choose("FileRenameBook"));
    EventSimulator::Key(Editor(), Key::Escape);
    // Escape on a renamed row keeps the book and its label, unlike Escape on a new book's row,
    // which removes the row.
    EXPECT_EQ(mTravel->label(), std::string(30, 'x')) << "Escape keeps an existing book's label";
    EXPECT_EQ(Books().BookList()->RowCount(), 2);
}

// One way to open a label for typing, with the row whose book ends up named.
struct NamingRoad {
    const char* Name;
    // Opens a label for typing, from the window with "Travel" selected.
    std::function<void(BookManagementTest&)> Open;
    // The row whose book is named.
    int Row;
};

void PrintTo(const NamingRoad& road, std::ostream* out) {
    *out << road.Name;
}

class BookNameTest : public BookManagementTest, public ::testing::WithParamInterface<NamingRoad> {};

// A name longer than the 30 bytes a book keeps shows, as it is typed and pasted, only what is kept
// (in whole characters), and reads back so from the file.
TEST_P(BookNameTest, WhatIsShownIsWhatIsKept) {
    OpenWindow();
    GetParam().Open(*this);
    platform::TextField& editor = Editor();
    EventSimulator::Type(editor, "Tagebuch über Köln und Düsseldorf");
    // Each of ü, ö and ü takes two bytes, so "Tagebuch über Köln und Düss" is exactly 30 bytes.
    // The next "e" would make 31.
    EXPECT_EQ(editor.Text(), "Tagebuch über Köln und Düss") << "30 bytes, whole characters";
    EventSimulator::Key(editor, Key::Home);
    // With the caret at the start of a full field, the typed x is still refused.
    EventSimulator::Type(editor, "x");
    EXPECT_EQ(editor.Text(), "Tagebuch über Köln und Düss") << "a full field takes no more";

    // Copied and pasted after itself: only what fits goes in, where it was pasted.
    editor.SelectAll();
    EventSimulator::Key(editor, Key::Delete);
    // "Weekend in Köln" is 16 bytes, so a second copy has only 14 bytes of room.
    EventSimulator::Type(editor, "Weekend in Köln");
    editor.SelectAll();
    EventSimulator::Key(editor, "c", {.Ctrl = true});
    EventSimulator::Key(editor, Key::End);
    EventSimulator::Key(editor, "v", {.Ctrl = true});
    // The pasted copy is cut to "Weekend in Kö", 14 bytes with the two-byte ö whole, making 30
    // bytes in all.
    const std::string kept = "Weekend in KölnWeekend in Kö";
    EXPECT_EQ(editor.Text(), kept);
    EventSimulator::Key(editor, Key::Return);

    const int row = GetParam().Row;
    // The row shows exactly what the field held when Return was pressed.
    EXPECT_EQ(Books().BookList()->Cell(row, 0), kept);
    const auto reopened = CloseAndReopen();
    bool found = false;
    for (const auto& stored : reopened->getBookList()) {
        // The label is searched for among the reopened journal's books rather than at one index,
        // since the roads leave it in different rows.
        found = found || stored->label() == kept;
    }
    EXPECT_TRUE(found) << "the file keeps the name as shown";
}

// Flags, joined emoji and accents at the 30-byte edge, typed one character at a time and pasted:
// the name is cut between characters as the eye sees them, never inside one.
TEST_P(BookNameTest, ANameIsCutOnlyBetweenCharactersAsTheEyeSeesThem) {
    // These names, used as the variables call them, take 8, 18 and 3 bytes in UTF-8.
    const std::string flag = "\U0001F1E9\U0001F1EA";
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string accented = "e\u0301";
    const auto x = [](size_t count) { return std::string(count, 'x'); };
    struct Case {
        std::string Name;
        std::string Kept;
    };
    // Each name is kept whole when it ends within 30 bytes (22+8, 12+18, 27+3) and dropped when it
    // would cross the edge (26+8, 13+18, 23+8, 28+3), along with anything after it.
    const Case cases[] = {
        {x(22) + flag, x(22) + flag},     {x(26) + flag, x(26)},
        {x(23) + flag + "y", x(23)},      {x(12) + family, x(12) + family},
        {x(13) + family, x(13)},          {x(27) + accented, x(27) + accented},
        {x(28) + accented + "yy", x(28)},
    };
    OpenWindow();
    GetParam().Open(*this);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::TextField& editor = Editor();
        // The field is emptied before each case, so each name is typed from nothing.
        editor.SelectAll();
        EventSimulator::Key(editor, Key::Delete);
        EventSimulator::Type(editor, c.Name);
        EXPECT_EQ(editor.Text(), c.Kept) << "typed";

        // Every name starts with at least 12 x's, so cutting at byte 10 never splits a character.
        // Pasting the tail after the head rebuilds the whole name.
        editor.Text(c.Name.substr(10));
        editor.SelectAll();
        EventSimulator::Key(editor, "c", {.Ctrl = true});
        editor.Text(c.Name.substr(0, 10));
        EventSimulator::Key(editor, Key::End);
        EventSimulator::Key(editor, "v", {.Ctrl = true});
        EXPECT_EQ(editor.Text(), c.Kept) << "pasted";
    }
    // The last name, kept by the book and the file as shown.
    EventSimulator::Key(Editor(), Key::Return);
    const std::string kept = cases[std::size(cases) - 1].Kept;
    EXPECT_EQ(Books().BookList()->Cell(GetParam().Row, 0), kept);
    const auto reopened = CloseAndReopen();
    bool found = false;
    for (const auto& stored : reopened->getBookList()) {
        found = found || stored->label() == kept;
    }
    EXPECT_TRUE(found);
}

const NamingRoad kNamingRoads[] = {
    {"NewBookOnTheToolbar", [](auto& t) { t.Window().MainToolbar()->performSelector("newBook"); },
     2},
    {"NewBookInTheMenu", [](auto& t) { EXPECT_TRUE(t.Choose("FileNewBook")); }, 2},
    {"RenameInTheMenu", [](auto& t) { EXPECT_TRUE(t.Choose("FileRenameBook")); }, 1},
    {"RenameInTheContextualMenu",
     [](auto& t) {
         // The contextual menu's answer is queued before the right-click that opens it.
         t.mPresenter.AnswerPopUp("Rename Book");
         t.PressBook(1, true);
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Roads, BookNameTest, ::testing::ValuesIn(kNamingRoads),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(BookManagementTest, DeletingAsksFirstThenRemovesTheBookWithItsEntriesAtOnce) {
    OpenWindow();
    MainWindow& window = Window();
    // A search run first shows that deleting a book also refreshes results found in it.
    EventSimulator::ClickTab(*window.ContentMode(), MainWindow::kSearchTab);
    Search().EditSearch()->Text("train");
    Search().SearchBtn()->Push();
    ASSERT_EQ(Search().SearchResultList()->RowCount(), 1);
    EventSimulator::ClickTab(*window.ContentMode(), MainWindow::kReadWriteTab);

    // Ctrl+H and forward Delete are sent to the list and must not raise the delete question.
    EventSimulator::Key(*Books().BookList(), "h", {.Ctrl = true});
    EventSimulator::Key(*Books().BookList(), Key::Delete);
    EXPECT_TRUE(mPresenter.Log().empty()) << "neither Ctrl+H nor forward delete asks";

    // Cancel is queued as the answer to the question that Backspace raises.
    mPresenter.Answer(MessageDialog::Choice::Cancel);
    EventSimulator::Key(*Books().BookList(), Key::Backspace);
    ASSERT_EQ(mPresenter.Log().size(), 1u);
    const auto& question = mPresenter.Log()[0];
    EXPECT_EQ(question.Kind, "dialog");
    EXPECT_EQ(question.Message, "Are you sure you want to permanently delete this book?");
    EXPECT_EQ(question.Explanation,
              "If you delete book Travel, it will delete all of it's entries too.");
    EXPECT_EQ(question.Icon, MessageDialog::IconKind::Stop);
    EXPECT_EQ(question.Captions, (Strings{"Delete", "Cancel"}));
    // Cancelling keeps the book and its search result.
    EXPECT_EQ(Journal().getBookCount(), 2);
    EXPECT_EQ(Search().SearchResultList()->RowCount(), 1);

    mPresenter.Answer(MessageDialog::Choice::Action);
    int64_t written =
        BytesWrittenBy([&] { EventSimulator::Key(*Books().BookList(), Key::Backspace); });
    EXPECT_GT(written, 0);
    EXPECT_EQ(Journal().getBookCount(), 1);
    EXPECT_EQ(Rows(*Books().BookList()), Strings{"Personal"});
    // With Travel gone, the remaining Personal becomes selected and last used, given as 1 in the
    // check below.
    EXPECT_EQ(window.getSelectedBook(), Personal());
    EXPECT_EQ(Journal().getLastBookUsed(), 1);
    // The search is run again in Personal, which has no "train" entry, so the list shows the
    // no-result row.
    EXPECT_EQ(Rows(*Search().SearchResultList()), Strings{"No result's found.|"})
        << "the phrase is searched again in the book now selected";
    EXPECT_EQ(Search().SearchPreview()->Text(), "");
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning");
    // Only the day of Personal's one entry, today, stays underlined on the calendar.
    EXPECT_EQ(UnderlinedDays(), Strings{"20"});

    const auto reopened = CloseAndReopen();
    EXPECT_EQ(reopened->getBookCount(), 1);
    // One entry remains after reopening, so Travel's entry went with it.
    EXPECT_EQ(reopened->getEntriesCount(), 1);
}

TEST_F(BookManagementTest, DeletingTheLastBookLeavesNothingToShowOrDelete) {
    // The journal starts with Personal alone, so one accepted deletion empties it.
    Journal().deleteBook(mTravel);
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    MainWindow& window = Window();
    mPresenter.Answer(MessageDialog::Choice::Action);
    EventSimulator::Key(*Books().BookList(), Key::Backspace);
    EXPECT_EQ(Books().BookList()->RowCount(), 0);
    // With no book, the content tabs, the calendar, the new entry button and Rename are all
    // disabled.
    EXPECT_FALSE(window.ContentMode()->Enabled());
    EXPECT_FALSE(window.CalView()->Enabled());
    EXPECT_FALSE(NewEntryItemEnabled());
    EXPECT_FALSE(RenameEnabled());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "");
    EXPECT_TRUE(UnderlinedDays().empty());

    // Clearing the log first means that any question asked by the commands below would show in it.
    mPresenter.Clear();
    EventSimulator::Key(*Books().BookList(), Key::Backspace);
    Choose("FileRenameBook");
    // Calling DeleteBook with null asks nothing and deletes nothing.
    window.DeleteBook(nullptr);
    EXPECT_TRUE(mPresenter.Log().empty()) << "no book, no question";
    EXPECT_EQ(Books().BookList()->ActiveCell(), nullptr);

    EXPECT_TRUE(Choose("FileNewBook"));
    EventSimulator::Type(Editor(), "Fresh start");
    EventSimulator::Key(Editor(), Key::Return);
    // The first book made after all were deleted sits in row 0 and turns the disabled controls
    // back on.
    PressBook(0);
    EXPECT_EQ(window.getSelectedBook()->label(), "Fresh start");
    EXPECT_TRUE(window.ContentMode()->Enabled());
    EXPECT_TRUE(window.CalView()->Enabled());
    EXPECT_TRUE(NewEntryItemEnabled());
}

// Deleting Travel, on a disk that counts and then on one that has died.
TEST_F(BookManagementTest, DeleteBookFreesTheBookInOneSaveAndSaysWhenThatSaveFailed) {
    // Twenty more entries give the deletion many entries to free, so a sync count that grew with
    // them would break the limit below.
    for (int day = 1; day <= 20; ++day) {
        AddEntry(mTravel, Day(6, day), "day " + std::to_string(day) + " on the road");
    }
    // Saving first means the counted syncs belong to the deletion alone.
    ASSERT_TRUE(Journal().saveToFile());
    OpenWindow();
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        // Syncs are counted only on the journal's file and only while this scope lasts.
        const testing_support::CountingFileSystem disk(mFile.Path());
        Window().DeleteBook(mTravel);
        // A turn of frees for the entries, one for the book, and the texts with the save's own:
        // three, however many entries the book held.
        EXPECT_LE(disk.Counted().Syncs, 3);
        EXPECT_GT(disk.Counted().Syncs, 0);
    }
    ASSERT_EQ(mPresenter.Log().size(), 1u) << "the question alone";
    EXPECT_EQ(Labels(*ReadFileNow()), Strings{"Personal"});

    const auto dreams = AddBook("Dreams");
    AddEntry(dreams, Day(5, 9), "flying");
    ASSERT_TRUE(Journal().saveToFile());
    mPresenter.Clear();
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        // This disk fails from its first byte, so the save that the deletion makes cannot write
        // anything.
        const testing_support::FaultInjectingFileSystem deadDisk(0);
        Window().DeleteBook(dreams);
    }
    // The failure is reported after the question as a second logged message.
    ASSERT_EQ(mPresenter.Log().size(), 2u) << "the question, then the failure";
    EXPECT_EQ(mPresenter.Messages().back(),
              "Quillory could not save the journal to the disk. The system reported: "
              "Input/output error.");
    // The file read back still holds Dreams, since the failed save changed nothing on the disk.
    EXPECT_EQ(Labels(*ReadFileNow()), (Strings{"Personal", "Dreams"})) << "the file keeps it";
}

// Travel is selected; the right-clicks point at Personal.
TEST_F(BookManagementTest, DeleteBookInTheContextualMenuDeletesTheBookPointedAtOnlyWhenChosen) {
    OpenWindow();
    mPresenter.AnswerPopUp("Delete Book");
    mPresenter.Answer(MessageDialog::Choice::Cancel);
    // The right-click on row 0 selects Personal, opens the menu whose queued answer is Delete
    // Book, and then asks about Personal.
    PressBook(0, true);
    EXPECT_EQ(Window().getSelectedBook(), Personal()) << "the right-click selected it";
    ASSERT_EQ(mPresenter.Log().size(), 2u);
    EXPECT_EQ(mPresenter.Log()[0].Captions, (Strings{"Rename Book", "Delete Book"}));
    const auto& question = mPresenter.Log()[1];
    EXPECT_EQ(question.Explanation,
              "If you delete book Personal, it will delete all of it's entries too.");
    // Cancel is the default button, so Return at this question keeps the book.
    EXPECT_EQ(question.DefaultCaption, "Cancel") << "Return keeps the book";
    EXPECT_EQ(Journal().getBookCount(), 2);

    // Reselecting Travel first shows that the right-click, not the earlier selection, chooses the
    // book deleted.
    PressBook(1);
    mPresenter.AnswerPopUp("Delete Book");
    mPresenter.Answer(MessageDialog::Choice::Action);
    PressBook(0, true);
    EXPECT_EQ(Rows(*Books().BookList()), Strings{"Travel"});
    // After Personal is deleted, Travel remains selected.
    EXPECT_EQ(Window().getSelectedBook(), mTravel);
    const auto reopened = CloseAndReopen();
    ASSERT_EQ(reopened->getBookCount(), 1);
    const auto travel = reopened->getBookList().at(0);
    EXPECT_EQ(travel->label(), "Travel");
    const auto entries = EntriesOn(*travel, Day(5, 7));
    ASSERT_EQ(entries.size(), 1u) << "the book not pointed at is whole";
    EXPECT_EQ(entries.at(0)->getText(), "train to the coast");
    EXPECT_EQ(reopened->getEntriesCount(), 1);
}

TEST_F(BookManagementTest, RenameBookInTheContextualMenuOpensTheRowPointedAt) {
    OpenWindow();
    mPresenter.AnswerPopUp("Rename Book");
    PressBook(0, true);
    // The right-click moves the selection to row 0 before opening its label.
    EXPECT_EQ(Books().BookList()->ListIndex(), 0);
    EXPECT_EQ(Editor().Text(), "Personal");
    EventSimulator::Type(Editor(), "Home");
    EventSimulator::Key(Editor(), Key::Return);
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Home", "Travel"}));
    // Only the row pointed at is renamed.
    EXPECT_EQ(mTravel->label(), "Travel");
}

TEST_F(BookManagementTest, ARightClickBelowTheRowsOpensNoMenuAndKeepsTheSelection) {
    OpenWindow();
    // The y of 200 falls below both rows, so no book is under the pointer.
    EventSimulator::Click(*Books().BookList(), 60, 200, EventSimulator::Button::Right);
    EXPECT_TRUE(mPresenter.Log().empty()) << "no book pointed at, nothing to act on";
    EXPECT_EQ(Window().getSelectedBook(), mTravel);
}

TEST_F(BookManagementTest, APressBelowTheRowsKeepsTheLastUsedBook) {
    OpenWindow();
    PressBook(0);
    // Personal was just chosen and so is last used, and a press below the rows keeps it.
    EventSimulator::Click(*Books().BookList(), 60, 200);
    EXPECT_EQ(Window().getSelectedBook(), Personal());
}

TEST_F(BookManagementTest, FindBringsTheSearchFieldForwardWithItsTextSelected) {
    OpenWindow();
    MainWindow& window = Window();
    Search().EditSearch()->Text("coast");
    EXPECT_TRUE(Choose("EditFind"));
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kSearchTab);
    EXPECT_TRUE(Search().EditSearch()->HasFocus());
    // The five selected characters are the whole of "coast", so typing replaces the earlier
    // search.
    EXPECT_EQ(Search().EditSearch()->SelLength(), 5);
    // A second Find while the Search tab is in front keeps that tab rather than switching away.
    EXPECT_TRUE(Choose("EditFind"));
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kSearchTab);
}

TEST_F(BookManagementTest, ShowTodayBringsTheCalendarBackToTodaysEntry) {
    OpenWindow();
    MainWindow& window = Window();
    PressBook(0);
    // Personal is chosen first, since its today entry is what ShowToday must bring back. The arrow
    // then moves the calendar off today's month.
    ClickMonthArrow(false);
    ClickDay(Day(4, 9));
    ASSERT_EQ(ReadWrite().MainText()->Text(), "");
    // Even when the window does not handle the command, it must still bring the calendar back to
    // today.
    EXPECT_FALSE(Choose("FileShowToday")) << "the command is left to others";
    EXPECT_EQ(window.CalView()->GetMonth(), 5);
    EXPECT_TRUE(window.CalView()->SelectedDatesFound(Today()));
    EXPECT_FALSE(window.CalView()->SelectedDatesFound(Day(4, 9)));
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning");
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Today().LongDate());
}

TEST_F(BookManagementTest, TodaysEntryOpensTodayForWritingWithTheCaretAtTheEnd) {
    Journal().setLastUsedBook(Personal());
    OpenWindow();
    MainWindow& window = Window();
    // The calendar is moved a month on and another day is chosen, so the toolbar's new entry
    // command has to come back to today.
    ClickMonthArrow(true);
    ClickDay(Day(6, 10));
    window.MainToolbar()->performSelector("newentry");
    EXPECT_EQ(window.CalView()->GetMonth(), 5);
    EXPECT_TRUE(window.CalView()->SelectedDatesFound(Today()));
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    EXPECT_EQ(ReadWrite().MainText()->Text(), "morning");
    // The caret at 7 is at the end of "morning", with nothing selected.
    EXPECT_EQ(ReadWrite().MainText()->SelStart(), 7);
    EXPECT_EQ(ReadWrite().MainText()->SelLength(), 0);
    // Once today's entry is open for writing, the new entry button is disabled.
    EXPECT_FALSE(NewEntryItemEnabled());
}

TEST_F(BookManagementTest, PrintCommandsAndHelpTopics) {
    OpenWindow();
    EXPECT_TRUE(Choose("FilePrint"));
    // The message is the whole result of FilePrint.
    EXPECT_EQ(mPresenter.Messages(), Strings{"This is not working yet."});

    Window().MainToolbar()->performSelector("help");
    const auto help = help::Help2Window::Instance();
    EXPECT_TRUE(help->Visible());
    Window().MainToolbar()->performSelector("help");
    // A second help command reuses the same window rather than opening another.
    EXPECT_EQ(help::Help2Window::Instance(), help) << "one help window";
    help->Close();
}

TEST_F(BookManagementTest, PrintingAJournalWithoutBooksSaysThereIsNothing) {
    Journal().deleteBook(mTravel);
    // Both books are deleted, so the journal has none to print.
    Journal().deleteBook(Personal());
    OpenWindow();
    EXPECT_TRUE(Choose("FilePrintRange"));
    Window().MainToolbar()->performSelector("print");
    // Each of the two print commands reports the same message once.
    EXPECT_EQ(mPresenter.Messages(),
              (Strings{"You have nothing to print!", "You have nothing to print!"}));
}

// Setup Password tells that, once set, the file opens only with the password: each answer is
// in the file, read by a second opening, once the dialog has closed.
TEST_F(BookManagementTest, SetupPasswordWritesWhatWasAcceptedAtOnce) {
    OpenWindow();
    struct Case {
        const char* What;
        std::string Typed;
        bool Off;
        bool Accept;
        std::string Kept;
        bool Writes;
    };
    // A save happens only when the accepted answer changes the password. The same password again,
    // or a removal where none is set, writes nothing, while spaces around a password are kept as
    // typed.
    const Case cases[] = {
        {"set", "open sesame", false, true, "open sesame", true},
        {"cancelled", "other", false, false, "open sesame", false},
        {"changed", " other ", false, true, " other ", true},
        {"the same again", " other ", false, true, " other ", false},
        {"removed", "", true, true, "", true},
        {"removed where there is none", "", true, true, "", false},
        {"set again", "kept", false, true, "kept", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        AnswerSetupPassword(c.Typed, c.Off, c.Accept);
        // Only the bytes written while the dialog is open and being answered are counted.
        const int64_t written = BytesWrittenBy([&] { EXPECT_TRUE(Choose("FileSetupPassword")); });
        EXPECT_EQ(written > 0, c.Writes);
        EXPECT_EQ(Journal().password(), c.Kept);
        // Reading the file at once shows that each answer is written before the command returns.
        EXPECT_EQ(ReadFileNow()->password(), c.Kept);
        EXPECT_TRUE(mPresenter.Messages().empty());
    }
}

TEST_F(BookManagementTest, APasswordThatCannotBeWrittenIsToldAndNotClaimed) {
    OpenWindow();
    AnswerSetupPassword("first", false, true);
    // The first password is saved on a working disk, so each failing case starts from "first".
    EXPECT_TRUE(Choose("FileSetupPassword"));
    struct Case {
        const char* What;
        std::string Typed;
        bool Off;
        std::string Message;
    };
    const Case cases[] = {
        {"changed", "second", false,
         "Quillory could not save the new password to the disk, so the journal keeps the "
         "password it had. Until the journal can be saved, it may ask for the new password when "
         "it next opens. The system reported: Input/output error."},
        {"removed", "", true,
         "Quillory could not remove the password from the journal on the disk, so the journal "
         "keeps its password. Until the journal can be saved, it may open without its password. "
         "The system reported: Input/output error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        mPresenter.Clear();
        AnswerSetupPassword(c.Typed, c.Off, true);
        {
            // This disk fails from its first byte, so no part of the new save reaches the file.
            const testing_support::FaultInjectingFileSystem disk(0);
            EXPECT_TRUE(Choose("FileSetupPassword"));
        }
        EXPECT_EQ(mPresenter.Messages(), Strings{c.Message});
        // A failed save leaves "first" both in memory and in the file.
        EXPECT_EQ(Journal().password(), "first") << "the journal keeps what its file holds";
        EXPECT_EQ(ReadFileNow()->password(), "first");
    }
    // Reopening after the window closes shows "first", because the save made at closing writes
    // back what the journal kept.
    EXPECT_EQ(CloseAndReopen()->password(), "first") << "the next save writes it back";
}

TEST_F(BookManagementTest, AFirstPasswordThatCannotBeWrittenLeavesTheJournalOpenToAll) {
    OpenWindow();
    AnswerSetupPassword("first", false, true);
    {
        const testing_support::FaultInjectingFileSystem disk(0);
        EXPECT_TRUE(Choose("FileSetupPassword"));
    }
    EXPECT_EQ(mPresenter.Messages(),
              Strings{"Quillory could not save the password to the disk, so the journal still "
                      "opens without one. Until the journal can be saved, it may ask for that "
                      "password when it next opens. The system reported: Input/output error."});
    // A first password whose save failed is dropped, so the journal stays unprotected in memory
    // and on the disk.
    EXPECT_FALSE(Journal().passwordProtect());
    EXPECT_FALSE(CloseAndReopen()->passwordProtect());
}

// A disk whose error is reported at a sync of the password's save, or that dies at any write of
// it, may keep the new password's bytes: the message then says the journal may ask for it, and
// never claims the file holds what it may not.
TEST_F(BookManagementTest, APasswordSaveCutAnywhereIsToldAsItMayHaveLanded) {
    OpenWindow();
    AnswerSetupPassword("first", false, true);
    EXPECT_TRUE(Choose("FileSetupPassword"));
    // The file as it was with "first" is stored so that each cut can start from the same bytes.
    const std::string before = testing_support::TemporaryFolder::ReadBytes(mFile);
    struct Cut {
        int64_t Bytes;
        int64_t Syncs;
    };
    std::vector<Cut> cuts;
    // These cuts let every byte through but fail at sync 0, 1, 2 or 3.
    for (int64_t syncs = 0; syncs < 4; ++syncs) {
        cuts.push_back({std::numeric_limits<int64_t>::max(), syncs});
    }
    AnswerSetupPassword("second", false, true);
    // This save on a working disk only measures how many bytes a password save writes. Each cut
    // below restores the stored file first, so this save does not carry over.
    const int64_t saveBytes = BytesWrittenBy([&] { EXPECT_TRUE(Choose("FileSetupPassword")); });
    // One more cut is made for each byte count, from 0 up to one short of the whole save, with
    // syncs never failing.
    for (int64_t bytes = 0; bytes < saveBytes; ++bytes) {
        cuts.push_back({bytes, std::numeric_limits<int64_t>::max()});
    }
    int landed = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(testing::Message()
                     << "the disk dies after " << cut.Bytes << " bytes, " << cut.Syncs << " syncs");
        // The window is closed and dropped before the journal it was opened on, then the stored
        // file is restored and reopened.
        mWindow->Close();
        mWindow.reset();
        mJournal.reset();
        testing_support::TemporaryFolder::WriteBytes(mFile, before);
        mJournal = std::make_shared<journal::QLDocumentController>();
        ASSERT_TRUE(mJournal->openFile(mFile));
        OpenWindow();
        mPresenter.Clear();
        AnswerSetupPassword("second", false, true);
        {
            const testing_support::FaultInjectingFileSystem disk(cut.Bytes, cut.Syncs);
            EXPECT_TRUE(Choose("FileSetupPassword"));
        }
        const std::string onDisk = ReadFileNow()->password();
        // Whatever the cut, the file holds one of the two passwords and nothing in between.
        EXPECT_TRUE(onDisk == "first" || onDisk == "second") << onDisk;
        if (mPresenter.Messages().empty()) {
            // The disk died once the password was written and synced: only frees were lost.
            EXPECT_EQ(onDisk, "second");
            EXPECT_EQ(Journal().password(), "second");
            continue;
        }
        // When the save fails, exactly one message is shown and the journal in memory goes back to
        // "first".
        ASSERT_EQ(mPresenter.Messages().size(), 1u);
        EXPECT_EQ(Journal().password(), "first");
        // A failed save may still have left "second" on the disk. In that case the message must
        // warn that the journal may ask for the new password.
        if (onDisk == "second") {
            ++landed;
            EXPECT_NE(mPresenter.Messages()[0].find("it may ask for the new password"),
                      std::string::npos)
                << mPresenter.Messages()[0];
        }
    }
    // At least one cut must leave "second" on the disk behind an error, or the warning branch
    // above was never checked.
    EXPECT_GT(landed, 0) << "no cut left the new password on the disk: the test shows nothing";
}

// The save at Accept takes the words of the entry being written with it, whole, and leaves the
// person writing.
TEST_F(BookManagementTest, APasswordSetWhileWritingIsWrittenWithTheWordsTyped) {
    OpenWindow();
    ClickEdit();
    // The typed text is not saved before the password dialog opens, so the save at Accept must
    // include it.
    Type("a night train");
    AnswerSetupPassword("open sesame", false, true);
    EXPECT_TRUE(Choose("FileSetupPassword"));
    const auto reader = ReadFileNow();
    EXPECT_EQ(reader->password(), "open sesame");
    // The reopened reader has its own book objects, so Travel is looked up by its id.
    const auto entries = EntriesOn(*reader->getBookByID(mTravel->id()), Today());
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries.at(0)->getText(), "a night train");
    // Accepting the password leaves the window in write mode, so typing simply goes on.
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    Type(", then the sea");
    EXPECT_EQ(ReadWrite().MainText()->Text(), "a night train, then the sea");
    const auto reopened = CloseAndReopen();
    EXPECT_EQ(EntriesOn(*reopened->getBookByID(mTravel->id()), Today()).at(0)->getText(),
              "a night train, then the sea");
}

TEST_F(BookManagementTest, PrintProposesTheDayOfTheTabInFront) {
    // The 2 May ferry entry gives the Browse tab a second row to select.
    AddEntry(mTravel, Day(5, 2), "ferry");
    OpenWindow();
    MainWindow& window = Window();
    struct Shown {
        std::string Book;
        std::string From;
        std::string To;
    };
    // Queues a handler that reads the book and dates the print dialog proposes and closes it, runs
    // the command, and returns what was read.
    const auto print = [&](const std::function<void()>& command) {
        Shown shown;
        mPresenter.AnswerWindow([&](platform::Window& dialog) {
            auto& range = dynamic_cast<printing::PrintRangeWindow&>(dialog);
            shown = {range.SelectBookMenu()->Text(), range.EditFromDate()->Text(),
                     range.EditToDate()->Text()};
            range.CloseBtn()->Push();
        });
        command();
        return shown;
    };
    // On the Read/Write tab, the clicked day is proposed as both the start and the end of the
    // range.
    ClickDay(Day(5, 7));
    Shown shown = print([&] { EXPECT_TRUE(Choose("FilePrintRange")); });
    EXPECT_EQ(shown.Book, "Travel");
    EXPECT_EQ(shown.From, Day(5, 7).ShortDate());
    EXPECT_EQ(shown.To, Day(5, 7).ShortDate());

    EventSimulator::ClickTab(*window.ContentMode(), MainWindow::kBrowseTab);
    // The click lands on the row holding the 2 May entry, whose day is then proposed.
    EventSimulator::Click(*Browse().BrowseList(), 300, 30);
    shown = print([&] { window.MainToolbar()->performSelector("print"); });
    EXPECT_EQ(shown.From, Day(5, 2).ShortDate()) << "the selected row's entry";

    EventSimulator::ClickTab(*window.ContentMode(), MainWindow::kSearchTab);
    // A search with no results leaves no day to propose.
    Search().EditSearch()->Text("zebra");
    Search().SearchBtn()->Push();
    shown = print([&] { EXPECT_TRUE(Choose("FilePrintRange")); });
    EXPECT_EQ(shown.Book, "Travel");
    EXPECT_NE(shown.From, shown.To) << "no day: the book's first and last days";
    // Printing from the Search tab leaves the Read/Write pane in read mode.
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
}

}  // namespace
}  // namespace mainwindow_testing
