#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A one-line text entry. TextChange follows every change of the text, typed or set by code;
// positions and lengths count characters.
class TextField : public Control {
public:
    enum class Alignment { Default, Left, Center, Right };

    TextField();
    ~TextField() override;

    std::string Text() const;
    void Text(const std::string& text);
    // The text shows as bullets, one for each character as the eye sees it (a flag, an accented
    // letter); the caret moves over whole ones.
    bool Password() const { return mPassword; }
    void Password(bool masked);
    // The most characters it takes; 0 for no limit.
    int MaximumCharacters() const { return mMaximumCharacters; }
    void MaximumCharacters(int count);
    // The most bytes its UTF-8 text takes, in whole characters; 0 for no limit. What is typed or
    // pasted beyond it is cut where it went in, so the text before and after stays.
    int MaximumBytes() const { return mMaximumBytes; }
    void MaximumBytes(int count);
    // Whether the field holds less than went in last, because it did not all fit: true from the
    // TextChange that follows the cut until the text changes otherwise than by more refused at
    // that place.
    bool KeptLessThanTyped() const;
    bool ReadOnly() const { return mReadOnly; }
    void ReadOnly(bool readOnly);
    Alignment TextAlign() const { return mAlignment; }
    void TextAlign(Alignment alignment);

    int SelStart() const;
    void SelStart(int start);
    int SelLength() const;
    void SelLength(int length);
    std::string SelText() const;
    void SelectAll();

    Handler<void()> TextChange;
    // A key typed while the field has the focus; true uses it up.
    Handler<bool(const std::string& key)> KeyDown;
    // A press in the field, in its own coordinates; true takes it, so the field neither takes
    // the focus nor moves its caret.
    Handler<bool(int x, int y)> MouseDown;

    virtual void Event_TextChange() { TextChange(); }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown(x, y); }

protected:
    bool KeyPressed(const std::string& key) override;
    // The Edit items, each only where it acts: cutting, copying and clearing a selection (never
    // copying a masked text), pasting text from the clipboard, undoing what can be undone (never
    // in a masked text).
    bool PerformStandardMenuItem(const std::string& itemName) override;
    bool CanPerformStandardMenuItem(const std::string& itemName) const override;

private:
    bool mPassword = false;
    int mMaximumCharacters = 0;
    int mMaximumBytes = 0;
    bool mReadOnly = false;
    Alignment mAlignment = Alignment::Default;
};

}  // namespace platform
