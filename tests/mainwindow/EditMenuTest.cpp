// The Edit menu's Cut, Copy, Paste, Clear and Select All act on whichever text holds the keyboard,
// exactly as their shortcuts act there (Clear as the Delete key), and the menu offers an item
// exactly when it would change something: the text, its selection or the clipboard.
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "MainWindowFixture.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/EventSimulator.h"
#include "shell/MainMenu.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

// What an Edit item can change.
struct Outcome {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
    std::string Clipboard;

    // The defaulted == compares all four fields, so a change in the text, the selection or the
    // clipboard counts as a change.
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "\"" << outcome.Text << "\" selected from " << outcome.SelStart << " for "
         << outcome.SelLength << ", clipboard \"" << outcome.Clipboard << "\"";
}

// A text of the main window that can hold the keyboard: how it gets it, and how it is read and
// set. Text and selection are set by code, the keyboard left in it.
struct Target {
    const char* Name;
    std::function<void(MainWindowFixture&)> TakeKeyboard;
    std::function<Outcome(MainWindowFixture&)> Read;
    std::function<void(MainWindowFixture&, const std::string&, int, int)> Set;
};

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.Name;
}

template <typename Text>
Outcome ReadOf(Text& text) {
    // The clipboard is read from the application as a whole rather than from the text, so Copy and
    // Cut show up in the Outcome.
    return {text.Text(), text.SelStart(), text.SelLength(), platform::Clipboard::Current().Text()};
}

template <typename Text>
void SetOf(Text& text, const std::string& value, int start, int length) {
    // The text is set first, then the start, then the length, so that the selection applies to the
    // new text.
    text.Text(value);
    text.SelStart(start);
    text.SelLength(length);
}

platform::TextField& NameEditor(MainWindowFixture& t) {
    const auto editor = t.Books().BookList()->ActiveCell();
    // A missing editor throws, which fails the test with a message instead of dereferencing a null
    // pointer.
    if (!editor) {
        throw std::runtime_error("no name is being edited");
    }
    return *editor;
}

Target EntryTarget(const char* name, std::function<void(MainWindowFixture&)> take) {
    return {name, std::move(take), [](auto& t) { return ReadOf(*t.ReadWrite().MainText()); },
            [](auto& t, const std::string& value, int start, int length) {
                SetOf(*t.ReadWrite().MainText(), value, start, length);
            }};
}

Target NameTarget(const char* name, const char* item) {
    // item is captured by value, and it points to a string literal that outlives every test.
    return {name, [item](auto& t) { EXPECT_TRUE(t.Choose(item)); },
            [](auto& t) { return ReadOf(NameEditor(t)); },
            [](auto& t, const std::string& value, int start, int length) {
                SetOf(NameEditor(t), value, start, length);
            }};
}

// Every Target is set and read through the same control that it gave the keyboard to.
const Target kTargets[] = {
    EntryTarget("EntryBeingWritten", [](auto& t) { t.ClickEdit(); }),
    EntryTarget("EntryBeingRead",
                [](auto& t) { EventSimulator::Click(*t.ReadWrite().MainText(), 300, 300); }),
    NameTarget("NewBooksName", "FileNewBook"),
    NameTarget("BookNameBeingRenamed", "FileRenameBook"),
    {"SearchField", [](auto& t) { EXPECT_TRUE(t.Choose("EditFind")); },
     [](auto& t) { return ReadOf(*t.Search().EditSearch()); },
     [](auto& t, const std::string& value, int start, int length) {
         SetOf(*t.Search().EditSearch(), value, start, length);
     }},
};

// How the person asks for an item without the menu.
struct Item {
    const char* Name;
    std::function<void(MainWindow&)> Shortcut;
};

// Each Name is also the menu item's name, used both to find the item and to choose it.
const Item kItems[] = {
    {"EditCut", [](auto& w) { EventSimulator::Key(w, "x", {.Ctrl = true}); }},
    {"EditCopy", [](auto& w) { EventSimulator::Key(w, "c", {.Ctrl = true}); }},
    {"EditPaste", [](auto& w) { EventSimulator::Key(w, "v", {.Ctrl = true}); }},
    {"EditClear", [](auto& w) { EventSimulator::Key(w, Key::Delete); }},
    {"EditSelectAll", [](auto& w) { EventSimulator::Key(w, "a", {.Ctrl = true}); }},
};

// Where the text stands when an item is asked for.
struct Situation {
    const char* Name;
    int SelStart;
    int SelLength;
    // Nothing on the clipboard when empty.
    const char* Clipboard;
};

// The text is always "alpha beta", 10 characters long: start 6 with length 4 selects "beta", and
// start 10 with length 0 puts the caret after the last "a".
const Situation kSituations[] = {
    {"a word selected, a word on the clipboard", 6, 4, "gamma"},
    {"the caret at the end, the clipboard empty", 10, 0, ""},
};

class EditMenuTest : public MainWindowFixture, public ::testing::WithParamInterface<Target> {
public:
    void Prepare(const Situation& situation) {
        GetParam().Set(*this, "alpha beta", situation.SelStart, situation.SelLength);
        // An empty Clipboard string, tested by its first character, means the clipboard is emptied
        // through the simulator rather than set.
        if (*situation.Clipboard != '\0') {
            platform::Clipboard::Current().SetText(situation.Clipboard);
        } else {
            EventSimulator::OfferOnClipboard({});
        }
    }
};

TEST_P(EditMenuTest, EachItemActsAsItsShortcutAndIsOfferedExactlyWhenItChangesSomething) {
    OpenWindow();
    GetParam().TakeKeyboard(*this);
    const auto holder = Window().FocusedControl();
    ASSERT_NE(holder, nullptr);
    for (const Situation& situation : kSituations) {
        for (const Item& item : kItems) {
            SCOPED_TRACE(std::string(item.Name) + ", " + situation.Name);
            // Each item runs twice from the same prepared state, once by shortcut and once by
            // menu, so the two results can be compared.
            Prepare(situation);
            const Outcome before = GetParam().Read(*this);
            item.Shortcut(Window());
            const Outcome byShortcut = GetParam().Read(*this);

            Prepare(situation);
            // Menus are brought up to date after Prepare, so Enabled reflects the current
            // selection, clipboard and holder of the keyboard.
            mApplication->UpdateMenus();
            const bool offered = shell::MainMenu::Instance()->Find(item.Name)->Enabled();
            const bool handled = Choose(item.Name);
            const Outcome byMenu = GetParam().Read(*this);

            EXPECT_EQ(byMenu, byShortcut);
            // With the caret at the end and the clipboard empty, only Select All changes anything
            // (selection 10,0 becomes 0,10), so it is the only item that may be offered; with
            // "beta" selected and "gamma" on the clipboard, Paste gives "alpha gamma".
            EXPECT_EQ(offered, byShortcut != before) << "the menu tells the truth";
            // Choose must report that it handled the item exactly when the menu offered it.
            EXPECT_EQ(handled, offered);
            EXPECT_EQ(Window().FocusedControl(), holder) << "the keyboard stays where it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryText, EditMenuTest, ::testing::ValuesIn(kTargets),
                         [](const auto& target) { return std::string(target.param.Name); });

class EditMenuWithoutTextTest : public MainWindowFixture {};

TEST_F(EditMenuWithoutTextTest, TheBookListHoldingTheKeyboardIsOfferedNoEditItem) {
    OpenWindow();
    // Pressing a book gives the keyboard to the book list, which holds no editable text.
    PressBook(0);
    ASSERT_EQ(Window().FocusedControl(), Books().BookList());
    // Something is put on the clipboard so that Paste would have content if the list accepted
    // text; it must still be disabled.
    platform::Clipboard::Current().SetText("gamma");
    mApplication->UpdateMenus();
    for (const Item& item : kItems) {
        EXPECT_FALSE(shell::MainMenu::Instance()->Find(item.Name)->Enabled()) << item.Name;
    }
}

}  // namespace
}  // namespace mainwindow_testing
