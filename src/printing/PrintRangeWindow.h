#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/RVSearchableMenu.h"
#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"
#include "platform/files/FileType.h"
#include "platform/formats/StyleRun.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Date.h"

namespace printing {

// The dialog in which the user picks a book and a range of days, words and styles the report's
// title, and prints the report or saves it as RTF or plain text. Each output first rebuilds the
// report into the hidden PreviewField; nothing chosen is remembered between openings. One window
// serves one opening:
//
//   auto window = platform::Window::Make<PrintRangeWindow>();
//   window->Document(document);
//   window->DoPrintRange(&mainWindow, proposedDay, selectedBook);
class PrintRangeWindow : public platform::Window {
public:
    std::shared_ptr<journal::QLDocumentController> Document() const { return mDocument; }
    void Document(std::shared_ptr<journal::QLDocumentController> document) {
        mDocument = std::move(document);
    }

    // Fills the book menu and the dates, shows the dialog modally within parent (for the whole
    // application without one) and returns once it has closed: true when Cancel closed it. The
    // book is selected when it is one of the document's; otherwise, or without one, the first
    // book is. The date fields show the selected book's first and last entry days, or day in
    // both when it is given and the book was found. NilObjectException without a Document.
    bool DoPrintRange(platform::Window* parent, std::optional<platform::Date> day,
                      const std::shared_ptr<journal::QLBook>& book);

    // Replaces PreviewField's text with the report: the title, then for each entry of the book
    // within the days, oldest first, its date line, its own text and a separator. A size the
    // entry leaves unset is given as the size it is shown at, so every word of a printout or an
    // RTF file has a real size. When a date
    // field cannot be read it says so and answers false, leaving PreviewField as it was.
    bool GenerateReport();
    // The title style: the chosen font, size, bold, underline and italic, in black.
    void ApplyTitleStyle(platform::StyleRun& run) const;
    // Adds every run of source, in order and with its style, to the end of target.
    static void AppendStyledText(const platform::StyledText& source, platform::StyledText& target);

    std::shared_ptr<platform::Label> StaticText1() const { return mStaticText1; }
    std::shared_ptr<platform::PopupMenu> SelectBookMenu() const { return mSelectBookMenu; }
    std::shared_ptr<platform::Label> StaticText2() const { return mStaticText2; }
    std::shared_ptr<platform::TextField> EditFromDate() const { return mEditFromDate; }
    std::shared_ptr<platform::Label> StaticText3() const { return mStaticText3; }
    std::shared_ptr<platform::TextField> EditToDate() const { return mEditToDate; }
    std::shared_ptr<platform::PushButton> UpdateBtn() const { return mUpdateBtn; }
    std::shared_ptr<platform::PushButton> CloseBtn() const { return mCloseBtn; }
    std::shared_ptr<platform::PushButton> PrintBtn() const { return mPrintBtn; }
    std::shared_ptr<platform::Label> StaticText4() const { return mStaticText4; }
    std::shared_ptr<platform::TextField> EditTitle() const { return mEditTitle; }
    std::shared_ptr<platform::PushButton> SaveRTFButton() const { return mSaveRTFButton; }
    std::shared_ptr<platform::Label> StaticText5() const { return mStaticText5; }
    std::shared_ptr<controls::RVSearchableMenu> TitleFontMenu() const { return mTitleFontMenu; }
    std::shared_ptr<controls::RVSearchableMenu> TitleSizeMenu() const { return mTitleSizeMenu; }
    std::shared_ptr<platform::ToggleButton> TitleBoldOption() const { return mTitleBoldOption; }
    std::shared_ptr<platform::ToggleButton> TitleUnderlineOption() const {
        return mTitleUnderlineOption;
    }
    std::shared_ptr<platform::ToggleButton> TitleItalicOption() const { return mTitleItalicOption; }
    std::shared_ptr<platform::PushButton> SavePlainTextButton() const {
        return mSavePlainTextButton;
    }
    std::shared_ptr<platform::TextArea> PreviewField() const { return mPreviewField; }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void TitleFontMenu_Open();
    void SelectBookMenu_Change();
    void CloseBtn_Action();
    void PrintBtn_Action();
    void SaveRTFButton_Action();
    void SavePlainTextButton_Action();

    // The book of the selected row, or nullptr.
    std::shared_ptr<journal::QLBook> SelectedBook() const;
    platform::StyleRun TitleRun(const std::string& text) const;
    // Asks where to save the report and writes content there. Closes the dialog unless the file
    // could not be written, which it reports, leaving the dialog open for another try.
    void SaveReport(const std::shared_ptr<const platform::FileType>& type,
                    const std::string& suggestedName, const std::string& content);

    std::shared_ptr<journal::QLDocumentController> mDocument;
    bool mResult = false;

    std::shared_ptr<platform::Label> mStaticText1;
    std::shared_ptr<platform::PopupMenu> mSelectBookMenu;
    std::shared_ptr<platform::Label> mStaticText2;
    std::shared_ptr<platform::TextField> mEditFromDate;
    std::shared_ptr<platform::Label> mStaticText3;
    std::shared_ptr<platform::TextField> mEditToDate;
    std::shared_ptr<platform::PushButton> mUpdateBtn;
    std::shared_ptr<platform::PushButton> mCloseBtn;
    std::shared_ptr<platform::PushButton> mPrintBtn;
    std::shared_ptr<platform::Label> mStaticText4;
    std::shared_ptr<platform::TextField> mEditTitle;
    std::shared_ptr<platform::PushButton> mSaveRTFButton;
    std::shared_ptr<platform::Label> mStaticText5;
    std::shared_ptr<controls::RVSearchableMenu> mTitleFontMenu;
    std::shared_ptr<controls::RVSearchableMenu> mTitleSizeMenu;
    std::shared_ptr<platform::ToggleButton> mTitleBoldOption;
    std::shared_ptr<platform::ToggleButton> mTitleUnderlineOption;
    std::shared_ptr<platform::ToggleButton> mTitleItalicOption;
    std::shared_ptr<platform::PushButton> mSavePlainTextButton;
    std::shared_ptr<platform::TextArea> mPreviewField;
};

}  // namespace printing
