/*
 * Builds the journal every report test starts from and gives the tests short ways to add entries,
 * drive the print-range dialog and compare text. The constructor pins the clock, declares the file
 * types, creates the journal file and fills its two books. RunDialog queues the presenter's answer
 * before it makes and runs the dialog, and RunForDays and CancelSave work through the same
 * presenter. TextLines reduces any text to comparable lines, so output from different writers can
 * be matched.
 */
#include "ReportFixture.h"

#include <sstream>

#include "platform/formats/RTFWriter.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "shell/FileTypes.h"

using platform::Date;
using platform::StyledText;

ReportFixture::ReportFixture() {
    mApplication->AutoQuit(false);
    // The reference form of dynamic_cast throws std::bad_cast unless the current clock is a
    // ManualClock, so the fixture fails at once instead of running against the real time.
    dynamic_cast<platform::ManualClock&>(platform::Clock::Current())
        .SetNow(Date::FromFields(2026, 1, 1, 12, 0, 0));
    // Declared before any dialog runs; the save-dialog captions the tests check match the Filter
    // strings that FileTypes declares.
    shell::FileTypes::Initialize();

    mDocument = std::make_shared<journal::QLDocumentController>();
    EXPECT_TRUE(mDocument->newFile(mFolder.Child("Journal.ql")));
    // at(0) is the book the new file starts with, and it throws std::out_of_range if the list is
    // empty.
    mPersonal = mDocument->getBookList().at(0);
    mTravel = mDocument->createNewBook();
    mTravel->label("Travel");

    StyledText third;
    platform::TextStyle times;
    times.Font = "Times";
    times.Size = 14;
    times.TextColor = platform::Color::RGB(200, 0, 0);
    third.AppendRun({"Third of December.\n", times});
    std::string lines;
    // Seventy lines make this entry long enough to carry the printed report onto a second page.
    for (int i = 1; i <= 70; ++i) {
        lines += "Numbered line " + std::to_string(i) + "\n";
    }
    third.AppendRun({lines, {}});
    // Entries go in out of date order, so a report in date order shows that the dialog sorts them.
    // Three fall inside the range the tests use, and the entries on either side of that range fall
    // just outside it.
    AddEntry(*mPersonal, Date::FromFields(2025, 12, 3, 9, 15), third);
    AddEntry(*mPersonal, Date::FromFields(2025, 12, 5, 23, 59, 59.5),
             Plain("Fifth, late at night"));
    StyledText first;
    platform::TextStyle bold;
    bold.Bold = true;
    first.AppendRun({"First of December", bold});
    AddEntry(*mPersonal, Date::FromFields(2025, 12, 1), first);
    AddEntry(*mPersonal, Date::FromFields(2025, 12, 6), Plain("Sixth, the day after"));
    AddEntry(*mPersonal, Date::FromFields(2025, 11, 30, 23, 59, 59), Plain("Last of November"));
    // With empty text this entry gets no contents, and it never shows in a report on Personal.
    AddEntry(*mTravel, Date::FromFields(2025, 12, 20), StyledText());
}

std::shared_ptr<journal::QLEntry> ReportFixture::AddEntry(journal::QLBook& book, const Date& date,
                                                          const StyledText& text) const {
    const auto entry = book.createNewEntry();
    entry->dateOfEntry(date);
    // Only non-empty text gets a styled-text object and RTF data; an empty StyledText leaves the
    // entry with neither.
    if (text.Length() > 0) {
        entry->contents(mDocument->createNewStyledText());
        entry->setRTFData(platform::RTFWriter::Write(text));
    }
    return entry;
}

StyledText ReportFixture::Plain(const std::string& text) {
    StyledText styled;
    styled.AppendRun({text, {}});
    return styled;
}

bool ReportFixture::RunDialog(testing_support::ScriptedPresenter::WindowAction action,
                              std::shared_ptr<journal::QLBook> book,
                              std::optional<platform::Date> day) {
    // The answer is queued before the window exists, so the presenter already holds it when
    // DoPrintRange shows the window. The result is DoPrintRange's own, which the tests expect to
    // be false after Print, a save or a cancel.
    mPresenter.AnswerWindow(std::move(action));
    const auto window = platform::Window::Make<printing::PrintRangeWindow>();
    window->Document(mDocument);
    return window->DoPrintRange(nullptr, day, std::move(book));
}

bool ReportFixture::RunForDays(const std::string& from, const std::string& to,
                               const std::function<void(printing::PrintRangeWindow&)>& action) {
    // The lambda holds from, to and action by reference. It sets both date fields before it hands
    // the dialog to action, and it always reports on Personal.
    return RunDialog(
        [&](platform::Window& window) {
            Dialog(window).EditFromDate()->Text(from);
            Dialog(window).EditToDate()->Text(to);
            action(Dialog(window));
        },
        mPersonal);
}

// GCC 12 takes the move of an empty optional for a read of its uninitialised value; clang has
// no such warning and refuses to hear of it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void ReportFixture::CancelSave() {
    // An empty optional as the save answer is how the presenter is told to cancel.
    mPresenter.AnswerSave(std::nullopt);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::vector<std::string> ReportFixture::TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // Each line is split on white space and its words are joined with single blanks; lines with no
    // words are dropped. For example, "  a \t b\n\n c" gives {"a b", "c"}.
    for (std::string line; std::getline(stream, line);) {
        std::istringstream words(line);
        std::string joined;
        for (std::string word; words >> word;) {
            joined += (joined.empty() ? "" : " ") + word;
        }
        if (!joined.empty()) {
            lines.push_back(joined);
        }
    }
    return lines;
}
