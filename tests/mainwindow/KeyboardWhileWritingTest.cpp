// Every road that edits a name or a field, opens a window over the main window and closes it, or
// leaves a menu of the bar without a choice, while an entry is being written, the keys typed as a
// keyboard types them, into whatever holds the desktop's keyboard: once the road is over, either
// the entry is still being written and the words typed next reach it, caret where it was, or
// writing has visibly ended (the Edit button up, the formatting row gone) with every word typed
// before saved. Never write mode with the keyboard elsewhere, where the words typed next are lost.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "dialogs/PreferencesWindow.h"
#include "help/Help2Window.h"
#include "platform/desktop/EventSimulator.h"

namespace mainwindow_testing {
namespace {

using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;
using Strings = std::vector<std::string>;

// Personal, used last, with "morning" today; Travel.
class KeyboardWhileWritingTest : public MainWindowFixture {
public:
    KeyboardWhileWritingTest() {
        AddEntry(Personal(), Today(), "morning");
        AddBook("Travel");
        Journal().setLastUsedBook(Personal());
    }

    // Typed into whatever holds the desktop's keyboard, in this window or another, or lost.
    void TypeOnKeyboard(const std::string& text) {
        for (const char c : text) {
            EventSimulator::KeyOnKeyboard(std::string(1, c));
        }
    }
    void PressOnKeyboard(Key key) { EventSimulator::KeyOnKeyboard(key); }

    std::shared_ptr<dialogs::PreferencesWindow> OpenPreferences() {
        auto preferences = dialogs::PreferencesWindow::Instance(mServices);
        preferences->Show();
        EXPECT_FALSE(Window().Active());
        return preferences;
    }
    std::shared_ptr<help::Help2Window> OpenHelp() {
        auto window = help::Help2Window::Instance();
        window->Show();
        EXPECT_FALSE(Window().Active());
        return window;
    }

    bool Writing() { return ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode; }

    static std::string TodaysText(journal::QLDocumentController& journal) {
        const auto entries = EntriesOn(*journal.getBookByID(1), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }
    static Strings Labels(journal::QLDocumentController& journal) {
        Strings labels;
        for (const auto& book : journal.getBookList()) {
            labels.push_back(book->label());
        }
        return labels;
    }
};

struct Road {
    const char* Name;
    // From writing today's entry of Personal, the keyboard in it.
    std::function<void(KeyboardWhileWritingTest&)> Take;
    bool EndsWriting;
    Strings Labels;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

class KeyboardRoadTest : public KeyboardWhileWritingTest,
                         public ::testing::WithParamInterface<Road> {};

TEST_P(KeyboardRoadTest, TheWordsTypedNextReachTheEntryOrWritingHasVisiblyEnded) {
    const Road& road = GetParam();
    OpenWindow();
    ClickEdit();
    TypeOnKeyboard(" at dawn");
    road.Take(*this);
    ASSERT_EQ(Writing(), !road.EndsWriting);
    if (road.EndsWriting) {
        EXPECT_FALSE(ReadWrite().EditModeBtn()->Value());
        EXPECT_FALSE(Formatting().ECBold()->Visible()) << "the row of a writer stays shown";
        EXPECT_EQ(TodaysText(*ReadFileNow()), "morning at dawn") << "ending writing saved";
    } else {
        EXPECT_TRUE(Window().Active()) << "the window holds the keyboard";
        EXPECT_EQ(Window().FocusedControl(), ReadWrite().MainText());
        EXPECT_TRUE(Formatting().ECBold()->Visible());
        TypeOnKeyboard(" and dusk");
        PressOnKeyboard(Key::Return);
        TypeOnKeyboard("next");
        EXPECT_EQ(ReadWrite().MainText()->Text(), "morning at dawn and dusk\nnext")
            << "the caret stayed where the words were typed";
    }
    const auto reopened = CloseAndReopen();
    EXPECT_EQ(TodaysText(*reopened),
              road.EndsWriting ? "morning at dawn" : "morning at dawn and dusk\nnext");
    EXPECT_EQ(Labels(*reopened), road.Labels);
}

void RenameInTheMenu(KeyboardWhileWritingTest& t) {
    EXPECT_TRUE(t.Choose("FileRenameBook"));
    EXPECT_TRUE(t.Books().BookList()->isEditing());
    t.TypeOnKeyboard("Diary");
}

void NameANewBook(KeyboardWhileWritingTest& t) {
    ASSERT_TRUE(t.Books().BookList()->isEditing());
    t.TypeOnKeyboard("Dreams");
    t.PressOnKeyboard(Key::Return);
}

const Road kRoads[] = {
    {"RenameInTheMenuThenReturn",
     [](auto& t) {
         RenameInTheMenu(t);
         t.PressOnKeyboard(Key::Return);
     },
     false,
     {"Diary", "Travel"}},
    {"RenameInTheMenuThenTab",
     [](auto& t) {
         RenameInTheMenu(t);
         t.PressOnKeyboard(Key::Tab);
     },
     false,
     {"Diary", "Travel"}},
    {"RenameInTheMenuThenEscape",
     [](auto& t) {
         RenameInTheMenu(t);
         t.PressOnKeyboard(Key::Escape);
     },
     false,
     {"Personal", "Travel"}},
    {"RenameInTheMenuThenAClickInTheEntryBelowItsText",
     [](auto& t) {
         RenameInTheMenu(t);
         // The desktop gives the keyboard to what a press falls on before the press arrives.
         t.ReadWrite().MainText()->SetFocus();
         EventSimulator::Click(*t.ReadWrite().MainText(), 300, 300);
     },
     false,
     {"Diary", "Travel"}},
    {"RenameInTheMenuTwiceThenReturn",
     [](auto& t) {
         RenameInTheMenu(t);
         RenameInTheMenu(t);
         t.PressOnKeyboard(Key::Return);
     },
     false,
     {"Diary", "Travel"}},
    {"RenameInTheContextualMenu",
     [](auto& t) {
         t.mPresenter.AnswerPopUp("Rename Book");
         t.PressBook(0, true);
         t.TypeOnKeyboard("Diary");
         t.PressOnKeyboard(Key::Return);
     },
     true,
     {"Diary", "Travel"}},
    {"NewBookInTheMenu",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("FileNewBook"));
         NameANewBook(t);
     },
     true,
     {"Personal", "Travel", "Dreams"}},
    {"NewBookOnTheToolbar",
     [](auto& t) {
         t.Window().MainToolbar()->performSelector("newBook");
         NameANewBook(t);
     },
     true,
     {"Personal", "Travel", "Dreams"}},
    // Without a window manager only the program gives the keyboard back to the window behind one
    // that closes, however it closes.
    {"PreferencesClosedByEscape",
     [](auto& t) {
         const auto preferences = t.OpenPreferences();
         t.PressOnKeyboard(Key::Escape);
         EXPECT_TRUE(preferences->IsClosed());
     },
     false,
     {"Personal", "Travel"}},
    {"PreferencesClosedByTheCloseCommand",
     [](auto& t) {
         const auto preferences = t.OpenPreferences();
         EXPECT_TRUE(t.Choose("FileClose"));
         EXPECT_TRUE(preferences->IsClosed());
     },
     false,
     {"Personal", "Travel"}},
    {"PreferencesClosedByItsCloseBox",
     [](auto& t) { EventSimulator::ClickCloseBox(*t.OpenPreferences()); },
     false,
     {"Personal", "Travel"}},
    {"PreferencesClosedByTheProgram",
     [](auto& t) { EXPECT_TRUE(t.OpenPreferences()->Close()); },
     false,
     {"Personal", "Travel"}},
    {"HelpFromTheToolbarClosedByTheCloseCommand",
     [](auto& t) {
         t.Window().MainToolbar()->performSelector("help");
         EXPECT_FALSE(t.Window().Active());
         EXPECT_TRUE(t.Choose("FileClose"));
     },
     false,
     {"Personal", "Travel"}},
    {"HelpClosedByItsCloseBox",
     [](auto& t) { EventSimulator::ClickCloseBox(*t.OpenHelp()); },
     false,
     {"Personal", "Travel"}},
    {"PreferencesThenHelpClosedInTurn",
     [](auto& t) {
         const auto preferences = t.OpenPreferences();
         const auto help = t.OpenHelp();
         EXPECT_TRUE(t.Choose("FileClose"));
         EXPECT_TRUE(help->IsClosed());
         EXPECT_TRUE(preferences->Active()) << "the window before Help holds the keyboard";
         t.PressOnKeyboard(Key::Escape);
         EXPECT_TRUE(preferences->IsClosed());
     },
     false,
     {"Personal", "Travel"}},
    {"PreferencesThenHelpClosedTheFirstFirst",
     [](auto& t) {
         const auto preferences = t.OpenPreferences();
         const auto help = t.OpenHelp();
         EXPECT_TRUE(preferences->Close());
         EXPECT_TRUE(help->Active()) << "a window behind took nothing as it closed";
         EXPECT_TRUE(t.Choose("FileClose"));
         EXPECT_TRUE(help->IsClosed());
     },
     false,
     {"Personal", "Travel"}},
    {"FindThenAPhrase",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("EditFind"));
         t.TypeOnKeyboard("dawn");
         EXPECT_EQ(t.Search().EditSearch()->Text(), "dawn");
     },
     true,
     {"Personal", "Travel"}},
    // A menu of the bar closed without a choice, or the bar reached by Alt alone, leaves the
    // keyboard where it was: in the entry, a new book's name or Search.
    {"TheEditMenuOpenedByItsLetterClosedByEscape",
     [](auto& t) {
         EventSimulator::KeyOnKeyboard("e", {.Alt = true});
         t.PressOnKeyboard(Key::Escape);
     },
     false,
     {"Personal", "Travel"}},
    {"TheEditMenuOpenedWithTheMouseClosedByEscape",
     [](auto& t) {
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(t.Window(), "Edit"));
         t.PressOnKeyboard(Key::Escape);
     },
     false,
     {"Personal", "Travel"}},
    {"AltPressedAndReleasedAlone",
     [](auto&) { EventSimulator::KeyOnKeyboard(Key::Alt, {.Alt = true}); },
     false,
     {"Personal", "Travel"}},
    {"NewBookNamedAcrossAMenuClosedByEscape",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("FileNewBook"));
         t.TypeOnKeyboard("Dre");
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(t.Window(), "Edit"));
         t.PressOnKeyboard(Key::Escape);
         t.TypeOnKeyboard("ams");
         t.PressOnKeyboard(Key::Return);
     },
     true,
     {"Personal", "Travel", "Dreams"}},
    {"FindThenAPhraseAcrossAMenuClosedByEscape",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("EditFind"));
         t.TypeOnKeyboard("da");
         EventSimulator::KeyOnKeyboard(Key::Alt, {.Alt = true});
         t.TypeOnKeyboard("wn");
         EXPECT_EQ(t.Search().EditSearch()->Text(), "dawn");
     },
     true,
     {"Personal", "Travel"}},
    {"AClickInTheBookList",
     [](auto& t) {
         t.PressBook(1);
         t.TypeOnKeyboard("x");
     },
     true,
     {"Personal", "Travel"}},
};

INSTANTIATE_TEST_SUITE_P(Roads, KeyboardRoadTest, ::testing::ValuesIn(kRoads),
                         [](const auto& road) { return std::string(road.param.Name); });

}  // namespace
}  // namespace mainwindow_testing
