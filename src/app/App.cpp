/*
 * The application object. Start-up and open-document events first replace the preferences store,
 * then open or create a journal file. AskForPassword asks for the journal's password, and the
 * journal is shown in a new MainWindow, unless a window already shows the same file, which is
 * brought forward instead. The store is written only in OnClose. Every menu command first has each
 * open main window report any pending save failure, then shows the about box, the preferences
 * window, help or the web site. Windows reach the App through Services, a weak pointer into the
 * App's own ownership.
 */
#include "app/App.h"

#include <filesystem>
#include <string>

#include "app/InvisibleConvertWindow.h"
#include "app/RVAboutBoxKit.h"
#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/PasswordMatch.h"
#include "dialogs/PasswordWindow.h"
#include "dialogs/PreferencesWindow.h"
#include "help/Help2Window.h"
#include "journal/QLDocumentController.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/files/FileError.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "shell/MainMenu.h"
#include "shell/Resources.h"
#include "toolkit/buttons/PL2ButtonClasses.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/controls/PL2ControlClasses.h"
#include "toolkit/text/PL2TextClasses.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace app {

namespace {

const char* const kDefaultJournalName = "Quillory Database";
const char* const kPreferencesFileName = "Quillory Preferences";
const char* const kCopyright = "Copyright \xC2\xA9 2024 Kestrelwick";
const char* const kWebSite = "https://kestrelwick.example/quillory/";

// One file, whatever names reach it (hard links too); where neither exists, the same real path.
bool SameFile(const platform::FolderItem& a, const platform::FolderItem& b) {
    // equivalent reports an error when either path does not exist. Both paths are then made weakly
    // canonical, so "/a/../b/J" and "/b/J" still match; if that also fails, the FolderItems are
    // compared directly.
    std::error_code error;
    const bool same = std::filesystem::equivalent(a.Path(), b.Path(), error);
    if (!error) {
        return same;
    }
    std::error_code firstError;
    std::error_code secondError;
    const auto first = std::filesystem::weakly_canonical(a.Path(), firstError);
    const auto second = std::filesystem::weakly_canonical(b.Path(), secondError);
    return firstError || secondError ? a == b : first == second;
}

}  // namespace

App& App::Instance() {
    // The cast yields nullptr both when no application runs and when it is of another class, and
    // either case becomes an exception instead of a null reference.
    auto* app = dynamic_cast<App*>(platform::Application::Current());
    if (app == nullptr) {
        throw platform::NilObjectException("The application object is not running.");
    }
    return *app;
}

std::weak_ptr<shell::ApplicationServices> App::Services() {
    // The aliasing constructor shares the App's own ownership but points at its
    // ApplicationServices base, so the weak pointer expires with the App. shared_from_this needs
    // the App to be held by a shared_ptr already.
    return std::shared_ptr<shell::ApplicationServices>(shared_from_this(), this);
}

platform::FolderItem App::GetDocumentsFolder() const {
    // The executable's folder may have no parent, in which case Documents is used.
    if (const auto above = platform::SpecialFolder::Executable().Parent()) {
        // Only a folder can hold the journal; a file of that name is passed over.
        const platform::FolderItem devuser = above->Child("devuser");
        if (devuser.IsFolder()) {
            return devuser;
        }
    }
    return platform::SpecialFolder::Documents();
}

void App::ResumeStartup() {
    SetupPreferences();
    AutoQuit(false);
    OpenDocument(GetDocumentsFolder().Child(kDefaultJournalName));
}

void App::SetupPreferences() {
    // Resetting first destroys the old store before the new one opens the same file; plain
    // assignment would build the new store while the old one still existed.
    mPreferences.reset();
    mPreferences = std::make_unique<prefs::RPreferences>();
    // A failed Open only warns, and the store is kept and used all the same.
    if (!mPreferences->Open(platform::SpecialFolder::Preferences().Child(kPreferencesFileName))) {
        platform::MessageBox::Show(
            "Couldn't create preferences file, may not work well on locked disk.");
    }
    mPreferences->SetFileCreator("pref");
}

void App::standardPlinthSetup() {
    toolkit::PL2ViewClasses::install();
    toolkit::PL2ContainerClasses::install();
    toolkit::PL2ControlClasses::install();
    toolkit::PL2TextClasses::install();
    toolkit::PL2ButtonClasses::install();
    PL2Application::standardPlinthSetup();
}

void App::Event_NewDocument() {
    AutoQuit(false);
    ResumeStartup();
}

void App::Event_OpenDocument(const platform::FolderItem& file) {
    SetupPreferences();
    AutoQuit(false);
    // Checked before any controller is made, so an already open journal gets no second document
    // and no second password prompt.
    if (const auto open = WindowOfJournal(file)) {
        open->Show();
        return;
    }
    auto document = std::make_shared<journal::QLDocumentController>();
    // An older journal's text is converted as the desktop's text areas hold it.
    document->conversionArea(&InvisibleConvertWindow::LendTextField);
    // The journal asks for the password itself, before it tells or mends anything of the file.
    const bool opened =
        file.Exists() ? document->openFile(file, &AskForPassword) : document->newFile(file);
    // The journal has said why it could not open or create the document.
    if (!opened) {
        // Quits only when no MainWindow remains among the application's windows, so a failed open
        // leaves any other journal window running.
        QuitUnlessAJournalIsOpen();
        return;
    }
    const auto window = platform::Window::Make<mainwindow::MainWindow>(Services());
    // A window whose setupForDocument fails is never shown.
    if (window->setupForDocument(document)) {
        window->Show();
    }
}

bool App::AskForPassword(const std::string& kept) {
    for (;;) {
        // Each attempt gets a fresh buffer of PasswordBuffer::kSize for the prompt to write into.
        const platform::MemoryBlockRef buffer =
            blockfile::XBNewMemoryBlock(dialogs::PasswordBuffer::kSize);
        const auto prompt = platform::Window::Make<dialogs::PasswordWindow>();
        prompt->Password(buffer);
        if (!prompt->DoCheckPassword()) {
            return false;
        }
        // The typed password is read as a C string from offset 0, up to the buffer's first zero
        // byte.
        const std::string typed = buffer->CString(0);
        if (dialogs::PasswordMatch::Opens(typed, kept)) {
            return true;
        }
        // A wrong password beeps, shows the refusal text and loops to a new prompt; only a cancel
        // or a match ends the loop.
        platform::MessageBox::Beep();
        platform::MessageBox::Show(dialogs::PasswordMatch::Refusal(typed, kept));
    }
}

std::shared_ptr<mainwindow::MainWindow> App::WindowOfJournal(
    const platform::FolderItem& file) const {
    for (int i = 0; i < WindowCount(); ++i) {
        const auto window = std::dynamic_pointer_cast<mainwindow::MainWindow>(Window(i));
        // Closed windows and windows without a document are skipped, and getFile may also be empty
        // for a document that has no file.
        if (window && !window->IsClosed() && window->document()) {
            const auto shown = window->document()->getFile();
            if (shown && SameFile(*shown, file)) {
                return window;
            }
        }
    }
    return nullptr;
}

void App::QuitUnlessAJournalIsOpen() {
    for (int i = 0; i < WindowCount(); ++i) {
        // Any MainWindow counts here, closed or not.
        if (std::dynamic_pointer_cast<mainwindow::MainWindow>(Window(i))) {
            return;
        }
    }
    Quit();
}

void App::DefaultTextStyleChosen() {
    for (int i = 0; i < WindowCount(); ++i) {
        if (const auto window = std::dynamic_pointer_cast<mainwindow::MainWindow>(Window(i))) {
            if (!window->IsClosed()) {
                window->ReadWrite().DefaultStyleChosen();
            }
        }
    }
}

void App::ReportSaveFailures() const {
    for (int i = 0; i < WindowCount(); ++i) {
        if (const auto window = std::dynamic_pointer_cast<mainwindow::MainWindow>(Window(i))) {
            if (!window->IsClosed()) {
                window->ReadWrite().ReportSaveFailure();
            }
        }
    }
}

std::vector<std::string> App::implementedEvents() const {
    return {"Close", "EnableMenuItems"};
}

void App::OnClose() {
    // The error state is cleared first so the code explained afterwards comes from Commit alone.
    platform::FileError::Clear();
    // With no store, because SetupPreferences never ran, there is nothing to commit.
    if (mPreferences && !mPreferences->Commit()) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Quillory could not save its preferences.", platform::FileError::Code()));
    }
}

void App::OnEnableMenuItems() {
    if (const auto print = shell::MainMenu::FilePrint()) {
        print->Visible(false);
    }
}

bool App::AppleAbout_Action() {
    ReportSaveFailures();
    RVAboutBoxKit::RVAboutShowStandardAbout(shell::QLIconPic(), "Quillory", kCopyright);
    return true;
}

bool App::EditPreferences_Action() {
    ReportSaveFailures();
    dialogs::PreferencesWindow::Instance(Services())->Show();
    return true;
}

bool App::HelpQuilloryHelp_Action() {
    ReportSaveFailures();
    help::Help2Window::Instance()->Show();
    return true;
}

bool App::HelpVisitKestrelwick_Action() {
    ReportSaveFailures();
    // A failed open shows the address in a message box, and the command still answers true.
    if (!platform::UrlOpener::Current().Open(kWebSite)) {
        platform::MessageBox::Show(std::string("Quillory could not open ") + kWebSite +
                                   " in your web browser.");
    }
    return true;
}

}  // namespace app
