/*
 * Drives key presses through EventSimulator into a Canvas held by KeyWindow and checks the key
 * text its KeyDown handler receives. A special key must arrive as the one code Key names for it,
 * or raise no event at all when it types nothing. A letter held with Ctrl or Shift must arrive as
 * the letter itself. Each test makes its own window and closes it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/Window.h"

namespace {

using platform::EventSimulator;
using platform::Key;
using Special = EventSimulator::SpecialKey;

// The Surface logs every key text it receives, and KeyDown returns true to take each key.
class KeyWindow : public platform::Window {
public:
    std::shared_ptr<platform::Canvas> Surface;
    std::vector<std::string> Keys;

protected:
    void CreateControls() override {
        Surface = AddControl<platform::Canvas>("Surface");
        Surface->KeyDown = [this](const std::string& key) {
            Keys.push_back(key);
            return true;
        };
    }
};

// An empty Expected means the press must raise no KeyDown at all.
struct SpecialCase {
    Special Pressed;
    EventSimulator::Modifiers Held;
    std::optional<char32_t> Expected;
};

class SpecialKeyCodesTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialKeyCodesTest, ComesFromTheKeyItself) {
    const auto window = platform::Window::Make<KeyWindow>();
    EventSimulator::Key(*window->Surface, GetParam().Pressed, GetParam().Held);
    if (GetParam().Expected) {
        ASSERT_EQ(window->Keys.size(), 1u);
        EXPECT_EQ(Key::Code(window->Keys[0]), *GetParam().Expected);
    } else {
        EXPECT_TRUE(window->Keys.empty()) << "a key that types nothing raises nothing";
    }
    window->Close();
}

// Shift+Tab still arrives as Key::Tab, and pressing Shift alone raises nothing, like Home, Insert
// and F1.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialKeyCodesTest,
    ::testing::Values(
        SpecialCase{Special::Enter, {}, Key::Enter}, SpecialCase{Special::Help, {}, Key::Help},
        SpecialCase{Special::Backspace, {}, Key::Backspace},
        SpecialCase{Special::Tab, {}, Key::Tab},
        SpecialCase{Special::Tab, {.Shift = true}, Key::Tab},
        SpecialCase{Special::Return, {}, Key::Return},
        SpecialCase{Special::Escape, {}, Key::Escape}, SpecialCase{Special::Left, {}, Key::Left},
        SpecialCase{Special::Right, {}, Key::Right}, SpecialCase{Special::Up, {}, Key::Up},
        SpecialCase{Special::Down, {}, Key::Down}, SpecialCase{Special::Delete, {}, Key::Delete},
        SpecialCase{Special::Home, {}, std::nullopt},
        SpecialCase{Special::Insert, {}, std::nullopt}, SpecialCase{Special::F1, {}, std::nullopt},
        SpecialCase{Special::Shift, {.Shift = true}, std::nullopt}));

struct CharacterCase {
    std::string Typed;
    EventSimulator::Modifiers Held;
    std::string Expected;
};

class CharacterKeysTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterKeysTest, GiveTheLetterNotAControlCode) {
    const auto window = platform::Window::Make<KeyWindow>();
    EventSimulator::Key(*window->Surface, GetParam().Typed, GetParam().Held);
    EXPECT_EQ(window->Keys, (std::vector<std::string>{GetParam().Expected}));
    window->Close();
}

// Ctrl with a letter must give the letter, not its ASCII control code; h and a are included
// because Ctrl+H and Ctrl+A would otherwise be code 8 (Backspace) and code 1.
INSTANTIATE_TEST_SUITE_P(Keys, CharacterKeysTest,
                         ::testing::Values(CharacterCase{"c", {.Ctrl = true}, "c"},
                                           CharacterCase{"h", {.Ctrl = true}, "h"},
                                           CharacterCase{"a", {.Ctrl = true}, "a"},
                                           CharacterCase{"a", {}, "a"},
                                           CharacterCase{"A", {.Shift = true}, "A"},
                                           CharacterCase{"é", {}, "é"},
                                           CharacterCase{"5", {}, "5"}));

// Text and Code convert between a key code and its UTF-8 text, and an empty text has code 0.
TEST(KeyTest, TextAndCodeRoundTrip) {
    EXPECT_EQ(Key::Text(Key::Escape), "\x1b");
    EXPECT_EQ(Key::Code("\xc3\xa9"), U'é');
    EXPECT_EQ(Key::Code(""), 0u);
}

}  // namespace
