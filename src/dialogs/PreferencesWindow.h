#pragma once

#include <memory>
#include <string>
#include <utility>

#include "controls/RVSearchableMenu.h"
#include "platform/desktop/CheckBox.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "prefs/RPreferences.h"
#include "shell/ApplicationServices.h"

namespace dialogs {

// The preferences window: the default font and size of a new entry's text, and whether Browse
// lists the whole book. It has no OK or Cancel: every choice goes into the preferences store at
// once (keys defaultTextFont, defaultTextFontSize, browseall), a new default font or size goes
// to the application's windows at once (ApplicationServices::DefaultTextStyleChosen), and its
// place is kept under PreferencesWindow.window when it closes. At most one is open. Escape and
// the Close command close it.
class PreferencesWindow : public platform::Window {
public:
    // The open preferences window as the user left it, or a new one on the application's
    // preferences store, filled from the store, placed and shown. NilObjectException when the
    // application has no store.
    static std::shared_ptr<PreferencesWindow> Instance(
        const std::weak_ptr<shell::ApplicationServices>& application);

    explicit PreferencesWindow(std::weak_ptr<shell::ApplicationServices> application)
        : mApplication(std::move(application)) {}

    std::shared_ptr<platform::Label> StaticText1() const { return mStaticText1; }
    std::shared_ptr<platform::Label> StaticText2() const { return mStaticText2; }
    std::shared_ptr<controls::RVSearchableMenu> FontSizeMenu() const { return mFontSizeMenu; }
    std::shared_ptr<platform::ListBox> FontListBox() const { return mFontListBox; }
    std::shared_ptr<platform::TextField> SampleField() const { return mSampleField; }
    std::shared_ptr<platform::CheckBox> CheckBox1() const { return mCheckBox1; }

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    // Restores the stored place, then shows the window.
    void Event_Open() override;
    // Stores the place, left and top only; a minimised window stores nothing.
    void Event_Close() override;
    // Escape closes the window.
    bool Event_KeyDown(const std::string& key) override;
    // Enables Close.
    void Event_EnableMenuItems() override;

private:
    void FontListBox_Open();
    void FontListBox_Change();
    void FontSizeMenu_Open();
    void FontSizeMenu_Change();
    void CheckBox1_Open();
    void CheckBox1_Action();

    // The windows follow a default font or size chosen here, one that differs from the stored.
    void TellDefaultStyleChosen() const;

    // NilObjectException when the application has no store (any more).
    prefs::RPreferences& Preferences() const;

    std::weak_ptr<shell::ApplicationServices> mApplication;

    std::shared_ptr<platform::Label> mStaticText1;
    std::shared_ptr<platform::Label> mStaticText2;
    std::shared_ptr<controls::RVSearchableMenu> mFontSizeMenu;
    std::shared_ptr<platform::ListBox> mFontListBox;
    std::shared_ptr<platform::TextField> mSampleField;
    std::shared_ptr<platform::CheckBox> mCheckBox1;
};

}  // namespace dialogs
