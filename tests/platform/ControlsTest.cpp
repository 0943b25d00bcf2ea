/*
 * Tests the simple desktop controls through a live window. The fixture makes and shows a
 * ControlsWindow before each test and closes it after; the window's control handlers append lines
 * to its Events log. Each test drives controls from code or through EventSimulator's clicks, keys,
 * typing and clipboard, then compares the log and control state. The cases cover when change and
 * action events fire, popup rows and selection, tab pages, focus, and how text fields count, mask,
 * limit and edit characters.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/CheckBox.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"

namespace {

using platform::EventSimulator;
using Log = std::vector<std::string>;

// One of each simple control; the tab panel has two pages with a field on each.
class ControlsWindow : public platform::Window {
public:
    // These are public so tests reach each control directly; CreateControls sets all of them.
    std::shared_ptr<platform::TabPanel> Tabs;
    std::shared_ptr<platform::TextField> SearchField;
    std::shared_ptr<platform::TextField> NoteField;
    std::shared_ptr<platform::CheckBox> Box;
    std::shared_ptr<platform::ToggleButton> Toggle;
    std::shared_ptr<platform::PopupMenu> Sizes;
    std::shared_ptr<platform::Label> Caption;
    // Every handler wired in CreateControls appends one line here, in the order the events fire.
    Log Events;

protected:
    void Layout() override { SetSize(600, 400); }
    // Tabs, SearchField, Box, Toggle and Sizes log their events; NoteField and Caption get no
    // handler, so work on NoteField leaves Events untouched.
    void CreateControls() override {
        Tabs = AddControl<platform::TabPanel>("Tabs");
        Tabs->Bounds(192, 68, 400, 300);
        Tabs->AppendTab("Read && Write");
        Tabs->AppendTab("Search");
        Tabs->Change = [this] { Events.push_back("Tabs.Change " + std::to_string(Tabs->Value())); };
        NoteField = AddControl<platform::TextField>("NoteField");
        NoteField->Bounds(200, 100, 300, 22);
        NoteField->PlaceOn(Tabs, 0);
        SearchField = AddControl<platform::TextField>("SearchField");
        // These bounds are window coordinates even though the field sits on page 1 of the panel
        // placed at 192, 68.
        SearchField->Bounds(342, 107, 200, 22);
        SearchField->PlaceOn(Tabs, 1);
        SearchField->TextChange = [this] { Events.push_back("TextChange " + SearchField->Text()); };
        Box = AddControl<platform::CheckBox>("Box");
        Box->Bounds(10, 10, 150, 20);
        Box->Action = [this] { Events.push_back(Box->Value() ? "Box on" : "Box off"); };
        Toggle = AddControl<platform::ToggleButton>("Toggle");
        Toggle->Bounds(10, 40, 22, 20);
        Toggle->Caption("B");
        Toggle->Action = [this] {
            Events.push_back(Toggle->Value() ? "Toggle down" : "Toggle up");
        };
        Sizes = AddControl<platform::PopupMenu>("Sizes");
        Sizes->Bounds(10, 70, 80, 20);
        Sizes->Change = [this] { Events.push_back("Sizes " + Sizes->Text()); };
        Caption = AddControl<platform::Label>("Caption");
        Caption->Bounds(10, 100, 150, 20);
    }
};

class ControlsTest : public ::testing::Test {
protected:
    // Showing the window here gives every test a window already on screen; the destructor closes
    // it so no window outlives its test.
    ControlsTest() : mWindow(platform::Window::Make<ControlsWindow>()) { mWindow->Show(); }
    ~ControlsTest() override { mWindow->Close(); }

    std::shared_ptr<ControlsWindow> mWindow;
};

// Each setter runs twice with the same value. The marker after the first call shows its event
// arrived before the setter returned, and the missing second event shows an unchanged value raises
// none. ListIndex 1 selects the second row, 10.
TEST_F(ControlsTest, SettingAValueFromCodeRaisesItsChangeBeforeReturningAndOnlyWhenItChanges) {
    ControlsWindow& w = *mWindow;
    w.Box->Value(true);
    w.Events.push_back("after Box");
    w.Box->Value(true);
    w.Tabs->Value(1);
    w.Events.push_back("after Tabs");
    w.Tabs->Value(1);
    w.SearchField->Text("moon");
    w.Events.push_back("after Text");
    w.SearchField->Text("moon");
    w.Sizes->AddRow("9");
    w.Sizes->AddRow("10");
    w.Sizes->ListIndex(1);
    w.Events.push_back("after Sizes");
    w.Sizes->ListIndex(1);
    EXPECT_EQ(w.Events, (Log{"Box on", "after Box", "Tabs.Change 1", "after Tabs",
                             "TextChange moon", "after Text", "Sizes 10", "after Sizes"}));
}

// Setting Value from code logs nothing. The first click flips the preset true to false, so the
// handler reads the new value and logs Toggle up; the second click then logs Toggle down.
TEST_F(ControlsTest, ATogglesActionComesOnlyFromAClickAfterTheFlip) {
    ControlsWindow& w = *mWindow;
    w.Toggle->Value(true);
    EXPECT_TRUE(w.Events.empty());
    EventSimulator::Click(*w.Toggle, 5, 5);
    EventSimulator::Click(*w.Toggle, 5, 5);
    EXPECT_EQ(w.Events, (Log{"Toggle up", "Toggle down"}));
    EXPECT_FALSE(w.Toggle->AcceptFocus());
}

TEST_F(ControlsTest, AClickOnACheckBoxTicksItAndActs) {
    EventSimulator::Click(*mWindow->Box, 5, 10);
    EXPECT_TRUE(mWindow->Box->Value());
    EXPECT_EQ(mWindow->Events, (Log{"Box on"}));
}

TEST_F(ControlsTest, PopupMenuRowsCarryTagsAndSelectionCanBeEmpty) {
    platform::PopupMenu& sizes = *mWindow->Sizes;
    sizes.AddRow("System");
    sizes.AddSeparator();
    sizes.AddRow("Personal", std::any(std::string("book 7")));
    EXPECT_EQ(sizes.ListIndex(), -1) << "adding rows selects none";
    // The separator counts as a row of its own: there are three rows, with the separator at index
    // 1.
    EXPECT_EQ(sizes.ListCount(), 3);
    EXPECT_TRUE(sizes.IsSeparator(1));
    EXPECT_EQ(std::any_cast<std::string>(sizes.RowTag(2)), "book 7");
    sizes.ListIndex(2);
    sizes.InsertRow(0, "First");
    EXPECT_EQ(sizes.ListIndex(), 3) << "the selection follows its row";
    // Removing the selected row leaves no selection and an empty Text, and this still raises
    // Change. That is why the second logged line is Sizes followed by nothing.
    sizes.RemoveRow(3);
    EXPECT_EQ(sizes.ListIndex(), -1);
    EXPECT_EQ(sizes.Text(), "");
    EXPECT_EQ(mWindow->Events, (Log{"Sizes Personal", "Sizes "}));
}

TEST_F(ControlsTest, PageControlsShowOnlyWithTheirPageAndKeepWindowCoordinates) {
    ControlsWindow& w = *mWindow;
    EXPECT_EQ(w.Tabs->Value(), 0);
    EXPECT_TRUE(w.NoteField->Visible());
    // Page 1 is not in front, yet Left and Top still report the window coordinates from
    // CreateControls rather than offsets inside the panel.
    EXPECT_EQ(w.SearchField->Left(), 342);
    EXPECT_EQ(w.SearchField->Top(), 107);
    EventSimulator::ClickTab(*w.Tabs, 1);
    EXPECT_EQ(w.Tabs->Value(), 1);
    EXPECT_EQ(w.Events, (Log{"Tabs.Change 1"}));
    // Typing reaches the field on the page in front.
    EventSimulator::Type(*w.SearchField, "ab");
    EXPECT_EQ(w.SearchField->Text(), "ab");
}

TEST_F(ControlsTest, ATabChangeIsRefusedByMouseDownAndNeverMadeByKeysOrTheWheel) {
    ControlsWindow& w = *mWindow;
    int presses = 0;
    // Returning true from MouseDown refuses the tab change. The asserts check that the press
    // arrives in the panel's own coordinates, within its tab bar.
    w.Tabs->MouseDown = [&](int x, int y) {
        ++presses;
        EXPECT_GT(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, 32) << "the tab bar fits above the pages";
        return true;
    };
    EventSimulator::ClickTab(*w.Tabs, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(w.Tabs->Value(), 0);
    // With focus on the panel, Ctrl+Tab, Ctrl+PageDown, Right and the wheel each leave page 0 in
    // front, and none of them raises Change.
    w.Tabs->SetFocus();
    EventSimulator::Key(*w.Tabs, EventSimulator::SpecialKey::Tab, {.Ctrl = true});
    EXPECT_EQ(w.Tabs->Value(), 0) << "Ctrl+Tab";
    EventSimulator::Key(*w.Tabs, EventSimulator::SpecialKey::PageDown, {.Ctrl = true});
    EXPECT_EQ(w.Tabs->Value(), 0) << "Ctrl+PageDown";
    EventSimulator::Key(*w.Tabs, EventSimulator::SpecialKey::Right);
    EXPECT_EQ(w.Tabs->Value(), 0) << "Right";
    EventSimulator::Wheel(*w.Tabs, 40, 10, 0, 1);
    EXPECT_EQ(w.Tabs->Value(), 0) << "wheel";
    EXPECT_TRUE(w.Events.empty());
}

TEST_F(ControlsTest, TextFieldsCountCharactersMaskAndLimit) {
    platform::TextField& field = *mWindow->NoteField;
    // Grüße is 7 bytes in UTF-8 but 5 characters, and selection positions count characters, so
    // start 2 with length 2 covers üß.
    field.Text("Grüße");
    field.SelectAll();
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 5);
    field.SelStart(2);
    field.SelLength(2);
    EXPECT_EQ(field.SelText(), "üß");
    field.Text("");
    // With a limit of 3 characters and masking on, typing secret keeps only sec.
    field.MaximumCharacters(3);
    field.Password(true);
    EventSimulator::Type(field, "secret");
    EXPECT_EQ(field.Text(), "sec");
}

TEST_F(ControlsTest, AMaskedFieldShowsOneBulletForEachCharacterAsTheEyeSeesIt) {
    platform::TextField& field = *mWindow->NoteField;
    // The bullet for one character is taken from the shown text for x rather than fixed, so the
    // cases only assume one bullet per character.
    field.Password(true);
    field.Text("x");
    const std::string bullet = EventSimulator::ShownText(field);
    ASSERT_FALSE(bullet.empty());
    ASSERT_NE(bullet, "x");
    const auto bullets = [&](int count) {
        std::string shown;
        for (int i = 0; i < count; ++i) {
            shown += bullet;
        }
        return shown;
    };
    struct Case {
        const char* What;
        std::string Text;
        int Characters;
    };
    // Characters here are what a reader sees. A flag of two regional indicators, a family joined
    // by zero-width joiners, e with a combining accent and the moon outside the Basic Multilingual
    // Plane each count as one. So flag, a, flag, b, moon makes 5.
    const Case cases[] = {
        {"letters", "secret", 6},
        {"a flag", "🇳🇿", 1},
        {"a family emoji", "👨‍👩‍👧", 1},
        {"a letter and its accent", "e\u0301", 1},
        {"a moon beyond the first plane", "🌙", 1},
        {"letters between flags", "🇳🇿a🇫🇷b🌙", 5},
    };
    // Each case is checked once typed and once set through Text, so both ways of filling the field
    // must mask alike.
    for (const Case& c : cases) {
        field.Text("");
        EventSimulator::Type(field, c.Text);
        EXPECT_EQ(field.Text(), c.Text) << "typed: " << c.What;
        EXPECT_EQ(EventSimulator::ShownText(field), bullets(c.Characters)) << "typed: " << c.What;
        field.Text(c.Text);
        EXPECT_EQ(field.Text(), c.Text) << "set: " << c.What;
        EXPECT_EQ(EventSimulator::ShownText(field), bullets(c.Characters)) << "set: " << c.What;
    }
    // Turning masking off shows the last case's text as it was set.
    field.Password(false);
    EXPECT_EQ(EventSimulator::ShownText(field), "🇳🇿a🇫🇷b🌙") << "unmasked, the text shows";
    EXPECT_EQ(field.Text(), "🇳🇿a🇫🇷b🌙");
}

TEST_F(ControlsTest, AMaskedFieldEditsWholeCharactersAndCountsCharacters) {
    platform::TextField& field = *mWindow->NoteField;
    field.Password(true);
    std::vector<std::string> changes;
    field.TextChange = [&] { changes.push_back(field.Text()); };
    // Caret positions count code points: a takes 1 and the flag 2. So one Left from the end puts
    // the caret at 3, just before b.
    EventSimulator::Type(field, "a🇳🇿b");
    EventSimulator::Key(field, EventSimulator::SpecialKey::Left);
    EXPECT_EQ(field.SelStart(), 3) << "the caret passes b alone";
    // Backspace there removes both code points of the flag, leaving ab with the caret at 1. Left
    // then Delete removes a.
    EventSimulator::Key(field, EventSimulator::SpecialKey::Backspace);
    EXPECT_EQ(field.Text(), "ab") << "Backspace takes the whole flag";
    EXPECT_EQ(field.SelStart(), 1);
    EventSimulator::Key(field, EventSimulator::SpecialKey::Left);
    EventSimulator::Key(field, EventSimulator::SpecialKey::Delete);
    EXPECT_EQ(field.Text(), "b");
    field.Text("🇫🇷x🌙");
    field.SelStart(2);
    field.SelLength(1);
    EXPECT_EQ(field.SelText(), "x") << "the flag counts as its two code points";
    EventSimulator::Type(field, "y");
    EXPECT_EQ(field.Text(), "🇫🇷y🌙") << "typing replaces the selection";

    changes.clear();
    // The new text has the same three characters as before, so the bullets look the same, but
    // TextChange still fires. Setting the identical text again does not fire it.
    field.Text("🌙🇫🇷y");
    EXPECT_EQ(changes, (std::vector<std::string>{"🌙🇫🇷y"}))
        << "as many characters as before show the same bullets, yet the text changed";
    field.Text("🌙🇫🇷y");
    EXPECT_EQ(changes.size(), 1U) << "the same text is no change";

    field.Text("");
    // With an 11-byte limit, abc takes 3 bytes and the NZ flag 8, exactly 11. The FR flag is
    // dropped whole rather than split, and KeptLessThanTyped reports that something was left out.
    field.MaximumBytes(11);
    EventSimulator::Type(field, "abc🇳🇿🇫🇷");
    EXPECT_EQ(field.Text(), "abc🇳🇿") << "the second flag does not fit whole";
    EXPECT_TRUE(field.KeptLessThanTyped());
    // The offered text/plain entry is pasted with Ctrl+V over the selected text; the moon is 4
    // bytes, which fits the limit.
    EventSimulator::OfferOnClipboard({{"text/plain", "🌙"}});
    field.SelectAll();
    EventSimulator::Key(field, "v", {.Ctrl = true});
    EXPECT_EQ(field.Text(), "🌙") << "a paste replaces the selected characters";
    EXPECT_EQ(EventSimulator::ShownText(field).empty(), false);
    field.MaximumBytes(0);
}

TEST_F(ControlsTest, APressATextFieldTakesLeavesItUnfocused) {
    platform::TextField& field = *mWindow->NoteField;
    mWindow->Box->SetFocus();
    // Focus goes to Box first. A MouseDown handler returning true keeps the click from focusing
    // the field, and once the handler is cleared the same click focuses it.
    field.MouseDown = [](int, int) { return true; };
    EventSimulator::Click(field, 20, 10);
    EXPECT_FALSE(field.HasFocus());
    field.MouseDown = nullptr;
    EventSimulator::Click(field, 20, 10);
    EXPECT_TRUE(field.HasFocus());
}

TEST_F(ControlsTest, PushingAButtonFromCodeActsAsAClick) {
    // The button is added after the window is shown. Push from code and a click each run Action
    // once, for a total of 2.
    auto button = mWindow->AddControl<platform::PushButton>("Go");
    button->Bounds(10, 130, 80, 22);
    int actions = 0;
    button->Action = [&] { ++actions; };
    button->Push();
    EventSimulator::Click(*button, 10, 10);
    EXPECT_EQ(actions, 2);
}

}  // namespace
