#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Control;
class Picture;
class PopupMenu;
class TabPanel;
class Window;

// Keys held with a simulated event.
struct EventModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// Plays the user's mouse and keyboard to controls and windows through the desktop's own event
// delivery, as a test needs it. Positions are in the control's coordinates; a press goes to the
// part of the control under it (a list's rows, a tab panel's tab bar), and the drags and release
// that follow go where the press went, also outside the control.
class EventSimulator {
public:
    enum class Button { Left, Right };
    using Modifiers = EventModifiers;
    // Keys that type no character of their own, or type a control character.
    enum class SpecialKey {
        Return,
        Enter,
        Escape,
        Backspace,
        Tab,
        Delete,
        Help,
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        PageUp,
        PageDown,
        Insert,
        F1,
        Shift,
        Alt
    };

    static void Press(Control& control, int x, int y, Button button = Button::Left,
                      Modifiers modifiers = {});
    static void Drag(Control& control, int x, int y, Button button = Button::Left);
    static void Release(Control& control, int x, int y, Button button = Button::Left);
    static void Click(Control& control, int x, int y, Button button = Button::Left,
                      Modifiers modifiers = {});
    // Press, release, then the second press as a double click and its release.
    static void DoubleClick(Control& control, int x, int y);
    // The pointer moves over the control with no button held.
    static void Move(Control& control, int x, int y);
    static void Enter(Control& control);
    static void Exit(Control& control);
    // Wheel turns in lines, positive towards the end of the document.
    static void Wheel(Control& control, int x, int y, int linesX, int linesY);

    // A key typing one character ("c"); with Ctrl it types the control code as a desktop does.
    static void Key(Control& control, const std::string& character, Modifiers modifiers = {});
    static void Key(Control& control, SpecialKey key, Modifiers modifiers = {});
    static void Key(Window& window, const std::string& character, Modifiers modifiers = {});
    static void Key(Window& window, SpecialKey key, Modifiers modifiers = {});
    // A key on the desktop's keyboard: to the menu open on the screen, else to the control that
    // holds the keyboard in the active window, else to that window; with no window active it
    // reaches none, as a person's key would not. Alt alone is pressed with {.Alt = true}, as the
    // desktop reports it.
    static void KeyOnKeyboard(const std::string& character, Modifiers modifiers = {});
    static void KeyOnKeyboard(SpecialKey key, Modifiers modifiers = {});
    // Each character of text as a key.
    static void Type(Control& control, const std::string& text);

    // What a drop came to: refused, or taken as a copy (the place the text was dragged from keeps
    // it) or as a move (that place gives it up).
    enum class DropResult { Refused, Copied, Moved };
    // Drags text over the control and drops it at (x, y), as a drag from a text editor brings
    // it, in this program or another: a copy or a move offered, the move proposed.
    static DropResult DropText(Control& control, int x, int y, const std::string& text);

    // What a text field shows a reader: its text, or its bullets when it is masked.
    static std::string ShownText(Control& field);

    // Leaves on the desktop's clipboard what another program offers there: each MIME type with
    // its bytes. None at all is an owner that offers nothing, as a display holds before anything
    // was copied on it.
    static void OfferOnClipboard(const std::vector<std::pair<std::string, std::string>>& formats);

    // Opens the menu's list with a click, as a person does, and clicks the row of that index in
    // it; false when the list did not open or the row was not there to click.
    static bool ChooseRow(PopupMenu& menu, int index);
    // The window's menu bar as a person's mouse uses it: a click on the title of one of its menus
    // ("Edit"), which opens the menu, or closes it when it is open; the pointer moved onto a title
    // while another menu of the bar is open, which opens that one in its place. False when the bar
    // shows no such title.
    static bool ClickMenuTitle(Window& window, const std::string& title);
    static bool PointAtMenuTitle(Window& window, const std::string& title);
    // A click beside the menu open on the screen, which closes it; false when none is open.
    static bool ClickBesideOpenMenu();
    // A click on the tab of that index.
    static void ClickTab(TabPanel& panel, int index, Button button = Button::Left);
    // Paints the control now, off screen, as the desktop would paint it on screen: a headless
    // window may not be painted on screen until the event loop runs.
    static void Paint(Control& control);
    // The control painted so, into a picture of its size.
    static std::shared_ptr<Picture> Render(Control& control);
    // Saves what the screen shows of the window as a PNG; false when that failed.
    static bool Screenshot(Window& window, const std::string& pngPath);
    // The close box of the window's frame.
    static void ClickCloseBox(Window& window);

    // A pop-up menu of the desktop while it is open, as a test reads it and types in it.
    class OpenPopUp {
    public:
        virtual ~OpenPopUp() = default;
        virtual int Width() const = 0;
        // The text of the highlighted item; "" when none is.
        virtual std::string ActiveText() const = 0;
        virtual void Key(SpecialKey key) = 0;
    };
    // Plays to the next pop-up menu the desktop shows (DesktopPresenter): once the menu is open,
    // play runs inside its modal loop; a menu still open when play returns is dismissed, so a
    // test never waits on it.
    static void PlayToNextPopUp(std::function<void(OpenPopUp&)> play);
    // Plays to the next message box the desktop shows (DesktopPresenter), inside its modal loop,
    // with the texts it shows (what a reader sees of each line of it, markup read as the box
    // reads it); a box still open when play returns is cancelled.
    static void PlayToNextMessageBox(
        std::function<void(const std::vector<std::string>& shown)> play);
};

}  // namespace platform
