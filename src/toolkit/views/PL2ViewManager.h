#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Canvas.h"
#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/views/PL2ViewList.h"
#include "toolkit/views/PL2ViewRouting.h"

namespace platform {
class MenuItem;
class Picture;
}  // namespace platform

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2DragObject;
class PL2Graphics;
class PL2Point;
class PL2Rect;
class PL2Region;
class PL2Surface;
class PL2View;

// The keeper of a flat list of views for a host surface (a window's root, a scrolling view): it
// attaches, detaches and swaps them, hit-tests them, moves the focus among them, converts their
// redraw requests into the host's coordinates, and routes the host's events to them: a press to
// the topmost visible view under the pointer, which then captures the drags and the release; the
// hover with its enter and exit; the wheel and contextual menus to the view under the pointer;
// keys to the focus view, with Tab moving the focus. What no view takes goes to the manager's own
// events, which a subclass overrides.
//
// It is no surface itself: it offers the surface's operations by the same names, and its host
// forwards them. Its views have the host as their surface. It holds the host weakly, keeps no
// focus view of its own (the root holds it and delivers the focus events), and has the views'
// coordinates in its list: a host point (x, y) is (x - left, y - top) there.
class PL2ViewManager : public platform::Object, public PL2Coding, public PL2ViewList {
public:
    // An empty list and the frame 0, 0, 0, 0. Use Make, which raises Created after this.
    PL2ViewManager();
    ~PL2ViewManager() override;
    PL2ViewManager(const PL2ViewManager&) = delete;
    PL2ViewManager& operator=(const PL2ViewManager&) = delete;

    template <typename T = PL2ViewManager>
    static std::shared_ptr<T> Make() {
        auto manager = std::make_shared<T>();
        manager->DoCreated();
        return manager;
    }
    static std::shared_ptr<platform::Object> createInstance();

    // How focus questions are answered: true asks the host for its focus view (a root, which
    // keeps it); false answers for the manager's own views only, asking the host about each (a
    // host that asks the manager for its focus view must leave it false).
    bool UseFocusView = false;

    // Makes host the host and takes its kind-0 bounds as the manager's frame.
    void setSurface(const std::shared_ptr<PL2Surface>& host);
    std::shared_ptr<PL2Surface> mSurface() const { return mSurfaceLink.lock(); }
    // The managed area in the views' coordinates: 0, 0, width, height.
    std::shared_ptr<PL2Rect> bounds() const;
    std::shared_ptr<PL2Point> position() const;
    // The frame's size; nothing else happens.
    void resize(int64_t width, int64_t height);
    // Whether some view, hidden or not, holds (x, y) of the host's coordinates.
    bool containsPoint(int64_t x, int64_t y) const;
    // A copy of each view's frame in list order; with visibleOnly, of the visible views only.
    std::shared_ptr<PL2Region> getOccupiedRegion(bool visibleOnly) const;

    // The focus view as the host keeps it; setting asks the host to record it.
    std::shared_ptr<PL2View> FocusView() const;
    void FocusView(const std::shared_ptr<PL2View>& view);
    // Kind 0 gives view the focus; 2 and 3 move it along the focus order to the next (previous)
    // view that accepts it, stopping at the focus view itself, at the chain's end, at a view met
    // twice or at one on no surface: past the end the focus is removed. Others do nothing.
    void changeFocus(const std::shared_ptr<PL2View>& view, int64_t kind);

    // The surface operations, for the host to forward.
    // Appends view, gives it the manager's active state and opens it. NilObjectException for a
    // nil view.
    void PL2Surface_AttachView(const std::shared_ptr<PL2View>& view);
    // Drops view from the list, the focus leaving with it (relinquishFocus); a view that is not
    // in it changes nothing. The remembered views (capture, hover, menu) keep it.
    void PL2Surface_DetachView(const std::shared_ptr<PL2View>& view);
    // Puts newView in oldView's place: oldView is closed and quietly detached, newView quietly
    // attached to the host and opened. Nothing when oldView is not in the list;
    // NilObjectException for a nil newView.
    void PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                             const std::shared_ptr<PL2View>& oldView);
    std::shared_ptr<PL2View> PL2Surface_focusView() const;
    bool PL2Surface_isFocusView(const std::shared_ptr<PL2View>& view) const;
    // Passed to the host; without one nothing is done and nil answered.
    void PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind);
    std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const;
    void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor);
    // The host's answer; kind 0 moved by the frame's position; nil for kinds above 3.
    std::shared_ptr<PL2Point> PL2Surface_MousePosition(int64_t kind) const;
    std::shared_ptr<PL2Surface> PL2Surface_RootSurface() const;
    // area cut to the managed area and moved into the host's coordinates; nothing when nothing
    // is left or there is no host.
    void PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture);
    std::shared_ptr<PL2DragObject> PL2Surface_CreateDragObject(
        const std::shared_ptr<PL2Rect>& /*area*/, int64_t /*action*/) const {
        return nullptr;
    }
    std::shared_ptr<PL2Point> PL2Surface_TranslatePoint(const std::shared_ptr<PL2Point>& /*point*/,
                                                        int64_t /*x*/, int64_t /*y*/) const {
        return nullptr;
    }

    // The view that took the press and gets its drags and release; nil between presses.
    const std::shared_ptr<PL2View>& capturedView() const { return mRouting.Captured(); }

    // Dispatchers. Points are in the views' coordinates; each view gets them in its own.
    void DoActivate();
    // The first view that refuses ends the walk with true; else the manager's CancelClose.
    bool DoCancelClose(bool appQuitting);
    // Ends the hover and the focus, drops the host and quietly detaches every view; the capture
    // stays, so a release still reaches the view that took the press.
    void DoClose();
    bool DoConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y);
    bool DoContextualMenuAction(platform::MenuItem& item);
    void DoCreated();
    void DoDeactivate();
    bool DoDragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    void DoDragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    bool DoDragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                    int64_t action);
    void DoDropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    void DoEnableMenuItems();
    bool doesAcceptFocus() const;
    // Raises GotFocus; then, when no view has the focus, the first view takes it.
    void DoGotFocus();
    bool DoKeyDown(const std::string& key);
    void DoLostFocus();
    void DoMaximize();
    void DoMinimize();
    bool DoMouseDown(int64_t x, int64_t y);
    void DoMouseDrag(int64_t x, int64_t y);
    void DoMouseEnter();
    void DoMouseExit();
    void DoMouseMove(int64_t x, int64_t y);
    void DoMouseUp(int64_t x, int64_t y);
    bool DoMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    void DoMoved();
    void DoOpen();
    void DoPaint(PL2Graphics& g);
    // Composites the views that meet area into g; true.
    bool DoPaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area);
    // After the host resized the manager (resize): the pinned views follow the change from
    // oldBounds to the current bounds.
    void DoResized(const std::shared_ptr<PL2Rect>& oldBounds);
    void DoResizing(const std::shared_ptr<PL2Rect>& oldBounds);
    void DoRestore();
    // The hover follows the pointer: the old view's exit before the new view's enter, then the
    // move.
    void DoTrackMouseMovement(int64_t x, int64_t y);

    // Keys "msurface" (by reference), "mview" (owned), "usefocusview". The frame is not kept.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ViewManager"; }

protected:
    // The manager's own events, for what no view took; Booleans answer handled.
    virtual void Activate() {}
    virtual bool CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Close() {}
    virtual bool ConstructContextualMenu(platform::MenuItem& /*base*/, int64_t /*x*/,
                                         int64_t /*y*/) {
        return false;
    }
    virtual bool ContextualMenuAction(platform::MenuItem& /*item*/) { return false; }
    virtual void Created() {}
    virtual void Deactivate() {}
    virtual bool DragEnter(const std::shared_ptr<PL2DragObject>& /*object*/, int64_t /*action*/) {
        return false;
    }
    virtual void DragExit(const std::shared_ptr<PL2DragObject>& /*object*/, int64_t /*action*/) {}
    virtual bool DragOver(int64_t /*x*/, int64_t /*y*/,
                          const std::shared_ptr<PL2DragObject>& /*object*/, int64_t /*action*/) {
        return false;
    }
    virtual void DropObject(const std::shared_ptr<PL2DragObject>& /*object*/, int64_t /*action*/) {}
    virtual void EnableMenuItems() {}
    virtual void GotFocus() {}
    virtual bool KeyDown(const std::string& /*key*/) { return false; }
    virtual void LostFocus() {}
    virtual void Maximize() {}
    virtual void Minimize() {}
    virtual bool MouseDown(int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual void MouseDrag(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual void MouseMove(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseUp(int64_t /*x*/, int64_t /*y*/) {}
    virtual bool MouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t /*deltaX*/, int64_t /*deltaY*/) {
        return false;
    }
    virtual void Moved() {}
    virtual void Open() {}
    virtual void Paint(PL2Graphics& /*g*/) {}
    virtual void Resized(const std::shared_ptr<PL2Rect>& /*oldBounds*/) {}
    virtual void Resizing(const std::shared_ptr<PL2Rect>& /*oldBounds*/) {}
    virtual void Restore() {}

private:
    // The next (previous) view from the focus view that accepts the focus, the focus view when
    // the order comes back to it, or nil.
    std::shared_ptr<PL2View> FocusSuccessor(const std::shared_ptr<PL2View>& from,
                                            bool forward) const;

    bool mActive = false;
    std::shared_ptr<PL2Rect> mBounds;
    std::weak_ptr<PL2Surface> mSurfaceLink;
    // The capture, hover and menu views, over mView.
    PL2ViewRouting mRouting{mView};
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ViewManager>& ArchiveFields();
};

}  // namespace toolkit
