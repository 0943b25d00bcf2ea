/*
 * Checks that the hidden conversion window's text field renders the same RTF as a standalone
 * journal text area, that it stays hidden, and that its field accessor throws once the window is
 * closed. It also checks that a lent text field keeps one hidden window open only while the
 * returned handle lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InvisibleConvertWindow.h"
#include "journal/ModelTextArea.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"

namespace {

using app::InvisibleConvertWindow;

// One run of older style data: from start on, bold and in red at 14 points.
std::string BoldRedRunFrom(int start) {
    // Packs the low 16 bits most significant byte first, so 14 gives the bytes 00 0E and 0xFF00
    // gives FF 00.
    const auto int16 = [](int value) {
        return std::string{static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
    };
    // Splits the value into high and low halves and packs each with int16, so a start of 5 becomes
    // 00 00 00 05.
    const auto int32 = [&int16](int value) { return int16(value >> 16) + int16(value & 0xFFFF); };
    return int32(start) + int16(0) + int16(0) + int16(0) + std::string{'\x01', '\0'} + int16(14) +
           int16(0xFF00) + int16(0) + int16(0);
}

TEST(InvisibleConvertWindow, StaysHiddenAndGivesTheRTFOfTheJournalsOwnArea) {
    const auto window = platform::Window::Make<InvisibleConvertWindow>();
    EXPECT_FALSE(window->Visible());
    struct Case {
        const char* Name;
        std::string Text;
        std::string StyleData;
    };
    const std::vector<Case> cases = {
        {"no style data", "Dear diary\nline two", ""},
        {"plain, then bold and red", "Dear diary", std::string{'\0', '\x01'} + BoldRedRunFrom(5)},
        {"unknown style data", "caf\xC3\xA9", "junk"},
    };
    // Each case compares against a separately built area rather than fixed text, so unknown style
    // bytes such as "junk" only have to be handled the same way by both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        journal::ModelTextArea own;
        own.SetTextAndStyle(c.Text, c.StyleData);
        window->TextField().SetTextAndStyle(c.Text, c.StyleData);
        EXPECT_EQ(window->TextField().RTFText(), own.RTFText());
    }
    // Fixed RTF for one case: the newline in the text comes out as a par control between the two
    // lines.
    window->TextField().SetTextAndStyle("Dear diary\nline two", "");
    EXPECT_EQ(window->TextField().RTFText(),
              "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil System;}}{\\colortbl\\red0\\green0"
              "\\blue0;}\\uc0 \\f0 Dear diary\\par line two}");
    EXPECT_FALSE(window->Visible());
    window->Close();
    // Once the window is closed, reaching its field throws NilObjectException instead of handing
    // back a dead field.
    EXPECT_THROW(window->TextField(), platform::NilObjectException);
}

TEST(InvisibleConvertWindow, ALentTextFieldClosesItsWindowWhenDropped) {
    const testing_support::InstalledApplication<> application;
    application->AutoQuit(false);
    // The call opens exactly one hidden window, and resetting the handle closes it and removes it
    // from the application's window list.
    auto area = InvisibleConvertWindow::LendTextField();
    ASSERT_EQ(application->WindowCount(), 1);
    EXPECT_FALSE(application->Window(0)->Visible());
    const auto window = application->Window(0);
    area.reset();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(application->WindowCount(), 0);
}

}  // namespace
