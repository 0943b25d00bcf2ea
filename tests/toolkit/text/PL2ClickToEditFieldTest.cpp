/*
 * Tests PL2ClickToEditField, a label that draws its own text and, on a press on or just past that
 * text, lends one shared PL2TextField editor (ActiveCell) to itself as its only subview. The first
 * label made creates that editor, and every later label reuses it. Commits, focus changes and
 * presses on other labels therefore move one editor between labels, and each commit must finish
 * before the next lending. An edit is kept on Return, lost focus, release or a press elsewhere,
 * announced once as "chgd", and dropped on Escape or when nothing changed. Painting with
 * alignment, cached text measurement, property messages and archiving are covered too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/Key.h"
#include "platform/values/FourCharCode.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Key;
using testing_support::RecordingGraphics;
using text_fixture::Log;
using toolkit::PL2ClickToEditField;
using toolkit::PL2View;

class PL2ClickToEditFieldTest : public text_fixture::TextViewTest {
protected:
    // A label of that text at (left, top), 200 x 24, its announcements heard.
    std::shared_ptr<PL2ClickToEditField> Label(const std::string& text, int64_t left = 10,
                                               int64_t top = 10, int64_t width = 200) {
        auto label = PL2View::Make<PL2ClickToEditField>();
        label->Text = text;
        Place(label, left, top, width, 24);
        // Every announcement the label makes is then recorded in mHeard->Heard, which later tests
        // compare with a Log.
        mHeard->Listen(*label);
        return label;
    }
    // A whole click at x of the label; answers whether the press was taken.
    static bool ClickAt(PL2View& view, int64_t x) {
        // The press is at y 12, inside the 24-pixel height. The release is sent only after a taken
        // press, so a declined press leaves no stray release.
        const bool taken = view.DoMouseDown(x, 12);
        if (taken) {
            view.DoMouseUp(x, 12);
        }
        return taken;
    }
    // Dereferences ActiveCell unchecked, so it is valid only after a label has been made.
    static toolkit::PL2TextField& Editor() { return *PL2ClickToEditField::ActiveCell(); }
    // Whether the editor lies over label as its only lent subview.
    static bool LentTo(const std::shared_ptr<PL2ClickToEditField>& label) {
        return label->isEditing() &&
               platform::Object::Same(Editor().mSurface(),
                                      std::dynamic_pointer_cast<toolkit::PL2Surface>(label)) &&
               label->subviews().size() == 1U;
    }
    // The recording measures every string as textWidth wide, with ascent 12 and line height 16.
    // Each DrawString call comes back as "text at x,y wrap w", with the numbers cut to integers.
    static Log DrawnStrings(PL2ClickToEditField& label, double textWidth = 50) {
        const auto recording = std::make_shared<RecordingGraphics>(
            static_cast<double>(label.width()), static_cast<double>(label.height()));
        recording->Measures().Width = [textWidth](const std::string&, const platform::Graphics&) {
            return textWidth;
        };
        recording->Measures().Ascent = 12;
        recording->Measures().LineHeight = 16;
        toolkit::PL2Graphics g(recording);
        label.DoPaint(g, label.bounds(toolkit::PL2CoordinateKind::Frame));
        Log drawn;
        for (const auto& call : recording->CallsNamed("DrawString")) {
            drawn.push_back(call.Text + " at " + std::to_string(static_cast<int>(call.Numbers[0])) +
                            "," + std::to_string(static_cast<int>(call.Numbers[1])) + " wrap " +
                            std::to_string(static_cast<int>(call.Numbers[2])));
        }
        return drawn;
    }
    // items alternate key and value, for example {"text", 0, "color", 0}, and become the message's
    // params dictionary.
    static std::shared_ptr<toolkit::PL2Message> Property(const char (&selector)[5],
                                                         const platform::VariantArray& items) {
        return toolkit::Plinth2Utilities::PL2MakeMessage(
            "pl2o_property", platform::FourCharCode(selector),
            toolkit::Plinth2Utilities::PL2DictionaryMake(items));
    }
};

TEST_F(PL2ClickToEditFieldTest, TheFirstLabelMakesTheOneEditorThatEveryLaterLabelShares) {
    // No editor exists before the first label.
    EXPECT_EQ(PL2ClickToEditField::ActiveCell(), nullptr);
    const auto first = Label("first");
    const auto editor = PL2ClickToEditField::ActiveCell();
    ASSERT_TRUE(editor);
    Label("second");
    EXPECT_EQ(PL2ClickToEditField::ActiveCell(), editor);
    // An idle label sets both flags; lending the editor clears OverrideMouseEvents, and ending the
    // edit sets it again.
    EXPECT_TRUE(first->OverrideMouseEvents) << "an idle label takes its presses itself";
    EXPECT_TRUE(first->AutoClip);
}

TEST_F(PL2ClickToEditFieldTest, APressUpTo3PixelsPastTheTextOpensTheEditorOverTheWholeLabel) {
    const auto label = Label("Hello");
    label->TextColor = platform::Color::FromValue(0xFF0000);
    // The right end of "Hello" plus the 3-pixel allowance; end + 1 lies one pixel beyond it.
    const int64_t end = Width("Hello") + 3;
    // A press beyond the allowance is still taken, but it opens no editor.
    EXPECT_TRUE(ClickAt(*label, end + 1)) << "taken";
    EXPECT_FALSE(label->isEditing());

    EXPECT_TRUE(ClickAt(*label, end));
    EXPECT_TRUE(LentTo(label));
    EXPECT_FALSE(label->OverrideMouseEvents);
    // The editor fills the label's whole 200 by 24 bounds, at its origin.
    EXPECT_EQ(Editor().frame()->description(), "0,0,200,24");
    EXPECT_EQ(Editor().Text(), "Hello");
    EXPECT_EQ(Editor().SelText(), "Hello") << "everything selected, no caret at the press";
    EXPECT_TRUE(Editor().hasFocus());
    // The label's red TextColor is not passed on to the editor.
    EXPECT_EQ(Editor().textColor(), platform::Color::FromValue(0x191919))
        << "the editor keeps its own colour";
}

TEST_F(PL2ClickToEditFieldTest, APressOpensRightAlignedAndCentredLabelsOnTheirText) {
    // Each case gives one x beyond the text, whose press must not open the editor, and one on the
    // text, whose press must.
    const struct {
        int64_t Alignment;
        int64_t OnTheText;
        int64_t PastTheText;
    } cases[] = {
        {toolkit::PL2Alignment::Right, 200 - 2, 201},
        {toolkit::PL2Alignment::Center, 100, 100 + Width("Hello") / 2 + 2},
    };
    for (const auto& c : cases) {
        const auto label = Label("Hello");
        label->Alignment = c.Alignment;
        ClickAt(*label, c.PastTheText);
        EXPECT_FALSE(label->isEditing()) << c.Alignment;
        ClickAt(*label, c.OnTheText);
        EXPECT_TRUE(label->isEditing()) << c.Alignment;
        // Ends the edit so that the next case starts with a free editor.
        Unfocus();
    }
}

TEST_F(PL2ClickToEditFieldTest, ReturnAfterAChangeSetsTheTextAndAnnouncesItOnce) {
    const auto label = Label("Hello");
    ClickAt(*label, 5);
    Type(Editor(), "Bye");
    // Typing changes only the editor until the edit is committed.
    EXPECT_EQ(label->Text, "Hello") << "not before the commit";
    EXPECT_TRUE(Key(Editor(), Key::Return));
    EXPECT_EQ(label->Text, "Bye");
    EXPECT_EQ(mHeard->Heard, (Log{"chgd Bye"})) << "the detach's lost focus commits no more";
    EXPECT_FALSE(label->isEditing());
    EXPECT_TRUE(label->subviews().empty());
    // Ending the edit detaches the editor, which leaves it without a surface, and the label takes
    // presses itself again.
    EXPECT_EQ(Editor().mSurface(), nullptr);
    EXPECT_TRUE(label->OverrideMouseEvents);
    EXPECT_EQ(DrawnStrings(*label).size(), 1U) << "the label draws itself again";
}

TEST_F(PL2ClickToEditFieldTest, EndingAnEditWithoutAChangeOrWithEscapeAnnouncesNothing) {
    // The ways an edit ends without a commit: Return or lost focus with nothing typed, and Escape
    // even after typing.
    enum class End { Return, FocusGone, Escape };
    const struct {
        const char* What;
        const char* Typed;
        End Ending;
    } cases[] = {
        {"Return, unchanged", "", End::Return},
        {"the focus taken away, unchanged", "", End::FocusGone},
        {"Escape after typing", "typed", End::Escape},
    };
    for (const auto& c : cases) {
        const auto label = Label("Hello");
        ClickAt(*label, 5);
        Type(Editor(), c.Typed);
        if (c.Ending == End::FocusGone) {
            Unfocus();
        } else {
            Key(Editor(), c.Ending == End::Return ? Key::Return : Key::Escape);
        }
        EXPECT_EQ(label->Text, "Hello") << c.What;
        EXPECT_FALSE(label->isEditing()) << c.What;
    }
    // Checked once, after all the cases: none of them announced anything.
    EXPECT_TRUE(mHeard->Heard.empty());
}

TEST_F(PL2ClickToEditFieldTest, LosingTheFocusOrBeingReleasedCommits) {
    const auto unfocused = Label("one");
    ClickAt(*unfocused, 5);
    Type(Editor(), "uno");
    Unfocus();
    EXPECT_EQ(unfocused->Text, "uno");

    const auto released = Label("two");
    ClickAt(*released, 5);
    Type(Editor(), "dos");
    // Release commits the pending text before the label lets go of the editor.
    released->Release();
    EXPECT_EQ(released->Text, "dos");
    EXPECT_EQ(mHeard->Heard, (Log{"chgd uno", "chgd dos"}));
    EXPECT_EQ(Editor().mSurface(), nullptr);
}

TEST_F(PL2ClickToEditFieldTest, APressOnAnotherLabelCommitsTheEditFirst) {
    const auto a = Label("alpha", 10, 10);
    const auto b = Label("beta", 10, 50);
    ClickAt(*a, 5);
    Type(Editor(), "changed");
    // Starts true so that the expectation fails if the observer never runs.
    bool bEditingAtTheCommit = true;
    // Runs when a announces Changed and records whether b already edits. False shows that a's
    // commit comes before b takes the editor.
    a->addTarget(
        std::static_pointer_cast<toolkit::PL2Object>(mHeard),
        [&](const std::shared_ptr<toolkit::PL2Object>&) { bEditingAtTheCommit = b->isEditing(); },
        toolkit::PL2EventCode::Changed);
    ClickAt(*b, 5);
    EXPECT_EQ(a->Text, "changed");
    EXPECT_FALSE(bEditingAtTheCommit);
    EXPECT_TRUE(LentTo(b));
    EXPECT_EQ(Editor().SelText(), "beta");

    // x 190 lies past "alpha" in a 200-wide label. The press opens nothing, yet it still ends b's
    // edit.
    ClickAt(*a, 190);
    EXPECT_FALSE(a->isEditing());
    EXPECT_FALSE(b->isEditing()) << "a press past a label's text still ends the edit";
}

TEST_F(PL2ClickToEditFieldTest, ACommitsObserverThatOpensAnotherLabelKeepsTheEditorThere) {
    const auto a = Label("alpha", 10, 10);
    const auto b = Label("beta", 10, 50);
    const auto c = Label("gamma", 10, 90);
    ClickAt(*a, 5);
    Type(Editor(), "changed");
    // The observer opens b from inside a's commit, while the press on c is still being handled.
    // The editor must end up on b and never be attached to c.
    a->addTarget(
        std::static_pointer_cast<toolkit::PL2Object>(mHeard),
        [&](const std::shared_ptr<toolkit::PL2Object>&) { ClickAt(*b, 5); },
        toolkit::PL2EventCode::Changed);
    ClickAt(*c, 5);
    EXPECT_EQ(a->Text, "changed");
    EXPECT_TRUE(LentTo(b));
    EXPECT_FALSE(c->isEditing());
    EXPECT_TRUE(c->subviews().empty()) << "the editor is attached once";
}

TEST_F(PL2ClickToEditFieldTest, TheEditorLentAgainGetsTheFocusAnewAndShowsItsSelection) {
    const auto a = Label("alpha", 10, 10);
    const auto b = Label("beta", 10, 50);
    ClickAt(*a, 5);
    // Return detaches the editor first, so lending it to b starts from an unfocused editor.
    Key(Editor(), Key::Return);
    ClickAt(*b, 5);
    // The highlight colour depends on whether the editor is Active; exactly one fill of that
    // colour means the whole selection was drawn.
    EXPECT_EQ(Drawn(Painted(Editor()), "FillRect", Editor().Active() ? 0xA2C9FF : 0xDDDDDD).size(),
              1U)
        << "the whole text highlighted: the editor heard of its focus";
    // The single pending countdown on the clock is the caret's blink.
    EXPECT_EQ(Clock().PendingCountdowns(), 1) << "its caret's blink runs";
}

TEST_F(PL2ClickToEditFieldTest, APressThatTheEditorDeclinesCommitsAndReopensWithTheNewText) {
    const auto label = Label("Hello");
    ClickAt(*label, 5);
    Type(Editor(), "Hi");
    // A disabled editor declines the press, so the label handles it: it commits "Hi" and lends the
    // editor again with "Hi" selected.
    Editor().Enabled = false;
    EXPECT_TRUE(ClickAt(*label, 5));
    Editor().Enabled = true;
    EXPECT_EQ(label->Text, "Hi");
    EXPECT_TRUE(LentTo(label));
    EXPECT_EQ(Editor().SelText(), "Hi");
}

TEST_F(PL2ClickToEditFieldTest, OnlyTheEditorsOwnMessagesEndAnEdit) {
    const auto label = Label("Hello");
    ClickAt(*label, 5);
    // Sent with the label itself as sender, this 'done' is not handled and the edit stays open;
    // below, the same message from ActiveCell ends it.
    const auto done = toolkit::Plinth2Utilities::PL2MakeMessage(
        "pl2c2e_activecell", platform::FourCharCode("done"), nullptr);
    label->PL2Object_Action(label, done);
    EXPECT_NE(done->result, toolkit::PL2MessageResult::Handled);
    EXPECT_TRUE(label->isEditing());
    const auto fromEditor = toolkit::Plinth2Utilities::PL2MakeMessage(
        "pl2c2e_activecell", platform::FourCharCode("done"), nullptr);
    label->PL2Object_Action(PL2ClickToEditField::ActiveCell(), fromEditor);
    EXPECT_EQ(fromEditor->result, toolkit::PL2MessageResult::Handled);
    EXPECT_FALSE(label->isEditing());
}

TEST_F(PL2ClickToEditFieldTest, ALabelLetGoWhileItEditsIsNotKeptAliveByTheEditor) {
    auto label = Label("Hello");
    ClickAt(*label, 5);
    Type(Editor(), "lost");
    // Watches the label without keeping it alive.
    const std::weak_ptr<PL2ClickToEditField> watched = label;
    // After detach, reset drops the test's last strong reference, so expiry shows that the editor
    // holds none.
    label->detach(false, false);
    label.reset();
    EXPECT_TRUE(watched.expired());

    // The editor stays usable for a new label and shows that label's text.
    const auto next = Label("next");
    EXPECT_TRUE(ClickAt(*next, 5));
    EXPECT_TRUE(LentTo(next));
    EXPECT_EQ(Editor().Text(), "next");
}

TEST_F(PL2ClickToEditFieldTest, TheLabelDrawsItsTextPlacedByItsAlignmentAndNothingWhileEditing) {
    // Left alignment starts 3 pixels in and wraps at width - 6, so 100 gives 94 and 5 gives -1,
    // drawn as 0. Right alignment here puts 150 of text in 100 at 0. Centred alignment halves the
    // spare room: (101 - 50) / 2 is drawn at 25. The unknown alignment 7 draws at 0 with the full
    // width.
    const struct {
        const char* What;
        int64_t Alignment;
        int64_t Width;
        double TextWidth;
        const char* Drawn;
    } cases[] = {
        {"left", 0, 100, 50, "label at 3,9 wrap 94"},
        {"right, wider than the label", 1, 100, 150, "label at 0,9 wrap 100"},
        {"centred", 2, 101, 50, "label at 25,9 wrap 101"},
        {"unknown", 7, 100, 50, "label at 0,9 wrap 100"},
        {"left in 5 pixels: no width limit", 0, 5, 50, "label at 3,9 wrap 0"},
    };
    for (const auto& c : cases) {
        const auto label = PL2View::Make<PL2ClickToEditField>();
        label->Text = "label";
        label->Alignment = c.Alignment;
        label->resize(c.Width, 10, false);
        EXPECT_EQ(DrawnStrings(*label, c.TextWidth), (Log{c.Drawn}))
            << c.What << ": baseline 12 + 10 / 2 - 16 / 2";
    }

    const auto empty = Label("");
    // With empty text the label shows EmptyMessage, placed like left-aligned text, as the next
    // expectation shows.
    empty->EmptyMessage = "Click to name";
    empty->TextColor = platform::Color::FromValue(0x336699);
    empty->resize(100, 10, false);
    EXPECT_EQ(DrawnStrings(*empty), (Log{"Click to name at 3,9 wrap 94"}));
    // With a PaintLayer of -1 the string is drawn twice.
    empty->PaintLayer = -1;
    EXPECT_EQ(DrawnStrings(*empty).size(), 2U) << "before and after the subviews";
    // The 3-pixel allowance is counted from the end of the empty message.
    EXPECT_TRUE(ClickAt(*empty, Width("Click to name") + 3)) << "the message's width counts";
    EXPECT_TRUE(empty->isEditing());
    EXPECT_TRUE(DrawnStrings(*empty).empty()) << "neither the label nor its empty editor";
}

// The label measures the string it shows when it is first painted and again only once that
// string changed, whichever road changed it; the new measurement then places it.
TEST_F(PL2ClickToEditFieldTest, TheShownStringIsMeasuredOnceUntilItChanges) {
    // Counts the calls of the width measure; each string measures 7 pixels per byte.
    int measured = 0;
    const auto recording = std::make_shared<RecordingGraphics>(400, 10);
    recording->Measures().Width = [&measured](const std::string& text, const platform::Graphics&) {
        ++measured;
        return 7.0 * static_cast<double>(text.size());
    };
    struct Road {
        const char* What;
        std::function<void(PL2ClickToEditField&)> Change;
        size_t Shown;
    };
    // Shown is the byte length of the string shown after the change: "longer label" has 12 bytes
    // and "Click to name" has 13.
    const Road roads[] = {
        {"the text assigned", [](PL2ClickToEditField& l) { l.Text = "longer label"; }, 12},
        {"the text property",
         [](PL2ClickToEditField& l) {
             l.PL2Object_Action(nullptr, Property("setp", {"text", "longer label"}));
         },
         12},
        {"the text emptied, showing the empty message", [](PL2ClickToEditField& l) { l.Text = ""; },
         13},
    };
    for (const Road& road : roads) {
        const auto label = PL2View::Make<PL2ClickToEditField>();
        label->Text = "label";
        label->EmptyMessage = "Click to name";
        label->Alignment = toolkit::PL2Alignment::Right;
        label->resize(400, 10, false);
        // Forget clears earlier calls, so each paint returns only its own DrawString calls.
        const auto paint = [&] {
            recording->Forget();
            toolkit::PL2Graphics g(recording);
            label->DoPaint(g, label->bounds(toolkit::PL2CoordinateKind::Frame));
            return recording->CallsNamed("DrawString");
        };
        measured = 0;
        paint();
        paint();
        EXPECT_EQ(measured, 1) << road.What << ": painted twice, measured once";
        road.Change(*label);
        const auto drawn = paint();
        EXPECT_EQ(measured, 2) << road.What << ": measured again";
        ASSERT_EQ(drawn.size(), 1U) << road.What;
        // Right-aligned in 400 pixels, the text starts at 400 - 7 * Shown, for example 400 - 84 =
        // 316 for "longer label", so a stale width would misplace it.
        EXPECT_EQ(drawn[0].Numbers[0], 400 - 7 * static_cast<double>(road.Shown)) << road.What;
    }
}

TEST_F(PL2ClickToEditFieldTest, AnEditingLabelDrawsNothingOfItsOwn) {
    const auto label = Label("Hello");
    ClickAt(*label, 5);
    const auto recording = std::make_shared<RecordingGraphics>(200, 24);
    toolkit::PL2Graphics g(recording);
    label->DoPaint(g, label->bounds(toolkit::PL2CoordinateKind::Frame));
    // While editing, every string or layout drawn must carry the editor's text colour, so none of
    // them comes from the label.
    for (const char* name : {"DrawString", "DrawLayout"}) {
        for (const auto& call : recording->CallsNamed(name)) {
            EXPECT_EQ(call.ForeColor, Editor().textColor())
                << "only the editor's text: " << call.Text;
        }
    }
}

TEST_F(PL2ClickToEditFieldTest,
       ThePropertiesAreTheTextAndItsColourAndTheTextIsTheEditorsWhileEditing) {
    const auto a = Label("alpha", 10, 10);
    const auto b = Label("beta", 10, 50);
    const auto check = [&](const platform::VariantArray& items) {
        const auto message = Property("hasp", items);
        a->PL2Object_Action(nullptr, message);
        return message->reply.BooleanValue();
    };
    // text and color are properties, alignment is not, and a non-string key such as 1 gives false.
    EXPECT_TRUE(check({"text", 0, "color", 0}));
    EXPECT_FALSE(check({"text", 0, "alignment", 0}));
    EXPECT_FALSE(check({1, 0}));

    ClickAt(*a, 5);
    Type(Editor(), "typed");
    const auto read = Property("getp", {"text", 0, "other", 0});
    a->PL2Object_Action(nullptr, read);
    // While editing, "text" reads the editor's typed text rather than the label's stored Text.
    EXPECT_EQ(read->reply.DictionaryValue()->Value("text"), platform::Variant("typed"));

    // Setting text updates both the label and the editor at once and keeps the edit open; the
    // colour goes only to the label.
    a->PL2Object_Action(
        nullptr, Property("setp", {"text", "set", "color", platform::Color::FromValue(0xFF0000)}));
    EXPECT_EQ(a->Text, "set");
    EXPECT_EQ(Editor().Text(), "set") << "the editor shows it at once";
    EXPECT_TRUE(a->isEditing());
    EXPECT_EQ(a->TextColor, platform::Color::FromValue(0xFF0000));
    EXPECT_NE(Editor().textColor(), platform::Color::FromValue(0xFF0000));

    // A number set as text is stored as its string, "12"; b is not editing, so the editor keeps
    // "set".
    b->PL2Object_Action(nullptr, Property("setp", {"text", 12}));
    EXPECT_EQ(b->Text, "12");
    EXPECT_EQ(Editor().Text(), "set") << "another label's text leaves the editor alone";
}

class PL2ClickToEditFieldArchiveTest : public PL2ClickToEditFieldTest {
protected:
    text_fixture::TextClassRegistry mRegistry;
};

TEST_F(PL2ClickToEditFieldArchiveTest, ALabelWritesItsFourKeysAfterTheContainersAndNotTheEditor) {
    const auto label = Label("stored");
    label->Alignment = 1;
    label->EmptyMessage = "Name";
    label->TextColor = platform::Color::FromValue(0x123456);
    // x 195 lies on the right-aligned text, so this press opens the editor.
    ClickAt(*label, 195);
    Type(Editor(), "typed");
    ASSERT_TRUE(label->isEditing());
    const auto archive = testing_support::RecordingEncoder::Archive(*label);
    EXPECT_EQ(archive->TypeName, "PL2ClickToEditField");
    using Keys = std::vector<std::string>;
    const Keys keys = archive->Keys();
    // The label's own four keys come last, after six keys written by its container.
    EXPECT_EQ(Keys(keys.end() - 4, keys.end()),
              (Keys{"encodeInteger alignment", "encodeString emptymessage", "encodeString text",
                    "encodeColor textcolor"}));
    EXPECT_EQ(Keys(keys.end() - 10, keys.end() - 4),
              (Keys{"encodeBoolean autoarrangelockedviews", "encodeColor backcolor",
                    "encodeBoolean hasbackcolor", "encodeObjectArray mview",
                    "encodeBoolean overridemouseevents", "encodeInteger paintlayer"}));
    // The lent editor is absent from mview, and "text" holds the stored value, not the typed one.
    for (const auto& entry : archive->Entries) {
        if (entry.Key == "mview") {
            EXPECT_TRUE(entry.Value.ArrayValue()->empty()) << "the lent editor is not the label's";
        }
        if (entry.Key == "text") {
            EXPECT_EQ(entry.Value, platform::Variant("stored")) << "the stored text, not the typed";
        }
    }

    // Escape ends the edit first; after that, decoding and encoding again must give the same lines
    // as a fresh archive.
    Key(Editor(), Key::Escape);
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*label)->Lines(),
              testing_support::RecordingEncoder::Archive(*label)->Lines());
    // A label rebuilt from the archive taken during the edit keeps the stored text and alignment
    // and does not edit.
    const auto read = std::dynamic_pointer_cast<PL2ClickToEditField>(
        testing_support::RecordingDecoder::Rebuild(*archive));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text, "stored");
    EXPECT_EQ(read->Alignment, 1);
    EXPECT_FALSE(read->isEditing());
}

}  // namespace
