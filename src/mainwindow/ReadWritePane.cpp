/*
 * Runs the Read & Write page. The constructor places the page's controls, wires their events and
 * gives both save timers their periods; selectRWMode then drives the mode machine, ending the old
 * mode before the new one shows. Entering write mode fixes the book and day that saves go to, and
 * snapshots the text's RTF in mSavedRTF. Timed saves, SaveWritingNow and leaving write mode all
 * save through saveEditedEntry and createOrSaveEditedBlock, which compare the RTF with that
 * snapshot and keep mSaveOwed set until the journal reaches the disk. A timed save that fails only
 * changes the label and sets mFailureUntold, which ReportSaveFailure later turns into one box.
 */
#include "mainwindow/ReadWritePane.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>
#include <vector>

#include "mainwindow/EntryListing.h"
#include "mainwindow/EntrySaver.h"
#include "mainwindow/PaneLayout.h"
#include "platform/desktop/FontList.h"
#include "platform/desktop/Key.h"
#include "platform/files/FileError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "prefs/PreferenceKeys.h"

namespace mainwindow {

namespace {

// Passed to FileError::Explain with the journal's failure code: at once when a save is made with
// report set, or later by ReportSaveFailure for a timed save's failure.
const char* const kEntryNotSaved =
    "Quillory could not save your entry to the disk. Your text is kept, and the next save tries "
    "again.";
const char* const kAutosaveFailed = "Autosave failed";
// CloseRefused picks one of four messages: the WaitsForRoom pair when the failure code is ENOSPC
// or EDQUOT, the other pair otherwise, and the Quit or Close one by appQuitting.
const char* const kQuitWaitsForRoom =
    "Quillory waits for room on the disk to save your entry before it quits. Your text is kept: "
    "free some space on the disk, then quit again.";
const char* const kCloseWaitsForRoom =
    "Quillory waits for room on the disk to save your entry before it closes the journal. Your "
    "text is kept: free some space on the disk, then close the window again.";
const char* const kQuitWaits =
    "Quillory could not save your entry to the disk, so it has not quit. Your text is kept: quit "
    "again once the disk can be written.";
const char* const kCloseWaits =
    "Quillory could not save your entry to the disk, so the journal stays open. Your text is "
    "kept: close the window again once the disk can be written.";
// Keys reset only the quick-save timer, so it fires once typing pauses; the autosave timer is not
// reset by keys and so still saves during steady typing.
constexpr int64_t kQuickSavePeriod = 5000;
constexpr int64_t kAutoSavePeriod = 30000;

// "System" stands for the desktop's own font; any other name must be installed.
bool IsKnownFont(const std::string& name) {
    if (name == "System") {
        return true;
    }
    // Any other name counts only when it is an installed family. An empty name fails here, so
    // DefaultStyle then leaves the text area's own font.
    const std::vector<std::string> families = platform::FontList::Current().Families();
    return !name.empty() && std::find(families.begin(), families.end(), name) != families.end();
}

}  // namespace

ReadWritePane::ReadWritePane(platform::Window& window, std::shared_ptr<platform::TabPanel> tabs,
                             std::weak_ptr<shell::ApplicationServices> application)
    : mTabs(std::move(tabs)), mApplication(std::move(application)) {
    using Layout = PaneLayout;
    mEditDate = window.AddControl<platform::Label>("EditDate");
    // Place takes the spot for the window at its first size, and the last argument is the focus
    // order; the anchors keep the date at the top left as the window grows.
    Layout::Place(*mEditDate, 200, 104, 526, 20, Layout::kLeft | Layout::kTop, 1);
    mEditDate->PlaceOn(mTabs, Layout::kReadWriteTab);
    mEditDate->Bold(true);

    mEditModeBtn = window.AddControl<platform::ToggleButton>("EditModeBtn");
    Layout::Place(*mEditModeBtn, 668, 502, 58, 22, Layout::kRight | Layout::kBottom, 6);
    mEditModeBtn->PlaceOn(mTabs, Layout::kReadWriteTab);
    mEditModeBtn->Caption("Edit");
    // The button drives the mode: pressed in asks for write mode, released asks for read mode.
    mEditModeBtn->Action = [this] { EditModeBtn_Action(); };

    mMainText = window.AddControl<platform::TextArea>("MainText");
    // Anchored to all four edges, the text stretches with the window, while the button and label
    // below it stay at the bottom right.
    Layout::Place(*mMainText, 200, 136, 526, 337,
                  Layout::kLeft | Layout::kTop | Layout::kRight | Layout::kBottom, 7);
    mMainText->PlaceOn(mTabs, Layout::kReadWriteTab);
    // Only write mode takes typing: before then no book may be selected for it to go to.
    mMainText->ReadOnly(true);
    mMainText->KeyDown = [this](const std::string& key) { return MainText_KeyDown(key); };
    // The text passes itself, so that hideWriteMode can tell whether the focus was last in the
    // text.
    mMainText->GotFocus = [this] { MainText_GotFocus(mMainText); };
    mMainText->SelChange = [this] { MainText_SelChange(); };

    mLastAutosaveLabel = window.AddControl<platform::Label>("LastAutosaveLabel");
    Layout::Place(*mLastAutosaveLabel, 456, 478, 270, 20, Layout::kRight | Layout::kBottom, 8);
    mLastAutosaveLabel->PlaceOn(mTabs, Layout::kReadWriteTab);
    mLastAutosaveLabel->Text("Last auto-saved on");
    mLastAutosaveLabel->TextAlign(platform::Label::Alignment::Right);
    mLastAutosaveLabel->TextFont(Layout::kSmallFont);
    // Hidden until a timed save writes or fails; write mode hides it again each time it shows.
    mLastAutosaveLabel->Visible(false);

    // Only showWriteMode and saveWhileWriting switch these timers to Multiple.
    mAutoSaveTimer.SetPeriod(kAutoSavePeriod);
    mAutoSaveTimer.Action = [this] { AutoSaveTimer_Action(); };
    mQuickSaveTimer.SetPeriod(kQuickSavePeriod);
    mQuickSaveTimer.Action = [this] { QuickSaveTimer_Action(); };
}

FormattingRow& ReadWritePane::Formatting() {
    // Made lazily, inside a control group of the text's window; the first call usually comes from
    // showWriteMode.
    if (!mFormatting) {
        const auto window = mMainText->OwnerWindow();
        // Without the window there is nowhere to put the row, so the call throws rather than
        // return a row that does not exist.
        if (!window) {
            throw platform::NilObjectException("The main window has gone.");
        }
        window->CreateControlGroup(
            [&] { mFormatting = std::make_unique<FormattingRow>(*window, mTabs, mMainText); });
    }
    return *mFormatting;
}

void ReadWritePane::MainText_SelChange() {
    // A row not made yet is not shown.
    if (mFormatting) {
        mFormatting->SetupEditControls();
    }
}

// The mode machine.

void ReadWritePane::selectRWMode(int64_t mode) {
    // Listeners hear of the change before anything is hidden, and of ModeChanged only after the
    // new mode shows.
    ModeChanging();
    // Writing needs a book to write into.
    if (mode == kWriteMode && !SelectedBook()) {
        mode = kReadMode;
    }
    // Only a real change ends the old mode, so asking for write mode while writing saves nothing.
    // Both hide methods set kNoMode.
    if (mode != mReadWriteMode) {
        if (mReadWriteMode == kWriteMode) {
            hideWriteMode();
        } else if (mReadWriteMode == kReadMode || mReadWriteMode == kMenuMode) {
            hideMenuMode();
        }
    }
    if (mTabs->Value() != PaneLayout::kReadWriteTab) {
        mTabs->Value(PaneLayout::kReadWriteTab);
    }
    // Worked after the old mode ended. From read mode, hideMenuMode has set kNoMode, so asking for
    // kWriteMode gives true; asking again while writing gives false and leaves the write target
    // and mSavedRTF as they are.
    const bool beginsWriting = mode == kWriteMode && mReadWriteMode != kWriteMode;
    mReadWriteMode = mode;
    // The book and day are read anew on every call, even when the mode stays the same.
    mReadWriteModeEnterDate = SelectedDay();
    mReadWriteSelectedBook = SelectedBook();
    // beginWriting must come before showWriteMode, which moves the caret to the end of the text
    // loaded here, or styles it when it is empty.
    if (beginsWriting) {
        beginWriting();
    }
    switch (mode) {
        case kReadMode:
            showReadMode();
            break;
        case kWriteMode:
            showWriteMode();
            break;
        case kMenuMode:
            showMenuMode();
            break;
        default:
            break;
    }
    if (beginsWriting) {
        // Taken once the text shows as typing finds it: until then there is nothing to write.
        mSavedRTF = mMainText->RTFText();
    }
    ModeChanged();
}

void ReadWritePane::beginWriting() {
    mWriteBook = mReadWriteSelectedBook;
    mWriteDay = mReadWriteModeEnterDate;
    if (!mWriteBook) {
        return;
    }
    // What is shown may be stale (a new book was started since): never a second entry a day.
    const auto entry = mWriteBook->findEntryByDate(mWriteDay);
    if (entry == mReadWriteSelectedEntry) {
        return;
    }
    mReadWriteSelectedEntry = entry;
    // A day without an entry starts as an empty text, which showWriteMode then sets in the default
    // style.
    if (entry) {
        EntryListing::Show(*entry, *mMainText);
    } else {
        mMainText->Text("");
    }
}

void ReadWritePane::showReadMode() {
    ReadModeShown();
    mMainText->Visible(true);
    mMainText->ReadOnly(true);
    mEditModeBtn->Value(false);
}

void ReadWritePane::showWriteMode() {
    mMainText->Visible(true);
    mMainText->ReadOnly(false);
    mEditModeBtn->Value(true);
    mMainText->SetFocus();
    // Read anew from the preferences each time writing shows, so DefaultStyleChosen compares
    // against the style that was last applied.
    mDefaultStyle = DefaultStyle();
    // An empty text gets the default style at the caret. Otherwise the caret goes to the end,
    // counted in characters rather than bytes, so typing continues the entry.
    if (mMainText->Text().empty()) {
        UseDefaultStyle();
    } else {
        mMainText->SelLength(0);
        mMainText->SelStart(static_cast<int>(platform::Text::CharacterCount(mMainText->Text())));
    }
    Formatting().showFormattingControls();
    // Read once the caret is where typing goes; shown, not applied: the text keeps its
    // formatting.
    Formatting().ShowStyleAtCaret();
    // The timers run only in write mode; hideWriteMode and saveWhileWriting switch them off.
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mLastAutosaveLabel->Visible(false);
}

void ReadWritePane::UseDefaultStyle() {
    // With the text emptied and the selection collapsed at 0, the Sel setters style what is typed
    // next rather than any existing text.
    mMainText->Text("");
    mMainText->SelLength(0);
    mMainText->SelStart(0);
    mMainText->SelTextFont(mDefaultStyle.Font);
    mMainText->SelTextSize(mDefaultStyle.Size);
    mMainText->SelTextColor(platform::Color::RGB(0, 0, 0));
}

platform::TextStyle ReadWritePane::DefaultStyle() const {
    platform::TextStyle style;
    // When the application is gone, or gives no preferences, the style is returned as constructed.
    const auto application = mApplication.lock();
    if (const auto* preferences = application ? application->Preferences() : nullptr) {
        const std::string font = preferences->GetString(prefs::kDefaultTextFontKey, "System");
        if (IsKnownFont(font)) {
            style.Font = font;
        }
        // A missing or non-positive size (the fallback is 0) leaves style.Size as constructed; a
        // stored 12 becomes 12.0f.
        const int64_t size = preferences->GetNumber(prefs::kDefaultTextFontSizeKey, 0);
        if (size > 0) {
            style.Size = static_cast<float>(size);
        }
    }
    return style;
}

void ReadWritePane::DefaultStyleChosen() {
    // before holds the style applied when writing last showed. mDefaultStyle takes the new choice
    // even when not writing.
    const platform::TextStyle before = std::exchange(mDefaultStyle, DefaultStyle());
    // With text selected, the caret's style is left alone, so no selected text changes.
    if (mReadWriteMode != kWriteMode || mMainText->SelLength() != 0) {
        return;
    }
    // Only a caret font still equal to the old default is replaced, so a font the person picked
    // stays; size follows the same rule.
    if (mMainText->SelTextFont() == before.Font) {
        mMainText->SelTextFont(mDefaultStyle.Font);
    }
    if (mMainText->SelTextSize() == static_cast<double>(before.Size)) {
        mMainText->SelTextSize(mDefaultStyle.Size);
    }
}

void ReadWritePane::hideWriteMode(bool report) {
    // The timers stop first, so no timed save runs during or after the closing save.
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Off);
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Off);
    mFormatting->hideFormattingControls();
    // report is false only from CloseRefused, whose own box speaks of leaving instead.
    saveEditedEntry(report);
    // The save just made settled what the timed saves left: it succeeded or said why not.
    mTimedSaveFailing = false;
    mFailureUntold = false;
    mEditModeBtn->Value(false);
    mMainText->ReadOnly(true);
    // The focus is cleared only when it last sat in the text, so a focus placed elsewhere is not
    // taken away.
    if (mFocusMemory.lock() == mMainText) {
        mFocusMemory.reset();
        if (const auto window = mMainText->OwnerWindow()) {
            window->ClearFocus();
        }
    }
    // With kNoMode, a later request for write mode begins writing afresh.
    mReadWriteMode = kNoMode;
    WritingEnded();
    mLastAutosaveLabel->Visible(false);
}

void ReadWritePane::EditModeBtn_Action() {
    selectRWMode(mEditModeBtn->Value() ? kWriteMode : kReadMode);
}

bool ReadWritePane::MainText_KeyDown(const std::string& key) {
    // Read-only text ignores keys entirely and leaves the quick-save timer alone.
    if (mMainText->ReadOnly()) {
        return false;
    }
    mQuickSaveTimer.Reset();
    // Enter ends writing, which saves the entry, and returns true, marking the key handled.
    if (platform::Key::Code(key) == platform::Key::Enter) {
        selectRWMode(kReadMode);
        return true;
    }
    return false;
}

void ReadWritePane::KeyboardBackToEntry() {
    if (mReadWriteMode == kWriteMode) {
        mMainText->SetFocus();
    }
}

void ReadWritePane::MainText_GotFocus(const std::shared_ptr<platform::Control>& control) {
    mFocusMemory = control;
}

// Showing the day's entry.

void ReadWritePane::DoLoadCurrentEntrySelection() {
    // Read mode comes first, so a write in progress is saved into its own book and day before the
    // new selection loads.
    selectRWMode(kReadMode);
    const platform::Date day = SelectedDay();
    mEditDate->Text(day.LongDate());
    // Without a book the date still changes, but the text shown stays as it was.
    if (!mReadWriteSelectedBook) {
        return;
    }
    mReadWriteSelectedEntry = mReadWriteSelectedBook->findEntryByDate(day);
    if (mReadWriteSelectedEntry) {
        EntryListing::Show(*mReadWriteSelectedEntry, *mMainText);
    } else {
        mMainText->Text("");
    }
}

void ReadWritePane::Forget() {
    // With mWriteBook dropped, later saves return Unchanged until write mode begins again.
    mReadWriteSelectedBook = nullptr;
    mReadWriteSelectedEntry = nullptr;
    mWriteBook = nullptr;
    mMainText->Text("");
}

// Saving.

ReadWritePane::SaveResult ReadWritePane::createOrSaveEditedBlock() {
    const auto document = mDocument.lock();
    // With no target book or no live journal there is nothing to write; this counts as Unchanged,
    // not Failed.
    if (!mWriteBook || !document) {
        return SaveResult::Unchanged;
    }
    std::string rtf = mMainText->RTFText();
    // RTF is compared, so a change of formatting alone also saves.
    const bool changed = rtf != mSavedRTF;
    // Read before it is set below, so it tells whether an earlier save failed.
    const bool owed = mSaveOwed;
    if (!changed && !owed) {
        return SaveResult::Unchanged;
    }
    // Owed until the disk has it, also when the change is taken apart halfway by an exception.
    mSaveOwed = true;
    // Apply runs only for changed text. When only a write is owed, outcome stays Nothing and the
    // journal is written as it stands.
    const auto outcome =
        changed ? EntrySaver::Apply(*document, *mWriteBook, mReadWriteSelectedEntry, mWriteDay,
                                    mMainText->Text(), [&rtf] { return rtf; })
                : EntrySaver::Outcome::Nothing;
    if (outcome == EntrySaver::Outcome::Nothing && !owed) {
        // Blank as before: no entry to make.
        mSaveOwed = false;
        mSavedRTF = std::move(rtf);
        return SaveResult::Unchanged;
    }
    const bool written = document->saveToFile();
    // EntrySaved is raised whenever the journal in memory changed, even when the disk write then
    // fails.
    if (outcome != EntrySaver::Outcome::Nothing) {
        EntrySaved();
    }
    // On failure mSaveOwed stays true and mSavedRTF keeps the old text, so the next save writes
    // again.
    if (!written) {
        return SaveResult::Failed;
    }
    mSaveOwed = false;
    mSavedRTF = std::move(rtf);
    return SaveResult::Written;
}

ReadWritePane::SaveResult ReadWritePane::saveEditedEntry(bool report) {
    SaveResult result = SaveResult::Failed;
    try {
        result = createOrSaveEditedBlock();
    } catch (const std::exception&) {
        result = SaveResult::Failed;
    }
    // A save that did not fail ends a run of timed failures, so the next failure arms a fresh box.
    if (result != SaveResult::Failed) {
        mTimedSaveFailing = false;
        mFailureUntold = false;
    } else if (report) {
        const auto document = mDocument.lock();
        // The box explains using the journal's failure code, or 0 when the journal is gone.
        platform::MessageBox::Show(
            platform::FileError::Explain(kEntryNotSaved, document ? document->failureCode() : 0));
    }
    return result;
}

// A timed save runs while the person types: a box would take the keys that follow, so its
// failure goes to the label, and the box waits for the person's next explicit action. A save
// that found nothing to write leaves the label telling of the last one that wrote.
void ReadWritePane::saveWhileWriting(bool report) {
    // Stopping both timers keeps either from firing again while this save runs; switching them on
    // again afterwards starts both afresh.
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Off);
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Off);
    const SaveResult result = saveEditedEntry(report);
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    if (result == SaveResult::Written) {
        updateAutosaveTime();
    } else if (result == SaveResult::Failed && !report) {
        showTimedSaveFailure();
    } else if (result == SaveResult::Failed) {
        // The box just shown told this failure, and any the timed saves left.
        mFailureUntold = false;
    }
}

void ReadWritePane::SaveWritingNow(AfterSave after) {
    if (mReadWriteMode != kWriteMode) {
        return;
    }
    if (after == AfterSave::EndWriting) {
        // Leaving write mode saves, and tells a failure.
        selectRWMode(kReadMode);
    } else {
        saveWhileWriting(true);
    }
}

void ReadWritePane::showTimedSaveFailure() {
    // One box for a run of failures: the first arms it.
    if (!mTimedSaveFailing) {
        mTimedSaveFailing = true;
        mFailureUntold = true;
    }
    const auto document = mDocument.lock();
    // The code is refreshed on every failure, so a later box tells the latest cause.
    mFailureCode = document ? document->failureCode() : 0;
    const std::string cause = platform::FileError::Describe(mFailureCode);
    // When the code has no description, the label only says that autosave failed.
    mLastAutosaveLabel->Text(cause.empty() ? kAutosaveFailed
                                           : std::string(kAutosaveFailed) + ": " + cause);
    mLastAutosaveLabel->Visible(true);
}

void ReadWritePane::ReportSaveFailure() {
    if (!mFailureUntold) {
        return;
    }
    // Cleared before the box shows, so a run of failures gets at most one box.
    mFailureUntold = false;
    platform::MessageBox::Show(platform::FileError::Explain(kEntryNotSaved, mFailureCode));
}

void ReadWritePane::updateAutosaveTime() {
    const platform::Date now = platform::Clock::Current().Now();
    // Replaces any failure text that showTimedSaveFailure left in the label.
    mLastAutosaveLabel->Text("Last autosaved on " + now.ShortDate() + " at " + now.ShortTime());
    if (!mLastAutosaveLabel->Visible()) {
        mLastAutosaveLabel->Visible(true);
    }
}

bool ReadWritePane::CloseRefused(bool appQuitting) {
    // The box below tells the failure, in words about leaving.
    if (mReadWriteMode == kWriteMode) {
        hideWriteMode(false);
    }
    // Text that could not be saved is tried once more; while it cannot be, the window stays
    // open with it, so nothing typed is dropped by closing.
    const auto document = mDocument.lock();
    // A journal that is gone has nothing to write, so the close goes ahead; a successful write
    // also settles any save that was owed.
    if (!document || document->saveToFile()) {
        mSaveOwed = false;
        return false;
    }
    const int code = document->failureCode();
    // Disk full and quota exceeded both mean a lack of room, which the message asks the person to
    // free.
    const bool full = code == ENOSPC || code == EDQUOT;
    const char* const message = appQuitting ? (full ? kQuitWaitsForRoom : kQuitWaits)
                                            : (full ? kCloseWaitsForRoom : kCloseWaits);
    platform::MessageBox::Show(platform::FileError::Explain(message, code));
    return true;
}

}  // namespace mainwindow
