/*
 * Runs the print-book dialog. DoPrintRange fills the book menu and date fields from the document
 * and shows the window modally. Print, Save As RTF and Save As Plain Text each first call
 * GenerateReport, which rebuilds the styled report inside the hidden preview area. GenerateReport
 * parses both date fields, collects the selected book's entries in that day range and sorts them.
 * It renders each entry into that same area and reads it back before appending its runs, so the
 * area holds one entry at a time until the finished report replaces it. The outputs then read the
 * report back from the area, printing through QLTextAreaAdditions or saving through SaveReport,
 * and mResult is what DoPrintRange returns once the modal loop ends.
 */
#include "printing/PrintRangeWindow.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/FontList.h"
#include "platform/files/FileError.h"
#include "platform/files/ReplacementFile.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "printing/QLTextAreaAdditions.h"
#include "shell/DesktopTextArea.h"
#include "shell/FileTypes.h"

namespace printing {

namespace {

using BookRef = std::shared_ptr<journal::QLBook>;
using EntryRef = std::shared_ptr<journal::QLEntry>;

// Added to To's start-of-day seconds to get the exclusive end of the range.
constexpr double kSecondsPerDay = 86400;
// Rows of the title size menu, in points as text. Row 0, "10", is selected at creation, and
// ApplyTitleStyle turns the chosen row's text back into a number with Text::Val.
const char* const kTitleSizes[] = {"10", "12", "14", "16", "18", "20", "24",
                                   "30", "36", "42", "48", "50", "72", "144"};

// Writes content as the whole file, replacing it only once all of it is on the disk.
bool WriteWhole(const platform::FolderItem& file, std::string_view content) {
    // An empty replacement ends the && chain at once, and Commit is reached only after Write of
    // the whole content succeeded.
    const auto replacement = platform::ReplacementFile::Begin(file);
    return replacement && replacement->Stream().Write(content) && replacement->Commit();
}

// The runs of an entry as they are shown and printed: a size left unset is the desktop's own,
// which the text area and the formatting row show in whole points. Said as it is, the report
// would tell another program that those words are 0 points high; the entry itself keeps it unset,
// so that it follows the desktop.
platform::StyledText RunsWithSizesShown(const platform::StyledText& entry) {
    platform::StyledText shown;
    for (platform::StyleRun run : entry.Runs()) {
        // The negated test catches a NaN size as well as 0 and negatives. Example: a system size
        // of 13.4 gives those runs 13 points.
        if (!(run.Style.Size > 0)) {
            run.Style.Size = static_cast<float>(std::round(platform::FontList::SystemSize()));
        }
        shown.AppendRun(std::move(run));
    }
    return shown;
}

}  // namespace

// A fixed-size sheet: the minimum size equals the size and Resizable is off, so the positions set
// in CreateControls never need to stretch.
void PrintRangeWindow::Layout() {
    Title("Quillory - Print Book");
    SetSize(600, 275);
    MinWidth(600);
    MinHeight(275);
    Resizable(false);
    FrameKind(Frame::Sheet);
    CloseBox(false);
    MinimizeBox(false);
    MaximizeBox(false);
    WindowPlacement(Placement::MainScreen);
}

void PrintRangeWindow::CreateControls() {
    int tab = 0;
    // Every control goes through place, so the tab order follows the order of creation below,
    // starting at 0.
    const auto place = [&tab](const std::shared_ptr<platform::Control>& control, int left, int top,
                              int width, int height) {
        control->Bounds(left, top, width, height);
        control->TabIndex(tab++);
    };
    const auto label = [&](const char* name, const char* text, int left, int top, int width) {
        auto control = AddControl<platform::Label>(name);
        control->TextAlign(platform::Label::Alignment::Right);
        place(control, left, top, width, 20);
        control->Text(text);
        return control;
    };
    const auto button = [&](const char* name, const char* caption, int left, int top, int width,
                            std::function<void()> action) {
        auto control = AddControl<platform::PushButton>(name);
        place(control, left, top, width, 20);
        control->Caption(caption);
        control->Action = std::move(action);
        return control;
    };
    const auto titleStyle = [&](const char* name, const char* caption, int left) {
        auto control = AddControl<platform::ToggleButton>(name);
        place(control, left, 141, 25, 20);
        control->Caption(caption);
        return control;
    };

    mStaticText1 = label("StaticText1", "Select Book:", 19, 14, 80);

    mSelectBookMenu = AddControl<platform::PopupMenu>("SelectBookMenu");
    place(mSelectBookMenu, 111, 13, 217, 20);
    // Choosing a book rewrites both date fields with its first and last entry days.
    mSelectBookMenu->Change = [this] { SelectBookMenu_Change(); };

    mStaticText2 = label("StaticText2", "From Date:", 19, 47, 80);

    mEditFromDate = AddControl<platform::TextField>("EditFromDate");
    place(mEditFromDate, 111, 46, 150, 22);

    mStaticText3 = label("StaticText3", "To Date:", 351, 47, 67);

    mEditToDate = AddControl<platform::TextField>("EditToDate");
    place(mEditToDate, 430, 46, 150, 22);

    // Hidden; its only action is GenerateReport, which refreshes the preview without printing or
    // saving.
    mUpdateBtn = button("UpdateBtn", "Update Preview", 124, 454, 155, [this] { GenerateReport(); });
    mUpdateBtn->Visible(false);

    // Marked Cancel, so the cancel key triggers it too; CloseBtn_Action is the only place mResult
    // becomes true.
    mCloseBtn = button("CloseBtn", "Cancel", 19, 235, 92, [this] { CloseBtn_Action(); });
    mCloseBtn->Cancel(true);

    mPrintBtn = button("PrintBtn", "Print...", 500, 235, 80, [this] { PrintBtn_Action(); });
    // Default, so the return key prints.
    mPrintBtn->Default(true);

    mStaticText4 = label("StaticText4", "Title:", 19, 108, 79);

    mEditTitle = AddControl<platform::TextField>("EditTitle");
    place(mEditTitle, 110, 107, 470, 22);
    mEditTitle->Text("My Quillory Report!");

    mSaveRTFButton = button("SaveRTFButton", "Save As RTF...", 201, 235, 120,
                            [this] { SaveRTFButton_Action(); });

    mStaticText5 = label("StaticText5", "Title Style:", 19, 142, 80);

    mTitleFontMenu = AddControl<controls::RVSearchableMenu>("TitleFontMenu");
    place(mTitleFontMenu, 110, 141, 217, 20);
    // The font list is filled when the menu opens, with System as row 0 and selected.
    mTitleFontMenu->Open = [this] { TitleFontMenu_Open(); };

    mTitleSizeMenu = AddControl<controls::RVSearchableMenu>("TitleSizeMenu");
    place(mTitleSizeMenu, 341, 141, 88, 20);
    for (const char* size : kTitleSizes) {
        mTitleSizeMenu->AddRow(size);
    }
    mTitleSizeMenu->ListIndex(0);

    mTitleBoldOption = titleStyle("TitleBoldOption", "B", 441);
    mTitleUnderlineOption = titleStyle("TitleUnderlineOption", "U", 465);
    mTitleItalicOption = titleStyle("TitleItalicOption", "I", 489);

    mSavePlainTextButton = button("SavePlainTextButton", "Save As Plain Text...", 333, 235, 155,
                                  [this] { SavePlainTextButton_Action(); });

    // The report is built here and read back by printing and both saves; it stays read-only and
    // hidden.
    mPreviewField = AddControl<platform::TextArea>("PreviewField");
    place(mPreviewField, 377, 378, 274, 100);
    mPreviewField->ReadOnly(true);
    mPreviewField->Visible(false);
}

bool PrintRangeWindow::DoPrintRange(platform::Window* parent, std::optional<platform::Date> day,
                                    const std::shared_ptr<journal::QLBook>& book) {
    // Checked before any control is touched, so a dialog without a document throws with its menus
    // still empty.
    if (!mDocument) {
        throw platform::NilObjectException("The print dialog has no document.");
    }
    const std::vector<BookRef> books = mDocument->getBookList();
    // Rows follow the order of getBookList, and each row's tag holds the BookRef that SelectedBook
    // reads back.
    for (size_t row = 0; row < books.size(); ++row) {
        mSelectBookMenu->AddRow(books[row]->label(), books[row]);
        // Books are matched by id, not by pointer. If several rows match, the last one stays
        // selected, and day fills both date fields only on a match.
        if (book && book->id() == books[row]->id()) {
            mSelectBookMenu->ListIndex(static_cast<int>(row));
            if (day) {
                mEditFromDate->Text(day->ShortDate());
                mEditToDate->Text(day->ShortDate());
            }
        }
    }
    // With no match, or no book given, the index is still below 0, so the first row is chosen. An
    // empty book list keeps it below 0, and SelectedBook then answers nullptr.
    if (mSelectBookMenu->ListIndex() < 0 && mSelectBookMenu->ListCount() > 0) {
        mSelectBookMenu->ListIndex(0);
    }
    if (parent != nullptr) {
        ShowModalWithin(*parent);
    } else {
        ShowModal();
    }
    // Read after the modal loop returns; false unless Cancel ran.
    return mResult;
}

void PrintRangeWindow::TitleFontMenu_Open() {
    mTitleFontMenu->AddRow("System");
    mTitleFontMenu->AddSeparator();
    for (const std::string& family : platform::FontList::Current().Families()) {
        mTitleFontMenu->AddRow(family);
    }
    mTitleFontMenu->ListIndex(0);
}

void PrintRangeWindow::SelectBookMenu_Change() {
    const BookRef book = SelectedBook();
    // A row without a book leaves the dates as they are.
    if (!book) {
        return;
    }
    mEditFromDate->Text(book->getFirstEntryDate().ShortDate());
    mEditToDate->Text(book->getLastEntryDate().ShortDate());
}

BookRef PrintRangeWindow::SelectedBook() const {
    const int row = mSelectBookMenu->ListIndex();
    if (row < 0) {
        return nullptr;
    }
    const std::any& tag = mSelectBookMenu->RowTag(row);
    // The pointer form of any_cast gives nullptr instead of throwing when the tag holds some other
    // type.
    const auto* book = std::any_cast<BookRef>(&tag);
    return book != nullptr ? *book : nullptr;
}

bool PrintRangeWindow::GenerateReport() {
    const auto from = platform::Date::Parse(mEditFromDate->Text());
    if (!from) {
        platform::MessageBox::Show("Can't determine start date.");
        return false;
    }
    const auto to = platform::Date::Parse(mEditToDate->Text());
    if (!to) {
        platform::MessageBox::Show("Can't determine end date.");
        return false;
    }
    // Both parse to the start of their day. The range ends where the day after To begins, so an
    // entry in the last second of To, fractions included, is in it.
    const double start = from->TotalSeconds();
    // From and To on the same day give a range of 86400 seconds. To set one day before From makes
    // end equal start, so no entry qualifies and the report is only the title.
    const double end = to->TotalSeconds() + kSecondsPerDay;

    // Cleared only after both dates parsed, so a failed parse keeps the previous preview.
    mPreviewField->Text("");
    platform::StyledText report;
    // The title line and the two blank lines after it both take the title style.
    report.AppendRun(TitleRun(mEditTitle->Text() + "\n"));
    report.AppendRun(TitleRun("\n\n"));

    std::vector<EntryRef> entries;
    // With no book selected, entries stays empty and the report holds only the title.
    if (const BookRef book = SelectedBook()) {
        for (const EntryRef& entry : book->getEntryList()) {
            const double seconds = entry->dateOfEntry().TotalSeconds();
            // Start is inclusive and end exclusive.
            if (seconds >= start && seconds < end) {
                entries.push_back(entry);
            }
        }
    }
    // Ordered by comparing the SQLDate texts. stable_sort keeps entries whose texts compare equal
    // in the order getEntryList gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const EntryRef& a, const EntryRef& b) {
        return platform::Text::Compare(a->dateOfEntry().SQLDate(), b->dateOfEntry().SQLDate()) < 0;
    });

    // The wrapper writes into mPreviewField itself, so each entry is rendered there and read back
    // before the next one overwrites it.
    shell::DesktopTextArea preview(*mPreviewField);
    for (const EntryRef& entry : entries) {
        const platform::Date date = entry->dateOfEntry();
        report.AppendRun(TitleRun(date.LongDate() + " at " + date.ShortTime() + "\n"));
        entry->renderToEditField(preview);
        // Reading StyledContent right after renderToEditField is what picks up this entry's text
        // and styles.
        AppendStyledText(RunsWithSizesShown(mPreviewField->StyledContent()), report);
        // The separator lines use the title style too.
        report.AppendRun(TitleRun("\n\n\n"));
    }
    // Replaces the last rendered entry with the full report.
    mPreviewField->StyledContent(report);
    return true;
}

void PrintRangeWindow::ApplyTitleStyle(platform::StyleRun& run) const {
    run.Style.Bold = mTitleBoldOption->Value();
    run.Style.Underline = mTitleUnderlineOption->Value();
    run.Style.Italic = mTitleItalicOption->Value();
    run.Style.Font = mTitleFontMenu->Text();
    // The size comes from the size menu's text: row "24" gives 24 points.
    run.Style.Size = static_cast<float>(platform::Text::Val(mTitleSizeMenu->Text()));
    // Black, whatever colours the entry text uses.
    run.Style.TextColor = platform::Color::RGB(0, 0, 0);
}

platform::StyleRun PrintRangeWindow::TitleRun(const std::string& text) const {
    // Starts from a default style, so any field the title style does not set keeps its default.
    platform::StyleRun run{text, {}};
    ApplyTitleStyle(run);
    return run;
}

void PrintRangeWindow::AppendStyledText(const platform::StyledText& source,
                                        platform::StyledText& target) {
    // Runs are copied one at a time; source is left unchanged.
    for (const platform::StyleRun& run : source.Runs()) {
        target.AppendRun(run);
    }
}

void PrintRangeWindow::CloseBtn_Action() {
    mResult = true;
    Close();
}

void PrintRangeWindow::PrintBtn_Action() {
    // When a date cannot be read, its message has already been shown and the dialog stays open.
    if (!GenerateReport()) {
        return;
    }
    QLTextAreaAdditions::DoPrint(*mPreviewField);
    // Closes once DoPrint returns, whether or not the printer dialog was cancelled.
    Close();
}

void PrintRangeWindow::SaveRTFButton_Action() {
    if (GenerateReport()) {
        // RTFText is read after GenerateReport, so it encodes the freshly built report.
        SaveReport(shell::FileTypes::Rtf(), "Untitled Report.rtf", mPreviewField->RTFText());
    }
}

void PrintRangeWindow::SavePlainTextButton_Action() {
    if (GenerateReport()) {
        // Text keeps only the characters and drops every style.
        SaveReport(shell::FileTypes::Text(), "Untitled Report.txt", mPreviewField->Text());
    }
}

void PrintRangeWindow::SaveReport(const std::shared_ptr<const platform::FileType>& type,
                                  const std::string& suggestedName, const std::string& content) {
    if (!type) {
        // The types are nullptr until FileTypes::Initialize has run.
        throw platform::NilObjectException("The report's file types are not declared.");
    }
    // A report belongs with its journal, not wherever the program was started from.
    const auto journalFile = mDocument ? mDocument->getFile() : std::nullopt;
    const auto journalFolder = journalFile ? journalFile->Parent() : std::nullopt;
    // Documents is the fallback when there is no document, its file is unset, or that file has no
    // parent.
    const platform::FolderItem folder =
        journalFolder ? *journalFolder : platform::SpecialFolder::Documents();
    const auto file =
        platform::ModalPresenter::Current().SaveFile({*type}, folder.Child(suggestedName));
    // Cleared just before the write, so Code reports this write's error and not an earlier one.
    platform::FileError::Clear();
    // An empty file means the save dialog was cancelled: the write is skipped and the dialog
    // closes as it does after a successful save.
    if (file && !WriteWhole(*file, content)) {
        platform::MessageBox::Show(
            platform::FileError::Explain("An error occurred and the document could not be created.",
                                         platform::FileError::Code()));
        return;
    }
    Close();
}

}  // namespace printing
