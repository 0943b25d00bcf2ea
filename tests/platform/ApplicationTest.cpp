/*
 * Tests the desktop application object's start-up, quitting, window order, return of the keyboard,
 * menu dispatch and error boundary. It installs a recording application subclass and windows whose
 * event overrides append lines to one shared log, then compares that log with the order expected.
 * Each fixture installs its application as current in the constructor and removes it in the
 * destructor, so code that calls Application::Current reaches the recording one. Windows are shown
 * through the fixture's Open helper, which makes the last one opened the front window. The
 * keyboard scenarios run one table row each through a parameterised suite, and the menu tests
 * drive the menu bar built by MakeMenuBar.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/RuntimeException.h"
#include "support/ScriptedPresenter.h"

namespace {

using platform::Application;
using platform::EventSimulator;
using platform::MenuItem;
using platform::Window;

using Log = std::vector<std::string>;

// Each event override appends an "app ..." line to the test's log. HandleErrors sets what
// Event_UnhandledException returns, and OnEnableMenuItems runs after the menu update is logged, so
// a test can change the menus during an update.
class RecordingApplication : public Application {
public:
    // Keeps only a reference, so the log must outlive the application; the fixture declares mLog
    // before mApplication for this reason.
    explicit RecordingApplication(Log& log) : mLog(log) {}
    bool HandleErrors = false;
    std::function<void()> OnEnableMenuItems;

    void Event_Open() override { mLog.push_back("app Open"); }
    void Event_NewDocument() override { mLog.push_back("app NewDocument"); }
    void Event_OpenDocument(const platform::FolderItem& file) override {
        mLog.push_back("app OpenDocument " + file.Name());
    }
    void Event_Close() override { mLog.push_back("app Close"); }
    void Event_EnableMenuItems() override {
        mLog.push_back("app EnableMenuItems");
        if (OnEnableMenuItems) {
            OnEnableMenuItems();
        }
    }
    // The error test shows how the return value is used: true keeps the message box from being
    // shown, and false lets it appear.
    bool Event_UnhandledException(const std::exception& error) override {
        mLog.push_back(std::string("app UnhandledException ") + error.what());
        return HandleErrors;
    }

private:
    Log& mLog;
};

// Logs each event with its own name in front. RefuseClose is what Event_CancelClose returns, so
// setting it to true keeps the window open, even during a quit.
class NamedWindow : public Window {
public:
    NamedWindow(Log& log, std::string name) : mLog(log), mName(std::move(name)) {}
    bool RefuseClose = false;
    std::shared_ptr<platform::TextField> Field;

protected:
    // Field stays null until CreateControls runs; the keyboard tests focus it right after Open.
    void CreateControls() override { Field = AddControl<platform::TextField>("Field"); }
    bool Event_CancelClose(bool appQuitting) override {
        // appQuitting tells a close that is part of a quit apart from a plain close, and the log
        // marks it with "(quitting)".
        mLog.push_back(mName + (appQuitting ? " CancelClose(quitting)" : " CancelClose"));
        return RefuseClose;
    }
    void Event_Close() override { mLog.push_back(mName + " Close"); }
    void Event_Activate() override { mLog.push_back(mName + " Activate"); }
    void Event_Deactivate() override { mLog.push_back(mName + " Deactivate"); }
    void Event_EnableMenuItems() override { mLog.push_back(mName + " EnableMenuItems"); }

private:
    Log& mLog;
    std::string mName;
};

// A menu bar like the program's: File with Print Entry (Ctrl+Shift+P), Close (Ctrl+W) and Quit;
// Help with Help (Ctrl+?).
std::shared_ptr<MenuItem> MakeMenuBar() {
    auto bar = std::make_shared<MenuItem>();
    auto file = std::make_shared<MenuItem>("&File");
    file->Name("FileMenu");
    bar->Append(file);
    const auto add = [](const std::shared_ptr<MenuItem>& menu, const std::string& name,
                        const std::string& text, const std::string& shortcut) {
        auto item = std::make_shared<MenuItem>(text);
        item->Name(name);
        item->Shortcut(shortcut);
        menu->Append(item);
        return item;
    };
    add(file, "FilePrint", "Print Entry...", "Ctrl+Shift+P");
    // With AutoEnable off, UpdateMenus leaves this item's enabled state to the handlers, as the
    // menu-update test checks.
    add(file, "FileRenameBook", "Rename Book", "")->AutoEnable(false);
    // The text "-" makes this item a separator; MenuItemTest expects it at index 2 of File.
    add(file, "UntitledSeparator", "-", "");
    add(file, "FileClose", "Close", "Ctrl+W")->Append(std::make_shared<MenuItem>(""));
    // An item of the Quit kind that no handler takes quits the application, as
    // AQuitItemNobodyHandlesQuits checks.
    add(file, "FileQuit", "Quit", "Ctrl+Q")->ItemKind(MenuItem::Kind::Quit);
    auto help = std::make_shared<MenuItem>("Help");
    help->Name("HelpMenu");
    bar->Append(help);
    // The shortcut test reaches this item with Ctrl plus the "?" key while Shift is held.
    add(help, "HelpQuilloryHelp", "Quillory Help", "Ctrl+?");
    return bar;
}

class ApplicationTest : public ::testing::Test {
protected:
    // mLog is built before mApplication because it is declared first, so the reference the
    // application keeps points to a live log. Install makes this application the current one.
    ApplicationTest() : mApplication(std::make_shared<RecordingApplication>(mLog)) {
        Application::Install(mApplication);
    }
    // Removes the application so the next test does not start with this one still installed.
    ~ApplicationTest() override { Application::Install(nullptr); }

    // Showing a window activates it, so each window opened becomes the front one: after opening
    // first and then second, Window(0) is second.
    std::shared_ptr<NamedWindow> Open(const std::string& name) {
        auto window = Window::Make<NamedWindow>(mLog, name);
        window->Show();
        return window;
    }

    Log mLog;
    std::shared_ptr<RecordingApplication> mApplication;
    // Its Messages collect the message boxes that are shown, and the exception test reads them.
    testing_support::ScriptedPresenter mPresenter;
};

// Given only the program name, Start raises Open and then NewDocument. Given a path as well, it
// raises OpenDocument instead, and the file's Name is only "My Journal.ql".
TEST_F(ApplicationTest, StartOpensThenAsksForANewDocumentOrTheOneHandedOver) {
    mApplication->Start({"quillory"});
    mApplication->Start({"quillory", "/tmp/My Journal.ql"});
    EXPECT_EQ(mLog,
              (Log{"app Open", "app NewDocument", "app Open", "app OpenDocument My Journal.ql"}));
}

TEST_F(ApplicationTest, QuitClosesEveryWindowFrontToBackBeforeTheApplicationCloses) {
    const auto first = Open("first");
    const auto second = Open("second");
    mLog.clear();
    // Windows close front to back: second was opened last, so it is asked first. The application
    // closes only after every window has gone, and the exit code 3 is kept.
    mApplication->Quit(3);
    EXPECT_EQ(mLog, (Log{"second CancelClose(quitting)", "second Close",
                         "first CancelClose(quitting)", "first Close", "app Close"}));
    EXPECT_EQ(mApplication->WindowCount(), 0);
    EXPECT_EQ(mApplication->ExitCode(), 3);
    mLog.clear();
    // A quit that is already under way makes a second Quit do nothing, so nothing is logged.
    mApplication->Quit();
    EXPECT_TRUE(mLog.empty()) << "a second quit is ignored";
}

// Quits the application when it closes, as the main journal window does.
class QuittingWindow : public NamedWindow {
public:
    using NamedWindow::NamedWindow;

protected:
    // Quit is called from inside the close event, so the quit starts while this window is still
    // closing.
    void Event_Close() override {
        NamedWindow::Event_Close();
        Application::Current()->Quit();
    }
};

// AutoQuit is off, so only the Quit inside main's close ends the application. Main's own
// CancelClose is not marked quitting because its close began before the quit did; the quit then
// closes the other window.
TEST_F(ApplicationTest, AWindowWhoseCloseQuitsEndsTheApplicationWithTheOtherWindows) {
    const auto other = Open("other");
    const auto main = Window::Make<QuittingWindow>(mLog, "main");
    main->Show();
    mApplication->AutoQuit(false);
    mLog.clear();
    main->Close();
    EXPECT_EQ(mLog, (Log{"main CancelClose", "main Close", "other CancelClose(quitting)",
                         "other Close", "app Close"}));
    EXPECT_TRUE(mApplication->Quitting());
    EXPECT_EQ(mApplication->WindowCount(), 0);
}

// One refusal cancels the whole quit: Quitting is false again, and a later Quit starts over and
// succeeds.
TEST_F(ApplicationTest, AWindowThatRefusesToCloseCancelsTheQuit) {
    const auto stubborn = Open("stubborn");
    stubborn->RefuseClose = true;
    mApplication->Quit();
    EXPECT_FALSE(stubborn->IsClosed());
    EXPECT_FALSE(mApplication->Quitting());
    stubborn->RefuseClose = false;
    mLog.clear();
    mApplication->Quit();
    EXPECT_EQ(mLog, (Log{"stubborn CancelClose(quitting)", "stubborn Close", "app Close"}));
}

// When AutoQuit is off, closing the only window leaves the application running. When it is on,
// closing the last window quits, and "app Close" ends the log.
TEST_F(ApplicationTest, ClosingTheLastWindowQuitsOnlyWithAutoQuit) {
    mApplication->AutoQuit(false);
    Open("kept")->Close();
    EXPECT_FALSE(mApplication->Quitting());
    mApplication->AutoQuit(true);
    Open("last")->Close();
    EXPECT_TRUE(mApplication->Quitting());
    EXPECT_EQ(mLog.back(), "app Close");
}

// A window made but never shown still counts and sits at the back. Showing first again moves it to
// the front with a Deactivate and an Activate, and an index past the end gives nullptr.
TEST_F(ApplicationTest, WindowsAreListedMostRecentlyActivatedFirst) {
    const auto first = Open("first");
    const auto second = Open("second");
    const auto hidden = Window::Make<NamedWindow>(mLog, "hidden");
    ASSERT_EQ(mApplication->WindowCount(), 3);
    EXPECT_EQ(mApplication->Window(0), second);
    mLog.clear();
    first->Show();
    EXPECT_EQ(mLog, (Log{"second Deactivate", "first Activate"}));
    EXPECT_EQ(mApplication->Window(0), first);
    EXPECT_EQ(mApplication->Window(1), second);
    EXPECT_EQ(mApplication->Window(2), hidden);
    EXPECT_EQ(mApplication->Window(3), nullptr);
    second->Close();
    EXPECT_EQ(mApplication->WindowCount(), 2);
}

// Without a window manager only the program gives the keyboard to a window. A window or box that
// held it and goes, however it goes, gives it to the shown window activated most recently, so the
// words typed next reach a window; a window that did not hold it takes it from nobody.
using Windows = std::map<std::string, std::shared_ptr<NamedWindow>>;

// One scenario: the windows in Opened are opened, then Go acts on them, then a key is typed with
// no window named.
struct KeyboardRoad {
    const char* Name;
    // Opened in this order, each with the keyboard in its field; the last holds it.
    std::vector<std::string> Opened;
    // Go receives the opened windows by name.
    std::function<void(const Windows&)> Go;
    // The window whose field the next key reaches; "" for none.
    std::string Holder;
};

// gtest uses this to print the parameter in failure messages, so only the row's name is shown.
void PrintTo(const KeyboardRoad& road, std::ostream* out) {
    *out << road.Name;
}

class KeyboardGivenBackTest : public ApplicationTest,
                              public ::testing::WithParamInterface<KeyboardRoad> {};

// A key is typed with no target, so it reaches whatever holds the keyboard. Only Holder's field
// may contain "x" and only Holder may be active. The map runs in name order, so if two fields were
// reached, reached would hold both names, as in "AB". An empty Holder means that no field and no
// window may be reached.
TEST_P(KeyboardGivenBackTest, TheNextKeyReachesTheWindowThatHeldTheKeyboardBefore) {
    const KeyboardRoad& road = GetParam();
    Windows windows;
    for (const std::string& name : road.Opened) {
        windows[name] = Open(name);
        windows[name]->Field->SetFocus();
    }
    road.Go(windows);
    EventSimulator::KeyOnKeyboard("x");
    std::string reached;
    for (const auto& [name, window] : windows) {
        if (window->Field->Text() == "x") {
            reached += name;
        }
        EXPECT_EQ(window->Active(), name == road.Holder) << name;
    }
    EXPECT_EQ(reached, road.Holder);
}

// The expected holder is the shown window that was activated most recently and is still open. For
// example, closing C and then B from A, B, C leaves A with the keyboard.
const KeyboardRoad kKeyboardRoads[] = {
    {"ClosedByTheProgram", {"A", "B"}, [](const Windows& w) { w.at("B")->Close(); }, "A"},
    {"ClosedByItsCloseBox",
     {"A", "B"},
     [](const Windows& w) { EventSimulator::ClickCloseBox(*w.at("B")); },
     "A"},
    {"Hidden", {"A", "B"}, [](const Windows& w) { w.at("B")->Hide(); }, "A"},
    {"OfThreeTheFrontClosed", {"A", "B", "C"}, [](const Windows& w) { w.at("C")->Close(); }, "B"},
    {"OfThreeTheFrontClosedThenTheNext",
     {"A", "B", "C"},
     [](const Windows& w) {
         w.at("C")->Close();
         w.at("B")->Close();
     },
     "A"},
    {"OfThreeTheMiddleClosed", {"A", "B", "C"}, [](const Windows& w) { w.at("B")->Close(); }, "C"},
    {"OfThreeTheMiddleClosedThenTheFront",
     {"A", "B", "C"},
     [](const Windows& w) {
         w.at("B")->Close();
         w.at("C")->Close();
     },
     "A"},
    {"TheFirstActivatedAgainThenClosed",
     {"A", "B", "C"},
     [](const Windows& w) {
         // Showing A again makes it the most recently activated window, so once it closes the
         // keyboard goes to C, which was in front before it, not to B.
         w.at("A")->Show();
         w.at("A")->Close();
     },
     "C"},
    {"TheOneBehindClosedFirst", {"A", "B"}, [](const Windows& w) { w.at("A")->Close(); }, "B"},
    {"TheOneBehindClosedFirstThenTheFront",
     {"A", "B"},
     [](const Windows& w) {
         // After A is closed first, no window is left to take the keyboard once B closes.
         w.at("A")->Close();
         w.at("B")->Close();
     },
     ""},
    {"TheOneBehindHiddenFirst",
     {"A", "B"},
     [](const Windows& w) {
         // A hidden window cannot take the keyboard back, so closing B leaves it with nobody.
         w.at("A")->Hide();
         w.at("B")->Close();
     },
     ""},
    {"TheOneBehindMinimisedFirst",
     {"A", "B"},
     [](const Windows& w) {
         // The same holds for a minimised window.
         w.at("A")->Minimize();
         w.at("B")->Close();
     },
     ""},
    {"AQuitRefusedByTheOneBehind",
     {"A", "B"},
     [](const Windows& w) {
         // The quit closes B first because B is in front. A then refuses, so A keeps the keyboard
         // and the quit stops.
         w.at("A")->RefuseClose = true;
         Application::Current()->Quit();
         EXPECT_TRUE(w.at("B")->IsClosed());
     },
     "A"},
    {"AMessageBoxClosed",
     {"A", "B"},
     [](const Windows&) {
         // desktop lives on this lambda's stack, so it is uninstalled before the lambda returns.
         // The message box is answered at once and closes, and the keyboard goes back to B, which
         // held it before.
         platform::DesktopPresenter desktop;
         platform::ModalPresenter::Install(&desktop);
         EventSimulator::PlayToNextMessageBox([](const std::vector<std::string>&) {});
         platform::MessageBox::Show("The entry could not be saved.");
         platform::ModalPresenter::Install(nullptr);
     },
     "B"},
};

// The row's Name becomes the suffix of each test name.
INSTANTIATE_TEST_SUITE_P(Roads, KeyboardGivenBackTest, ::testing::ValuesIn(kKeyboardRoads),
                         [](const auto& road) { return std::string(road.param.Name); });

// The menu bar is needed so that the Close item found here belongs to the application's menus.
TEST_F(ApplicationTest, TheItemTheFrontWindowAndTheApplicationAreOfferedAChoiceInTurn) {
    const auto bar = MakeMenuBar();
    mApplication->MenuBar(bar);
    const auto back = Open("back");
    const auto front = Open("front");
    const auto close = bar->Find("FileClose");
    back->AddMenuHandler("FileClose", [&] {
        mLog.push_back("back handler");
        return true;
    });
    front->AddMenuHandler("FileClose", [&] {
        mLog.push_back("front handler");
        return false;
    });
    mApplication->AddMenuHandler("FileClose", [&] {
        mLog.push_back("app handler");
        return true;
    });
    // The choice goes to the item's Action first, then to the front window, then to the
    // application; each returns false to pass it on. back's handler never runs because only the
    // front window is offered the choice. The app handler returns true, so ChooseMenuItem returns
    // true.
    close->Action = [&] {
        mLog.push_back("item action");
        return false;
    };
    mLog.clear();
    EXPECT_TRUE(mApplication->ChooseMenuItem(*close));
    EXPECT_EQ(mLog, (Log{"item action", "front handler", "app handler"}));
}

TEST_F(ApplicationTest, AShortcutUpdatesTheMenusFirstAndAHiddenItemsShortcutNeverFires) {
    mApplication->MenuBar(MakeMenuBar());
    // This runs during the menu update that a shortcut starts, so Print is hidden before the
    // shortcut is matched.
    mApplication->OnEnableMenuItems = [&] {
        mApplication->MenuBar()->Find("FilePrint")->Visible(false);
    };
    const auto window = Open("main");
    int prints = 0;
    int helps = 0;
    // ++prints > 0 counts each call and always returns true, so the handler always claims the
    // item.
    window->AddMenuHandler("FilePrint", [&] { return ++prints > 0; });
    window->AddMenuHandler("HelpQuilloryHelp", [&] {
        mLog.push_back("help");
        return ++helps > 0;
    });
    mLog.clear();
    // Only the window's and the application's menu updates are logged, and prints stays 0: a
    // hidden item's shortcut does not fire.
    EventSimulator::Key(*window->Field, "p", {.Shift = true, .Ctrl = true});
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(mLog, (Log{"main EnableMenuItems", "app EnableMenuItems"}));
    mLog.clear();
    // Ctrl with the key that types "?" (Shift held) is "Ctrl+?".
    EventSimulator::Key(*window->Field, "?", {.Shift = true, .Ctrl = true});
    EXPECT_EQ(mLog, (Log{"main EnableMenuItems", "app EnableMenuItems", "help"}));
    EXPECT_EQ(window->Field->Text(), "") << "a handled shortcut is not typed";
}

// The desktop's word that a window is active can come after the keys typed in it, and without a
// window manager it never comes: a shortcut typed in a window behind acts on that window.
TEST_F(ApplicationTest, AShortcutActsOnTheWindowItWasTypedInThoughAnotherIsInFront) {
    // Key is sent to typedIn's field while front is in front. The log shows typedIn activated
    // before the menus are updated and before its handler runs.
    mApplication->MenuBar(MakeMenuBar());
    const auto typedIn = Open("typed in");
    const auto front = Open("front");
    for (const auto& [window, name] : {std::pair{typedIn, "typed in"}, std::pair{front, "front"}}) {
        // name is copied into a std::string because the lambda runs after this loop has ended.
        window->AddMenuHandler("FileClose", [this, name = std::string(name)] {
            mLog.push_back(name + " handler");
            return true;
        });
    }
    mLog.clear();
    EventSimulator::Key(*typedIn->Field, "w", {.Ctrl = true});
    EXPECT_EQ(mLog, (Log{"front Deactivate", "typed in Activate", "typed in EnableMenuItems",
                         "app EnableMenuItems", "typed in handler"}));
    EXPECT_EQ(mApplication->FrontWindow(), typedIn);
    mLog.clear();
    // typedIn is already in front, so no Deactivate or Activate is logged this time.
    EventSimulator::Key(*typedIn->Field, "w", {.Ctrl = true});
    EXPECT_EQ(mLog, (Log{"typed in EnableMenuItems", "app EnableMenuItems", "typed in handler"}))
        << "a window already in front is not activated again";
}

// UpdateMenus calls the item's EnableMenu first, then the window's EnableMenuItems, then the
// application's. It switches on items that auto-enable, such as Print, but not Rename Book, whose
// AutoEnable is off.
TEST_F(ApplicationTest, MenuUpdatesEnableAutoEnabledItemsAndRaiseEveryEnableEventInOrder) {
    const auto bar = MakeMenuBar();
    mApplication->MenuBar(bar);
    const auto window = Open("main");
    const auto print = bar->Find("FilePrint");
    const auto rename = bar->Find("FileRenameBook");
    print->Enabled(false);
    rename->Enabled(false);
    print->EnableMenu = [&] { mLog.push_back("item EnableMenu"); };
    mLog.clear();
    mApplication->UpdateMenus();
    EXPECT_TRUE(print->Enabled());
    EXPECT_FALSE(rename->Enabled()) << "an item without AutoEnable is left to the handlers";
    EXPECT_EQ(mLog, (Log{"item EnableMenu", "main EnableMenuItems", "app EnableMenuItems"}));
}

TEST_F(ApplicationTest, AQuitItemNobodyHandlesQuits) {
    mApplication->MenuBar(MakeMenuBar());
    const auto window = Open("main");
    // The key goes to the window itself; no handler takes Ctrl+Q, so the Quit item quits and
    // closes the window.
    EventSimulator::Key(*window, "q", {.Ctrl = true});
    EXPECT_TRUE(mApplication->Quitting());
    EXPECT_TRUE(window->IsClosed());
}

// EventBoundary::Run returns false when the callable throws, and passes the exception to
// Event_UnhandledException. A true answer there stops the message box; a false answer shows one
// that contains what(). Both runs are logged.
TEST_F(ApplicationTest, AnExceptionInAHandlerReachesUnhandledExceptionThenAMessageBox) {
    const auto fail = [] { throw std::runtime_error("disk on fire"); };
    mApplication->HandleErrors = true;
    EXPECT_FALSE(platform::EventBoundary::Run(fail));
    EXPECT_TRUE(mPresenter.Messages().empty());
    mApplication->HandleErrors = false;
    EXPECT_FALSE(platform::EventBoundary::Run(fail));
    ASSERT_EQ(mPresenter.Messages().size(), 1u);
    EXPECT_NE(mPresenter.Messages()[0].find("disk on fire"), std::string::npos);
    EXPECT_EQ(mLog,
              (Log{"app UnhandledException disk on fire", "app UnhandledException disk on fire"}));
}

// Find searches every level of the tree, and Child searches only the level just below.
TEST(MenuItemTest, ItemsAreFoundByNameAtAnyDepthAndKeepTheirOrder) {
    const auto bar = MakeMenuBar();
    EXPECT_EQ(bar->Find("FileClose")->Text(), "Close");
    EXPECT_EQ(bar->Find("HelpQuilloryHelp")->Parent()->Name(), "HelpMenu");
    EXPECT_EQ(bar->Find("Nothing"), nullptr);
    EXPECT_EQ(bar->Child("FileClose"), nullptr) << "Child looks one level down only";
    const auto file = bar->Child("FileMenu");
    // Index 2 is the "-" item; removing it moves FileClose up to index 2.
    EXPECT_TRUE(file->Item(2)->IsSeparator());
    file->Remove(2);
    EXPECT_EQ(file->Item(2)->Name(), "FileClose");
    file->Insert(0, std::make_shared<MenuItem>("New"));
    EXPECT_EQ(file->Item(0)->Text(), "New");
    // An index equal to Count(), or a negative one, throws OutOfBoundsException.
    EXPECT_THROW(file->Item(file->Count()), platform::OutOfBoundsException);
    EXPECT_THROW(file->Insert(-1, std::make_shared<MenuItem>()), platform::OutOfBoundsException);
}

}  // namespace

// A window with a text field above a text area at fixed bounds, used by the edit-menu tests.
class EditingWindow : public Window {
public:
    std::shared_ptr<platform::TextField> Field;
    std::shared_ptr<platform::TextArea> Area;

protected:
    void CreateControls() override {
        Field = AddControl<platform::TextField>("Field");
        Field->Bounds(10, 10, 200, 22);
        Area = AddControl<platform::TextArea>("Area");
        Area->Bounds(10, 40, 200, 100);
    }
};

// The items belong to no menu bar. ChooseMenuItem still acts on the focused control when nobody
// handles them, and returns whether it acted.
TEST_F(ApplicationTest, StandardEditAndStyleItemsNobodyHandlesActOnTheFocusedTextControl) {
    const auto window = Window::Make<EditingWindow>();
    window->Show();
    MenuItem copy("Copy"), cut("Cut"), paste("Paste"), selectAll("Select All"), bold("Bold");
    copy.Name("EditCopy");
    cut.Name("EditCut");
    paste.Name("EditPaste");
    selectAll.Name("EditSelectAll");
    bold.Name("StyleBold");

    window->Field->Text("journal");
    window->Field->SetFocus();
    EXPECT_TRUE(mApplication->ChooseMenuItem(selectAll));
    // Select All and then Cut empty the field and leave "journal" on the clipboard. Each Paste
    // inserts it at the caret, so two pastes give "journaljournal".
    EXPECT_TRUE(mApplication->ChooseMenuItem(cut));
    EXPECT_EQ(window->Field->Text(), "");
    EXPECT_TRUE(mApplication->ChooseMenuItem(paste));
    EXPECT_TRUE(mApplication->ChooseMenuItem(paste));
    EXPECT_EQ(window->Field->Text(), "journaljournal");
    EXPECT_FALSE(mApplication->ChooseMenuItem(bold)) << "a field has no styles";

    int selectionChanges = 0;
    window->Area->SelChange = [&] { ++selectionChanges; };
    window->Area->Text("dear diary");
    window->Area->SetFocus();
    window->Area->SelStart(0);
    window->Area->SelLength(4);
    // Reset after setup so that only a change made by Bold is counted.
    selectionChanges = 0;
    EXPECT_TRUE(mApplication->ChooseMenuItem(bold));
    EXPECT_TRUE(window->Area->SelBold());
    EXPECT_EQ(selectionChanges, 1) << "what shows the selection's style follows";
    // A read-only area refuses Bold but keeps the bold already applied, and Copy still works.
    window->Area->ReadOnly(true);
    EXPECT_FALSE(mApplication->ChooseMenuItem(bold));
    EXPECT_TRUE(window->Area->SelBold());
    EXPECT_TRUE(mApplication->ChooseMenuItem(copy)) << "a read-only text can still be copied";
}

// A list whose cell is being edited holds the keyboard in its cell editor, a control of its own.
class ListEditingWindow : public EditingWindow {
public:
    // The list's cell editor takes the keyboard while a cell is edited, as the comment above the
    // class states.
    std::shared_ptr<platform::ListBox> List;

protected:
    void CreateControls() override {
        EditingWindow::CreateControls();
        List = AddControl<platform::ListBox>("List");
        List->Bounds(220, 10, 150, 100);
        List->AddRow("Personal");
    }
};

TEST_F(ApplicationTest, StandardItemsAreOfferedWhereTheTextHoldingTheKeyboardActsOnThem) {
    auto bar = std::make_shared<MenuItem>();
    auto edit = std::make_shared<MenuItem>("&Edit");
    bar->Append(edit);
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                             "EditUndo", "StyleBold"}) {
        auto item = std::make_shared<MenuItem>(name);
        item->Name(name);
        edit->Append(item);
    }
    mApplication->MenuBar(bar);
    const auto window = Window::Make<ListEditingWindow>();
    window->Show();
    using Offered = std::vector<std::string>;
    // Runs a menu update and then lists the Edit items left enabled, in menu order.
    const auto offered = [&] {
        mApplication->UpdateMenus();
        Offered names;
        for (int i = 0; i < edit->Count(); ++i) {
            if (edit->Item(i)->Enabled()) {
                names.push_back(edit->Item(i)->Name());
            }
        }
        return names;
    };
    window->Field->Text("journal");
    window->Field->SetFocus();
    window->Field->SelectAll();
    // This copy puts "journal" on the clipboard for the paste into the cell editor further down.
    EXPECT_TRUE(mApplication->ChooseMenuItem(*bar->Find("EditCopy")));
    EXPECT_EQ(offered(),
              (Offered{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
    // Read-only leaves only Copy and Select All, and masking the text takes Copy away as well.
    window->Field->ReadOnly(true);
    EXPECT_EQ(offered(), (Offered{"EditCopy", "EditSelectAll"}));
    window->Field->Password(true);
    EXPECT_EQ(offered(), (Offered{"EditSelectAll"})) << "a masked text is never copied";

    // Editing a cell focuses its editor. The editor offers the same items the writable field did,
    // so its text, "Personal", is selected.
    window->List->EditCell(0, 0);
    const auto editor = window->List->ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window->FocusedControl(), editor);
    EXPECT_EQ(offered(),
              (Offered{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
    // Paste replaces the selected "Personal" with "journal". Afterwards nothing is selected, so
    // only Paste, Select All and Undo are offered, and Clear has nothing to delete.
    EXPECT_TRUE(mApplication->ChooseMenuItem(*bar->Find("EditPaste")));
    EXPECT_EQ(editor->Text(), "journal") << "pasted over the selected text";
    EXPECT_EQ(offered(), (Offered{"EditPaste", "EditSelectAll", "EditUndo"}));
    EXPECT_FALSE(mApplication->ChooseMenuItem(*bar->Find("EditClear")))
        << "Clear without a selection deletes nothing";
    EXPECT_EQ(editor->Text(), "journal");

    // FinishEdit hands the focus back to the list, which offers none of the items.
    window->List->FinishEdit();
    EXPECT_EQ(window->FocusedControl(), window->List);
    EXPECT_EQ(offered(), Offered{}) << "a list holds no text to edit";
    // The area is empty and editable, so it offers Paste, Select All and Bold, but no Cut, Copy or
    // Clear.
    window->Area->SetFocus();
    EXPECT_EQ(offered(), (Offered{"EditPaste", "EditSelectAll", "StyleBold"}));
}
