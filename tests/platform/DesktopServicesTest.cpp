/*
 * Tests desktop services reached through a Current accessor or static functions, against both the
 * real system and testing_support fakes. Each test constructs a fake and then expects Current to
 * answer through it, and the fakes record what was asked of them for the asserts. Some cases need
 * a real desktop: the system clipboard and an installed DejaVu Sans font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/DoubleClickTime.h"
#include "platform/desktop/DragAndDrop.h"
#include "platform/desktop/FontList.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Random.h"
#include "platform/desktop/SystemColors.h"
#include "platform/desktop/UrlOpener.h"
#include "support/FakeClipboard.h"
#include "support/FakeDragAndDrop.h"
#include "support/FakeFontList.h"
#include "support/FakeUrlOpener.h"
#include "support/ScriptedRandom.h"

namespace {

using namespace platform;
using testing_support::FakeClipboard;
using testing_support::FakeDragAndDrop;
using testing_support::FakeFontList;
using testing_support::FakeUrlOpener;
using testing_support::ScriptedRandom;

TEST(DesktopServices, FakeClipboardStandsInWhileItLives) {
    {
        // The inner block bounds the fake's life; once it is destroyed, Current no longer returns
        // a FakeClipboard.
        FakeClipboard fake;
        EXPECT_FALSE(Clipboard::Current().HasText());
        EXPECT_EQ(Clipboard::Current().Text(), "");
        Clipboard::Current().SetText("first");
        Clipboard::Current().SetText("zweite Zeile – ü");
        EXPECT_TRUE(Clipboard::Current().HasText());
        EXPECT_EQ(Clipboard::Current().Text(), "zweite Zeile – ü");
        // TextsSet keeps every SetText in order, not only the last one.
        EXPECT_EQ(fake.TextsSet(), (std::vector<std::string>{"first", "zweite Zeile – ü"}));
    }
    EXPECT_EQ(dynamic_cast<FakeClipboard*>(&Clipboard::Current()), nullptr);
}

TEST(DesktopServices, SystemClipboardRoundTripsText) {
    Clipboard::Current().SetText("ä journal line");
    EXPECT_TRUE(Clipboard::Current().HasText());
    EXPECT_EQ(Clipboard::Current().Text(), "ä journal line");
}

TEST(DesktopServices, FakeDragRecordsTextAndRectangle) {
    FakeDragAndDrop fake;
    // The arguments are the text and then the x, y, width and height of the drag rectangle, as the
    // asserts read them back.
    DragAndDrop::Current().StartTextDrag("FF8000", 14, 4, 12, 12);
    ASSERT_EQ(fake.Drags().size(), 1u);
    EXPECT_EQ(fake.Drags()[0].Text, "FF8000");
    EXPECT_EQ(fake.Drags()[0].X, 14);
    EXPECT_EQ(fake.Drags()[0].Y, 4);
    EXPECT_EQ(fake.Drags()[0].Width, 12);
    EXPECT_EQ(fake.Drags()[0].Height, 12);
}

TEST(DesktopServices, FakeUrlOpenerRecordsAndAnswers) {
    FakeUrlOpener fake;
    // The fake answers true until Succeeds is cleared, and it records every URL, the failed one
    // included.
    EXPECT_TRUE(UrlOpener::Current().Open("https://example.org/journal"));
    fake.Succeeds = false;
    EXPECT_FALSE(UrlOpener::Current().Open("https://example.org/help"));
    EXPECT_EQ(fake.Opened(), (std::vector<std::string>{"https://example.org/journal",
                                                       "https://example.org/help"}));
}

TEST(DesktopServices, RandomFractionsStayBelowOne) {
    for (int i = 0; i < 1000; ++i) {
        const double fraction = Random::Current().Fraction();
        ASSERT_GE(fraction, 0.0);
        ASSERT_LT(fraction, 1.0);
    }
    // The script repeats once it is used up: the third draw gives 0.25 again, and Draws counts all
    // three.
    ScriptedRandom scripted({0.25, 0.5});
    EXPECT_EQ(Random::Current().Fraction(), 0.25);
    EXPECT_EQ(Random::Current().Fraction(), 0.5);
    EXPECT_EQ(Random::Current().Fraction(), 0.25);
    EXPECT_EQ(scripted.Draws(), 3u);
}

TEST(DesktopServices, FontFamiliesComeFromTheSystemOrTheFake) {
    const std::vector<std::string> installed = FontList::Current().Families();
    EXPECT_NE(std::find(installed.begin(), installed.end(), "DejaVu Sans"), installed.end());
    // Requests counts calls to Families, which is one here.
    FakeFontList fake({"Zapf", "Arial"});
    EXPECT_EQ(FontList::Current().Families(), (std::vector<std::string>{"Zapf", "Arial"}));
    EXPECT_EQ(fake.Requests(), 1);
}

TEST(DesktopServices, DoubleClickTimeIsAskedAfreshAndCanBeSet) {
    EXPECT_GT(DoubleClickTime::Milliseconds(), 0);
    // Each override replaces the one before it; the final std::nullopt keeps the 250 set here from
    // staying in place after the test.
    DoubleClickTime::Override(500);
    EXPECT_EQ(DoubleClickTime::Milliseconds(), 500);
    DoubleClickTime::Override(250);
    EXPECT_EQ(DoubleClickTime::Milliseconds(), 250);
    DoubleClickTime::Override(std::nullopt);
}

TEST(DesktopServices, InputStateIsWhatTheLastEventSet) {
    // The arguments are Shift, Ctrl, Alt, mouse button down and contextual click, in the order the
    // asserts read them back. The state is global, so the test ends by setting all five to false.
    InputState::SetFromEvent(true, false, true, true, false);
    EXPECT_TRUE(InputState::ShiftKey());
    EXPECT_FALSE(InputState::CtrlKey());
    EXPECT_TRUE(InputState::AltKey());
    EXPECT_TRUE(InputState::MouseButtonDown());
    EXPECT_FALSE(InputState::ContextualClick());
    InputState::SetFromEvent(false, true, false, true, true);
    EXPECT_FALSE(InputState::ShiftKey());
    EXPECT_TRUE(InputState::CtrlKey());
    EXPECT_TRUE(InputState::ContextualClick());
    InputState::SetFromEvent(false, false, false, false, false);
}

TEST(DesktopServices, SystemColorsAreOpaqueAndTellTextFromBackground) {
    const Color fill = SystemColors::WindowFill();
    const Color text = SystemColors::Text();
    // Both colours are expected to have Alpha 0, and the text colour must differ from the window
    // fill.
    EXPECT_EQ(fill.Alpha, 0);
    EXPECT_EQ(text.Alpha, 0);
    EXPECT_NE(fill, text);
}

}  // namespace
