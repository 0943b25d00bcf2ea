#pragma once

#include <memory>
#include <string>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"
#include "platform/runtime/Timer.h"

namespace platform {

class Graphics;
class MenuItem;
class Picture;

// A control that draws itself. A press that MouseDown takes is followed by every MouseDrag
// (repeated every 30 ms while the button is held, so a held arrow keeps acting) and the MouseUp,
// even outside the canvas; a refused press gets neither. When a menu or picker that the press
// opened took the release, the MouseUp comes, at the press's last point, before the next press
// or the pointer's next move without a button. A right press is a contextual click.
class Canvas : public Control {
public:
    enum class Cursor {
        Standard,
        Arrow,
        IBeam,
        PointingHand,
        Cross,
        Wait,
        SizeHorizontal,
        SizeVertical,
        Hidden
    };

    Canvas();
    ~Canvas() override;

    // Drawn at its own size at the top left before Paint.
    std::shared_ptr<Picture> Backdrop() const { return mBackdrop; }
    void Backdrop(std::shared_ptr<Picture> picture);
    Cursor MouseCursor() const { return mCursor; }
    void MouseCursor(Cursor cursor);

    // False while the canvas's window is not the active window.
    bool Active() const;
    // Lets text be dropped on the canvas (DropText).
    void AcceptTextDrop();
    // The period of the repeated MouseDrag while a taken press is held.
    static constexpr int kDragRepeatMilliseconds = 30;

    Handler<void(Graphics& g)> Paint;
    // In the canvas's coordinates. True takes the press.
    Handler<bool(int x, int y)> MouseDown;
    Handler<void(int x, int y)> MouseDrag;
    Handler<void(int x, int y)> MouseUp;
    // The pointer moved over the canvas with no button held.
    Handler<void(int x, int y)> MouseMove;
    Handler<void()> MouseEnter;
    Handler<void()> MouseExit;
    // The second press of a double click; it arrives as a press first.
    Handler<void(int x, int y)> DoubleClick;
    // Lines turned, positive towards the end of the document; true uses the turn.
    Handler<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    Handler<bool(const std::string& key)> KeyDown;
    Handler<void(const std::string& text)> DropText;
    // After a contextual click that MouseDown did not take: fill base (x, y in the canvas); true
    // shows base's items, and the chosen one goes to ContextualMenuAction.
    Handler<bool(MenuItem& base, int x, int y)> ConstructContextualMenu;
    Handler<bool(MenuItem& chosen)> ContextualMenuAction;

    virtual void Event_Paint(Graphics& g) { Paint(g); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown(x, y); }
    virtual void Event_MouseDrag(int x, int y) { MouseDrag(x, y); }
    virtual void Event_MouseUp(int x, int y) { MouseUp(x, y); }
    virtual void Event_MouseMove(int x, int y) { MouseMove(x, y); }
    virtual void Event_MouseEnter() { MouseEnter(); }
    virtual void Event_MouseExit() { MouseExit(); }
    virtual void Event_DoubleClick(int x, int y) { DoubleClick(x, y); }
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
        return MouseWheel(x, y, deltaX, deltaY);
    }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }
    virtual void Event_DropText(const std::string& text) { DropText(text); }
    virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) {
        return ConstructContextualMenu(base, x, y);
    }
    virtual bool Event_ContextualMenuAction(MenuItem& chosen) {
        return ContextualMenuAction(chosen);
    }

protected:
    bool KeyPressed(const std::string& key) override;

private:
    friend class CanvasQt;

    void Pressed(int x, int y, bool contextual, int screenX, int screenY, bool otherButtonHeld);
    void Dragged(int x, int y);
    void Released(int x, int y);
    // The pointer moved with no button held.
    void Hovered(int x, int y);
    // Ends a taken press whose release went elsewhere, as released where it last was.
    void EndLostPress();

    std::shared_ptr<Picture> mBackdrop;
    Cursor mCursor = Cursor::Standard;
    bool mPressTaken = false;
    int mLastDragX = 0;
    int mLastDragY = 0;
    Timer mDragRepeat;
};

}  // namespace platform
