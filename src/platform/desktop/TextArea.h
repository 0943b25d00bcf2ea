#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/formats/StyledText.h"
#include "platform/runtime/Handler.h"
#include "platform/values/Color.h"

namespace platform {

// Several lines of styled text, editable or read-only. Positions and lengths count characters;
// a paragraph end counts one. Tab moves the focus; the selection hides while the area has no
// focus. Reading styles never changes the text. SelChange follows every move of the caret or the
// selection, the program's too, and every change of the style that typing takes at the caret. Text
// the program puts in is no step that Undo takes back: the user's undo history begins with it, and
// again whenever a read-only area turns editable.
class TextArea : public Control {
public:
    TextArea();
    ~TextArea() override;

    // The plain text, one line feed per paragraph end. Setting it gives it the default style.
    std::string Text() const;
    void Text(const std::string& text);
    bool ReadOnly() const { return mReadOnly; }
    void ReadOnly(bool readOnly);

    StyledText StyledContent() const;
    void StyledContent(const StyledText& text);
    std::string RTFText() const;
    void RTFText(const std::string& rtf);
    // Plain text formatted by the older style-run data (see StyleRunData).
    void SetTextAndStyle(const std::string& text, const std::string& styleData);

    int SelStart() const;
    void SelStart(int start);
    int SelLength() const;
    void SelLength(int length);
    std::string SelText() const;
    void SelectAll();

    // The style of the selection's first character, or the one typing would use. Setting one
    // changes the whole selection, or what typing will use.
    std::string SelTextFont() const;
    void SelTextFont(const std::string& name);
    double SelTextSize() const;
    void SelTextSize(double size);
    Color SelTextColor() const;
    void SelTextColor(Color color);
    bool SelBold() const;
    void SelBold(bool bold);
    bool SelItalic() const;
    void SelItalic(bool italic);
    bool SelUnderline() const;
    void SelUnderline(bool underline);
    // Off when the selection's first character has the style, on otherwise.
    void ToggleSelectionBold();
    void ToggleSelectionItalic();
    void ToggleSelectionUnderline();

    Handler<void()> TextChange;
    Handler<void()> SelChange;
    // A key typed while the area has the focus; true uses it up, so it is not typed.
    Handler<bool(const std::string& key)> KeyDown;

    virtual void Event_TextChange() { TextChange(); }
    virtual void Event_SelChange() { SelChange(); }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }

protected:
    bool KeyPressed(const std::string& key) override;
    // The Edit items; on an editable area also the Style items, after which SelChange is raised
    // so that whatever shows the selection's style follows.
    bool PerformStandardMenuItem(const std::string& itemName) override;
    // Each item only where it acts: copying and cutting a selection, pasting text from the
    // clipboard, the Style items on an editable area.
    bool CanPerformStandardMenuItem(const std::string& itemName) const override;

private:
    friend class TextAreaQt;

    TextStyle SelectionStyle() const;
    void ChangeSelection(const TextStyle& style, int properties);
    void SelectionMoved();
    void ContentChanged();

    bool mReadOnly = false;
    int mLastSelStart = 0;
    int mLastSelLength = 0;
    // The style at the caret or of the selection when SelChange was last raised.
    TextStyle mLastSelStyle;
    std::string mLastText;
    bool mQuiet = false;
};

}  // namespace platform
