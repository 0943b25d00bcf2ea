// The book list on its own, in a plain window: what it does itself, and what it leaves to the
// window through its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "journal/QLDocumentController.h"
#include "mainwindow/BookListPane.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "support/InstalledApplication.h"
#include "support/TemporaryFolder.h"

namespace {

using mainwindow::BookListPane;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

class PaneWindow : public platform::Window {
public:
    std::unique_ptr<BookListPane> Pane;

protected:
    void CreateControls() override { Pane = std::make_unique<BookListPane>(*this); }
};

// A journal of Personal and Travel, Travel used last, listed in a pane whose events are noted.
class BookListPaneTest : public ::testing::Test {
protected:
    BookListPaneTest() {
        mApplication->AutoQuit(false);
        EXPECT_TRUE(mJournal->newFile(mFolder.Child("Journal.ql")));
        mTravel = mJournal->createNewBook();
        mTravel->label("Travel");
        mJournal->setLastUsedBook(mTravel);
        mWindow = platform::Window::Make<PaneWindow>();
        BookListPane& pane = Pane();
        // Each handler appends one readable string to mEvents, so a test can compare the whole
        // sequence of events the pane raised, in order, with a single vector.
        pane.Pressed = [this] { mEvents.push_back("pressed"); };
        pane.SelectionChanging = [this] { mEvents.push_back("changing"); };
        // The label is read when the event fires, so a book renamed later still shows the label it
        // had at that moment.
        pane.BookChosen = [this](const auto& book) {
            mEvents.push_back("chosen " + book->label());
        };
        pane.NoBookLeft = [this] { mEvents.push_back("no book left"); };
        pane.DeleteAsked = [this](const auto& book) {
            // DeleteAsked may carry a null book, which is logged as "(none)" rather than
            // dereferenced.
            mEvents.push_back("delete " + (book ? book->label() : "(none)"));
        };
        // The pane only reports the typed label and its row here; making the book is left to
        // whoever handles the event.
        pane.NewBookLabelled = [this](const std::string& label, int64_t row) {
            mEvents.push_back("labelled '" + label + "' in row " + std::to_string(row));
        };
        pane.NamingEnded = [this] { mEvents.push_back("naming ended"); };
        pane.LabelChanged = [this] { mEvents.push_back("label changed"); };
        mWindow->Show();
    }
    // The window is closed in the destructor body, before the journal, folder and application
    // members it uses are destroyed.
    ~BookListPaneTest() override { mWindow->Close(); }

    // This dereferences Pane, so it relies on CreateControls having run by the time Window::Make
    // returns.
    BookListPane& Pane() { return *mWindow->Pane; }
    // Swapping with an empty vector hands back everything logged so far and clears the log, so
    // each check sees only the events since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        events.swap(mEvents);
        return events;
    }

    testing_support::InstalledApplication<> mApplication;
    testing_support::TemporaryFolder mFolder;
    // Members are built in declaration order, so the application and the temporary folder exist
    // before the journal that the constructor creates a file in.
    std::shared_ptr<journal::QLDocumentController> mJournal =
        std::make_shared<journal::QLDocumentController>();
    std::shared_ptr<journal::QLBook> mTravel;
    std::shared_ptr<PaneWindow> mWindow;
    std::vector<std::string> mEvents;
};

using Strings = std::vector<std::string>;

TEST_F(BookListPaneTest, ListsTheBooksAndFollowsTheSelectionWithTheLastUsedBook) {
    // Filling the pane selects the last used book, which raises the same changing and chosen pair
    // that a click does.
    Pane().Fill(mJournal);
    EXPECT_EQ(Pane().BookList()->RowCount(), 2);
    EXPECT_EQ(Pane().getSelectedBook(), mTravel);
    EXPECT_EQ(TakeEvents(), (Strings{"changing", "chosen Travel"}));

    // The y of 11 falls in row 0, Personal's row, so the click switches away from Travel.
    EventSimulator::Click(*Pane().BookList(), 60, 11);
    EXPECT_EQ(TakeEvents(), (Strings{"pressed", "changing", "chosen Personal"}));
    // Choosing a book also records it as the journal's last used book. Here Personal gives 1.
    EXPECT_EQ(mJournal->getLastBookUsed(), 1);

    // A press below the last row selects the last used book again, without scrolling.
    EventSimulator::Click(*Pane().BookList(), 60, 200);
    EXPECT_EQ(Pane().getSelectedBook()->label(), "Personal");
    // The label above the list keeps its text after a click that selects no row.
    EXPECT_EQ(Pane().BooksLabel()->Text(), "Books");
}

TEST_F(BookListPaneTest, LeavesDeletingNamingAndSavingToTheWindow) {
    Pane().Fill(mJournal);
    // This discards the events raised by Fill, so the checks below see only their own.
    TakeEvents();

    EventSimulator::Key(*Pane().BookList(), Key::Backspace);
    EXPECT_EQ(TakeEvents(), (Strings{"delete Travel"}));
    // Backspace only raises DeleteAsked for the selected Travel. The book count stays at two.
    EXPECT_EQ(mJournal->getBookCount(), 2) << "the pane deletes nothing itself";

    Pane().StartNewBook();
    EventSimulator::Type(*Pane().BookList()->ActiveCell(), "Dreams");
    EventSimulator::Key(*Pane().BookList()->ActiveCell(), Key::Return);
    // Return reports the new label with its row (2, after Personal and Travel) and then ends
    // naming, but no book exists yet.
    EXPECT_EQ(TakeEvents(), (Strings{"labelled 'Dreams' in row 2", "naming ended"}));
    // This calls NameNewBook with the reported label and row, as the window would, so the book
    // count rises to three.
    Pane().NameNewBook("Dreams", 2);
    EXPECT_EQ(mJournal->getBookCount(), 3);
    Pane().NameNewBook("Twice", 2);
    // A second NameNewBook for the same row adds no book.
    EXPECT_EQ(mJournal->getBookCount(), 3) << "a row that has a book is named once";

    Pane().StartNewBook();
    EventSimulator::Key(*Pane().BookList()->ActiveCell(), Key::Escape);
    // Escape on a new row removes it, so the count stays at the three rows of the books that
    // exist, and no labelled event is raised.
    EXPECT_EQ(Pane().BookList()->RowCount(), 3) << "the row given up is gone";
    EXPECT_EQ(TakeEvents(), (Strings{"naming ended"}));

    // Travel is still selected, so its label is the one opened for renaming.
    Pane().DoRenameBook();
    EventSimulator::Type(*Pane().BookList()->ActiveCell(), "Journeys");
    // Calling finishNaming directly commits the typed text, as Return would, and raises only label
    // changed.
    Pane().finishNaming();
    EXPECT_EQ(mTravel->label(), "Journeys");
    EXPECT_EQ(TakeEvents(), (Strings{"label changed"}));

    Pane().RemoveBook(mTravel);
    // After Travel goes, each call removes whichever book is now selected, so three calls empty
    // the three rows.
    Pane().RemoveBook(Pane().getSelectedBook());
    Pane().RemoveBook(Pane().getSelectedBook());
    EXPECT_EQ(Pane().BookList()->RowCount(), 0);
    // Only the last event is checked: removing the final row raises no book left.
    EXPECT_EQ(TakeEvents().back(), "no book left");
}

}  // namespace
