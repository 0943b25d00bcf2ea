#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"

namespace {

using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

// Two masked fields one after the other, as the password set-up has them, and a plain field cut
// to a byte limit.
class FieldsWindow : public platform::Window {
public:
    std::shared_ptr<platform::TextField> First;
    std::shared_ptr<platform::TextField> Second;
    std::shared_ptr<platform::TextField> Limited;

protected:
    void Layout() override { SetSize(300, 140); }
    void CreateControls() override {
        First = AddControl<platform::TextField>("First");
        First->Bounds(10, 10, 200, 22);
        First->Password(true);
        First->MaximumBytes(30);
        First->TabIndex(0);
        Second = AddControl<platform::TextField>("Second");
        Second->Bounds(10, 40, 200, 22);
        Second->Password(true);
        Second->MaximumBytes(30);
        Second->TabIndex(1);
        Limited = AddControl<platform::TextField>("Limited");
        Limited->Bounds(10, 70, 200, 22);
        Limited->TabIndex(2);
    }
};

class FieldsApplication : public platform::Application {};

class MaskedFieldTest : public ::testing::Test {
protected:
    // The application comes first: it knows only the windows made after it.
    MaskedFieldTest() : mApplication(Installed()), mWindow(platform::Window::Make<FieldsWindow>()) {
        mWindow->Show();
    }
    ~MaskedFieldTest() override {
        mWindow->Close();
        platform::Application::Install(nullptr);
    }

    static std::shared_ptr<platform::Application> Installed() {
        auto application = std::make_shared<FieldsApplication>();
        platform::Application::Install(application);
        return application;
    }

    // Puts text in by typing or by a paste from the clipboard.
    static void PutIn(platform::TextField& field, const std::string& text, bool paste) {
        if (paste) {
            EventSimulator::OfferOnClipboard({{"text/plain", text}});
            EventSimulator::Key(field, "v", {.Ctrl = true});
        } else {
            EventSimulator::Type(field, text);
        }
    }

    std::shared_ptr<platform::Application> mApplication;
    std::shared_ptr<FieldsWindow> mWindow;
};

// The stand-ins the editor holds for the characters say nothing of them: a '*' typed or pasted
// over a selection is a '*', wherever the selection lies and however it was made.
TEST_F(MaskedFieldTest, WhatIsTypedOrPastedOverASelectionIsKeptAsTypedStarsIncluded) {
    struct Case {
        const char* What;
        std::string Before;
        // Selects in the field (which has the keyboard, its caret at the end); the field's
        // positions count code points, so a flag is two.
        std::function<void(platform::TextField&)> Select;
        std::string PutIn;
        std::string Kept;
    };
    const auto range = [](int start, int length) {
        return [=](platform::TextField& field) {
            field.SelStart(start);
            field.SelLength(length);
        };
    };
    const auto selectAll = [](platform::TextField& field) { field.SelectAll(); };
    const auto shiftLeft = [](platform::TextField& field) {
        EventSimulator::Key(field, Key::Left, {.Shift = true});
    };
    const auto caretAt = [](int at) {
        return [=](platform::TextField& field) { field.SelStart(at); };
    };
    const Case cases[] = {
        {"all, by Select All", "ab", selectAll, "*x", "*x"},
        {"all, a star alone", "ab", selectAll, "*", "*"},
        {"all, two stars", "ab", selectAll, "**", "**"},
        {"the end, by Shift+Left", "ab", shiftLeft, "*", "a*"},
        {"the end, two stars", "abc", shiftLeft, "**", "ab**"},
        {"the start", "abc", range(0, 1), "*", "*bc"},
        {"the start, two stars", "abc", range(0, 2), "**", "**c"},
        {"the middle", "abcd", range(1, 2), "*", "a*d"},
        {"the middle, two stars", "abcd", range(1, 1), "**", "a**cd"},
        {"nothing, the caret in the middle", "ab", caretAt(1), "**", "a**b"},
        {"nothing, the caret at the start", "ab", caretAt(0), "*", "*ab"},
        {"a flag", "a🇳🇿b", range(1, 1), "*", "a*b"},
        {"a flag and an accented letter", "🇳🇿e\u0301z", range(0, 4), "**", "**z"},
        {"letters, with a moon", "ab", selectAll, "*🌙", "*🌙"},
        {"a moon", "x🌙y", range(1, 1), "*é", "x*éy"},
    };
    platform::TextField& field = *mWindow->First;
    for (const bool paste : {false, true}) {
        for (const Case& c : cases) {
            field.Text(c.Before);
            field.SetFocus();
            field.SelStart(static_cast<int>(c.Before.size()));
            c.Select(field);
            PutIn(field, c.PutIn, paste);
            EXPECT_EQ(field.Text(), c.Kept) << (paste ? "pasted over " : "typed over ") << c.What;
        }
    }
}

TEST_F(MaskedFieldTest, RetypingAfterShiftTabReplacesTheWholeTextWithWhatIsTyped) {
    FieldsWindow& w = *mWindow;
    for (const bool paste : {false, true}) {
        w.First->Text("ab");
        w.Second->Text("ab");
        w.Second->SetFocus();
        EventSimulator::Key(w, Key::Tab, {.Shift = true});
        ASSERT_TRUE(w.First->HasFocus());
        PutIn(*w.First, "*x", paste);
        EXPECT_EQ(w.First->Text(), "*x") << (paste ? "pasted" : "typed");
        w.Limited->SetFocus();
        EventSimulator::Key(w, Key::Tab, {.Shift = true});
        ASSERT_TRUE(w.Second->HasFocus());
        PutIn(*w.Second, "**", paste);
        EXPECT_EQ(w.Second->Text(), "**") << (paste ? "pasted" : "typed");
    }
}

TEST_F(MaskedFieldTest, EditsAroundStarsKeepTheCharactersBesideThem) {
    platform::TextField& field = *mWindow->First;
    field.SetFocus();
    EventSimulator::Type(field, "**a*");
    EXPECT_EQ(field.Text(), "**a*");
    EventSimulator::Key(field, Key::Left);
    EventSimulator::Key(field, Key::Backspace);
    EXPECT_EQ(field.Text(), "***");
    EventSimulator::Key(field, Key::Home);
    EventSimulator::Key(field, Key::Delete);
    EXPECT_EQ(field.Text(), "**");
    EventSimulator::Type(field, "b");
    EXPECT_EQ(field.Text(), "b**");
    field.Text("**");
    EXPECT_EQ(field.Text(), "**") << "text set from code is kept as set";
}

// The editor's undo knows only the stand-ins it held, which say nothing of the characters nor,
// once the caret has moved, of where they were: in a masked field it changes nothing, by key or
// by the Edit menu.
TEST_F(MaskedFieldTest, UndoAndRedoLeaveAMaskedFieldAsItIs) {
    platform::TextField& field = *mWindow->First;
    platform::MenuItem undo("Undo");
    undo.Name("EditUndo");
    platform::MenuItem redo("Redo");
    redo.Name("EditRedo");
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"Ctrl+Z", [&] { EventSimulator::Key(field, "z", {.Ctrl = true}); }},
        {"Ctrl+Shift+Z", [&] { EventSimulator::Key(field, "z", {.Shift = true, .Ctrl = true}); }},
        {"Ctrl+Y", [&] { EventSimulator::Key(field, "y", {.Ctrl = true}); }},
        {"Edit > Undo", [&] { mApplication->ChooseMenuItem(undo); }},
        {"Edit > Redo", [&] { mApplication->ChooseMenuItem(redo); }},
    };
    for (const auto& [road, act] : roads) {
        field.Text("");
        field.SetFocus();
        EventSimulator::Type(field, "ab");
        EventSimulator::Key(field, Key::Left);
        EventSimulator::Type(field, "c");
        EventSimulator::Key(field, Key::Home);
        act();
        EXPECT_EQ(field.Text(), "acb") << road;
    }
}

// Where a text does not fit, what is cut is what went in, where it went in: the field knows that
// place by the caret, not by comparing the text before and after, which is the same text twice
// here.
TEST_F(MaskedFieldTest, ALimitCutsWhatWentInWhereItWentIn) {
    FieldsWindow& w = *mWindow;
    w.Limited->MaximumBytes(3);
    w.First->MaximumBytes(3);
    for (platform::TextField* field : {w.Limited.get(), w.First.get()}) {
        field->Text("ab");
        field->SetFocus();
        field->SelStart(0);
        PutIn(*field, "ab", true);
        EXPECT_EQ(field->Text(), "aab") << field->Name();
        EXPECT_TRUE(field->KeptLessThanTyped()) << field->Name();
        EXPECT_EQ(field->SelStart(), 1) << field->Name() << ": the caret after what was kept";
        EventSimulator::Type(*field, "c");
        EXPECT_EQ(field->Text(), "aab") << field->Name() << ": the field is full where it cut";
    }
}

}  // namespace
