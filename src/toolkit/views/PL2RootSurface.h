#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Canvas.h"
#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/views/PL2ContentSurface.h"
#include "toolkit/views/PL2Surface.h"

namespace platform {
class Graphics;
class MenuItem;
}  // namespace platform

namespace toolkit {

class PL2ViewManager;

// The top of a tree of views in a desktop window: it fills a canvas, keeps its views in a
// PL2ViewManager and turns the canvas's events into the manager's dispatchers: paint (the
// background first), press, drag (repeated while the button is held), release, move, enter,
// exit, the wheel in lines, contextual clicks and their menu (whose items enable themselves
// before it shows, and act by themselves when no view handles the choice, on this window's focus
// even when another window is in front), keys one character at a time (Tab kept from the
// desktop's focus chain, Shift+Tab as Tab with Shift held) and the canvas's focus.
// The window that holds the canvas passes its own events on (PL2RootWindow does). After each
// event the views' queued redraws are drained into canvas updates.
//
// It is the one holder of its tree's focus view, which it reports only while the view is alive
// and inside the tree, and it delivers the focus events of every change: the loser's LostFocus,
// then the winner's GotFocus. Responder searches start at the focus view, else at the root,
// whose next responder is the application.
class PL2RootSurface : public platform::Object,
                       public PL2Object,
                       public PL2Responder,
                       public PL2ContentSurface<PL2Surface> {
public:
    // Use Make.
    explicit PL2RootSurface(std::shared_ptr<platform::Canvas> canvas);
    ~PL2RootSurface() override;
    PL2RootSurface(const PL2RootSurface&) = delete;
    PL2RootSurface& operator=(const PL2RootSurface&) = delete;

    // A root on canvas, whose size is known: binds the canvas's events and makes the manager at
    // that size.
    static std::shared_ptr<PL2RootSurface> Make(const std::shared_ptr<platform::Canvas>& canvas);

    const std::shared_ptr<PL2ViewManager>& manager() const { return mManager; }
    const std::shared_ptr<platform::Canvas>& canvas() const { return mCanvas; }

    // The window's events.
    void WindowOpened();
    // True keeps the window open: a view refused.
    bool WindowCancelClose(bool appQuitting);
    // The manager closes, and every view it held is released for good.
    void WindowClosed();
    void WindowActivated();
    void WindowDeactivated();
    void WindowMoved();
    // The canvas has its new size: the manager takes it, and the pinned views follow.
    void WindowResizing();
    void WindowResized();
    void WindowMinimized();
    void WindowMaximized();
    void WindowRestored();
    void WindowEnableMenuItems();

    // The surface. The list operations are the manager's.
    std::shared_ptr<platform::Picture> BitmapForCaching(int64_t width,
                                                        int64_t height) const override;
    std::shared_ptr<PL2Responder> firstResponder() const override;
    // Kinds 0 and 2: 0, 0 and the canvas's size; 3: the canvas's place in the window; 1: nil.
    // TypeMismatchException for any other kind.
    std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const override;
    // Kind 0, when that changes the focus view, records none, gives the loser LostFocus, then,
    // unless its handler gave the focus to another view, records the view (nil: none) and gives
    // it GotFocus; a view outside the tree is refused. 1 records none when the view has the
    // focus, with no event (the view's way out of the tree tells it); 2 and 3 move the focus
    // along the focus order.
    void PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) override;
    void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) override;
    // The first view of the list that accepts the focus, or nil.
    std::shared_ptr<PL2View> PL2Surface_FirstFocusView() const override;
    std::shared_ptr<PL2View> PL2Surface_focusView() const override;
    bool PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const override;
    // The view recorded as the focus while it lives, even one that PL2Surface_focusView no longer
    // reports; every road out of the tree takes the focus with it, so it is never outside.
    std::shared_ptr<PL2View> recordedFocusView() const { return mFocusView.lock(); }
    // Where the pointer last was over the canvas: kinds 0 and 2 in the root, 3 in the window.
    std::shared_ptr<PL2Point> PL2Surface_MousePosition(int64_t kind) const override;
    std::shared_ptr<PL2Surface> PL2Surface_ParentSurface() const override { return nullptr; }
    std::shared_ptr<PL2Surface> PL2Surface_RootSurface() const override;
    // Marks the canvas for drawing again; the views are painted afresh, so a picture is not
    // needed.
    void PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture) override;
    // The current theme.
    std::shared_ptr<PL2Theme> theme() const override;

    // The explicit next responder while it lives, else the application.
    std::shared_ptr<PL2Responder> nextResponder() const override;
    void nextResponder(const std::shared_ptr<PL2Responder>& responder) override;

protected:
    PL2ViewManager* content() const override { return mManager.get(); }

private:
    // The canvas's events.
    void CanvasPaint(platform::Graphics& g);
    bool CanvasMouseDown(int x, int y);
    void CanvasMouseDrag(int x, int y);
    void CanvasMouseUp(int x, int y);
    void CanvasMouseMove(int x, int y);
    void CanvasMouseEnter();
    void CanvasMouseExit();
    bool CanvasMouseWheel(int x, int y, int deltaX, int deltaY);
    bool CanvasKeyDown(const std::string& key);
    bool CanvasConstructContextualMenu(platform::MenuItem& base, int x, int y);
    bool CanvasContextualMenuAction(platform::MenuItem& item);
    void CanvasGotFocus();
    void CanvasLostFocus();

    // A handler of the canvas that reaches this root while it lives.
    template <typename Result, typename... Args>
    std::function<Result(Args...)> Bound(Result (PL2RootSurface::*handler)(Args...));
    // Runs dispatch, then sends the redraws it queued to the canvas; answers as dispatch did.
    template <typename Dispatch>
    static auto Drained(Dispatch dispatch);
    // Gives the manager the canvas's size and has the pinned views follow.
    void Resize(void (PL2ViewManager::*arrange)(const std::shared_ptr<PL2Rect>&));
    // Notes where the pointer is.
    void Track(int x, int y);
    std::shared_ptr<PL2Surface> Self() const;
    // Alive and placed, through its surfaces, on this root.
    bool InTree(const PL2View& view) const;

    std::shared_ptr<platform::Canvas> mCanvas;
    std::shared_ptr<PL2ViewManager> mManager;
    std::weak_ptr<PL2View> mFocusView;
    std::weak_ptr<PL2Responder> mNextResponder;
    int64_t mMouseX = 0;
    int64_t mMouseY = 0;
};

}  // namespace toolkit
