/*
 * Tests the application from start-up to quit inside a temporary home: creating the default
 * journal or a journal handed over, password prompts, journals left empty, cut or damaged,
 * preferences written as windows close, and the single about and help windows. The fixture
 * redirects the special folders before EarlyStartup, so the application sees only the temporary
 * folders. Each test drives the application through Start, menu items and a ScriptedPresenter,
 * which answers queued windows in order and logs every message and prompt. A test that starts
 * again calls Quit and then builds a new application with EarlyStartup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/RVAboutBoxKit.h"
#include "app/Startup.h"
#include "dialogs/PasswordWindow.h"
#include "dialogs/PreferencesWindow.h"
#include "help/Help2Window.h"
#include "journal/QLDocumentController.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "platform/files/FileLock.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/Text.h"
#include "shell/MainMenu.h"
#include "shell/Resources.h"
#include "support/FakeUrlOpener.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/FolderSyncRecorder.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace {

using platform::FolderItem;
using platform::SpecialFolder;
using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;

// The user's folders and the program's place, all inside one temporary home. Documents and
// Preferences do not exist yet; the program sits in program/bin, so "devuser" would be
// program/devuser.
class AppTest : public ::testing::Test {
protected:
    // Members are built in their declaration order. mHome is declared first, so it exists when
    // these Child calls read it.
    AppTest()
        : mDocuments(mHome.Child("Documents")),
          mPreferencesFolder(mHome.Child("Preferences")),
          mProgram(mHome.Child("program").Child("bin")) {
        // Only the program's folder is made. Documents and Preferences are left missing so that
        // the tests can see start-up create them.
        mProgram.CreateAsFolder();
        SpecialFolder::Redirect(SpecialFolder::Kind::Documents, mDocuments);
        SpecialFolder::Redirect(SpecialFolder::Kind::Preferences, mPreferencesFolder);
        SpecialFolder::Redirect(SpecialFolder::Kind::Executable, mProgram);
        // The build's own resources folder, so that the help book and the icons read as shipped.
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, FolderItem(QUILLORY_RESOURCES_DIR));
        // Built after every redirect, so the new application finds the temporary folders from its
        // first call.
        mApp = app::Startup::EarlyStartup();
    }

    ~AppTest() override {
        // The application quits and is uninstalled before the redirects are lifted, so whatever
        // quitting writes still goes into the temporary home.
        mApp->Quit();
        platform::Application::Install(nullptr);
        for (const auto kind : {SpecialFolder::Kind::Documents, SpecialFolder::Kind::Preferences,
                                SpecialFolder::Kind::Executable, SpecialFolder::Kind::Resources}) {
            SpecialFolder::Redirect(kind, std::nullopt);
        }
    }

    void Start(const std::string& document = "") {
        // Arguments in the form a program receives: the program name alone, or the name followed
        // by the document to open.
        mApp->Start(document.empty() ? std::vector<std::string>{"quillory"}
                                     : std::vector<std::string>{"quillory", document});
    }

    // Main windows only, in the application's window order. The about box, the help window and
    // preferences are left out.
    std::vector<std::shared_ptr<mainwindow::MainWindow>> MainWindows() const {
        std::vector<std::shared_ptr<mainwindow::MainWindow>> windows;
        for (int i = 0; i < mApp->WindowCount(); ++i) {
            if (auto window = std::dynamic_pointer_cast<mainwindow::MainWindow>(mApp->Window(i))) {
                windows.push_back(window);
            }
        }
        return windows;
    }

    // A journal, with a password unless it is "", saved and closed again.
    static void MakeJournal(const FolderItem& file, const std::string& password) {
        journal::QLDocumentController document;
        // A fatal assertion inside a helper returns from the helper only, so the calling test goes
        // on after a failure here.
        ASSERT_TRUE(document.newFile(file));
        document.password(password);
        ASSERT_TRUE(document.saveToFile());
    }

    // A new journal whose password field holds kept, as an older version left it: the bytes as
    // they are, which the program's own setter would cut between whole characters.
    static void MakeJournalKeeping(const FolderItem& file, const std::string& kept) {
        {
            // The controller goes out of scope before the bytes are read, so its hold on the new
            // file has ended by then.
            journal::QLDocumentController document;
            ASSERT_TRUE(document.newFile(file));
        }
        // The information record opens a new journal; its password follows the record's 12-byte
        // header and its four counters.
        std::string bytes = TemporaryFolder::ReadBytes(file);
        // 28 is the 12-byte header plus four counters of 4 bytes each. The replace overwrites
        // kept.size() bytes in place, so the file keeps its length.
        bytes.replace(28, kept.size(), kept);
        TemporaryFolder::WriteBytes(file, bytes);
    }

    void AnswerPassword(const std::string& typed) {
        // Each queued answer handles the next window shown, in the order the answers were queued.
        mPresenter.AnswerWindow([typed](platform::Window& window) {
            auto& prompt = dynamic_cast<dialogs::PasswordWindow&>(window);
            prompt.EditPassword()->Text(typed);
            prompt.PushButton1()->Push();
        });
    }

    void AnswerPasswordCancel() {
        mPresenter.AnswerWindow([](platform::Window& window) {
            dynamic_cast<dialogs::PasswordWindow&>(window).PushButton2()->Push();
        });
    }

    // Counts every window the presenter logged whose message is the password prompt's title,
    // wherever it falls in the log.
    int Prompts() const {
        int prompts = 0;
        for (const auto& shown : mPresenter.Log()) {
            prompts += shown.Kind == "window" && shown.Message == "Quillory Password" ? 1 : 0;
        }
        return prompts;
    }

    bool Choose(const std::string& itemName) {
        return mApp->ChooseMenuItem(*shell::MainMenu::Instance()->Find(itemName));
    }

    TemporaryFolder mHome;
    FolderItem mDocuments;
    FolderItem mPreferencesFolder;
    FolderItem mProgram;
    ScriptedPresenter mPresenter;
    testing_support::FakeUrlOpener mUrls;
    std::shared_ptr<app::App> mApp;
};

TEST_F(AppTest, TheFirstStartCreatesTheDefaultJournalWithItsBookAndShowsIt) {
    Start();
    // The default journal's name has no extension, so no ".ql" file may appear beside it.
    const FolderItem journal = mDocuments.Child("Quillory Database");
    EXPECT_TRUE(journal.Exists()) << "the missing Documents folder was made, and the journal";
    EXPECT_FALSE(mDocuments.Child("Quillory Database.ql").Exists());
    EXPECT_TRUE(mPreferencesFolder.IsFolder());
    EXPECT_TRUE(mPresenter.Log().empty()) << "no message, no password prompt";

    const auto windows = MainWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->Visible());
    EXPECT_EQ(windows[0]->Title(), "Quillory");
    EXPECT_EQ(windows[0]->Width(), 750);
    EXPECT_EQ(windows[0]->Height(), 553);
    EXPECT_EQ(windows[0]->MenuBar(), shell::MainMenu::Instance());
    const auto books = windows[0]->document()->getBookList();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]->label(), "Personal");
    EXPECT_TRUE(mApp->AutoQuit()) << "the main window lets the application quit with it";
}

// The journal's name is made by the lock that holds it, before the first save writes to it: the
// folder is synced then, with the name there and nothing in it yet, so that no power cut after
// the first save returned can take the new journal away.
TEST_F(AppTest, ASizeChosenInPreferencesReachesEveryEntryBeingWrittenAtOnce) {
    Start();
    // A second journal gives a second main window, so the size chosen below must reach both
    // windows.
    mApp->OpenDocument(mHome.Child("Second.ql"));
    const auto windows = MainWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (const auto& window : windows) {
        // Both windows are put in write mode with a selection size of 0, so the 18 checked below
        // can only come from the preference.
        window->ReadWrite().selectRWMode(mainwindow::ReadWritePane::kWriteMode);
        ASSERT_EQ(window->ReadWrite().ReadWriteMode(), mainwindow::ReadWritePane::kWriteMode);
        ASSERT_EQ(window->ReadWrite().MainText()->SelTextSize(), 0);
    }
    ASSERT_TRUE(mApp->EditPreferences_Action());
    const auto preferences = dialogs::PreferencesWindow::Instance(mApp->Services());
    // 9 and up: the row of 18.
    preferences->FontSizeMenu()->ListIndex(9);
    ASSERT_EQ(mApp->Preferences()->GetNumber("defaultTextFontSize", 0), 18);
    for (const auto& window : windows) {
        EXPECT_EQ(window->ReadWrite().MainText()->SelTextSize(), 18)
            << "what is typed next takes the size";
    }
    // The preferences window is a single instance, so it is closed before the test ends.
    preferences->Close();
}

TEST_F(AppTest, ANewJournalsNameIsDurableBeforeItsFirstSaveWritesToIt) {
    // The fixture's application is not restarted between the two runs. The second Start therefore
    // adds a window to the first one: 1 window after the first run, 2 after the second.
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "a name handed over that is not there yet" : "the first start");
        const FolderItem journal = handedOver ? mHome.Child("Elsewhere").Child("New journal")
                                              : mDocuments.Child("Quillory Database");
        // The parent folder is made first so that the recorder can watch the folder that receives
        // the journal's name.
        ASSERT_TRUE(journal.Parent()->CreateAsFolder());
        testing_support::FolderSyncRecorder disk(journal);
        Start(handedOver ? journal.NativePath() : "");
        ASSERT_EQ(MainWindows().size(), handedOver ? 2u : 1u);
        // Exactly one sync of that folder is expected for each start.
        EXPECT_EQ(disk.Synced, std::vector<std::string>{""});
    }
}

// A start cut off between making the journal and its first save leaves an empty file: the next
// start opens it as a new journal, with a word, instead of refusing it at every start.
TEST_F(AppTest, AnEmptyJournalLeftByACutStartOpensAsANewJournal) {
    const FolderItem journal = mDocuments.Child("Quillory Database");
    ASSERT_TRUE(journal.Parent()->CreateAsFolder());
    // A journal of zero bytes. Start must open it as a new journal with one book and tell of it
    // exactly once.
    testing_support::TemporaryFolder::WriteBytes(journal, "");
    Start();
    const auto windows = MainWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->document()->getBookList().size(), 1u);
    const auto messages = mPresenter.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("was empty"), std::string::npos) << messages[0];
}

// Counts the theme changes posted on the toolkit's default notification center.
class ThemeChangeObserver : public platform::Object, public toolkit::PL2Object {
public:
    int Posts = 0;

    // Only posts in the "pl2theme" category are counted. Every other message passes without
    // effect.
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                          const std::shared_ptr<toolkit::PL2Message>& message) override {
        Posts += message->category == "pl2theme" ? 1 : 0;
    }
};

TEST_F(AppTest, OpeningRunsTheToolkitSetUpOnceForTheClassesAndTheDefaultTheme) {
    // The factory list is cleared first, so the count after Start holds only what start-up filed.
    toolkit::PL2CodingFactory::reset();
    const auto observer = std::make_shared<ThemeChangeObserver>();
    // Registered before Start, so the theme post made during set-up is caught.
    toolkit::Plinth2Engine::PL2DefaultNotificationCenter()->addObserver_Deprecated(
        observer, "pl2theme", platform::FourCharCode("thcg"));
    EXPECT_EQ(mApp->theme(), nullptr);

    Start();
    // 7 + 5 + 3 + 4 + 3 + 6 + 5 = 33.
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 33u)
        << "geometry's seven, events' five, views' three, containers' four, text's three, "
           "buttons' six, controls' five";
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2Rect"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2EventHandlerTable"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2TestView"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2ScrollingView"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2ProgressBarView"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2PushButtonView"));
    EXPECT_TRUE(toolkit::PL2CodingFactory::factoryForObjectTypeName("PL2ClickToEditField"));
    const auto theme = mApp->theme();
    EXPECT_TRUE(std::dynamic_pointer_cast<toolkit::PL2DefaultTheme>(theme));
    EXPECT_EQ(toolkit::Plinth2Theme::currentTheme(), theme);
    // Opening a second journal below must add no post, so set-up runs once per application.
    EXPECT_EQ(observer->Posts, 1) << "one set-up: Open's; the document events replace theirs";
    EXPECT_EQ(MainWindows().size(), 1u);

    mApp->OpenDocument(mHome.Child("Second.ql"));
    EXPECT_EQ(MainWindows().size(), 2u);
    EXPECT_EQ(mApp->theme(), theme) << "opening a journal keeps the theme";
    EXPECT_EQ(observer->Posts, 1);
    EXPECT_TRUE(mApp->IsEventImplemented("Close"));
    EXPECT_FALSE(mApp->IsEventImplemented("Open"));
    // Cleared again, so the classes filed here do not carry into later tests.
    toolkit::PL2CodingFactory::reset();
}

TEST_F(AppTest, OpeningFilesTheToolkitsThirtyThreeClassesInOrderEachMadeEmptyAndArchivedBack) {
    toolkit::PL2CodingFactory::reset();
    Start();
    const std::vector<std::string> classes = {"PL2Area",
                                              "PL2Rect",
                                              "PL2Pinning",
                                              "PL2IndexPath",
                                              "PL2Range",
                                              "PL2Point",
                                              "PL2Region",
                                              "PL2View",
                                              "PL2EventHandlerTable",
                                              "PL2EventHandler",
                                              "PL2EventData",
                                              "PL2EventDataSpecifier",
                                              "PL2EventDataValue",
                                              "PL2TestView",
                                              "PL2ButtonView",
                                              "PL2ScrollbarView",
                                              "PL2PictureView",
                                              "PL2PopupMenuView",
                                              "PL2StaticTextView",
                                              "PL2ColorWellView",
                                              "PL2ClickToEditField",
                                              "PL2ChartBarControl",
                                              "PL2ProgressBarView",
                                              "PL2WebLinkView",
                                              "PL2ContainerView",
                                              "PL2ViewManager",
                                              "PL2ScrollingView",
                                              "PL2PushButtonView",
                                              "PL2StateButtonView",
                                              "PL2ToolbarButtonCell",
                                              "PL2ToolbarHostCell",
                                              "PL2TextField",
                                              "PL2PictureButtonView"};
    // The order of registration is part of what is checked, not just the set of names.
    EXPECT_EQ(toolkit::PL2CodingFactory::defaultTypeNames(), classes);
    EXPECT_EQ(toolkit::PL2CodingFactory::factoryCount(), 33u);

    // Beside them the two archivable classes off the list that views hold, as a reader meets them.
    const testing_support::ViewClassRegistry reader;
    for (const std::string& name : classes) {
        const auto factory = toolkit::PL2CodingFactory::factoryForObjectTypeName(name);
        // A missing class is reported without stopping the test, so the remaining classes are
        // still checked. A class that does not code stops the test at the assertion below.
        if (!factory) {
            ADD_FAILURE() << name << " is not filed";
            continue;
        }
        const auto made = factory();
        const auto coding = std::dynamic_pointer_cast<toolkit::PL2Coding>(made);
        ASSERT_TRUE(coding) << name;
        EXPECT_EQ(coding->typeNameForCoder(), name);
        // Each call to the factory must give a distinct object, never a shared one.
        EXPECT_NE(factory(), made) << name << ": each call makes a new one";
        const auto archive = testing_support::RecordingEncoder::Archive(*coding);
        // The lines recorded for the copy that comes back from a round trip must equal the lines
        // recorded for the original.
        EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*coding)->Lines(), archive->Lines())
            << name;
    }
}

TEST_F(AppTest, ADocumentHandedOverIsOpenedOrCreatedInsteadOfTheDefaultJournal) {
    const FolderItem handed = mHome.Child("Travel journal.ql");
    // The path handed over does not exist yet, so Start creates the journal there and never
    // creates the default journal.
    Start(handed.NativePath());
    EXPECT_TRUE(handed.Exists());
    EXPECT_FALSE(mDocuments.Child("Quillory Database").Exists());
    ASSERT_EQ(MainWindows().size(), 1u);
    EXPECT_EQ(*MainWindows()[0]->document()->getFile(), handed);
    mApp->Quit();
    EXPECT_TRUE(MainWindows().empty());

    // A new application opens the same journal, which now exists, with its one book and without a
    // message.
    mApp = app::Startup::EarlyStartup();
    Start(handed.NativePath());
    ASSERT_EQ(MainWindows().size(), 1u);
    EXPECT_EQ(MainWindows()[0]->document()->getBookCount(), 1);
    EXPECT_TRUE(mPresenter.Log().empty()) << "the existing journal opened without a word";
}

TEST_F(AppTest, AFolderNamedDevuserBesideTheProgramsFolderHoldsTheDefaultJournal) {
    EXPECT_EQ(mApp->GetDocumentsFolder(), mDocuments);
    // A file named devuser sits where the folder would be and must be ignored.
    TemporaryFolder::WriteBytes(mHome.Child("program").Child("devuser"), "a file, not a folder");
    EXPECT_EQ(mApp->GetDocumentsFolder(), mDocuments) << "a file named devuser is passed over";
    mHome.Child("program").Child("devuser").Delete();

    // A program placed at the root leaves no folder beside its own folder to look in, so the
    // default Documents folder is kept.
    SpecialFolder::Redirect(SpecialFolder::Kind::Executable, FolderItem("/"));
    EXPECT_EQ(mApp->GetDocumentsFolder(), mDocuments) << "a program at the root";
    SpecialFolder::Redirect(SpecialFolder::Kind::Executable, mProgram);

    const FolderItem devuser = mHome.Child("program").Child("devuser");
    // Once devuser is a folder, it replaces Documents, and the first start puts the default
    // journal there.
    devuser.CreateAsFolder();
    EXPECT_EQ(mApp->GetDocumentsFolder(), devuser);
    Start();
    EXPECT_TRUE(devuser.Child("Quillory Database").Exists());
    EXPECT_FALSE(mDocuments.Child("Quillory Database").Exists());
}

TEST_F(AppTest, ThreeWrongPasswordsThenTheRightOneGiveFourPromptsThreeBeepsAndThreeBoxes) {
    const FolderItem journal = mDocuments.Child("Quillory Database");
    mDocuments.CreateAsFolder();
    MakeJournal(journal, "open sesame");
    // Four answers queued in order: three wrong, the last one right. Each wrong answer gives one
    // beep, one message and a new prompt.
    AnswerPassword("open");
    AnswerPassword("");
    AnswerPassword("Open Sesame");
    AnswerPassword("open sesame");
    Start();
    EXPECT_EQ(Prompts(), 4);
    EXPECT_EQ(mPresenter.Beeps(), 3);
    EXPECT_EQ(mPresenter.Messages(), (std::vector<std::string>(3, "Password incorrect.")));
    ASSERT_EQ(MainWindows().size(), 1u);
    EXPECT_TRUE(MainWindows()[0]->Visible());
}

// A journal whose password an older version cut inside a character (between the code points of
// a flag or a joined emoji, before an accent, or at the 30th byte, inside a letter's bytes) opens
// with the password typed whole as it was set, and with what it kept. A wrong text is told only
// what is true of what was typed.
TEST_F(AppTest, APasswordAnOlderVersionCutInsideACharacterOpensTypedAsItWasSet) {
    // Two code points of 4 bytes each, 8 bytes in all.
    const std::string flag = "\U0001F1E9\U0001F1EA";
    const std::string rene = "Vingt ans plus tard, chez Ren";
    const auto counted = [](const std::string& count) {
        return "Password incorrect. A password keeps at most 30 bytes, so only the first " + count +
               " characters you typed count.";
    };
    const struct {
        std::string Set;
        std::string Kept;
        std::string Wrong;
        std::string Told;
    } cases[] = {
        {"Reise nach Berlin 2026 " + flag, "Reise nach Berlin 2026 \U0001F1E9",
         "Reise nach Berlin 2025 " + flag, counted("24")},
        {"Reise nach Berlin 2026 " + flag, "Reise nach Berlin 2026 \U0001F1E9",
         "Reise nach Berlin 2026 ", "Password incorrect."},
        {"Unser Urlaub \U0001F468\u200D\U0001F469\u200D\U0001F467",
         "Unser Urlaub \U0001F468\u200D\U0001F469\u200D", "Unser Urlaub \U0001F468",
         "Password incorrect."},
        {rene + "e\u0301", rene + "e", rene + "\u00E9", counted("30")},
        {std::string(29, 'p') + "\u00E9tail", std::string(29, 'p') + "\xC3",
         std::string(29, 'p') + "etail", counted("30")},
    };
    int journals = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Wrong);
        // Each case gets its own file, so no journal is opened twice across the cases.
        const FolderItem journal = mHome.Child("Older " + std::to_string(++journals) + ".ql");
        MakeJournalKeeping(journal, c.Kept);
        mPresenter.Clear();
        AnswerPassword(c.Wrong);
        AnswerPassword(c.Set);
        Start(journal.NativePath());
        EXPECT_EQ(Prompts(), 2);
        EXPECT_EQ(mPresenter.Messages(), std::vector<std::string>{c.Told});
        ASSERT_EQ(MainWindows().size(), 1u);
        // Opening with the full set text leaves the stored password byte for byte as it was kept.
        EXPECT_EQ(MainWindows()[0]->document()->password(), c.Kept) << "kept as it was";
        mApp->Quit();
        mApp = app::Startup::EarlyStartup();
        // Half a letter's bytes cannot be typed.
        if (!platform::Text::IsValidUTF8(c.Kept)) {
            continue;
        }
        mPresenter.Clear();
        // The second run types the kept text itself and is let in after a single prompt.
        AnswerPassword(c.Kept);
        Start(journal.NativePath());
        EXPECT_EQ(Prompts(), 1);
        EXPECT_EQ(MainWindows().size(), 1u);
        mApp->Quit();
        mApp = app::Startup::EarlyStartup();
    }
}

TEST_F(AppTest, CancellingThePromptQuitsWithNoWindow) {
    const FolderItem journal = mHome.Child("Secret.ql");
    MakeJournal(journal, "secret");
    AnswerPassword("guess");
    // A wrong answer, then Cancel: two prompts are shown, no window opens, and the application
    // quits with exit code 0.
    AnswerPasswordCancel();
    Start(journal.NativePath());
    EXPECT_EQ(Prompts(), 2);
    EXPECT_TRUE(MainWindows().empty());
    EXPECT_TRUE(mApp->Quitting());
    EXPECT_EQ(mApp->ExitCode(), 0);
}

// A protected journal that a cut or damage left to mend: nothing of it is told, copied or
// written before its password is given, so a wrong password or Cancel leaves the file as it was;
// once the password is given, what opening found is told and mended. The password asked for is
// the one of the settings that count, also where the newer of two copies was hit.
TEST_F(AppTest, ALockedJournalLeftToMendTellsAndMendsOnlyAfterItsPassword) {
    const platform::Date day = platform::Date::FromFields(2026, 1, 5, 20, 0, 0);
    // A delete cut short between its frees: the entry freed, its text still there.
    const auto deleteCutShort = [&day](const FolderItem& file) {
        {
            journal::QLDocumentController document;
            ASSERT_TRUE(document.newFile(file));
            document.password("secret");
            const auto entry = document.getBookByID(1)->createNewEntry();
            entry->dateOfEntry(day);
            entry->contents(document.createNewStyledText());
            entry->setRTFData("{\\rtf1 Sea fog.}");
            ASSERT_TRUE(document.saveToFile());
        }
        std::string bytes = TemporaryFolder::ReadBytes(file);
        // The first "NTRY" marker is taken as the entry's record. The 8 bytes starting at it are
        // overwritten with the fixed pattern below.
        const size_t entry = bytes.find("NTRY");
        ASSERT_NE(entry, std::string::npos);
        bytes.replace(entry, 8, std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8));
        TemporaryFolder::WriteBytes(file, bytes);
    };
    // The settings saved without a password, then a newer copy with one whose id was hit.
    const auto newerSettingsHit = [](const FolderItem& file) {
        {
            journal::QLDocumentController document;
            ASSERT_TRUE(document.newFile(file));
        }
        std::string bytes = TemporaryFolder::ReadBytes(file);
        // Checks the record marker at bytes 4 to 7 first, so that the fixed offsets used below
        // point where they are meant to.
        ASSERT_EQ(bytes.compare(4, 4, "Qlry"), 0);
        // The first 58 bytes are copied as the newer settings. The top bit of byte 11 is flipped,
        // "secret" is written at the password's offset of 28, and the copy is appended after the
        // whole file.
        std::string newer = bytes.substr(0, 58);
        newer[11] = static_cast<char>(newer[11] ^ 0x80);
        newer.replace(28, 6, "secret");
        TemporaryFolder::WriteBytes(file, bytes + newer);
    };
    struct File {
        const char* Name;
        std::function<void(const FolderItem&)> Make;
        // What opening tells once the password is given, in part.
        std::string Says;
        bool Copied;
    };
    const std::vector<File> files = {
        {"a delete cut short", deleteCutShort,
         day.LongDate() + " in the book \"Recovered entries\"", false},
        {"the newer settings' id hit", newerSettingsHit,
         "The document's settings were damaged and have been repaired.", true},
    };
    // Three answer runs: Cancel alone; a wrong case ("Secret") and then Cancel; a wrong case and
    // then the right password.
    const std::vector<std::vector<std::string>> answers = {
        {"(cancel)"}, {"Secret", "(cancel)"}, {"Secret", "secret"}};
    for (const File& file : files) {
        for (const auto& typed : answers) {
            SCOPED_TRACE(std::string(file.Name) + ", answered " + testing::PrintToString(typed));
            // The folder name is built from the number of answers and the last answer, for example
            // "1(cancel)", "2(cancel)" and "2secret", so every run gets a folder of its own.
            const FolderItem folder =
                mHome.Child(file.Name).Child(std::to_string(typed.size()) + typed.back());
            ASSERT_TRUE(folder.CreateAsFolder());
            const FolderItem journal = folder.Child("Locked");
            file.Make(journal);
            const std::string before = TemporaryFolder::ReadBytes(journal);
            const auto beside = [&folder] {
                std::vector<std::string> names;
                for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
                    names.push_back(item.path().filename().string());
                }
                std::sort(names.begin(), names.end());
                return names;
            };
            // Called inside each prompt's answer, so the file, the folder and the messages are
            // checked at every prompt, before any password has been accepted.
            const auto untouched = [&] {
                EXPECT_EQ(TemporaryFolder::ReadBytes(journal), before) << "the file as it was";
                EXPECT_EQ(beside(), std::vector<std::string>{"Locked"}) << "no copy kept";
                for (const std::string& told : mPresenter.Messages()) {
                    EXPECT_EQ(told, "Password incorrect.") << "told before the password";
                }
            };
            mPresenter.Clear();
            for (const std::string& answer : typed) {
                if (answer == "(cancel)") {
                    // Captures by reference. That is valid because the answers run inside the
                    // Start call of this same iteration.
                    mPresenter.AnswerWindow([&](platform::Window& window) {
                        untouched();
                        dynamic_cast<dialogs::PasswordWindow&>(window).PushButton2()->Push();
                    });
                } else {
                    // answer is captured by value, since the loop variable changes before the
                    // answer runs.
                    mPresenter.AnswerWindow([&, answer](platform::Window& window) {
                        untouched();
                        auto& prompt = dynamic_cast<dialogs::PasswordWindow&>(window);
                        prompt.EditPassword()->Text(answer);
                        prompt.PushButton1()->Push();
                    });
                }
            }
            Start(journal.NativePath());
            EXPECT_EQ(Prompts(), static_cast<int>(typed.size()));
            if (typed.back() == "(cancel)") {
                untouched();
                EXPECT_TRUE(MainWindows().empty());
            } else {
                ASSERT_EQ(MainWindows().size(), 1u);
                const auto& log = mPresenter.Log();
                ASSERT_FALSE(log.empty());
                EXPECT_EQ(log.back().Kind, "message") << "told after the last prompt";
                EXPECT_NE(log.back().Message.find(file.Says), std::string::npos)
                    << log.back().Message;
                // Exactly two messages: the refusal of "Secret" and then the report of what was
                // found.
                EXPECT_EQ(mPresenter.Messages().size(), 2u) << "one refusal, then what was found";
                EXPECT_NE(TemporaryFolder::ReadBytes(journal), before) << "mended";
                // A copy beside the journal is expected only for the damaged settings. The cut
                // delete is mended in place.
                EXPECT_EQ(beside().size(), file.Copied ? 2u : 1u);
                EXPECT_EQ(MainWindows()[0]->document()->password(), "secret");
            }
            mApp->Quit();
            mApp = app::Startup::EarlyStartup();
        }
    }
}

// Stray bytes before a journal's first record, opened ten times as a person would: told once,
// with the one copy that message names, and the journal whole every time.
TEST_F(AppTest, ADamagedJournalIsToldOfOnceHoweverOftenItOpens) {
    const FolderItem folder = mHome.Child("Stray");
    ASSERT_TRUE(folder.CreateAsFolder());
    const FolderItem journal = folder.Child("Journal");
    MakeJournal(journal, "");
    // Three stray bytes are put in front of a journal that opens as well-formed.
    TemporaryFolder::WriteBytes(journal, "mac" + TemporaryFolder::ReadBytes(journal));
    mPresenter.Clear();
    // Ten openings, each with a new application. Only the first may tell of the damage and make
    // the copy; every later opening finds the journal already mended.
    for (int opening = 0; opening < 10; ++opening) {
        SCOPED_TRACE(opening);
        Start(journal.NativePath());
        ASSERT_EQ(MainWindows().size(), 1u);
        const auto books = MainWindows()[0]->document()->getBookList();
        ASSERT_EQ(books.size(), 1u);
        EXPECT_EQ(books[0]->label(), "Personal");
        mApp->Quit();
        mApp = app::Startup::EarlyStartup();
    }
    ASSERT_EQ(mPresenter.Messages().size(), 1u);
    // The single message must name the copy by its full path.
    EXPECT_NE(mPresenter.Messages()[0].find(folder.Child("Journal (damaged copy)").NativePath()),
              std::string::npos);
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Journal", "Journal (damaged copy)"}));
}

TEST_F(AppTest, QuittingClosesTheMainWindowBeforeClosePreferencesAreCommitted) {
    Start();
    mApp->Preferences()->SetString("browseall", "true");
    const auto window = MainWindows().at(0);
    // Moves the window so that its place is among what quitting writes.
    window->SetLeft(40);
    window->SetTop(60);
    mApp->Quit();
    EXPECT_TRUE(window->IsClosed());
    const std::string written =
        TemporaryFolder::ReadBytes(mPreferencesFolder.Child("Quillory Preferences"));
    EXPECT_NE(written.find("browseall"), std::string::npos);
    // The window's place appears in the file only if the window closed before the preferences were
    // written out.
    EXPECT_NE(written.find("MainWindow.window"), std::string::npos)
        << "the window's place reached the preferences before they were committed";
    EXPECT_TRUE(mPresenter.Messages().empty());
}

TEST_F(AppTest, ClosingTheMainWindowSavesTheJournalAndQuits) {
    Start();
    const auto window = MainWindows().at(0);
    const auto book = window->document()->createNewBook();
    book->label("Dreams");
    // Closing the only main window saves the journal and starts the quit.
    window->Close();
    EXPECT_TRUE(mApp->Quitting());
    EXPECT_NE(TemporaryFolder::ReadBytes(mPreferencesFolder.Child("Quillory Preferences"))
                  .find("MainWindow.window"),
              std::string::npos);

    journal::QLDocumentController reopened;
    ASSERT_TRUE(reopened.openFile(mDocuments.Child("Quillory Database")));
    // Two books: the default one and "Dreams", which shows that the save reached the file.
    EXPECT_EQ(reopened.getBookCount(), 2);
}

TEST_F(AppTest, EachOpenedDocumentReadsThePreferencesAfreshWithoutLosingAChange) {
    Start();
    mApp->Preferences()->SetString("defaultTextFont", "Times");
    mApp->OpenDocument(mHome.Child("Second.ql"));
    // The font set before the second journal was opened survives that journal's fresh read of the
    // preferences.
    EXPECT_EQ(mApp->Preferences()->GetString("defaultTextFont", ""), "Times");
    EXPECT_EQ(MainWindows().size(), 2u);
}

TEST_F(AppTest, AJournalAlreadyOpenComesToTheFrontInsteadOfOpeningTwice) {
    Start();
    const auto first = MainWindows().at(0);
    const auto defaultJournal = first->document()->getFile();
    mApp->OpenDocument(mHome.Child("Other.ql"));
    ASSERT_EQ(MainWindows().size(), 2u);
    EXPECT_NE(mApp->FrontWindow(), first);
    // Opening the default journal again brings its existing window to the front and opens no
    // second one.
    mApp->OpenDocument(*defaultJournal);
    EXPECT_EQ(MainWindows().size(), 2u);
    EXPECT_EQ(mApp->FrontWindow(), first);
    EXPECT_TRUE(mPresenter.Messages().empty());
}

TEST_F(AppTest, AJournalOpenUnderAnotherNameComesToTheFrontInsteadOfOpeningTwice) {
    Start();
    const auto first = MainWindows().at(0);
    const FolderItem journal = *first->document()->getFile();
    const FolderItem hardLink = mHome.Child("Hard link.ql");
    const FolderItem link = mHome.Child("Link.ql");
    // A hard link and a symbolic link, each a different path to the same journal file.
    std::filesystem::create_hard_link(journal.Path(), hardLink.Path());
    std::filesystem::create_symlink(journal.Path(), link.Path());
    for (const FolderItem& name : {hardLink, link}) {
        SCOPED_TRACE(name.NativePath());
        // On the second pass Other.ql is already open, so this call brings its window to the front
        // without opening a third, and the window count stays at 2.
        mApp->OpenDocument(mHome.Child("Other.ql"));
        ASSERT_EQ(MainWindows().size(), 2u);
        EXPECT_NE(mApp->FrontWindow(), first);
        mApp->OpenDocument(name);
        EXPECT_EQ(MainWindows().size(), 2u);
        EXPECT_EQ(mApp->FrontWindow(), first);
    }
    EXPECT_TRUE(mPresenter.Messages().empty());
}

TEST_F(AppTest, AJournalLockedByAnotherCopyOfTheProgramIsRefusedWithAMessage) {
    const FolderItem journal = mHome.Child("Shared.ql");
    MakeJournal(journal, "");
    // The test holds the journal's file lock for its whole length, so Start finds the lock taken.
    const auto otherCopy = platform::FileLock::Acquire(journal);
    ASSERT_NE(otherCopy, nullptr);
    Start(journal.NativePath());
    EXPECT_EQ(mPresenter.Messages().size(), 1u);
    EXPECT_TRUE(MainWindows().empty());
    EXPECT_TRUE(mApp->Quitting()) << "no journal, no window: the program does not linger";
}

TEST_F(AppTest, ADocumentThatCanBeNeitherOpenedNorCreatedIsReportedAndTheProgramQuits) {
    const FolderItem notAJournal = mHome.Child("notes.txt");
    // Text that is not a journal cannot be opened, and the file exists, so start-up neither opens
    // nor creates a journal.
    TemporaryFolder::WriteBytes(notAJournal, "just some text, no journal");
    Start(notAJournal.NativePath());
    EXPECT_FALSE(mPresenter.Messages().empty());
    EXPECT_TRUE(MainWindows().empty());
    EXPECT_TRUE(mApp->Quitting());
}

// The application, with the preferences store it owns, goes before the program's statics: a
// store that its close could not write (a full disk) tries once more as it goes, through the
// file layer, which is one of those statics.
TEST_F(AppTest, MainLetsTheApplicationGoBeforeTheProgramEnds) {
    const FolderItem notAJournal = mHome.Child("notes.txt");
    TemporaryFolder::WriteBytes(notAJournal, "just some text, no journal");
    std::string program = "quillory";
    std::string document = notAJournal.NativePath();
    // argv ends with a null pointer after its two arguments, matching argc = 2.
    char* argv[] = {program.data(), document.data(), nullptr};
    app::Startup::Main(2, argv);
    EXPECT_FALSE(mPresenter.Messages().empty()) << "the run ended at once";
    // After Main returns, no application is installed any more.
    EXPECT_EQ(platform::Application::Current(), nullptr);
}

TEST_F(AppTest, AboutShowsTheVersionLineAndStaysOneWindow) {
    // Chosen before Start: the about item is handled before the event loop starts.
    EXPECT_TRUE(Choose("AppleAbout")) << "bound before the event loop starts";
    const auto about = app::RVAboutBoxKit::RVAboutBoxWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Title(), "About Quillory");
    EXPECT_EQ(about->StaticAppName()->Text(), "Quillory");
    EXPECT_EQ(about->StaticText1()->Text(), "1.3 (1.3.1)");
    EXPECT_EQ(about->IconView()->Backdrop(), shell::QLIconPic());
    EXPECT_NE(about->StaticCopyright()->Text(), "");
    const int windows = mApp->WindowCount();
    // A second choice reuses the open about window and adds no window.
    EXPECT_TRUE(Choose("AppleAbout"));
    EXPECT_EQ(mApp->WindowCount(), windows);
    EXPECT_EQ(app::RVAboutBoxKit::RVAboutBoxWindow(), about);
    about->Close();
}

TEST_F(AppTest, QuilloryHelpOpensTheOneHelpWindowFromTheMenuAndByCtrlQuestionMark) {
    EXPECT_TRUE(Choose("HelpQuilloryHelp"));
    const auto window = help::Help2Window::Instance();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(mApp->FrontWindow(), window);
    const int windows = mApp->WindowCount();
    // Ctrl+? resolves to the same help item, and choosing it again keeps the one help window.
    const auto item = mApp->ItemForShortcut("Ctrl+?");
    ASSERT_EQ(item, shell::MainMenu::Instance()->Find("HelpQuilloryHelp"));
    EXPECT_TRUE(mApp->ChooseMenuItem(*item));
    EXPECT_EQ(mApp->WindowCount(), windows);
    EXPECT_EQ(help::Help2Window::Instance(), window);
    // Ctrl+W closes the help window while it is in front.
    EXPECT_TRUE(mApp->ChooseMenuItem(*mApp->ItemForShortcut("Ctrl+W")));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(mPresenter.Messages().empty()) << "the shipped help book reads";
}

TEST_F(AppTest, PrintEntryIsNeverShownAndItsShortcutNeverFires) {
    Start();
    const auto print = shell::MainMenu::FilePrint();
    ASSERT_NE(print, nullptr);
    // Updating the menus hides the print entry.
    mApp->UpdateMenus();
    EXPECT_FALSE(print->Visible());
    print->Visible(true);
    EXPECT_EQ(mApp->ItemForShortcut("Ctrl+Shift+P"), nullptr);
    // Forcing the entry visible does not give its shortcut to it. The lookup answers nil, and the
    // entry is hidden again.
    EXPECT_FALSE(print->Visible());
    // Ctrl+P goes to the print-range item instead.
    EXPECT_EQ(mApp->ItemForShortcut("Ctrl+P"), shell::MainMenu::Instance()->Find("FilePrintRange"));
}

TEST_F(AppTest, TheWebSiteOpensInTheBrowserOrTheUserIsTold) {
    // The first choice opens one https address and tells nothing.
    EXPECT_TRUE(Choose("HelpVisitKestrelwick"));
    ASSERT_EQ(mUrls.Opened().size(), 1u);
    EXPECT_EQ(mUrls.Opened()[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(mPresenter.Messages().empty());
    // When the opener fails, the same choice shows exactly one message.
    mUrls.Succeeds = false;
    EXPECT_TRUE(Choose("HelpVisitKestrelwick"));
    EXPECT_EQ(mPresenter.Messages().size(), 1u);
}

TEST_F(AppTest, EachOfTheApplicationsCommandsShowsAQuietlyFailedTimedSaveOnce) {
    const auto clock = std::make_shared<platform::ManualClock>();
    // A manual clock, so a timed save runs only when the test advances the clock.
    platform::Clock::Install(clock);
    Start();
    mainwindow::ReadWritePane& pane = MainWindows().at(0)->ReadWrite();
    // The click puts the pane in edit mode so that the typing below reaches the text.
    platform::EventSimulator::Click(*pane.EditModeBtn(), 20, 10);
    for (const char* item :
         {"AppleAbout", "EditPreferences", "HelpQuilloryHelp", "HelpVisitKestrelwick"}) {
        SCOPED_TRACE(item);
        mPresenter.Clear();
        {
            // Saves fail while deadDisk is in scope, as the expected message shows. The typing
            // plus 5000 ms brings a timed save that fails without showing anything.
            const testing_support::FaultInjectingFileSystem deadDisk(0);
            platform::EventSimulator::Type(*pane.MainText(), "words ");
            clock->AdvanceMilliseconds(5000);
            ASSERT_TRUE(mPresenter.Log().empty()) << "a timed save takes no keyboard";
            // The failure is shown at the first command. The second choice of the same item must
            // not show it again.
            EXPECT_TRUE(Choose(item));
            EXPECT_TRUE(Choose(item));
        }
        EXPECT_EQ(mPresenter.Messages(),
                  std::vector<std::string>{
                      "Quillory could not save your entry to the disk. Your text is kept, and the "
                      "next save tries again. The system reported: Input/output error."});
        // The disk back: the next timed save mends the failure, and a new one is told anew.
        clock->AdvanceMilliseconds(5000);
        EXPECT_TRUE(pane.LastAutosaveLabel()->Text().starts_with("Last autosaved on "));
    }
    // A fresh clock is installed, so this test's advanced clock does not carry into later tests.
    platform::Clock::Install(std::make_shared<platform::ManualClock>());
}

TEST_F(AppTest, TheApplicationObjectIsReachedAsTheRunningApp) {
    EXPECT_EQ(&app::App::Instance(), mApp.get());
    EXPECT_EQ(mApp->Version().ShortVersion, "1.3.1");
    EXPECT_EQ(mApp->Name(), "Quillory") << "the title of the message boxes";
    EXPECT_EQ(mApp->MenuBar(), shell::MainMenu::Instance());
    // The preferences stay nil until the first set-up, which only Start performs.
    EXPECT_EQ(mApp->Preferences(), nullptr) << "nil until the first set-up";
}

}  // namespace
