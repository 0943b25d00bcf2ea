/*
 * Tests how a text field answers key presses: arrows with and without Shift, typing, Backspace and
 * Delete, Return and Escape, Ctrl and a held mouse button, and characters bound to a receiver's
 * method as key targets. Each test builds a field, drives it with the fixture's Key, Type or
 * DoKeyDown, and checks Shown(), where brackets mark the selection and a bar marks a bare caret.
 * The field's announcements ("chgd", "actn", "canc") reach mHeard only for fields passed to
 * Listen, as Selected does. Default and cancel button presses go to mPushed through the hook scope
 * the constructor installs, and key-target calls go to KeyReceiver::Calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "toolkit/messaging/PL2MethodTable.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Key;
using text_fixture::Log;
using text_fixture::ProbedField;

// A receiver of key targets: "pressed" writes what it was called with.
class KeyReceiver : public platform::Object, public toolkit::PL2Object {
public:
    // One entry per "pressed" call, in call order, so tests can count the calls and tell their
    // kinds apart.
    Log Calls;

protected:
    // The table is built once, as a function-local static, from the base PL2Object table plus
    // "pressed". So the receiver answers that name and everything the base table answers.
    const toolkit::PL2MethodTable& methodTable() const override {
        static const toolkit::PL2MethodTable table = toolkit::PL2MethodTable::Of<KeyReceiver>(
            toolkit::PL2Object::methodTable(),
            {{"pressed", [](KeyReceiver& self, const platform::VariantArray& params) {
                  // A call with exactly one object parameter logs "pressed by a field", which is
                  // what key-target dispatch is expected to produce. Any other parameter list logs
                  // a bare "pressed".
                  self.Calls.push_back(params.size() == 1 && params[0].IsObject()
                                           ? "pressed by a field"
                                           : "pressed");
                  // The empty Variant is the method's only result; the tests look only at Calls.
                  return platform::Variant();
              }}});
        return table;
    }
};

// A field whose subclass takes the key "!" itself.
class ExclaimingField : public ProbedField {
protected:
    // Answering true for "!" alone makes the field drop that key. Every other key goes on to the
    // normal handling, as ASubclassThatTakesAKeyStopsAllHandling checks with "a!b".
    bool KeyDown(const std::string& key) override { return key == "!"; }
};

class PL2TextFieldKeyTest : public text_fixture::TextViewTest {
protected:
    // The hook scope stays alive in mButtons as long as the fixture does. Both lambdas log the
    // button and answer true, so an unanswered Return or Escape still counts as taken and Key
    // returns true.
    PL2TextFieldKeyTest() {
        mButtons = std::make_unique<toolkit::PL2ButtonKeyHook::Scope>(
            [this](const std::shared_ptr<toolkit::PL2View>&) {
                mPushed.push_back("cancel");
                return true;
            },
            [this](const std::shared_ptr<toolkit::PL2View>&) {
                mPushed.push_back("default");
                return true;
            });
    }

    // "abcdef" with "cd" selected, its announcements heard.
    std::shared_ptr<ProbedField> Selected(const std::string& text = "abcdef", int64_t caret = 2,
                                          int64_t count = 2) {
        // The caret is set before the count, so the count is applied from the new caret position.
        auto field = Field(text);
        field->selStart(caret);
        field->selLength(count);
        // Listening starts only after the selection is set, so the setup announces nothing into
        // mHeard->Heard.
        mHeard->Listen(*field);
        return field;
    }

    Log mPushed;
    std::unique_ptr<toolkit::PL2ButtonKeyHook::Scope> mButtons;
    // Shared ownership lets bindings refer to the receiver. AKeyWhoseTargetHasGoneIsTypedAsText
    // shows that a binding does not keep its target alive.
    std::shared_ptr<KeyReceiver> mReceiver = std::make_shared<KeyReceiver>();
};

// Without Shift, Left and Up collapse a selection to its start and Right and Down to its end. From
// a bare caret, Left and Right move one character and Up and Down jump to the text's ends. With
// Shift, Left and Right grow the selection by one character, and Up and Down grow it to the text's
// start or end.
TEST_F(PL2TextFieldKeyTest, ArrowsMoveTheCaretOrGrowTheSelectionWithShift) {
    struct Case {
        char32_t Arrow;
        bool Shift;
        int64_t Caret;
        int64_t Count;
        const char* Shown;
    };
    // Caret and Count give the starting selection; for example {Key::Left, true, 2, 2} starts from
    // "ab[cd]ef" and must end as "a[bcd]ef".
    const Case cases[] = {
        // From "ab[cd]ef".
        {Key::Left, false, 2, 2, "ab|cdef"},
        {Key::Right, false, 2, 2, "abcd|ef"},
        {Key::Up, false, 2, 2, "ab|cdef"},
        {Key::Down, false, 2, 2, "abcd|ef"},
        {Key::Left, true, 2, 2, "a[bcd]ef"},
        {Key::Right, true, 2, 2, "ab[cde]f"},
        {Key::Up, true, 2, 2, "[ab]cdef"},
        {Key::Down, true, 2, 2, "ab[cdef]"},
        // From "ab|cdef".
        {Key::Left, false, 2, 0, "a|bcdef"},
        {Key::Right, false, 2, 0, "abc|def"},
        {Key::Up, false, 2, 0, "|abcdef"},
        {Key::Down, false, 2, 0, "abcdef|"},
        // At the ends nothing grows.
        {Key::Left, true, 0, 0, "|abcdef"},
        {Key::Right, true, 4, 2, "abcd[ef]"},
        {Key::Left, false, 0, 0, "|abcdef"},
        {Key::Right, false, 6, 0, "abcdef|"},
    };
    // Each case gets a fresh field, so no case sees the state left by the one before it.
    for (const Case& c : cases) {
        const auto field = Selected("abcdef", c.Caret, c.Count);
        EXPECT_TRUE(Key(*field, c.Arrow, c.Shift));
        EXPECT_EQ(field->Shown(), c.Shown)
            << "arrow " << static_cast<int>(c.Arrow) << (c.Shift ? " with Shift" : "")
            << " from caret " << c.Caret << " count " << c.Count;
    }
    // mHeard listens to every field made in the loop, so this one check covers all the cases.
    EXPECT_TRUE(mHeard->Heard.empty()) << "moving announces nothing";
}

TEST_F(PL2TextFieldKeyTest, TypingReplacesTheSelectionAndAnnouncesEachKey) {
    const auto field = Selected();
    // "XYZ" first replaces "cd", then inserts Y and Z at the caret. Each key announces once,
    // giving three "chgd".
    EXPECT_TRUE(Type(*field, "XYZ"));
    EXPECT_EQ(field->Shown(), "abXYZ|ef");
    EXPECT_EQ(mHeard->Heard, (Log{"chgd", "chgd", "chgd"}));

    // Code point 1 is not a key the field handles specially, so it is inserted like a letter.
    const auto control = Selected("ab", 1, 0);
    Key(*control, 1);
    EXPECT_EQ(control->Text(),
              "a\x01"
              "b")
        << "an unlisted control character is text";
    const auto empty = Selected("abcdef", 2, 2);
    // An empty key string still counts as an edit: it removes "cd" and is answered with true.
    EXPECT_TRUE(empty->DoKeyDown(""));
    EXPECT_EQ(empty->Shown(), "ab|ef") << "an empty key string removes the selection";
    // 3 from "XYZ", 1 from the control character and 1 from the empty key gives 5.
    EXPECT_EQ(mHeard->Heard.size(), 5U);
}

TEST_F(PL2TextFieldKeyTest, ALetterTypedWithCtrlHeldIsNoTextAndIsLeftUnanswered) {
    const auto field = Selected();
    // Ctrl is held from here to the end of the test, as the expected Ctrl+C and Ctrl+Backspace
    // behaviour shows.
    platform::InputState::SetFromEvent(false, true, false, false, false);
    EXPECT_FALSE(field->DoKeyDown("c")) << "Ctrl+C: the Edit menu's, not the field's";
    EXPECT_EQ(field->Shown(), "ab[cd]ef");
    EXPECT_TRUE(mHeard->Heard.empty());
    // Even with Ctrl down, Backspace edits: it deletes the selection "cd".
    EXPECT_TRUE(Key(*field, Key::Backspace)) << "Ctrl+Backspace still edits";
    EXPECT_EQ(field->Shown(), "ab|ef");
}

// Backspace at position 0 changes nothing yet still announces "chgd". Delete at the end announces
// nothing. The Heard column pins both outcomes.
TEST_F(PL2TextFieldKeyTest, BackspaceAndDeleteRemoveTheSelectionOrOneCharacter) {
    struct Case {
        char32_t Key;
        int64_t Caret;
        int64_t Count;
        const char* Shown;
        Log Heard;
    };
    const Case cases[] = {
        {Key::Backspace, 2, 2, "ab|ef", {"chgd"}},   {Key::Backspace, 2, 0, "a|cdef", {"chgd"}},
        {Key::Backspace, 0, 0, "|abcdef", {"chgd"}}, {Key::Delete, 2, 2, "ab|ef", {"chgd"}},
        {Key::Delete, 2, 0, "ab|def", {"chgd"}},     {Key::Delete, 6, 0, "abcdef|", {}},
    };
    for (const Case& c : cases) {
        // mHeard keeps hearing every field made so far, so it is cleared before each case to
        // compare only that case's announcements.
        mHeard->Heard.clear();
        const auto field = Selected("abcdef", c.Caret, c.Count);
        EXPECT_TRUE(Key(*field, c.Key));
        EXPECT_EQ(field->Shown(), c.Shown) << static_cast<int>(c.Key) << " at " << c.Caret;
        EXPECT_EQ(mHeard->Heard, c.Heard) << static_cast<int>(c.Key) << " at " << c.Caret;
    }
}

TEST_F(PL2TextFieldKeyTest, UnansweredReturnSelectsAllAndLetsTheDefaultButtonAct) {
    // This field is not passed to Listen, so "actn" goes unanswered. Return then selects
    // everything and the hooked default button acts.
    const auto unbound = Field("abcdef");
    // The caret is placed mid-text so the select-all after Return shows as a change.
    unbound->selStart(3);
    EXPECT_TRUE(Key(*unbound, Key::Return)) << "the default button took it";
    EXPECT_EQ(unbound->Shown(), "[abcdef]");
    EXPECT_TRUE(Key(*unbound, Key::Enter));
    EXPECT_EQ(mPushed, (Log{"default", "default"}));

    mPushed.clear();
    // Here mHeard answers "actn", so the key stops there: the text is selected but no button is
    // pushed.
    const auto bound = Selected();
    EXPECT_TRUE(Key(*bound, Key::Return));
    EXPECT_EQ(bound->Shown(), "[abcdef]");
    EXPECT_EQ(mHeard->Heard, (Log{"actn"}));
    EXPECT_TRUE(mPushed.empty()) << "an answered 'actn' keeps the key";
}

TEST_F(PL2TextFieldKeyTest, UnansweredEscapeLetsTheCancelButtonAct) {
    const auto unbound = Field("abcdef");
    // With no listener, Escape reaches the cancel hook and leaves the text untouched.
    EXPECT_TRUE(Key(*unbound, Key::Escape));
    EXPECT_EQ(mPushed, (Log{"cancel"}));
    EXPECT_EQ(unbound->Text(), "abcdef");

    mPushed.clear();
    // With a listener, "canc" is answered, the selection stays and the cancel button is never
    // pushed.
    const auto bound = Selected();
    EXPECT_TRUE(Key(*bound, Key::Escape));
    EXPECT_EQ(mHeard->Heard, (Log{"canc"}));
    EXPECT_EQ(bound->Shown(), "ab[cd]ef");
    EXPECT_TRUE(mPushed.empty());
}

TEST_F(PL2TextFieldKeyTest, TabIsLeftToTheHostAndAHeldButtonStopsEveryKey) {
    const auto field = Selected();
    field->addKeyTarget(mReceiver, "x", "pressed");
    // Tab is answered false even though "x" is bound, leaving it to the host.
    EXPECT_FALSE(field->DoKeyDown(Key::Text(Key::Tab)));
    // From here a mouse button is held, as the test name states. Bound, plain, editing and arrow
    // keys are all answered false and change nothing.
    platform::InputState::SetFromEvent(false, false, false, true, false);
    for (const std::string& key :
         std::vector<std::string>{"x", "q", Key::Text(Key::Backspace), Key::Text(Key::Left)}) {
        EXPECT_FALSE(field->DoKeyDown(key));
    }
    EXPECT_EQ(field->Shown(), "ab[cd]ef");
    EXPECT_TRUE(mReceiver->Calls.empty());
    EXPECT_TRUE(mHeard->Heard.empty());
}

TEST_F(PL2TextFieldKeyTest, AKeyTargetTakesItsCharacterBeforeEverythingElse) {
    const auto field = Selected();
    // The bindings are checked before Return's select-all and before typing, so the receiver is
    // called twice and the field is left as it was.
    field->addKeyTarget(mReceiver, Key::Text(Key::Return), "pressed");
    field->addKeyTarget(mReceiver, "q", "pressed");
    EXPECT_TRUE(Key(*field, Key::Return));
    EXPECT_TRUE(Type(*field, "q"));
    EXPECT_EQ(mReceiver->Calls, (Log{"pressed by a field", "pressed by a field"}));
    EXPECT_EQ(field->Shown(), "ab[cd]ef") << "no selection of everything, no typing";
    EXPECT_TRUE(mHeard->Heard.empty()) << "no 'actn', no 'chgd'";
    EXPECT_TRUE(mPushed.empty());
}

TEST_F(PL2TextFieldKeyTest, InvalidBindingsAreIgnored) {
    // An empty field: each ignored binding leaves its character to be typed as plain text.
    const auto field = Selected("", 0, 0);
    // Invalid bindings: a key of two characters, a blank key, a blank method name and a null
    // target. The text "ab cd" must come out intact with no receiver calls.
    field->addKeyTarget(mReceiver, "ab", "pressed");
    field->addKeyTarget(mReceiver, " ", "pressed");
    field->addKeyTarget(mReceiver, "c", " ");
    field->addKeyTarget(nullptr, "d", "pressed");
    Type(*field, "ab cd");
    EXPECT_EQ(field->Text(), "ab cd");
    EXPECT_TRUE(mReceiver->Calls.empty());
}

TEST_F(PL2TextFieldKeyTest, AKeyWhoseTargetHasGoneIsTypedAsText) {
    const auto field = Selected("", 0, 0);
    auto gone = std::make_shared<KeyReceiver>();
    field->addKeyTarget(gone, "g", "pressed");
    // Once the only owner resets the receiver, the binding's target is gone, so both "g" presses
    // type text.
    gone.reset();
    Type(*field, "gg");
    EXPECT_EQ(field->Text(), "gg");
}

TEST_F(PL2TextFieldKeyTest, RemovingATargetDropsItsBindingsUnderEveryKey) {
    const auto field = Selected("", 0, 0);
    const auto other = std::make_shared<KeyReceiver>();
    field->addKeyTarget(mReceiver, "a", "pressed");
    field->addKeyTarget(mReceiver, "b", "pressed");
    field->addKeyTarget(other, "c", "pressed");
    // Removing mReceiver drops its bindings under every key, not just "a". So "a" and "b" are
    // typed while "c" still calls other.
    field->removeKeyTarget(mReceiver, "a");
    Type(*field, "abc");
    EXPECT_EQ(field->Text(), "ab");
    EXPECT_EQ(other->Calls.size(), 1U) << "another target's binding stays";

    field->addKeyTarget(mReceiver, "d", "pressed");
    // A null target with a key removes that key's binding whoever holds it. "c" is typed and "d"
    // still goes to mReceiver, so the text becomes "abc".
    field->removeKeyTarget(nullptr, "c");
    Type(*field, "cd");
    EXPECT_EQ(field->Text(), "abc") << "nil target: the key's binding goes, d's stays";
}

TEST_F(PL2TextFieldKeyTest, ASubclassThatTakesAKeyStopsAllHandling) {
    // Made directly rather than through Field, so the test places it on its own. Type still
    // answers true although the field takes "!" itself.
    const auto field = toolkit::PL2View::Make<ExclaimingField>();
    Place(field, 10, 10, 150, 22);
    EXPECT_TRUE(Type(*field, "a!b"));
    EXPECT_EQ(field->Text(), "ab");
}

}  // namespace
