#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files/FolderItem.h"
#include "prefs/RPreferences.h"
#include "shell/ApplicationServices.h"
#include "toolkit/events/PL2Application.h"

namespace mainwindow {
class MainWindow;
}

namespace app {

// The application object, one for the run. It opens the default journal or the one handed over
// at start, asks for the journal's password, opens the main window on it, owns the preferences
// store and commits it when the application closes, hides the unfinished print-entry item and
// handles the about, preferences, help and web-site commands. Each window it makes gets the
// application as ApplicationServices, and reaches it through nothing else.
class App : public toolkit::PL2Application, public shell::ApplicationServices {
public:
    App() = default;

    // The running application object; NilObjectException when it is not an App.
    static App& Instance();

    // The preferences store; nullptr until SetupPreferences first ran.
    prefs::RPreferences* Preferences() const override { return mPreferences.get(); }
    // Turns the application's automatic quit on.
    void QuitWithLastWindow() override { AutoQuit(true); }
    void QuitApplication() override { Quit(0); }
    void DefaultTextStyleChosen() override;
    // The application as the windows it makes see it, held weakly by them.
    std::weak_ptr<shell::ApplicationServices> Services();

    // The folder that holds the default journal: "devuser" beside the folder of the executable
    // when that folder exists, else the user's Documents folder.
    platform::FolderItem GetDocumentsFolder() const;
    // Opens the preferences, then the default journal "Quillory Database".
    void ResumeStartup();
    // A new store read from "Quillory Preferences" in the Preferences folder. The store it
    // replaces is gone first, with any change it still held written.
    void SetupPreferences();

    // The application's menu handlers; each answers true (handled).
    bool AppleAbout_Action();
    bool EditPreferences_Action();
    bool HelpQuilloryHelp_Action();
    bool HelpVisitKestrelwick_Action();

    // The toolkit's view classes join the class registry before the toolkit's own set-up files
    // it.
    void standardPlinthSetup() override;

    // These two take the place of the toolkit application's own handlers, so the toolkit set-up
    // runs once, when the application opens, and a journal opened later keeps the theme.
    //
    // Opens the preferences, then the default journal.
    void Event_NewDocument() override;
    // Opens the journal in file, or creates it there, asks for its password (before anything
    // opening has to tell of what a cut or damage left) and shows it in a new main window. A
    // journal that is open already comes to the front instead. When no journal window is left open
    // afterwards (the document could not be opened, or the password prompt was cancelled), the
    // application quits.
    void Event_OpenDocument(const platform::FolderItem& file) override;

protected:
    // Commits the preferences: the only time they are written.
    void OnClose() override;
    // Hides File > "Print Entry...".
    void OnEnableMenuItems() override;
    std::vector<std::string> implementedEvents() const override;

private:
    // The open main window of the journal in file, or nullptr.
    std::shared_ptr<mainwindow::MainWindow> WindowOfJournal(const platform::FolderItem& file) const;
    // Prompts until the typed password opens a journal that keeps kept: true; false when the
    // user cancelled.
    static bool AskForPassword(const std::string& kept);
    void QuitUnlessAJournalIsOpen();
    // The application's commands are the person's explicit actions too: each main window shows
    // the failure of a timed save that no box has told yet.
    void ReportSaveFailures() const;

    std::unique_ptr<prefs::RPreferences> mPreferences;
};

}  // namespace app
