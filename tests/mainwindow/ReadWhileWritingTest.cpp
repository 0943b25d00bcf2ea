// Every road that shows, builds or writes something from the journal while an entry is being
// written, taken a second after the last key, long before the quick-save: the entry is saved
// first, in the journal and on the disk, so what the road reads holds every word; and the person
// is left either writing on the Read & Write page or out of writing, never writing behind another
// page.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/PushButton.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/runtime/Timer.h"
#include "printing/PrintRangeWindow.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using testing::ElementsAre;
using testing::HasSubstr;
using Key = EventSimulator::SpecialKey;
using Strings = std::vector<std::string>;

const char* const kTyped = "The lighthouse keeper waved";

// Personal, used last, without an entry today; Travel with one on 7 May.
class ReadWhileWritingTest : public MainWindowFixture {
public:
    ReadWhileWritingTest() {
        mTravel = AddBook("Travel");
        AddEntry(mTravel, Day(5, 7), "train to the coast");
        Journal().setLastUsedBook(Personal());
    }

    // Today's entry of Personal in journal, "(none)" without one.
    static std::string TodaysText(journal::QLDocumentController& journal) {
        const auto entries = EntriesOn(*journal.getBookByID(1), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }

    // The phrase searched for on the Search page as the person searches: typed, then Return.
    void SearchFor(const std::string& phrase) {
        platform::TextField& field = *Search().EditSearch();
        EXPECT_TRUE(field.HasFocus()) << "the phrase field has the keyboard";
        EventSimulator::Type(field, phrase);
        EventSimulator::Key(field, Key::Return);
    }

    std::shared_ptr<journal::QLBook> mTravel;
};

struct Road {
    const char* Name;
    std::function<void(ReadWhileWritingTest&)> Take;
    // Whether the person is still writing afterwards.
    bool WritingGoesOn;
    // What the road showed or wrote, checked afterwards; nothing more to check without it.
    std::function<void(ReadWhileWritingTest&)> Check;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

// After Find: the search finds the words just typed, and a click on the Read & Write tab is
// taken, not refused, so the person goes back to the entry and writes on.
void ExpectFound(ReadWhileWritingTest& t) {
    EXPECT_EQ(t.Window().ContentMode()->Value(), MainWindow::kSearchTab);
    t.SearchFor("lighthouse");
    EXPECT_EQ(t.Search().SearchResultList()->RowCount(), 1);
    EXPECT_THAT(t.Search().SearchPreview()->Text(), HasSubstr(kTyped));
    EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kReadWriteTab);
    EXPECT_TRUE(t.mPresenter.Messages().empty());
    EXPECT_EQ(t.Window().ContentMode()->Value(), MainWindow::kReadWriteTab);
    t.ClickEdit();
    t.Type(".");
    EXPECT_EQ(t.ReadWrite().MainText()->Text(), std::string(kTyped) + ".");
}

const Road kRoads[] = {
    {"FindInTheMenu", [](auto& t) { EXPECT_TRUE(t.Choose("EditFind")); }, false, ExpectFound},
    {"FindByCtrlFInTheText",
     [](auto& t) { EventSimulator::Key(*t.ReadWrite().MainText(), "f", {.Ctrl = true}); }, false,
     ExpectFound},
    {"BrowseAfterFind",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("EditFind"));
         EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kBrowseTab);
     },
     false,
     [](auto& t) {
         EXPECT_TRUE(t.mPresenter.Messages().empty());
         EXPECT_EQ(t.Window().ContentMode()->Value(), MainWindow::kBrowseTab);
         EXPECT_EQ(t.Browse().BrowseList()->RowCount(), 1);
         EXPECT_THAT(t.Rows(*t.Browse().BrowseList()), ElementsAre(HasSubstr(kTyped)));
     }},
    {"AnotherDayClicked", [](auto& t) { t.ClickDay(t.Day(5, 21)); }, false, nullptr},
    {"AnotherMonthAndBack",
     [](auto& t) {
         t.ClickMonthArrow(false);
         t.ClickMonthArrow(true);
     },
     true, [](auto& t) { EXPECT_EQ(t.UnderlinedDays(), Strings{"20"}); }},
    {"AnotherBookPressed", [](auto& t) { t.PressBook(1); }, false, nullptr},
    {"AnotherBookByArrowKey",
     [](auto& t) { EventSimulator::Key(*t.Books().BookList(), Key::Down); }, false, nullptr},
    {"ShowToday", [](auto& t) { t.Choose("FileShowToday"); }, false, nullptr},
    {"NewBookStarted", [](auto& t) { EXPECT_TRUE(t.Choose("FileNewBook")); }, false, nullptr},
    {"OtherBookDeleted",
     [](auto& t) {
         t.mPresenter.Answer(platform::MessageDialog::Choice::Action);
         t.Window().DeleteBook(t.mTravel);
     },
     false, [](auto& t) { EXPECT_EQ(t.ReadFileNow()->getBookCount(), 1); }},
    {"BookRenamed",
     [](auto& t) {
         EXPECT_TRUE(t.Choose("FileRenameBook"));
         platform::TextField& editor = *t.Books().BookList()->ActiveCell();
         EventSimulator::Type(editor, "Diary");
         EventSimulator::Key(editor, Key::Return);
     },
     true, [](auto& t) { EXPECT_EQ(t.ReadFileNow()->getBookByID(1)->label(), "Diary"); }},
    {"ReportAsked",
     [](auto& t) {
         t.mPresenter.AnswerWindow([](platform::Window& dialog) {
             dynamic_cast<printing::PrintRangeWindow&>(dialog).CloseBtn()->Push();
         });
         EXPECT_TRUE(t.Choose("FilePrintRange"));
     },
     true, nullptr},
    {"Quit", [](auto& t) { t.mApplication->Quit(); }, false, nullptr},
    {"CloseBox", [](auto& t) { EventSimulator::ClickCloseBox(t.Window()); }, false, nullptr},
};

class ReadRoadTest : public ReadWhileWritingTest, public ::testing::WithParamInterface<Road> {};

TEST_P(ReadRoadTest, SavesTheEntryFirstAndNeverLeavesThePersonWritingOnAnotherPage) {
    const Road& road = GetParam();
    OpenWindow();
    ClickEdit();
    Type(kTyped);
    Advance(1000);
    ASSERT_EQ(TodaysText(Journal()), "(none)");

    road.Take(*this);
    EXPECT_EQ(TodaysText(Journal()), kTyped) << "the journal in memory";
    EXPECT_EQ(TodaysText(*ReadFileNow()), kTyped) << "the file";
    const bool writing = ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode;
    EXPECT_EQ(writing, road.WritingGoesOn);
    if (writing) {
        EXPECT_EQ(Window().ContentMode()->Value(), MainWindow::kReadWriteTab);
        EXPECT_EQ(ReadWrite().QuickSaveTimer().GetMode(), platform::Timer::Mode::Multiple);
    }
    EXPECT_TRUE(mPresenter.Messages().empty());
    if (road.Check) {
        road.Check(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ReadRoadTest, ::testing::ValuesIn(kRoads),
                         [](const auto& road) { return std::string(road.param.Name); });

}  // namespace
}  // namespace mainwindow_testing
