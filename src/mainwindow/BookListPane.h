#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/SuperListBox.h"
#include "controls/TextBar.h"
#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Handler.h"

namespace mainwindow {

// The journal's books under the caption "Books": one row a book, showing its label, with the
// book as the tag of the row's first cell. The selected row's book is the book of every page of
// the window, and the journal's last used book. A new book's label is typed in place in a row of
// its own, which Escape gives up; a book is renamed in place; Backspace and the contextual menu
// ask for the selected book to be deleted, and a right-click selects the book it points at before
// its menu opens. What that does to the rest of the window is the window's, through the pane's
// events.
class BookListPane {
public:
    // Makes the pane's controls in window.
    explicit BookListPane(platform::Window& window);

    std::shared_ptr<controls::SuperListBox> BookList() const { return mBookList; }
    std::shared_ptr<controls::TextBar> BooksLabel() const { return mBooksLabel; }

    // Lists the books of document, which the window owns, and selects the last used one, or none
    // when it is gone.
    void Fill(const std::shared_ptr<journal::QLDocumentController>& document);
    // The book of the selected row; nullptr when no row is selected or its book is still being
    // named.
    std::shared_ptr<journal::QLBook> getSelectedBook() const;
    // Selects the row of the journal's last used book, or no row.
    void selectCurrentBook();
    // A new row "Untitled Book", its label open for typing.
    void StartNewBook();
    // Makes the book of the row being named in the journal, for the caller to write; true.
    // Nothing, and false, for a row that has a book, or no such row.
    bool NameNewBook(const std::string& label, int64_t row);
    // Opens the selected book's label for editing in place.
    void DoRenameBook();
    // Asks whether to delete book with all its entries; true when the user chose Delete.
    bool AskToDelete(const journal::QLBook& book) const;
    // Takes the book's row out, then the selection, so another book is selected.
    void RemoveBook(const std::shared_ptr<journal::QLBook>& book);
    // Confirms a label being typed, before anything else may open an editor or change the mode.
    void finishNaming();

    // A press on the list, before it moves the selection.
    platform::Handler<void()> Pressed;
    // The selection has changed, before the pane settles on a book.
    platform::Handler<void()> SelectionChanging;
    // A row with a book was selected; the book is the journal's last used one now.
    platform::Handler<void(const std::shared_ptr<journal::QLBook>& book)> BookChosen;
    // The selection was cleared and no row is left.
    platform::Handler<void()> NoBookLeft;
    // The user asks to delete the book (nullptr when no book is selected).
    platform::Handler<void(const std::shared_ptr<journal::QLBook>& book)> DeleteAsked;
    // The label typed into a new row: its book is to be made, or another row started when the
    // label is empty.
    platform::Handler<void(const std::string& label, int64_t row)> NewBookLabelled;
    // A new book's naming is over, confirmed or given up.
    platform::Handler<void()> NamingEnded;
    // A book's label was changed in place.
    platform::Handler<void()> LabelChanged;
    platform::Handler<void()> GotFocus;

private:
    bool BookList_KeyDown(const std::string& key);
    void BookList_CellAction(int row, int column);
    bool BookList_CellKeyDown(int row, int column, const std::string& key);
    bool BookList_MouseDown(int x, int y);
    void BookList_Change();
    bool BookList_ConstructContextualMenu(platform::MenuItem& base, int x, int y);
    bool BookList_ContextualMenuAction(platform::MenuItem& hit);

    std::shared_ptr<journal::QLBook> BookAt(int row) const;
    int RowOfBook(const std::shared_ptr<journal::QLBook>& book) const;
    // Selects the row pressed, also -1, with the keyboard focus; a press never scrolls the list.
    void selectPressedRow(int row);
    // Opens row's label for typing, all of it selected.
    void EditLabel(int row);

    std::weak_ptr<journal::QLDocumentController> mDocument;
    std::shared_ptr<controls::SuperListBox> mBookList;
    std::shared_ptr<controls::TextBar> mBooksLabel;
};

}  // namespace mainwindow
