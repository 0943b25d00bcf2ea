#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/Application.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Date.h"
#include "printing/PrintRangeWindow.h"
#include "support/FakeFontList.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

// A journal with two books, "Personal" and "Travel", the file types declared, a fixed font list
// and a presenter that answers the print dialog and what it asks for. Today is 1 January 2026,
// noon. "Personal" holds, stored out of order:
//   3 Dec 2025 09:15  "Third of December." (Times 14, red), then seventy numbered lines
//   5 Dec 2025 23:59:59.5  "Fifth, late at night"
//   1 Dec 2025 00:00:00  "First of December" (bold, no line end)
//   6 Dec 2025 00:00:00  "Sixth, the day after"
//  30 Nov 2025 23:59:59  "Last of November"
// "Travel" holds one entry, 20 Dec 2025 without text.
class ReportFixture : public ::testing::Test {
protected:
    ReportFixture();

    std::shared_ptr<journal::QLEntry> AddEntry(journal::QLBook& book, const platform::Date& date,
                                               const platform::StyledText& text) const;
    static platform::StyledText Plain(const std::string& text);

    // A new dialog on the journal, shown for book and day; action acts on it as the user would.
    bool RunDialog(testing_support::ScriptedPresenter::WindowAction action,
                   std::shared_ptr<journal::QLBook> book = nullptr,
                   std::optional<platform::Date> day = std::nullopt);
    // Runs action on the dialog set to the days from and to of "Personal".
    bool RunForDays(const std::string& from, const std::string& to,
                    const std::function<void(printing::PrintRangeWindow&)>& action);

    // The user cancels the next save dialog.
    void CancelSave();

    static printing::PrintRangeWindow& Dialog(platform::Window& window) {
        return dynamic_cast<printing::PrintRangeWindow&>(window);
    }

    // The lines of text that are not blank, with every run of white space made one blank.
    static std::vector<std::string> TextLines(const std::string& text);

    testing_support::InstalledApplication<> mApplication;
    testing_support::TemporaryFolder mFolder;
    testing_support::ScriptedPresenter mPresenter;
    testing_support::FakeFontList mFonts{{"Alpha Sans", "Beta Serif"}};
    std::shared_ptr<journal::QLDocumentController> mDocument;
    std::shared_ptr<journal::QLBook> mPersonal;
    std::shared_ptr<journal::QLBook> mTravel;
};
