/*
 * Runs the preferences window as a single instance whose controls write straight to the
 * application's preferences store. Instance returns the live window, or checks that a store exists
 * and makes a new one. Each Open handler fills its control from the store, and each Change or
 * Action stores the new value at once. The application is told only when the font or size differs
 * from the stored one. The store is looked up again through the weak application pointer on every
 * use, so every access throws once the application or its store is gone.
 */
#include "dialogs/PreferencesWindow.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/FontList.h"
#include "platform/desktop/Key.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "prefs/PreferenceKeys.h"
#include "shell/MainMenu.h"

namespace dialogs {

namespace {

// The name under which the window's place is saved and restored.
const char* const kWindowName = "PreferencesWindow";
// The menu offers sizes 9 to 24 inclusive, 16 rows. A stored size outside that range matches no
// row.
constexpr int kSmallestSize = 9;
constexpr int kLargestSize = 24;

// Held weakly, so this registry never keeps a window alive on its own.
std::weak_ptr<PreferencesWindow>& OpenWindow() {
    static std::weak_ptr<PreferencesWindow> window;
    return window;
}

// The application is locked only for the lookup. A destroyed application and an application with
// no store both raise the same exception.
prefs::RPreferences& StoreOf(const std::weak_ptr<shell::ApplicationServices>& application) {
    const auto services = application.lock();
    prefs::RPreferences* store = services ? services->Preferences() : nullptr;
    if (store == nullptr) {
        throw platform::NilObjectException("The preferences window has no preferences store.");
    }
    return *store;
}

}  // namespace

std::shared_ptr<PreferencesWindow> PreferencesWindow::Instance(
    const std::weak_ptr<shell::ApplicationServices>& application) {
    // A window that still exists but was closed is replaced, not reused.
    if (auto window = OpenWindow().lock(); window && !window->IsClosed()) {
        return window;
    }
    // Without a store the window could neither show nor keep a choice.
    StoreOf(application);
    // The window is made only after the check passes, so a failure leaves the registered window as
    // it was.
    auto window = Make<PreferencesWindow>(application);
    // The caller's shared_ptr keeps the window alive; the registry only observes it.
    OpenWindow() = window;
    return window;
}

prefs::RPreferences& PreferencesWindow::Preferences() const {
    return StoreOf(mApplication);
}

void PreferencesWindow::Layout() {
    Title("Quillory Preferences");
    SetSize(500, 350);
    Resizable(false);
    FrameKind(Frame::Document);
    CloseBox(true);
    MinimizeBox(true);
    MaximizeBox(false);
    WindowPlacement(Placement::MainScreen);
}

void PreferencesWindow::CreateControls() {
    mStaticText1 = AddControl<platform::Label>("StaticText1");
    mStaticText1->Bounds(20, 14, 100, 20);
    mStaticText1->Text("Default Font:");

    mStaticText2 = AddControl<platform::Label>("StaticText2");
    mStaticText2->Bounds(20, 278, 80, 20);
    mStaticText2->Text("Default Size:");

    mFontSizeMenu = AddControl<controls::RVSearchableMenu>("FontSizeMenu");
    mFontSizeMenu->Bounds(112, 278, 71, 20);
    // There is one row per size, so row 0 holds 9 and row 15 holds 24.
    for (int size = kSmallestSize; size <= kLargestSize; ++size) {
        mFontSizeMenu->AddRow(std::to_string(size));
    }
    mFontSizeMenu->ListIndex(0);
    mFontSizeMenu->TabIndex(0);
    mFontSizeMenu->Open = [this] { FontSizeMenu_Open(); };
    mFontSizeMenu->Change = [this] { FontSizeMenu_Change(); };

    mFontListBox = AddControl<platform::ListBox>("FontListBox");
    mFontListBox->Bounds(20, 37, 220, 229);
    mFontListBox->ColumnCount(1);
    mFontListBox->HasHeading(false);
    mFontListBox->DefaultRowHeight(20);
    mFontListBox->HasFocusRing(true);
    mFontListBox->TabIndex(1);
    mFontListBox->Open = [this] { FontListBox_Open(); };
    mFontListBox->Change = [this] { FontListBox_Change(); };

    mSampleField = AddControl<platform::TextField>("SampleField");
    mSampleField->Bounds(252, 37, 228, 44);
    mSampleField->Text("Sample");
    mSampleField->ReadOnly(true);
    mSampleField->TextAlign(platform::TextField::Alignment::Center);
    mSampleField->TabIndex(2);
    // The sample only shows the choices: a click neither focuses it nor places a caret.
    mSampleField->MouseDown = [](int, int) { return true; };

    mCheckBox1 = AddControl<platform::CheckBox>("CheckBox1");
    mCheckBox1->Bounds(20, 310, 245, 20);
    mCheckBox1->Caption("Show all entries in browse mode.");
    mCheckBox1->TabIndex(3);
    mCheckBox1->Open = [this] { CheckBox1_Open(); };
    mCheckBox1->Action = [this] { CheckBox1_Action(); };
}

void PreferencesWindow::AddMenuHandlers() {
    // Returning true marks the command as handled.
    AddMenuHandler("FileClose", [this] {
        Close();
        return true;
    });
}

void PreferencesWindow::Event_Open() {
    // The place is restored before Show, so the window appears at its stored place.
    Preferences().RestoreWindowLocation(*this, kWindowName);
    Show();
}

void PreferencesWindow::Event_Close() {
    Preferences().SaveWindowLocation(*this, kWindowName, true);
}

bool PreferencesWindow::Event_KeyDown(const std::string& key) {
    // The window has no button to close it by, and without a window manager no frame either.
    if (platform::Key::Code(key) != platform::Key::Escape) {
        return false;
    }
    Close();
    return true;
}

void PreferencesWindow::Event_EnableMenuItems() {
    if (const auto close = shell::MainMenu::FileClose()) {
        close->Enabled(true);
    }
}

void PreferencesWindow::FontListBox_Open() {
    // A stored name that matches no family leaves nothing selected and the list unscrolled.
    const std::string stored = Preferences().GetString(prefs::kDefaultTextFontKey, "");
    const std::vector<std::string> families = platform::FontList::Current().Families();
    for (const std::string& family : families) {
        mFontListBox->AddRow(family);
    }
    // Only the first matching row is selected and scrolled to.
    for (int row = 0; row < mFontListBox->RowCount(); ++row) {
        if (platform::Text::Same(mFontListBox->Cell(row, 0), stored)) {
            mFontListBox->ListIndex(row);
            mFontListBox->ScrollPosition(row);
            return;
        }
    }
}

void PreferencesWindow::FontListBox_Change() {
    const int row = mFontListBox->ListIndex();
    if (row < 0) {
        // A cleared selection falls back to the first font, whose own Change stores it. With no
        // fonts at all there is nothing to fall back to.
        if (mFontListBox->RowCount() > 0) {
            mFontListBox->ListIndex(0);
        }
        return;
    }
    const std::string font = mFontListBox->Cell(row, 0);
    // The comparison runs before SetString, because afterwards the two would always agree. With
    // the fallback "System", a first choice of System counts as unchanged and notifies no one.
    const bool chosen = font != Preferences().GetString(prefs::kDefaultTextFontKey, "System");
    Preferences().SetString(prefs::kDefaultTextFontKey, font);
    mSampleField->TextFont(font);
    if (chosen) {
        TellDefaultStyleChosen();
    }
}

void PreferencesWindow::FontSizeMenu_Open() {
    const std::string stored =
        std::to_string(Preferences().GetNumber(prefs::kDefaultTextFontSizeKey, 0));
    // This value is kept to tell whether the search changed the selection.
    const int before = mFontSizeMenu->ListIndex();
    // No row of that size leaves none selected, and its Change stores 0.
    mFontSizeMenu->SelectBySearch(stored, false);
    if (mFontSizeMenu->ListIndex() == before) {
        // Selecting the row shown already raises no Change, yet the sample must take the size.
        FontSizeMenu_Change();
    }
    if (mFontSizeMenu->ListIndex() < 0) {
        // No size chosen: new text takes the desktop's own size, which the box shows without
        // choosing it, so that the stored 0 keeps following the desktop.
        mFontSizeMenu->SelectBySearch(std::to_string(std::lround(platform::FontList::SystemSize())),
                                      true);
    }
}

void PreferencesWindow::FontSizeMenu_Change() {
    // The cast truncates toward zero, so the stored size is a whole number.
    const auto size = static_cast<int64_t>(platform::Text::Val(mFontSizeMenu->Text()));
    // The comparison runs before SetNumber, while the store still holds the old size.
    const bool chosen = size != Preferences().GetNumber(prefs::kDefaultTextFontSizeKey, 0);
    Preferences().SetNumber(prefs::kDefaultTextFontSizeKey, size);
    // The sample takes the size even when it equals the stored one.
    mSampleField->TextSize(static_cast<double>(size));
    if (chosen) {
        TellDefaultStyleChosen();
    }
}

void PreferencesWindow::TellDefaultStyleChosen() const {
    // A destroyed application is skipped without error, unlike the store lookup, which throws.
    if (const auto services = mApplication.lock()) {
        services->DefaultTextStyleChosen();
    }
}

void PreferencesWindow::CheckBox1_Open() {
    // With nothing stored, the box starts unticked.
    mCheckBox1->Value(Preferences().GetBoolean(prefs::kBrowseAllKey, false));
}

void PreferencesWindow::CheckBox1_Action() {
    // Each toggle is stored at once. Unlike font and size, it sends no notice to the application.
    Preferences().SetBoolean(prefs::kBrowseAllKey, mCheckBox1->Value());
}

}  // namespace dialogs
