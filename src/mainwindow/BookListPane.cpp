/*
 * Runs the list of books in the main window. It creates and lays out the list and its label,
 * routes the list's events to its own handlers, and reports what happens through calls such as
 * BookChosen, DeleteAsked, NewBookLabelled and NamingEnded. Each row's tag holds its book, so a
 * row without a tag is a new book still being named. Fill rebuilds the rows from the document and
 * selects its last-used book. The document is held weakly, so handlers that need it do nothing
 * once it is gone. New books are named by editing the row in place, and finishNaming closes that
 * edit before another may start.
 */
#include "mainwindow/BookListPane.h"

#include <any>

#include "mainwindow/PaneLayout.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/TextField.h"
#include "platform/runtime/MessageDialog.h"

namespace mainwindow {

namespace {

const char* const kUntitledBook = "Untitled Book";
const char* const kRenameBook = "Rename Book";
const char* const kDeleteBook = "Delete Book";

}  // namespace

BookListPane::BookListPane(platform::Window& window) {
    using Layout = PaneLayout;
    mBookList = window.AddControl<controls::SuperListBox>("BookList");
    Layout::Place(*mBookList, 0, 288, 180, 265, Layout::kLeft | Layout::kTop | Layout::kBottom, 1);
    mBookList->DefaultRowHeight(22);
    mBookList->SourceListStyle(true);
    // Tab stops here: the list shows when it holds the keyboard.
    mBookList->HasFocusRing(true);
    // Each handler captures this, so the list calls into the pane for as long as it raises events.
    mBookList->KeyDown = [this](const std::string& key) { return BookList_KeyDown(key); };
    mBookList->CellAction = [this](int row, int column) { BookList_CellAction(row, column); };
    mBookList->GotFocus = [this] { GotFocus(); };
    mBookList->CellKeyDown = [this](int row, int column, const std::string& key) {
        return BookList_CellKeyDown(row, column, key);
    };
    mBookList->MouseDown = [this](int x, int y) { return BookList_MouseDown(x, y); };
    mBookList->Change = [this] { BookList_Change(); };
    mBookList->ConstructContextualMenu = [this](platform::MenuItem& base, int x, int y) {
        return BookList_ConstructContextualMenu(base, x, y);
    };
    mBookList->ContextualMenuAction = [this](platform::MenuItem& hit) {
        return BookList_ContextualMenuAction(hit);
    };

    mBooksLabel = window.AddControl<controls::TextBar>("BooksLabel");
    Layout::Place(*mBooksLabel, 0, 268, 180, 20, Layout::kLeft | Layout::kTop, 6);
    mBooksLabel->Text("Books");
}

void BookListPane::Fill(const std::shared_ptr<journal::QLDocumentController>& document) {
    // Kept weakly: selectCurrentBook and the handlers lock it on each use and stop when it is
    // gone.
    mDocument = document;
    mBookList->DeleteAllRows();
    for (const auto& book : document->getBookList()) {
        mBookList->AddRow(book->label());
        const int row = mBookList->LastIndex();
        // The book itself is the row's tag; BookAt reads it back.
        mBookList->CellTag(row, 0, book);
        if (book->id() == document->getLastBookUsed()) {
            mBookList->ListIndex(row);
        }
    }
    // When no row matched the last-used id, the selection is looked up again and ends at -1 if
    // still none matches.
    if (mBookList->ListIndex() < 0) {
        selectCurrentBook();
    }
}

std::shared_ptr<journal::QLBook> BookListPane::BookAt(int row) const {
    // Rows out of range, including -1 for no selection, give no book.
    if (row < 0 || row >= mBookList->RowCount()) {
        return nullptr;
    }
    // any_cast on a pointer yields null instead of throwing when the tag is empty or of another
    // type, as for a row still being named.
    const auto* book = std::any_cast<std::shared_ptr<journal::QLBook>>(&mBookList->CellTag(row, 0));
    return book != nullptr ? *book : nullptr;
}

int BookListPane::RowOfBook(const std::shared_ptr<journal::QLBook>& book) const {
    for (int row = 0; row < mBookList->RowCount(); ++row) {
        if (BookAt(row) == book) {
            return row;
        }
    }
    // -1 when the book has no row.
    return -1;
}

std::shared_ptr<journal::QLBook> BookListPane::getSelectedBook() const {
    return BookAt(mBookList->ListIndex());
}

void BookListPane::selectCurrentBook() {
    const auto document = mDocument.lock();
    if (!document) {
        return;
    }
    const int64_t lastUsed = document->getLastBookUsed();
    for (int row = 0; row < mBookList->RowCount(); ++row) {
        const auto book = BookAt(row);
        if (book && book->id() == lastUsed) {
            mBookList->ListIndex(row);
            return;
        }
    }
    mBookList->ListIndex(-1);
}

void BookListPane::BookList_Change() {
    SelectionChanging();
    // An empty selection falls back to the last-used book and then to the first row; NoBookLeft is
    // reported only when the list has no rows.
    if (mBookList->ListIndex() < 0) {
        selectCurrentBook();
        if (mBookList->ListIndex() < 0) {
            if (mBookList->RowCount() == 0) {
                NoBookLeft();
                return;
            }
            mBookList->ListIndex(0);
        }
    }
    const auto book = getSelectedBook();
    const auto document = mDocument.lock();
    if (!book || !document) {
        return;
    }
    // The chosen book becomes the document's last-used one before BookChosen is told.
    document->setLastUsedBook(book);
    BookChosen(book);
}

bool BookListPane::BookList_MouseDown(int x, int y) {
    Pressed();
    const int row = mBookList->RowFromXY(x, y);
    // While a label is being edited, a press on the edited row returns false and a press anywhere
    // else returns true.
    if (mBookList->isEditing()) {
        return row != mBookList->ListIndex();
    }
    if (platform::InputState::ContextualClick()) {
        // The menu that follows acts on the selected book: the row pointed at becomes it, as in
        // every desktop list. Below the rows nothing is pointed at, and no menu opens.
        if (row < 0) {
            return true;
        }
        selectPressedRow(row);
        return false;
    }
    selectPressedRow(row);
    // A press below the last row selects nothing, so the last row is selected instead: with 5 rows
    // that is row 4.
    if (mBookList->ListIndex() < 0 && mBookList->RowCount() > 0) {
        selectPressedRow(mBookList->RowCount() - 1);
    }
    return true;
}

void BookListPane::selectPressedRow(int row) {
    mBookList->SetFocus();
    // Setting ListIndex can scroll the list to the row; the first visible row is put back so that
    // a press does not move the list.
    const int firstVisible = mBookList->ScrollPosition();
    mBookList->ListIndex(row);
    mBookList->ScrollPosition(firstVisible);
}

bool BookListPane::BookList_KeyDown(const std::string& key) {
    // Only Backspace is taken; every other key returns false.
    if (platform::Key::Code(key) != platform::Key::Backspace) {
        return false;
    }
    DeleteAsked(getSelectedBook());
    return true;
}

void BookListPane::BookList_CellAction(int row, int /*column*/) {
    // The typed text is read before the label is set; the cell is then rewritten with the label
    // the book keeps, which may differ from what was typed.
    const std::string text = mBookList->Cell(row, 0);
    if (const auto book = BookAt(row)) {
        book->label(text);
        mBookList->Cell(row, 0, book->label());
        LabelChanged();
        return;
    }
    // An emptied label starts another new book; the emptied row stays without one.
    NewBookLabelled(text, row);
    if (!text.empty()) {
        NamingEnded();
    }
}

bool BookListPane::BookList_CellKeyDown(int row, int /*column*/, const std::string& key) {
    if (platform::Key::Code(key) == platform::Key::Escape) {
        // Escape on a named book's row is left to the list; on a row still being named, it removes
        // the row.
        if (BookAt(row)) {
            return false;
        }
        mBookList->RemoveRow(row);
        mBookList->SetFocus();
        NamingEnded();
        return true;
    }
    // Ctrl+A selects all the text of the cell being edited, and the key is consumed even when no
    // editor is open.
    if (key == "a" && platform::InputState::CtrlKey()) {
        if (const auto editor = mBookList->ActiveCell()) {
            editor->SelectAll();
        }
        return true;
    }
    return false;
}

bool BookListPane::BookList_ConstructContextualMenu(platform::MenuItem& base, int x, int y) {
    // Offered only for the book pointed at, which the press has selected.
    const auto book = BookAt(mBookList->RowFromXY(x, y));
    // The press selected the row, so a book other than the selection means the press did not land
    // on it.
    if (!book || book != getSelectedBook()) {
        return false;
    }
    base.Append(std::make_shared<platform::MenuItem>(kRenameBook));
    base.Append(std::make_shared<platform::MenuItem>(kDeleteBook));
    return true;
}

bool BookListPane::BookList_ContextualMenuAction(platform::MenuItem& hit) {
    if (hit.Text() == kDeleteBook) {
        DeleteAsked(getSelectedBook());
    } else if (hit.Text() == kRenameBook) {
        DoRenameBook();
    }
    return false;
}

void BookListPane::StartNewBook() {
    mBookList->AddRow(kUntitledBook);
    EditLabel(mBookList->LastIndex());
}

bool BookListPane::NameNewBook(const std::string& label, int64_t row) {
    const auto document = mDocument.lock();
    // Refused for a row out of range, a row already holding a book, or a document that is gone;
    // nothing is made and the caller sees false.
    if (row < 0 || row >= mBookList->RowCount() || BookAt(static_cast<int>(row)) || !document) {
        return false;
    }
    const auto book = document->createNewBook();
    book->label(label);
    // Shown as it is kept.
    mBookList->Cell(static_cast<int>(row), 0, book->label());
    mBookList->CellTag(static_cast<int>(row), 0, book);
    return true;
}

void BookListPane::DoRenameBook() {
    // Any naming in progress is closed first, so that its end does not interrupt the rename.
    finishNaming();
    const int row = mBookList->ListIndex();
    if (BookAt(row)) {
        EditLabel(row);
    }
}

void BookListPane::EditLabel(int row) {
    mBookList->EditCell(row, 0);
    if (const auto editor = mBookList->ActiveCell()) {
        // The field takes no more than the book keeps, so the name shown is the name kept.
        editor->MaximumBytes(static_cast<int>(journal::QLBook::kLabelBytes));
        editor->SelectAll();
    }
}

bool BookListPane::AskToDelete(const journal::QLBook& book) const {
    platform::MessageDialog question;
    question.Message = "Are you sure you want to permanently delete this book?";
    question.Explanation =
        "If you delete book " + book.label() + ", it will delete all of it's entries too.";
    question.Icon = platform::MessageDialog::IconKind::Stop;
    // Return, pressed without reading, never deletes.
    question.ActionButton = {"Delete", true, false, false};
    question.CancelButton = {"Cancel", true, true, true};
    // Only the action choice counts as yes; cancelling gives false.
    return question.ShowModal() == platform::MessageDialog::Choice::Action;
}

void BookListPane::RemoveBook(const std::shared_ptr<journal::QLBook>& book) {
    if (const int row = RowOfBook(book); row >= 0) {
        mBookList->RemoveRow(row);
    }
    // The selection is cleared whether or not a row was found.
    mBookList->ListIndex(-1);
}

// A label being typed in place is confirmed before anything else may open an editor or change
// the mode: the end of a new book's naming shows the selected book's day again, which must not
// happen in the middle of another operation, whose focus would otherwise end it. An emptied name
// starts one more naming, whose "Untitled Book" then stands.
void BookListPane::finishNaming() {
    // A loop, because finishing one edit can open another; it runs until no cell is active.
    while (mBookList->ActiveCell()) {
        mBookList->FinishEdit();
    }
}

}  // namespace mainwindow
