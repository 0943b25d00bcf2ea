#pragma once

#include <memory>
#include <string>

#include "controls/RVSearchableMenu.h"
#include "controls/SmartColorWell.h"
#include "journal/StyleInfo.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"
#include "platform/values/Color.h"

namespace mainwindow {

// The formatting row under the entry's text: bold, underline and italic, the colour, the font and
// the size. A choice applies to the text's selection; a move of the caret shows the style there.
// A choice made with the pointer gives the keyboard back to the text, caret where it was; the
// menus take the keyboard only from Tab, and give it back on Escape.
// The row's style cache holds what its controls show, so that only a control whose value differs
// from the text's is set. Hidden until write mode shows it.
class FormattingRow {
public:
    // Makes the row's controls in window, on the Read & Write page of tabs, formatting text.
    FormattingRow(platform::Window& window, const std::shared_ptr<platform::TabPanel>& tabs,
                  std::shared_ptr<platform::TextArea> text);

    std::shared_ptr<platform::ToggleButton> ECBold() const { return mECBold; }
    std::shared_ptr<platform::ToggleButton> ECUnderline() const { return mECUnderline; }
    std::shared_ptr<platform::ToggleButton> ECItalic() const { return mECItalic; }
    std::shared_ptr<platform::Label> ECColorLabel() const { return mECColorLabel; }
    std::shared_ptr<controls::SmartColorWell> ECTextColor() const { return mECTextColor; }
    std::shared_ptr<platform::Label> ECFontLabel() const { return mECFontLabel; }
    std::shared_ptr<controls::RVSearchableMenu> ECTextFont() const { return mECTextFont; }
    std::shared_ptr<platform::Label> ECSizeLabel() const { return mECSizeLabel; }
    std::shared_ptr<controls::RVSearchableMenu> ECTextSize() const { return mECTextSize; }

    void showFormattingControls();
    void hideFormattingControls();
    // Sets every control to the style at the caret, without applying it, as writing begins:
    // what the controls show then is where typing goes.
    void ShowStyleAtCaret();
    // Brings the controls in line with the style at the caret, while the row is shown.
    void SetupEditControls();

private:
    void ShowControls(bool visible);
    void ECBold_Action();
    void ECUnderline_Action();
    void ECItalic_Action();
    void ECTextColor_ColorChange(platform::Color color);
    void ECTextFont_Open();
    void ECTextFont_Change();
    void ECTextSize_Change();
    // Escape in the font menu; also bound to the size menu.
    bool ECTextFont_KeyDown(const std::string& key);
    void ReturnKeyboard();

    std::shared_ptr<platform::TextArea> mMainText;
    journal::StyleInfo mMainTextStyleCache;
    std::shared_ptr<platform::ToggleButton> mECBold;
    std::shared_ptr<platform::ToggleButton> mECUnderline;
    std::shared_ptr<platform::ToggleButton> mECItalic;
    std::shared_ptr<platform::Label> mECColorLabel;
    std::shared_ptr<controls::SmartColorWell> mECTextColor;
    std::shared_ptr<platform::Label> mECFontLabel;
    std::shared_ptr<controls::RVSearchableMenu> mECTextFont;
    std::shared_ptr<platform::Label> mECSizeLabel;
    std::shared_ptr<controls::RVSearchableMenu> mECTextSize;
};

}  // namespace mainwindow
