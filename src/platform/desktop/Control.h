#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Handler.h"

namespace platform {

class ControlQt;
class TabPanel;
class Window;

// What every control of a window has: a name, a rectangle in window coordinates (also on tab
// panel pages), anchors, state, a tooltip, a font and focus. Events that the owning window
// handles are the Handler members; a control class implements them by overriding the Event_
// methods, whose default calls the member of the same name.
class Control : public std::enable_shared_from_this<Control> {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return mName; }
    // The window that holds the control; nullptr before it is added or after the window is gone.
    std::shared_ptr<platform::Window> OwnerWindow() const { return mWindow.lock(); }

    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void Left(int left);
    void Top(int top);
    void Width(int width);
    void Height(int height);
    void Bounds(int left, int top, int width, int height);

    // The window edges whose distances the control keeps when the window is resized; with
    // neither edge of a direction the control keeps its left (top) position.
    bool LockLeft() const { return mLockLeft; }
    void LockLeft(bool lock) { mLockLeft = lock; }
    bool LockTop() const { return mLockTop; }
    void LockTop(bool lock) { mLockTop = lock; }
    bool LockRight() const { return mLockRight; }
    void LockRight(bool lock) { mLockRight = lock; }
    bool LockBottom() const { return mLockBottom; }
    void LockBottom(bool lock) { mLockBottom = lock; }

    bool Enabled() const { return mEnabled; }
    void Enabled(bool enabled);
    bool Visible() const { return mVisible; }
    void Visible(bool visible);
    // The tooltip; a change shows at once while the pointer rests on the control.
    const std::string& HelpTag() const { return mHelpTag; }
    void HelpTag(const std::string& text);

    // "System" at size 0 is the desktop's user-interface font at its size; "SmallSystem" the
    // small one.
    const std::string& TextFont() const { return mTextFont; }
    void TextFont(const std::string& name);
    double TextSize() const { return mTextSize; }
    void TextSize(double size);
    bool Bold() const { return mBold; }
    void Bold(bool bold);
    bool Italic() const { return mItalic; }
    void Italic(bool italic);
    bool Underline() const { return mUnderline; }
    void Underline(bool underline);

    // Place in the keyboard focus order among the window's controls.
    int TabIndex() const { return mTabIndex; }
    void TabIndex(int index) { mTabIndex = index; }
    bool AcceptFocus() const { return mAcceptFocus; }
    void AcceptFocus(bool accept);
    // Whether a press gives the control the focus it accepts; without, only Tab brings the
    // focus to it, and a press leaves the focus where it was.
    bool FocusOnPress() const { return mFocusOnPress; }
    void FocusOnPress(bool take);
    void SetFocus();
    bool HasFocus() const;

    // Repaint later; repaint at once.
    void Invalidate();
    void Refresh();

    // Puts the control on a page of a tab panel: it shows and is enabled only while that page is
    // in front, and keeps its window coordinates.
    void PlaceOn(const std::shared_ptr<TabPanel>& panel, int page);
    std::shared_ptr<TabPanel> Panel() const { return mPanel.lock(); }
    int PanelPage() const { return mPanelPage; }

    Handler<void()> Open;
    Handler<void()> GotFocus;
    Handler<void()> LostFocus;

    virtual void Event_Open() { Open(); }
    virtual void Event_GotFocus() { GotFocus(); }
    virtual void Event_LostFocus() { LostFocus(); }

protected:
    Control() = default;

    // A key pressed while the control has the focus, as its key text; true uses it up. Controls
    // with a KeyDown event raise it here.
    virtual bool KeyPressed(const std::string& key);
    // After the control's enabled or visible state, or its page's, may have changed.
    virtual void StateChanged() {}
    // A standard Edit or Style menu item (EditCut, EditCopy, EditPaste, EditClear, EditSelectAll,
    // EditUndo, EditRedo, StyleBold, StyleItalic, StyleUnderline) that no handler took, chosen
    // while this control has the focus; true when the control acted on it.
    virtual bool PerformStandardMenuItem(const std::string& /*itemName*/) { return false; }
    // Whether PerformStandardMenuItem would act on the item now (a Cut needs a selection, a Paste
    // an editable text and text on the clipboard): the menu offers the item only then.
    virtual bool CanPerformStandardMenuItem(const std::string& /*itemName*/) const { return false; }

private:
    friend class Application;
    friend class ControlQt;
    friend class TabPanel;
    friend class Window;

    void ApplyGeometry();
    void ApplyState();
    void ApplyFont();
    bool EffectivelyVisible() const;
    bool EffectivelyEnabled() const;

    std::string mName;
    std::weak_ptr<platform::Window> mWindow;
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 100;
    int mHeight = 22;
    bool mLockLeft = true;
    bool mLockTop = true;
    bool mLockRight = false;
    bool mLockBottom = false;
    bool mEnabled = true;
    bool mVisible = true;
    std::string mHelpTag;
    std::string mTextFont = "System";
    double mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mTabIndex = 0;
    bool mAcceptFocus = true;
    bool mFocusOnPress = true;
    std::weak_ptr<TabPanel> mPanel;
    int mPanelPage = -1;
    std::unique_ptr<ControlQt> mQt;
};

}  // namespace platform
