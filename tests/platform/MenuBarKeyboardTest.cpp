// Every road by which a menu of a window's menu bar closes without a choice, or the bar is reached
// from the keyboard without a menu opening, played through the desktop's own key and mouse
// delivery: the keys typed next reach the text that held the keyboard before, caret where it was,
// as if no menu had been there. And the Edit menu, however it was reached, is offered for that
// text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "support/InstalledApplication.h"

namespace {

using platform::EventSimulator;
using platform::MenuItem;
using Key = EventSimulator::SpecialKey;

// File and Edit with their letters, Style without one; the Edit items act on the text that holds
// the keyboard.
std::shared_ptr<MenuItem> MakeMenuBar() {
    auto bar = std::make_shared<MenuItem>();
    const auto menu = [&](const std::string& text, const std::vector<std::string>& names) {
        auto made = std::make_shared<MenuItem>(text);
        for (const std::string& name : names) {
            auto item = std::make_shared<MenuItem>(name);
            item->Name(name);
            made->Append(item);
        }
        bar->Append(made);
    };
    menu("&File", {"FileNewBook", "FileClose"});
    menu("&Edit", {"EditCopy", "EditPaste", "EditSelectAll"});
    menu("Style", {"StyleBold"});
    return bar;
}

// A window with a menu bar, a field and a text area.
class WritingWindow : public platform::Window {
public:
    std::shared_ptr<MenuItem> Bar = MakeMenuBar();
    std::shared_ptr<platform::TextField> Field;
    std::shared_ptr<platform::TextArea> Area;

protected:
    void Layout() override {
        SetSize(400, 300);
        MenuBar(Bar);
    }
    void CreateControls() override {
        Field = AddControl<platform::TextField>("Field");
        Field->Bounds(10, 10, 200, 22);
        Area = AddControl<platform::TextArea>("Area");
        Area->Bounds(10, 40, 300, 200);
    }
};

class MenuBarKeyboardTest : public ::testing::Test {
protected:
    MenuBarKeyboardTest() { mApplication->AutoQuit(false); }

    static void Type(const std::string& text) {
        for (const char c : text) {
            EventSimulator::KeyOnKeyboard(std::string(1, c));
        }
    }

    // A new window, "dawn" in one of its texts with the caret at its end and the keyboard there;
    // each in a window of its own, so that nothing the bar kept from one reaches the next.
    struct Writing {
        const char* Name;
        std::shared_ptr<WritingWindow> Window;
        std::shared_ptr<platform::Control> Holder;
        std::function<std::string()> Text;
    };
    std::vector<Writing> EachText() {
        const auto field = platform::Window::Make<WritingWindow>();
        const auto area = platform::Window::Make<WritingWindow>();
        field->Field->Text("dawn");
        field->Field->SelStart(4);
        area->Area->Text("dawn");
        area->Area->SelStart(4);
        return {{"a field", field, field->Field, [field] { return field->Field->Text(); }},
                {"a text area", area, area->Area, [area] { return area->Area->Text(); }}};
    }
    static void StartWriting(const Writing& writing) {
        writing.Window->Show();
        writing.Holder->SetFocus();
    }

    testing_support::InstalledApplication<> mApplication;
};

struct MenuRoad {
    const char* Name;
    // From the keyboard in a text of the window; leaves no menu open.
    std::function<void(WritingWindow&)> Take;
};

void PrintTo(const MenuRoad& road, std::ostream* out) {
    *out << road.Name;
}

class MenuRoadTest : public MenuBarKeyboardTest, public ::testing::WithParamInterface<MenuRoad> {};

TEST_P(MenuRoadTest, TheKeysTypedNextReachTheTextThatHeldTheKeyboard) {
    for (const Writing& writing : EachText()) {
        SCOPED_TRACE(writing.Name);
        StartWriting(writing);
        GetParam().Take(*writing.Window);
        EXPECT_TRUE(writing.Window->Active());
        EXPECT_EQ(writing.Window->FocusedControl(), writing.Holder);
        Type(" at dusk");
        EXPECT_EQ(writing.Text(), "dawn at dusk");
        writing.Window->Close();
    }
}

const MenuRoad kMenuRoads[] = {
    {"AltPressedAndReleasedAlone",
     [](auto&) { EventSimulator::KeyOnKeyboard(Key::Alt, {.Alt = true}); }},
    {"AMenuOpenedByItsLetterClosedByEscape",
     [](auto&) {
         EventSimulator::KeyOnKeyboard("e", {.Alt = true});
         EventSimulator::KeyOnKeyboard(Key::Escape);
     }},
    {"AMenuOpenedWithTheMouseClosedByEscape",
     [](auto& window) {
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "Edit"));
         EventSimulator::KeyOnKeyboard(Key::Escape);
     }},
    {"TheNextMenuByArrowClosedByEscape",
     [](auto&) {
         EventSimulator::KeyOnKeyboard("f", {.Alt = true});
         EventSimulator::KeyOnKeyboard(Key::Right);
         EventSimulator::KeyOnKeyboard(Key::Right);
         EventSimulator::KeyOnKeyboard(Key::Escape);
     }},
    {"TheNextMenuUnderThePointerClosedByEscape",
     [](auto& window) {
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "File"));
         ASSERT_TRUE(EventSimulator::PointAtMenuTitle(window, "Style"));
         EventSimulator::KeyOnKeyboard(Key::Escape);
     }},
    {"AMenuOpenedByItsLetterClosedByAClickBesideIt",
     [](auto&) {
         EventSimulator::KeyOnKeyboard("e", {.Alt = true});
         ASSERT_TRUE(EventSimulator::ClickBesideOpenMenu());
     }},
    {"AMenuOpenedWithTheMouseClosedByAClickBesideIt",
     [](auto& window) {
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "Edit"));
         ASSERT_TRUE(EventSimulator::ClickBesideOpenMenu());
     }},
    {"AMenuOpenedWithTheMouseClosedByAClickOnItsTitle",
     [](auto& window) {
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "Edit"));
         ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "Edit"));
     }},
    {"EscapeTwice",
     [](auto&) {
         EventSimulator::KeyOnKeyboard("e", {.Alt = true});
         EventSimulator::KeyOnKeyboard(Key::Escape);
         EventSimulator::KeyOnKeyboard(Key::Escape);
     }},
};

INSTANTIATE_TEST_SUITE_P(Roads, MenuRoadTest, ::testing::ValuesIn(kMenuRoads),
                         [](const auto& road) { return std::string(road.param.Name); });

// The Edit menu opened in place of another, from the keyboard or under the pointer, is offered
// for the text that holds the keyboard, and its items act there: the menu bar holds the keyboard
// for a moment without a word then.
TEST_F(MenuBarKeyboardTest, TheEditMenuReachedFromAnotherMenuActsOnTheTextThatHeldTheKeyboard) {
    const std::vector<std::pair<const char*, std::function<void(WritingWindow&)>>> roads = {
        {"by arrow",
         [](WritingWindow&) {
             EventSimulator::KeyOnKeyboard("f", {.Alt = true});
             EventSimulator::KeyOnKeyboard(Key::Right);
         }},
        {"under the pointer",
         [](WritingWindow& window) {
             ASSERT_TRUE(EventSimulator::ClickMenuTitle(window, "File"));
             ASSERT_TRUE(EventSimulator::PointAtMenuTitle(window, "Edit"));
         }},
    };
    for (const auto& [name, road] : roads) {
        for (const Writing& writing : EachText()) {
            SCOPED_TRACE(std::string(name) + ", " + writing.Name);
            StartWriting(writing);
            const auto selectAll = writing.Window->Bar->Find("EditSelectAll");
            selectAll->Enabled(false);
            road(*writing.Window);
            EXPECT_TRUE(selectAll->Enabled());
            // Select All, the last item, chosen from the keyboard.
            EventSimulator::KeyOnKeyboard(Key::Up);
            EventSimulator::KeyOnKeyboard(Key::Return);
            Type("dusk");
            EXPECT_EQ(writing.Text(), "dusk") << "typed over the whole text Select All selected";
            writing.Window->Close();
        }
    }
}

}  // namespace
