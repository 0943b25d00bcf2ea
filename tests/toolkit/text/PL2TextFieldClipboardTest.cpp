/*
 * Tests a text field's clipboard and selection methods, both called by name and reached through a
 * right-click menu, plus its property messages and its archive. Most tests start from the
 * fixture's Selected field, "abcdef" with "bcd" selected, whose announcements go into mHeard. They
 * then check the text, the selection, the fake clipboard and what was heard. MenuPresenter takes
 * the place of the modal presenter while it exists, so a right click lists its items there and the
 * one named in the constructor is chosen. The archive tests reuse the clipboard fixture and add a
 * class registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/FourCharCode.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/events/PL2MenuItem.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"

namespace {

using text_fixture::Log;
using text_fixture::ProbedField;
using Keys = std::vector<std::string>;

// Shows a contextual menu by writing down each item's text and whether it is enabled, then
// chooses the item of the text it was given.
class MenuPresenter final : public platform::ModalPresenter {
public:
    // Installing in the constructor means every menu popped up while this object lives comes here,
    // so it must be created before the click it is meant to answer.
    explicit MenuPresenter(std::string choice) : mChoice(std::move(choice)) {
        platform::ModalPresenter::Install(this);
    }
    // Uninstalling here keeps a destroyed presenter from being called by a later test.
    ~MenuPresenter() override { platform::ModalPresenter::Install(nullptr); }

    // One entry per item in menu order, with " (disabled)" appended to the text of items that are
    // not enabled, e.g. "Paste (disabled)".
    Log Shown;

    // Every item is logged even after a match, and when several items share the chosen text the
    // last one wins. When none matches, the returned pointer is null.
    std::shared_ptr<platform::MenuItem> PopUpMenu(platform::MenuItem& menu, int /*screenX*/,
                                                  int /*screenY*/) override {
        std::shared_ptr<platform::MenuItem> chosen;
        for (int i = 0; i < menu.Count(); ++i) {
            const auto item = menu.Item(i);
            Shown.push_back(item->Text() + (item->Enabled() ? "" : " (disabled)"));
            if (item->Text() == mChoice) {
                chosen = item;
            }
        }
        return chosen;
    }
    // The remaining hooks show nothing and answer Cancel or no value, so no dialog can hold up a
    // test.
    void ShowMessage(const std::string& /*text*/) override {}
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog& /*d*/) override {
        return platform::MessageDialog::Choice::Cancel;
    }
    void Beep() override {}
    void ShowModalWindow(platform::Window& /*window*/, platform::Window* /*parent*/) override {}
    std::optional<platform::Color> PickColor(platform::Color /*initial*/,
                                             const std::string& /*prompt*/) override {
        return std::nullopt;
    }
    std::optional<platform::FolderItem> SaveFile(
        const std::vector<platform::FileType>& /*types*/,
        const platform::FolderItem& /*suggested*/) override {
        return std::nullopt;
    }
    std::shared_ptr<platform::PrinterSurface> ShowPrinterDialog() override { return nullptr; }

private:
    std::string mChoice;
};

class PL2TextFieldClipboardTest : public text_fixture::TextViewTest {
protected:
    // "abcdef" with "bcd" selected, its announcements heard.
    std::shared_ptr<ProbedField> Selected() {
        // Listening starts only after the selection is set, so what the test itself does next is
        // all that reaches Heard.
        auto field = Field("abcdef");
        field->selStart(1);
        field->selLength(3);
        mHeard->Listen(*field);
        return field;
    }
    // Builds a "pl2o_property" message whose dictionary is made from alternating key and value
    // items. The array size of 5 only admits a four-letter literal such as "setp", "getp" or
    // "hasp" plus its terminator.
    static std::shared_ptr<toolkit::PL2Message> Property(const char (&selector)[5],
                                                         const platform::VariantArray& items) {
        return toolkit::Plinth2Utilities::PL2MakeMessage(
            "pl2o_property", platform::FourCharCode(selector),
            toolkit::Plinth2Utilities::PL2DictionaryMake(items));
    }
};

// Copying leaves the selection and the text as they were and announces nothing. A secure field
// copies one asterisk per selected character, so "bcd" becomes "***".
TEST_F(PL2TextFieldClipboardTest, CopyPutsTheSelectionOnTheClipboardAndChangesNothing) {
    const auto field = Selected();
    field->performMethod("copy", {});
    EXPECT_EQ(mClipboard.Text(), "bcd");
    EXPECT_EQ(field->Shown(), "a[bcd]ef");
    EXPECT_TRUE(mHeard->Heard.empty());

    field->secure = true;
    field->performMethod("copy", {});
    EXPECT_EQ(mClipboard.Text(), "***") << "a password copies as asterisks";
}

// Cut removes "bcd" with one "chgd". For a secure field, only asterisks reach the clipboard while
// the text still loses the selection.
TEST_F(PL2TextFieldClipboardTest, CutMovesTheSelectionToTheClipboardAndAnnouncesOnce) {
    const auto field = Selected();
    field->performMethod("cut", {});
    EXPECT_EQ(field->Shown(), "a|ef");
    EXPECT_EQ(mClipboard.Text(), "bcd");
    EXPECT_EQ(mHeard->Heard, (Log{"chgd"}));

    const auto secret = Selected();
    secret->secure = true;
    secret->performMethod("cut", {});
    EXPECT_EQ(mClipboard.Text(), "***") << "the cut text itself is gone for good";
    EXPECT_EQ(secret->Text(), "aef");
}

// A pasted "\n" becomes a space and the caret lands after the pasted text. An empty clipboard
// still removes the selection.
TEST_F(PL2TextFieldClipboardTest, PasteReplacesTheSelectionWithTheClipboardTextOnOneLine) {
    const auto field = Selected();
    mClipboard.SetText("one\ntwo");
    field->performMethod("paste", {});
    EXPECT_EQ(field->Shown(), "aone two|ef") << "the line break becomes a space on the one line";
    EXPECT_EQ(mHeard->Heard, (Log{"chgd"}));

    mClipboard.SetText("");
    const auto emptied = Selected();
    emptied->performMethod("paste", {});
    EXPECT_EQ(emptied->Shown(), "a|ef") << "no text on the clipboard deletes the selection";
}

// Only a non-empty "text/plain" offer enables paste and is inserted; images, markup, empty text or
// no offer at all leave "aef".
TEST_F(PL2TextFieldClipboardTest, PasteFromTheDesktopsClipboardTakesOnlyItsText) {
    // The desktop's own clipboard, as another program leaves it, instead of the fake.
    platform::Clipboard::Install(nullptr);
    std::string longText;
    // The 22-byte phrase is repeated until the text holds at least 30000 bytes.
    while (longText.size() < 30000) {
        longText += "a long day by the sea ";
    }
    struct Case {
        const char* What;
        std::vector<std::pair<std::string, std::string>> Offer;
        std::string Pasted;
    };
    const Case cases[] = {
        {"an owner offering nothing", {}, ""},
        {"an image alone", {{"image/png", std::string("\x89PNG\r\n\x1a\n", 8)}}, ""},
        {"markup alone", {{"text/html", "<b>bold</b>"}}, ""},
        {"empty text", {{"text/plain", ""}}, ""},
        {"text", {{"text/plain", "by the river"}}, "by the river"},
        {"a very long text", {{"text/plain", longText}}, longText},
    };
    for (const Case& c : cases) {
        const auto field = Selected();
        platform::EventSimulator::OfferOnClipboard(c.Offer);
        EXPECT_EQ(field->respondsToMethod("paste"), !c.Pasted.empty()) << c.What;
        field->performMethod("paste", {});
        // Comparing inside EXPECT_TRUE makes a failure report only the byte count, not the whole
        // long text.
        EXPECT_TRUE(field->Text() == "a" + c.Pasted + "ef")
            << c.What << ": holds " << field->Text().size() << " bytes";
    }
    platform::Clipboard::Install(&mClipboard);
}

// With nothing selected, copy still runs and empties the clipboard ("before" becomes ""). Cut
// leaves "abc" intact but still announces "chgd" once.
TEST_F(PL2TextFieldClipboardTest, CopyAndCutRunAlsoWithNothingSelected) {
    const auto field = Field("abc");
    mHeard->Listen(*field);
    mClipboard.SetText("before");
    field->performMethod("copy", {});
    EXPECT_EQ(mClipboard.Text(), "");
    field->performMethod("cut", {});
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(mHeard->Heard, (Log{"chgd"}));
}

// One field is reused across cases; each case resets the selection from 0 with Count characters
// and sets the clipboard. Cut is expected to answer exactly as copy does, and selectAll answers
// false once all is selected or the text is empty. Undo is never offered.
TEST_F(PL2TextFieldClipboardTest, TheMethodsAnswerWhetherTheyMakeSenseNow) {
    const auto field = Field("abc");
    struct Case {
        const char* What;
        int64_t Count;
        const char* Clipboard;
        bool Copy;
        bool Paste;
        bool SelectAll;
    };
    const Case cases[] = {
        {"nothing selected, empty clipboard", 0, "", false, false, true},
        {"a part selected, text on the clipboard", 2, "x", true, true, true},
        {"everything selected", 3, "", true, false, false},
    };
    for (const Case& c : cases) {
        field->selStart(0);
        field->selLength(c.Count);
        mClipboard.SetText(c.Clipboard);
        EXPECT_EQ(field->respondsToMethod("copy"), c.Copy) << c.What;
        EXPECT_EQ(field->respondsToMethod("cut"), c.Copy) << c.What;
        EXPECT_EQ(field->respondsToMethod("paste"), c.Paste) << c.What;
        EXPECT_EQ(field->respondsToMethod("selectAll"), c.SelectAll) << c.What;
    }
    EXPECT_FALSE(Field("")->respondsToMethod("selectAll"));
    EXPECT_FALSE(field->respondsToMethod("undo"));
}

// Select All by name returns nil and, unlike cut and paste, sends no "chgd". An unknown selector
// throws PL2MethodNotFoundException.
TEST_F(PL2TextFieldClipboardTest, SelectAllByNameAnnouncesNothingAndUnknownNamesRaise) {
    const auto field = Selected();
    EXPECT_TRUE(field->performMethod("selectAll", {}).IsNil());
    EXPECT_EQ(field->Shown(), "[abcdef]");
    EXPECT_TRUE(mHeard->Heard.empty());
    EXPECT_THROW(field->performMethod("undo", {"x"}), toolkit::PL2MethodNotFoundException);
}

// Building the menu focuses the field, and taking focus selects everything, which replaces the
// caret set at 1. The separator is a plain MenuItem rather than a PL2MenuItem, so it is logged as
// "(plain)".
TEST_F(PL2TextFieldClipboardTest, TheContextualMenuFocusesTheFieldAndOffersFiveItems) {
    const auto field = Field("abc");
    field->selStart(1);
    const auto base = std::make_shared<platform::MenuItem>();
    EXPECT_TRUE(field->DoConstructContextualMenu(*base, 5, 5));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->Shown(), "[abc]") << "the focus it takes selects everything";
    Keys texts;
    Keys selectors;
    for (int i = 0; i < base->Count(); ++i) {
        texts.push_back(base->Item(i)->Text());
        const auto item = std::dynamic_pointer_cast<toolkit::PL2MenuItem>(base->Item(i));
        selectors.push_back(item ? item->actionSelector : "(plain)");
    }
    EXPECT_EQ(texts, (Keys{"Cut", "Copy", "Paste", "-", "Select All"}));
    EXPECT_EQ(selectors, (Keys{"cut", "copy", "paste", "(plain)", "selectAll"}));
}

// The click at (30, 20) falls inside the field at (10, 10) sized 150 by 22. Focus selects all of
// "abcdef", so Select All is disabled, and with the clipboard empty so is Paste; choosing Copy
// copies the whole text.
TEST_F(PL2TextFieldClipboardTest, ARightClickOffersTheItemsThatMakeSenseAndTheChosenOneActs) {
    const auto field = Field("abcdef", 10, 10, 150, 22);
    mClipboard.SetText("");
    MenuPresenter menu("Copy");
    platform::EventSimulator::Click(Canvas(), 30, 20, platform::EventSimulator::Button::Right);
    EXPECT_EQ(menu.Shown, (Log{"Cut", "Copy", "Paste (disabled)", "-", "Select All (disabled)"}));
    EXPECT_EQ(mClipboard.Text(), "abcdef");
}

// A window of its own, shown and so in front of the fixture's.
class FrontWindow final : public toolkit::PL2RootWindow {
protected:
    void Layout() override { SetSize(300, 100); }
    void AttachViews(toolkit::PL2RootSurface& /*root*/) override {}
};

// Once shown, the front window is Window(0), and its focused field has all of "kept" selected. A
// right click on the fixture's canvas must still act on the fixture's field: Cut empties it and
// takes "abcdef", while the front field keeps its selection. The front window is closed at the
// end.
TEST_F(PL2TextFieldClipboardTest, ARightClickInAWindowBehindActsOnItsOwnFieldNeverTheFrontOnes) {
    const auto field = Field("abcdef", 10, 10, 150, 22);
    const auto front = platform::Window::Make<FrontWindow>();
    front->Show();
    ASSERT_EQ(mApplication->Window(0), front);
    const auto other = toolkit::PL2View::Make<ProbedField>();
    other->Text(false, "kept");
    other->move(10, 10, false);
    other->resize(150, 22, false);
    other->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(front->root()->shared_from_this()),
                  false);
    Focus(*other);
    other->selectAll();
    mClipboard.SetText("");

    MenuPresenter menu("Cut");
    platform::EventSimulator::Click(Canvas(), 30, 20, platform::EventSimulator::Button::Right);
    EXPECT_EQ(menu.Shown, (Log{"Cut", "Copy", "Paste (disabled)", "-", "Select All (disabled)"}));
    EXPECT_EQ(mClipboard.Text(), "abcdef");
    EXPECT_EQ(field->Shown(), "|");
    EXPECT_EQ(other->Shown(), "[kept]") << "the front window's field is not touched";
    front->Close();
}

// Setting "text" replaces the text, selects it all and is not announced. "getp" answers each
// requested key, with width 150 from the fixture's default size. "hasp" is true only when every
// key is known, so adding "color" makes it false. A "getp" that also asks for "color" still
// answers "text".
TEST_F(PL2TextFieldClipboardTest, ThePropertyTextReadsAndWritesTheTextAndSelectsItAll) {
    const auto field = Selected();
    const auto set = Property("setp", {"text", "new text"});
    field->PL2Object_Action(nullptr, set);
    EXPECT_EQ(field->Shown(), "[new text]");
    EXPECT_TRUE(mHeard->Heard.empty()) << "no 'chgd' for a program's change";

    const auto withWidth = Property("getp", {"text", 0, "width", 0});
    field->PL2Object_Action(nullptr, withWidth);
    const auto answer = withWidth->reply.DictionaryValue();
    EXPECT_EQ(answer->Value("text"), platform::Variant("new text"));
    EXPECT_EQ(answer->Value("width"), platform::Variant(int64_t{150}));

    const auto check = [&](const platform::VariantArray& items) {
        const auto message = Property("hasp", items);
        field->PL2Object_Action(nullptr, message);
        return message->reply.BooleanValue();
    };
    EXPECT_TRUE(check({"text", 0, "width", 0}));
    EXPECT_FALSE(check({"text", 0, "color", 0}));
    const auto withColor = Property("getp", {"text", 0, "color", 0});
    field->PL2Object_Action(nullptr, withColor);
    EXPECT_EQ(withColor->reply.DictionaryValue()->Value("text"), platform::Variant("new text"))
        << "what was read before the foreign key stays";
}

// Adds a TextClassRegistry that lives as long as each test.
class PL2TextFieldArchiveTest : public PL2TextFieldClipboardTest {
protected:
    text_fixture::TextClassRegistry mRegistry;
};

// The field's seven keys come last, after the view's keys, which start with "enabled". Decoding
// and encoding again yields the same lines, and the rebuilt field keeps its text and color but not
// secure, which is not archived.
TEST_F(PL2TextFieldArchiveTest, AFieldWritesItsSevenKeysAfterTheViewsAndReadsThemBack) {
    const auto field = toolkit::PL2View::Make<ProbedField>();
    field->Text(false, "kept");
    field->AnnounceChanges = true;
    field->Border = false;
    field->EmptyMessage = "Name";
    field->textColor(platform::Color::FromValue(0x204060));
    field->TextFont("Helvetica");
    field->TextSize(15);
    field->secure = true;
    const auto archive = testing_support::RecordingEncoder::Archive(*field);
    EXPECT_EQ(archive->TypeName, "PL2TextField");
    const Keys keys = archive->Keys();
    // The last seven keys, in written order.
    const Keys own(keys.end() - 7, keys.end());
    EXPECT_EQ(own,
              (Keys{"encodeBoolean announcechanges", "encodeBoolean border",
                    "encodeString emptymessage", "encodeString mtext", "encodeColor mtextcolor",
                    "encodeString mtextfont", "encodeInteger mtextsize"}));
    EXPECT_EQ(keys.front(), "encodeBoolean enabled") << "the view's keys first";
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*field)->Lines(), archive->Lines());

    const auto read = std::dynamic_pointer_cast<toolkit::PL2TextField>(
        testing_support::RecordingDecoder::Rebuild(*archive));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "kept");
    EXPECT_FALSE(read->secure) << "not archived";
    EXPECT_EQ(read->textColor(), platform::Color::FromValue(0x204060));
}

}  // namespace
