#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "mainwindow/FormattingRow.h"
#include "platform/desktop/Control.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"
#include "platform/formats/TextStyle.h"
#include "platform/runtime/Handler.h"
#include "platform/runtime/Timer.h"
#include "platform/values/Date.h"
#include "shell/ApplicationServices.h"

namespace mainwindow {

// The Read & Write page and its mode machine. Read mode shows the entry of the selected day in
// the selected book, read-only; write mode makes it editable with the formatting row, and saves
// it 5 seconds after the last key, every 5 seconds while idle, at least every 30 seconds, and
// whenever write mode ends; a save writes only a text that changed since the last save that
// reached the disk, so an idle writer costs the disk nothing, and the autosave label tells the
// time of the last timed save that wrote. A save goes into the book and day that write mode
// began with. The Edit button and Enter in the text switch between the two; writing needs a
// book. A timed save that fails says so in the autosave label, never in a box, so the keys typed
// next still reach the text.
class ReadWritePane {
public:
    static constexpr int64_t kNoMode = -1;
    static constexpr int64_t kMenuMode = 0;
    static constexpr int64_t kReadMode = 1;
    static constexpr int64_t kWriteMode = 2;

    // Makes the page's controls in window, on the Read & Write page of tabs; a new text is set
    // in the default font and size of the application's preferences.
    ReadWritePane(platform::Window& window, std::shared_ptr<platform::TabPanel> tabs,
                  std::weak_ptr<shell::ApplicationServices> application);

    std::shared_ptr<platform::Label> EditDate() const { return mEditDate; }
    std::shared_ptr<platform::ToggleButton> EditModeBtn() const { return mEditModeBtn; }
    std::shared_ptr<platform::TextArea> MainText() const { return mMainText; }
    std::shared_ptr<platform::Label> LastAutosaveLabel() const { return mLastAutosaveLabel; }
    // The formatting row, made when writing first shows it or when asked for.
    FormattingRow& Formatting();
    platform::Timer& AutoSaveTimer() { return mAutoSaveTimer; }
    platform::Timer& QuickSaveTimer() { return mQuickSaveTimer; }

    // The journal the entries are saved into, which the window owns.
    void Document(const std::shared_ptr<journal::QLDocumentController>& document) {
        mDocument = document;
    }
    int64_t ReadWriteMode() const { return mReadWriteMode; }

    // Ends the mode shown (leaving write mode saves the entry), brings the page to the front and
    // shows mode, with the selected book and day; read mode for writing without a book.
    void selectRWMode(int64_t mode);
    // Read mode, showing the selected day's date and its entry in the selected book.
    void DoLoadCurrentEntrySelection();
    // Forgets the book and entry shown, and empties the text.
    void Forget();
    // Remembers control as the last of the text and the book list to get the focus.
    void MainText_GotFocus(const std::shared_ptr<platform::Control>& control);
    // The person's explicit action: the failure of a timed save, which took no keyboard from the
    // text, is shown in a box now unless a box or a later save has settled it already.
    void ReportSaveFailure();
    // What becomes of writing once SaveWritingNow has saved.
    enum class AfterSave { KeepWriting, EndWriting };
    // The door of the window's roads that read or write the journal while an entry may be being
    // written (a search, a report, a month's marks, another book, a book made, renamed or
    // deleted; a road to another day leaves write mode through selectRWMode, which saves the
    // same way): the entry is saved first, as a timed save saves it, so that what is read holds
    // every word typed. A failure is shown in a box, which also tells any that a timed save left
    // untold. EndWriting then leaves write mode, as the Edit button does, for a road that shows
    // something else than the entry; KeepWriting leaves the person writing, the quick-save
    // restarted. Nothing while not writing.
    void SaveWritingNow(AfterSave after);
    // While an entry is being written the keyboard is the entry's: a text edited beside it (a
    // book's name) gives it back once done, caret where it was, so the words typed next reach
    // the entry. Nothing while not writing.
    void KeyboardBackToEntry();
    // A default font or size was chosen in the preferences. While an entry is being written,
    // what is typed next at the caret takes it, where it still had the default in force before:
    // a font or size the person chose for the entry stays, and no selected text changes.
    void DefaultStyleChosen();
    // As the window closes, or the application quits: leaves write mode, which saves the entry,
    // and writes the journal once more. True while that fails, and so the window must stay open
    // with the text; the box says that leaving waits for the disk.
    bool CloseRefused(bool appQuitting);

    // The mode is about to change.
    platform::Handler<void()> ModeChanging;
    // A mode was entered.
    platform::Handler<void()> ModeChanged;
    // Read mode shows; the keyboard focus goes elsewhere.
    platform::Handler<void()> ReadModeShown;
    // Write mode has ended, its entry saved or the failure reported.
    platform::Handler<void()> WritingEnded;
    // A save changed the journal: an entry was made, changed or deleted.
    platform::Handler<void()> EntrySaved;
    // The book whose entry is shown and written.
    platform::Handler<std::shared_ptr<journal::QLBook>()> SelectedBook;
    // The day whose entry is shown and written.
    platform::Handler<platform::Date()> SelectedDay;

private:
    void EditModeBtn_Action();
    bool MainText_KeyDown(const std::string& key);
    void MainText_SelChange();
    void AutoSaveTimer_Action() { QuickSaveTimer_Action(); }
    void QuickSaveTimer_Action() { saveWhileWriting(false); }

    void hideMenuMode() { mReadWriteMode = kNoMode; }
    void showMenuMode() {}
    void showReadMode();
    void showWriteMode();
    // Saves the entry; a failure is shown in a box unless report is false.
    void hideWriteMode(bool report = true);
    // The book and day that write mode begins with, and that day's entry of the book, shown.
    void beginWriting();
    // The default font and size of the preferences, and black, for a text begun afresh.
    void UseDefaultStyle();
    // The font and size the preferences give new text: a font the desktop lacks, or no size,
    // leave the text area's own.
    platform::TextStyle DefaultStyle() const;

    enum class SaveResult { Unchanged, Written, Failed };
    // Writes the entry only when its text differs from what the last save that reached the disk
    // stored, or a save failed since; saveEditedEntry reports a failure when report is set, and
    // turns an exception into one.
    SaveResult createOrSaveEditedBlock();
    SaveResult saveEditedEntry(bool report);
    // Both timers stopped, the entry saved, both timers started afresh; the label tells of a save
    // that wrote, and of a failure not reported in a box.
    void saveWhileWriting(bool report);
    void updateAutosaveTime();
    // The label says that the timed save failed and why, and a box is owed for it.
    void showTimedSaveFailure();

    std::shared_ptr<platform::TabPanel> mTabs;
    std::weak_ptr<shell::ApplicationServices> mApplication;
    std::weak_ptr<journal::QLDocumentController> mDocument;
    std::weak_ptr<platform::Control> mFocusMemory;
    int64_t mReadWriteMode = kMenuMode;
    platform::Date mReadWriteModeEnterDate;
    std::shared_ptr<journal::QLBook> mReadWriteSelectedBook;
    std::shared_ptr<journal::QLEntry> mReadWriteSelectedEntry;
    // Where the text being written goes: set as write mode begins.
    std::shared_ptr<journal::QLBook> mWriteBook;
    platform::Date mWriteDay;
    // The text's RTF as the last save that reached the disk left it, or as writing began with
    // it: while the text has it, a save has nothing to write.
    std::string mSavedRTF;
    // A save failed, and what it left in the journal's memory is not on the disk yet: the next
    // save writes, whether the text changed or not.
    bool mSaveOwed = false;
    // Timed saves fail, and the label says so, until a save succeeds or writing ends.
    bool mTimedSaveFailing = false;
    // The failure of the timed saves is not yet shown in a box; mFailureCode is its cause.
    bool mFailureUntold = false;
    int mFailureCode = 0;

    // The default font and size in force since writing last showed.
    platform::TextStyle mDefaultStyle;

    std::shared_ptr<platform::Label> mEditDate;
    std::shared_ptr<platform::ToggleButton> mEditModeBtn;
    std::shared_ptr<platform::TextArea> mMainText;
    std::shared_ptr<platform::Label> mLastAutosaveLabel;
    std::unique_ptr<FormattingRow> mFormatting;
    platform::Timer mAutoSaveTimer;
    platform::Timer mQuickSaveTimer;
};

}  // namespace mainwindow
