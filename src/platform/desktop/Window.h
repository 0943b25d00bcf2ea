#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/WindowGeometry.h"
#include "platform/values/Object.h"

namespace platform {

class Application;
class Control;
class MenuItem;
class WindowQt;

// A window of the program. A window class derives from this and is made with Make, which runs
// Layout (window settings), CreateControls (controls in a fixed order, nothing raised yet) and
// AddMenuHandlers, then raises every control's Open in creation order and last the window's own
// Open. The window stays hidden until shown, unless Layout made it Visible. Left and Top are
// those of the window's frame, title bar included, as a user sees the window's place; the size is
// the content area's, below the menu bar, and controls use the content area's coordinates.
class Window : public WindowGeometry, public std::enable_shared_from_this<Window> {
public:
    enum class Frame { Document, MovableModal, Modal, Sheet, Floating, Plain };
    // Where a window first shows when nothing placed it, or when its place would leave its title
    // bar off every screen: Default leaves it to the window manager (centred on the usable area
    // once a place of its own proved off screen); MainScreen centres it on the usable area;
    // BesideFront puts it beside the window in front, or cascades it down over that window
    // below the band HeaderHeight keeps in sight, where there is no room beside it. Whatever
    // the placement, a window first shows no larger than its screen's usable area, and all of
    // one that the program placed lies on it (WindowPlacer).
    enum class Placement { Default, MainScreen, BesideFront };

    template <typename T, typename... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        window->Construct();
        return window;
    }

    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& Title() const { return mTitle; }
    void Title(const std::string& title);

    // The content area's place and size. Left and Top are -32000 while minimised.
    int Left() const override;
    int Top() const override;
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    void SetLeft(int left) override;
    void SetTop(int top) override;
    // Size changes keep within the limits, move anchored controls and raise Resizing, Resized.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void SetSize(int width, int height);
    int MinWidth() const override { return mMinWidth; }
    int MinHeight() const override { return mMinHeight; }
    void MinWidth(int width);
    void MinHeight(int height);
    int MaxWidth() const { return mMaxWidth; }
    int MaxHeight() const { return mMaxHeight; }
    void MaxWidth(int width);
    void MaxHeight(int height);

    bool Resizable() const { return mResizable; }
    void Resizable(bool resizable);
    bool CloseBox() const { return mCloseBox; }
    void CloseBox(bool closeBox);
    bool MinimizeBox() const { return mMinimizeBox; }
    void MinimizeBox(bool minimizeBox);
    bool MaximizeBox() const { return mMaximizeBox; }
    void MaximizeBox(bool maximizeBox);
    Frame FrameKind() const { return mFrame; }
    void FrameKind(Frame frame);
    // Where the window first shows.
    Placement WindowPlacement() const { return mPlacement; }
    void WindowPlacement(Placement placement) { mPlacement = placement; }
    // The band at the top of the content, like a toolbar, that a window cascaded over this one
    // leaves in sight.
    int HeaderHeight() const { return mHeaderHeight; }
    void HeaderHeight(int height) { mHeaderHeight = height; }

    std::shared_ptr<MenuItem> MenuBar() const { return mMenuBar; }
    void MenuBar(std::shared_ptr<MenuItem> menuBar);
    // Handles the menu item of that name while this window is in front. The handler answers true
    // when it handled the item.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
    // The handler bound to the name, or nullptr.
    const std::function<bool()>* MenuHandler(const std::string& itemName) const;

    bool Visible() const { return mVisible; }
    // Before Make returns: whether the window shows once it has opened. After: Show or Hide.
    void Visible(bool visible);
    // Shows the window in front and activates it.
    void Show();
    void Hide();
    // Shows the window modally for the whole application, or within parent, and returns once it
    // has closed.
    void ShowModal();
    void ShowModalWithin(Window& parent);

    // Raises CancelClose (appQuitting false); unless it refuses, hides the window, raises Close
    // and lets the application drop it. True when the window closed (or was closed already).
    bool Close();
    bool IsClosed() const { return mClosed; }

    bool IsMinimized() const { return mState == State::Minimized; }
    bool IsMaximized() const { return mState == State::Maximized; }
    void Minimize();
    void Maximize();
    // Back to the normal size and place from minimised or maximised.
    void Restore();
    // True while this is the active window.
    bool Active() const { return mActive; }

    // A point of the window's content (window coordinates) on the screen, for what opens there,
    // like a pop-up menu below a control.
    struct ScreenPoint {
        int X;
        int Y;
    };
    ScreenPoint ToScreen(int x, int y) const;

    // Takes the keyboard focus away from every control.
    void ClearFocus();
    // The control that holds the keyboard in this window: also a list's cell editor, and the
    // control that had the keyboard before the menu bar held it for a moment; nullptr for none.
    std::shared_ptr<Control> FocusedControl() const;

    // The toolkit's root surface that hosts views in this window, held weakly: nullptr when the
    // window hosts none or the surface has gone.
    std::shared_ptr<Object> ToolkitSurface() const { return mToolkitSurface.lock(); }
    void ToolkitSurface(const std::shared_ptr<Object>& surface) { mToolkitSurface = surface; }

    // Controls in creation order.
    int ControlCount() const { return static_cast<int>(mControls.size()); }
    std::shared_ptr<Control> ControlAt(int index) const;
    // The first control of that name, or nullptr.
    std::shared_ptr<Control> FindControl(const std::string& name) const;

    // Makes a control and adds it under its name. Inside CreateControls and CreateControlGroup
    // nothing is raised; any other control added to an open window raises its Open at once.
    template <typename T, typename... Args>
    std::shared_ptr<T> AddControl(const std::string& name, Args&&... args) {
        auto control = std::make_shared<T>(std::forward<Args>(args)...);
        Adopt(control, name);
        return control;
    }

    // Controls made on the open window as CreateControls makes them on a new one, like a page
    // made when first shown: create adds them with their settings and handler bindings, nothing
    // raised; then each raises its Open, in creation order.
    void CreateControlGroup(const std::function<void()>& create);

    // Pushes the default button (Return, keypad Enter) or the cancel button (Escape) when it is
    // visible and enabled; true when one was pushed.
    bool PushDefaultButton();
    bool PushCancelButton();

protected:
    Window();

    // Window settings.
    virtual void Layout() {}
    // Controls, in a fixed order, with their settings and handler bindings.
    virtual void CreateControls() {}
    // Menu handlers of this window.
    virtual void AddMenuHandlers() {}

    virtual void Event_Open() {}
    // True keeps the window open.
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Minimize() {}
    virtual void Event_Maximize() {}
    virtual void Event_Restore() {}
    // A key that no control used; true uses it up.
    virtual bool Event_KeyDown(const std::string& /*key*/) { return false; }
    virtual void Event_EnableMenuItems() {}
    // A press on the window's background; true takes it.
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }

private:
    friend class Application;
    friend class WindowQt;
    friend class WindowEvents;
    friend class WindowPlacer;
    friend class Control;

    enum class State { Normal, Minimized, Maximized };

    void Construct();
    void Adopt(const std::shared_ptr<Control>& control, const std::string& name);
    // For a quit: CancelClose(true), then the close. False when the window refused.
    bool CloseForQuit();
    bool CloseWith(bool appQuitting);
    void Activated();
    // Tab moves the focus in the order of the controls' TabIndex.
    void ApplyTabOrder();
    void Deactivated();
    void ApplySize(int width, int height);
    // Puts the frame's top left corner there, by the program's choice.
    void PlaceAt(int left, int top);
    void RaiseMoved();
    void StateChanged(State state);
    void MovedTo(int left, int top);
    void KeyPressed(const std::string& key, bool& used);

    std::string mTitle;
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 300;
    int mHeight = 300;
    int mMinWidth = 64;
    int mMinHeight = 64;
    int mMaxWidth = 32000;
    int mMaxHeight = 32000;
    bool mResizable = true;
    bool mCloseBox = true;
    bool mMinimizeBox = true;
    bool mMaximizeBox = true;
    bool mVisible = false;
    bool mConstructed = false;
    bool mCreatingGroup = false;
    bool mClosing = false;
    bool mCloseAccepted = false;
    bool mClosed = false;
    bool mActive = false;
    // Given a place by the program, not left to the window manager.
    bool mPlaced = false;
    bool mShownOnce = false;
    int mHeaderHeight = 0;
    bool mShowWhenOpen = false;
    State mState = State::Normal;
    // The place and size to return to from minimised or maximised.
    int mNormalLeft = 0;
    int mNormalTop = 0;
    int mNormalWidth = 0;
    int mNormalHeight = 0;
    Frame mFrame = Frame::Document;
    Placement mPlacement = Placement::Default;
    std::shared_ptr<MenuItem> mMenuBar;
    std::map<std::string, std::function<bool()>> mMenuHandlers;
    std::vector<std::shared_ptr<Control>> mControls;
    std::weak_ptr<Object> mToolkitSurface;
    std::unique_ptr<WindowQt> mQt;
};

}  // namespace platform
