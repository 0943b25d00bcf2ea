#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/Control.h"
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

    std::function<void(Graphics& g)> Paint;
    // In the canvas's coordinates. True takes the press.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    // The pointer moved over the canvas with no button held.
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // The second press of a double click; it arrives as a press first.
    std::function<void(int x, int y)> DoubleClick;
    // Lines turned, positive towards the end of the document; true uses the turn.
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<bool(const std::string& key)> KeyDown;
    std::function<void(const std::string& text)> DropText;
    // After a contextual click that MouseDown did not take: fill base (x, y in the canvas); true
    // shows base's items, and the chosen one goes to ContextualMenuAction.
    std::function<bool(MenuItem& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(MenuItem& chosen)> ContextualMenuAction;

    virtual void Event_Paint(Graphics& g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual void Event_DoubleClick(int x, int y);
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    virtual bool Event_KeyDown(const std::string& key);
    virtual void Event_DropText(const std::string& text);
    virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y);
    virtual bool Event_ContextualMenuAction(MenuItem& chosen);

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
