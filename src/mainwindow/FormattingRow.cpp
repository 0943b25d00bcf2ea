/*
 * Builds the Read/Write page's row of formatting controls (style toggles, a colour well, and font
 * and size menus) and ties it to the main text area. Each control's handler applies its style to
 * the text's selection and records it in mMainTextStyleCache. ShowStyleAtCaret loads every control
 * and the cache from the caret's style, and SetupEditControls later touches only the controls
 * whose style differs from the cache. The controls start hidden and are shown or hidden together,
 * and after a choice made with the pointer the keyboard goes back to the text.
 */
#include "mainwindow/FormattingRow.h"

#include <cmath>
#include <string>
#include <vector>

#include "mainwindow/PaneLayout.h"
#include "platform/desktop/FontList.h"
#include "platform/desktop/Key.h"
#include "platform/values/Text.h"

namespace mainwindow {

namespace {

// The sizes the size menu offers, as text; ECTextSize_Change reads the chosen row back with
// Text::Val, so each must parse to a positive number.
const char* const kSizes[] = {"9",  "10", "11", "12", "13", "14",  "15", "16", "17",
                              "18", "19", "20", "21", "22", "23",  "24", "30", "36",
                              "40", "48", "64", "72", "96", "144", "288"};

// Every formatting control starts hidden; showFormattingControls reveals them.
void SetUpFormattingControl(platform::Control& control) {
    control.TextFont(PaneLayout::kSmallFont);
    control.Visible(false);
}

void SetUpFormattingLabel(platform::Label& label, const std::string& text) {
    SetUpFormattingControl(label);
    label.Text(text);
    label.TextAlign(platform::Label::Alignment::Right);
}

void SetUpStyleButton(platform::ToggleButton& button, const std::string& caption) {
    SetUpFormattingControl(button);
    button.Caption(caption);
}

// What the row shows for the font and size of the text: the desktop's own font and size by
// their names, not as the "System" and 0 that stand for them.
std::string ShownFont(const std::string& font) {
    return font == "System" ? platform::FontList::SystemFamily() : font;
}

int64_t ShownSize(double size) {
    return static_cast<int64_t>(size > 0 ? size : std::round(platform::FontList::SystemSize()));
}

}  // namespace

FormattingRow::FormattingRow(platform::Window& window,
                             const std::shared_ptr<platform::TabPanel>& tabs,
                             std::shared_ptr<platform::TextArea> text)
    : mMainText(std::move(text)) {
    using Layout = PaneLayout;
    const unsigned anchors = Layout::kLeft | Layout::kBottom;
    mECBold = window.AddControl<platform::ToggleButton>("ECBold");
    Layout::Place(*mECBold, 200, 504, 22, 20, anchors, 1);
    SetUpStyleButton(*mECBold, "B");
    mECBold->Bold(true);
    mECBold->Action = [this] { ECBold_Action(); };

    mECUnderline = window.AddControl<platform::ToggleButton>("ECUnderline");
    Layout::Place(*mECUnderline, 221, 504, 22, 20, anchors, 1);
    SetUpStyleButton(*mECUnderline, "U");
    mECUnderline->Underline(true);
    mECUnderline->Action = [this] { ECUnderline_Action(); };

    mECItalic = window.AddControl<platform::ToggleButton>("ECItalic");
    Layout::Place(*mECItalic, 242, 504, 22, 20, anchors, 1);
    SetUpStyleButton(*mECItalic, "I");
    mECItalic->Italic(true);
    mECItalic->Action = [this] { ECItalic_Action(); };

    mECColorLabel = window.AddControl<platform::Label>("ECColorLabel");
    Layout::Place(*mECColorLabel, 264, 505, 42, 20, anchors, 1);
    SetUpFormattingLabel(*mECColorLabel, "Color:");

    mECTextColor = window.AddControl<controls::SmartColorWell>("ECTextColor");
    Layout::Place(*mECTextColor, 306, 503, 60, 20, anchors, 1);
    SetUpFormattingControl(*mECTextColor);
    mECTextColor->PickerPromptText("");
    mECTextColor->Margin(0);
    mECTextColor->AlsoDimColor(true);
    mECTextColor->EnableColorDrag(false);
    mECTextColor->AcceptFocus(false);
    mECTextColor->ColorChange = [this](platform::Color color) { ECTextColor_ColorChange(color); };

    mECFontLabel = window.AddControl<platform::Label>("ECFontLabel");
    Layout::Place(*mECFontLabel, 366, 504, 36, 20, anchors, 1);
    SetUpFormattingLabel(*mECFontLabel, "Font:");

    mECTextFont = window.AddControl<controls::RVSearchableMenu>("ECTextFont");
    Layout::Place(*mECTextFont, 402, 504, 160, 20, anchors, 1);
    SetUpFormattingControl(*mECTextFont);
    mECTextFont->FocusOnPress(false);
    mECTextFont->Open = [this] { ECTextFont_Open(); };
    mECTextFont->Change = [this] { ECTextFont_Change(); };
    mECTextFont->KeyDown = [this](const std::string& key) { return ECTextFont_KeyDown(key); };

    mECSizeLabel = window.AddControl<platform::Label>("ECSizeLabel");
    Layout::Place(*mECSizeLabel, 562, 504, 38, 20, anchors, 1);
    SetUpFormattingLabel(*mECSizeLabel, "Size:");

    mECTextSize = window.AddControl<controls::RVSearchableMenu>("ECTextSize");
    Layout::Place(*mECTextSize, 600, 503, 62, 20, anchors, 1);
    SetUpFormattingControl(*mECTextSize);
    for (const char* size : kSizes) {
        mECTextSize->AddRow(size);
    }
    // Row 0 is selected so the menu shows a size before ShowStyleAtCaret first runs.
    mECTextSize->ListIndex(0);
    mECTextSize->FocusOnPress(false);
    mECTextSize->Change = [this] { ECTextSize_Change(); };
    // The size menu shares the font menu's key handler, so Escape returns the keyboard to the text
    // from either menu.
    mECTextSize->KeyDown = [this](const std::string& key) { return ECTextFont_KeyDown(key); };

    // All nine controls go on the Read/Write page of tabs.
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             mECBold, mECUnderline, mECItalic, mECColorLabel, mECTextColor, mECFontLabel,
             mECTextFont, mECSizeLabel, mECTextSize}) {
        control->PlaceOn(tabs, Layout::kReadWriteTab);
    }
}

void FormattingRow::showFormattingControls() {
    ShowControls(true);
}

void FormattingRow::hideFormattingControls() {
    ShowControls(false);
}

void FormattingRow::ShowControls(bool visible) {
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             mECBold, mECUnderline, mECItalic, mECColorLabel, mECFontLabel, mECSizeLabel,
             mECTextColor, mECTextFont, mECTextSize}) {
        control->Visible(visible);
    }
}

// An unconditional refresh: every control and every cache field is set from the caret's style, so
// the cache matches what the controls show, which SetupEditControls relies on to skip unchanged
// styles.
void FormattingRow::ShowStyleAtCaret() {
    mECBold->Value(mMainText->SelBold());
    // The cache takes the button's value as read back, not the text's, so it holds what the button
    // shows.
    mMainTextStyleCache.Bold = mECBold->Value();
    mECUnderline->Value(mMainText->SelUnderline());
    mMainTextStyleCache.Underline = mECUnderline->Value();
    mECItalic->Value(mMainText->SelItalic());
    mMainTextStyleCache.Italic = mECItalic->Value();
    const std::string font = ShownFont(mMainText->SelTextFont());
    mECTextFont->SelectBySearch(font, true);
    mMainTextStyleCache.Font = font;
    const int64_t size = ShownSize(mMainText->SelTextSize());
    mECTextSize->SelectBySearch(std::to_string(size), true);
    mMainTextStyleCache.Size = size;
    mECTextColor->setColor(mMainText->SelTextColor());
    mMainTextStyleCache.Color = mECTextColor->getColor();
}

void FormattingRow::SetupEditControls() {
    // While the row is hidden nothing is read or changed; controls and cache still agree with each
    // other, so the next call while visible updates whatever differs.
    if (!mECBold->Visible()) {
        return;
    }
    const bool bold = mMainText->SelBold();
    const bool underline = mMainText->SelUnderline();
    const bool italic = mMainText->SelItalic();
    const std::string font = ShownFont(mMainText->SelTextFont());
    const int64_t size = ShownSize(mMainText->SelTextSize());
    const platform::Color color = mMainText->SelTextColor();
    // Only differing styles touch a control: moving the caret from bold 12-point text into bold
    // 14-point text reselects the size menu and leaves the other controls alone.
    if (bold != mMainTextStyleCache.Bold) {
        mECBold->Value(bold);
        mMainTextStyleCache.Bold = mECBold->Value();
    }
    if (underline != mMainTextStyleCache.Underline) {
        mECUnderline->Value(underline);
        mMainTextStyleCache.Underline = mECUnderline->Value();
    }
    if (italic != mMainTextStyleCache.Italic) {
        mECItalic->Value(italic);
        mMainTextStyleCache.Italic = mECItalic->Value();
    }
    if (font != mMainTextStyleCache.Font) {
        mECTextFont->SelectBySearch(font, true);
        mMainTextStyleCache.Font = font;
    }
    if (size != mMainTextStyleCache.Size) {
        mECTextSize->SelectBySearch(std::to_string(size), true);
        mMainTextStyleCache.Size = size;
    }
    if (color != mMainTextStyleCache.Color) {
        mECTextColor->setColor(color);
        mMainTextStyleCache.Color = mECTextColor->getColor();
    }
}

// Every choice made with the pointer gives the keyboard back to the text, caret where it was, so
// that what is typed next goes there in the chosen style. The buttons and the colour well are
// chosen with the pointer only; a menu reached with Tab keeps the keyboard until Tab or Escape.
void FormattingRow::ReturnKeyboard() {
    mMainText->SetFocus();
}

void FormattingRow::ECBold_Action() {
    // The text toggles its selection's bold itself; the cache takes the button's value after the
    // press.
    mMainText->ToggleSelectionBold();
    mMainTextStyleCache.Bold = mECBold->Value();
    ReturnKeyboard();
}

void FormattingRow::ECUnderline_Action() {
    mMainText->ToggleSelectionUnderline();
    mMainTextStyleCache.Underline = mECUnderline->Value();
    ReturnKeyboard();
}

void FormattingRow::ECItalic_Action() {
    mMainText->ToggleSelectionItalic();
    mMainTextStyleCache.Italic = mECItalic->Value();
    ReturnKeyboard();
}

void FormattingRow::ECTextColor_ColorChange(platform::Color color) {
    mMainText->SelTextColor(color);
    mMainTextStyleCache.Color = color;
    ReturnKeyboard();
}

void FormattingRow::ECTextFont_Open() {
    // Families are appended to the menu each time it opens, so it offers the fonts present at that
    // moment.
    for (const std::string& family : platform::FontList::Current().Families()) {
        mECTextFont->AddRow(family);
    }
}

void FormattingRow::ECTextFont_Change() {
    const std::string font = mECTextFont->Text();
    // An empty menu text changes no font, so the selection keeps the font it has.
    if (!font.empty()) {
        mMainText->SelTextFont(font);
        mMainTextStyleCache.Font = font;
    }
    // Only a pointer choice gives the keyboard back; a choice made with the keys leaves the focus
    // on the menu.
    if (mECTextFont->ChosenWithPointer()) {
        ReturnKeyboard();
    }
}

void FormattingRow::ECTextSize_Change() {
    // A size of 0 or less is ignored. The cache keeps the whole part: "144" sets and caches 144,
    // while a text of "14.5" would set 14.5 but cache 14.
    const double size = platform::Text::Val(mECTextSize->Text());
    if (size > 0) {
        mMainText->SelTextSize(static_cast<float>(size));
        mMainTextStyleCache.Size = static_cast<int64_t>(size);
    }
    if (mECTextSize->ChosenWithPointer()) {
        ReturnKeyboard();
    }
}

bool FormattingRow::ECTextFont_KeyDown(const std::string& key) {
    // Only Escape is handled here; every other key, Tab included, returns false so the menu
    // handles it.
    if (platform::Key::Code(key) != platform::Key::Escape) {
        return false;
    }
    ReturnKeyboard();
    return true;
}

}  // namespace mainwindow
