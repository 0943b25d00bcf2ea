#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/drawing/PL2ThemedView.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/messaging/PL2HostedView.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"

namespace platform {
class MenuItem;
class Picture;
}  // namespace platform

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Color;
class PL2DragObject;
class PL2EventData;
class PL2EventDataSpecifier;
class PL2EventHandlerTable;
class PL2Graphics;
class PL2Message;
class PL2Pinning;
class PL2Point;
class PL2Rect;
class PL2Surface;
class PL2Theme;

// The base of every toolkit view: a rectangle on a host surface (PL2Surface) that draws itself
// through a PL2Graphics and takes the mouse, keys, focus and drags from its surface.
//
// Events. Every event X reaches the view through a dispatcher DoX, which applies the view's gates
// (Enabled, the drag-over state, contextual clicks, a cancelled drag) and calls Event_X. A view
// class handles an event of its base by overriding Event_X; PL2View's Event_X raises the hook X,
// which does nothing (and answers false) until a subclass overrides it.
//
// Life. A view is made by Make (or a class's createInstance), which constructs it and then
// raises Created, and is ended for good by Release, which raises ViewWillRelease and Disposed;
// after that every operation answers nil or does nothing. It holds its surface, focus neighbours
// and next responder weakly; a surface whose last owner lets it go leaves its views detached.
//
// Geometry is in whole pixels. The frame is in the coordinates of the surface; the coordinate
// kinds of bounds are PL2CoordinateKind.
class PL2View : public platform::Object,
                public PL2Object,
                public PL2Responder,
                public PL2Coding,
                public PL2HostedView,
                public PL2ThemedView {
public:
    using PL2TargetActionDelegate = PL2EventHandler::PL2TargetActionDelegate;

    // The frame 0, 0, 0, 0, visible and enabled, opacity 1, a clear background, no lock of its
    // pinning and an empty event handler table. Use Make, which raises Created after this.
    PL2View();
    ~PL2View() override;
    PL2View(const PL2View&) = delete;
    PL2View& operator=(const PL2View&) = delete;

    // A new view of class T, constructed, then told Created.
    template <typename T, typename... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<PL2View&>(*view).Event_Created();
        return view;
    }
    // A new PL2View, for the class registry.
    static std::shared_ptr<platform::Object> createInstance();

    // The compositor always clips the view's painting to its frame when set.
    bool AutoClip = false;
    // Filled behind the view's painting unless nil or wholly transparent.
    std::shared_ptr<PL2Color> backgroundColor;
    // Set by a MouseDrag handler to end the drag in progress; cleared by the next press.
    bool CancelDragging = false;
    // Most events reach the view only while it is set.
    bool Enabled = true;
    std::string Name;
    // Painted at this opacity (0 to 1) by the compositor.
    double Opacity = 1.0;
    // Which edges and sizes follow the surface when it is resized.
    std::shared_ptr<PL2Pinning> Pinning;
    bool Visible = true;
    // Cleared by every paint; nothing in the toolkit sets it.
    bool needsUpdate = false;

    // Geometry. The setters change the frame and nothing else: no event, notice or redraw.
    virtual int64_t left() const;
    virtual void left(int64_t value);
    virtual int64_t top() const;
    virtual void top(int64_t value);
    int64_t width() const override;
    virtual void width(int64_t value);
    int64_t height() const override;
    virtual void height(int64_t value);
    // A copy of the frame.
    std::shared_ptr<PL2Rect> frame() const;
    std::shared_ptr<PL2Point> position() const;
    // The view's rectangle in a coordinate kind, a new one at every call: 0 the frame, 2 in root
    // coordinates (the frame alone while detached), 3 in window coordinates (nil while
    // detached), 4 the local rectangle 0, 0, width, height; nil for any other kind.
    std::shared_ptr<PL2Rect> bounds(int64_t kind) const override;
    // Puts the frame's corner at (x, y); with notify, tells the surface even when the view did
    // not move. Raises no event.
    virtual void move(int64_t x, int64_t y, bool notify);
    // Gives the frame that size (negative sizes kept); when it changed, raises Resized and, with
    // notify, tells the surface.
    virtual void resize(int64_t newWidth, int64_t newHeight, bool notify);
    // Whether (x, y) in the surface's coordinates lies in the frame, both edges included; an
    // empty frame holds no point.
    virtual bool containsPoint(int64_t x, int64_t y) const;

    // Hosting.
    // The surface, or nil when detached, when the surface has gone or once released.
    std::shared_ptr<PL2Surface> mSurface() const;
    // Stores a new weak link; nothing else happens.
    void mSurface(const std::shared_ptr<PL2Surface>& surface);
    // Links the view to surface; unless quiet, the surface takes it into its list and the view is
    // queued for drawing. A nil surface only clears the link. A view linked elsewhere first
    // gives up the focus it holds there (relinquishFocus).
    void attach(const std::shared_ptr<PL2Surface>& surface, bool quiet);
    // Raises Close; when attached, gives up the focus (relinquishFocus), then, unless quiet, the
    // surface drops the view, with update the area it covered is drawn again, and the link is
    // cleared.
    void detach(bool update, bool quiet);
    void removeFromSuperview();
    // The surface, or with root its root; nil when detached.
    std::shared_ptr<PL2Surface> parent(bool root) const;
    // Whether surface is the view itself, its surface or a surface above that.
    bool isDescendantOfView(const std::shared_ptr<PL2Surface>& surface) const;
    std::shared_ptr<PL2ViewHost> viewHost(bool root) const override;

    // Focus and the responder chain.
    // A focus request (PL2FocusChangeKind) of this view to its surface; nothing when detached.
    void changeFocus(int64_t kind);
    // The way the focus leaves with a view on every road out of its tree (detaching, closing a
    // host, swapping, releasing): while the root's focus view is this view or lies inside it,
    // the root records no focus view, then that view hears LostFocus. So a LostFocus handler
    // already sees no view with the focus, and the view, attached again, does not hold the focus
    // unannounced. Nothing while detached.
    void relinquishFocus();
    bool hasFocus() const;
    // Enabled and able to take the focus.
    virtual bool doesAcceptFocus() const;
    // Whether contextual clicks reach the view as presses; false here.
    virtual bool doesHandleContextualClick() const;
    // The explicit focus neighbours, held weakly; the sibling search follows them.
    std::shared_ptr<PL2View> nextFocusView() const;
    void nextFocusView(const std::shared_ptr<PL2View>& view);
    std::shared_ptr<PL2View> previousFocusView() const;
    void previousFocusView(const std::shared_ptr<PL2View>& view);
    // The explicit next responder while it lives, else the surface when it is a responder.
    std::shared_ptr<PL2Responder> nextResponder() const override;
    void nextResponder(const std::shared_ptr<PL2Responder>& responder) override;
    bool Active() const { return mActive; }
    // Raises no event.
    void Active(bool active) { mActive = active; }

    // The view's own theme; else, attached, its surface's (nil included); else the
    // application's.
    std::shared_ptr<PL2Theme> theme() const override;
    // Owned; nil goes back to the inherited theme. Requests no redraw.
    void theme(std::shared_ptr<PL2Theme> value);
    bool isEnabled() const override { return Enabled; }
    bool highlighted() const { return mHighlighted; }
    // A view that hosts views passes the flag on to them.
    virtual void highlighted(bool value) { mHighlighted = value; }
    // The value stored under key, else fallback; reading never makes the store.
    platform::Variant UserData(const platform::Variant& key,
                               const platform::Variant& fallback) const;
    // Stores value under key, replacing what was there; the first store makes the store. (The
    // getter's form would take the same arguments.)
    void SetUserData(const platform::Variant& key, const platform::Variant& value);

    // Bindings on the view's event handler table (see PL2EventHandlerTable).
    void addTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode,
                   const std::string& category, int64_t selector,
                   std::vector<std::shared_ptr<PL2EventData>> data);
    void addTarget(const std::shared_ptr<PL2Object>& target, PL2TargetActionDelegate action,
                   int64_t eventCode);
    void addTarget(const platform::Variant& target, int64_t eventCode,
                   const std::string& methodName);
    void removeTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode);
    // The table itself, as the views that host this one read its bindings.
    const std::shared_ptr<PL2EventHandlerTable>& eventHandlerTable() const {
        return EventHandlerTable;
    }

    // Sizes the view to its content; nothing here.
    virtual void AutoSize() {}

    // Ends the view for good, once: gives up the focus (relinquishFocus), raises ViewWillRelease
    // (the view lets go of what it holds, a host view releasing its views), drops its bindings,
    // then raises Disposed. Hosts call it when they give views up.
    void Release();
    bool released() const { return mReleased; }

    // Redraw.
    // Queues the view for the next displayAllIfNeeded; nothing is drawn now.
    void setNeedsDisplay();
    // Sends each root surface of the views queued (live ones, each once) one update of the
    // bounding box of their rectangles in root coordinates, and empties the queue first; a root
    // whose views have no area gets none.
    static void displayAllIfNeeded();
    // The queue itself: weak references, repeats and gone views included.
    static std::vector<std::weak_ptr<PL2View>>& needsDisplay();
    // Asks the surface now to draw the frame again; nothing when detached or empty.
    void refresh();
    // Asks the surface now to draw area (local coordinates, cut to the view) again, from picture
    // when one is given; nothing when detached or when nothing of the view is left.
    // NilObjectException for a nil area on an attached view.
    void refreshRect(const std::shared_ptr<PL2Rect>& area,
                     const std::shared_ptr<platform::Picture>& picture);
    // The surface's offscreen picture; nil when detached.
    std::shared_ptr<platform::Picture> BitmapForCaching(int64_t pictureWidth,
                                                        int64_t pictureHeight) const;

    // Dispatchers. Mouse and drag points are in the view's own coordinates.
    void DoActivate();
    // True refuses the close.
    bool DoCancelClose(bool appQuitting);
    void DoClose();
    bool DoConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y);
    bool DoContextualMenuAction(platform::MenuItem& item);
    void DoDeactivate();
    bool DoDragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    void DoDragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    bool DoDragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                    int64_t action);
    void DoDropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action);
    void DoEnableMenuItems();
    // Triggers 'gfcs' on the table, then raises GotFocus; nothing while disabled.
    void DoGotFocus();
    // An unhandled Escape or Return presses the cancel or default button near the view.
    bool DoKeyDown(const std::string& key);
    // Triggers 'lfcs', then raises LostFocus, disabled or not.
    void DoLostFocus();
    void DoMaximize();
    void DoMinimize();
    // True takes the gesture. A contextual click answers false unless the view handles them.
    bool DoMouseDown(int64_t x, int64_t y);
    // Sets cancel once the drag was cancelled; a handler's cancel delivers the release at once.
    void DoMouseDrag(int64_t x, int64_t y, bool& cancel);
    void DoMouseEnter();
    void DoMouseExit();
    void DoMouseMove(int64_t x, int64_t y);
    void DoMouseUp(int64_t x, int64_t y);
    bool DoMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    void DoMoved();
    void DoOpen();
    // Paints into g, whose origin is the view's corner: without an area Paint alone; otherwise
    // the background, then PaintRect(g, area), then Paint when PaintRect did not paint. area is
    // in the surface's coordinates.
    bool DoPaint(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area);
    // The six standard properties ("height", "left", "top", "width", "visible", "opacity") are
    // the view's own; the other keys go to PropertyCheck, PropertyGet and PropertySet.
    bool DoPropertyCheck(const platform::VariantArray& keys);
    bool DoPropertyGet(const platform::VariantArray& keys, const platform::DictionaryRef& result);
    bool DoPropertySet(const platform::DictionaryRef& values);
    void DoResized(const std::shared_ptr<PL2Rect>& oldFrame);
    void DoResizing(const std::shared_ptr<PL2Rect>& oldFrame);
    void DoRestore();

    // Messages: "pl2o_property" 'getp', 'hasp', 'setp' and "pl2view" 'eanb', 'disb', 'atsz' are
    // answered here; any other goes to HandleMessage and, unanswered, up to the surface.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override;
    // An event-data item that carries this view's property into a binding's event data, filed
    // under dataKey, or under the property's name when dataKey is empty.
    std::shared_ptr<PL2EventDataSpecifier> dataSpecifierForProperty(const std::string& propertyKey,
                                                                    const std::string& dataKey);

    // Keys "enabled", "eventhandlertable", "bounds", "surface" (by reference), "userdata",
    // "name", "opacity", "pinning", "visible", "background_color"; subclasses write theirs after
    // these. A nil object read back keeps the one the constructor made; the surface read back is
    // only linked, not attached.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2View"; }

protected:
    // The events, as the dispatchers deliver them; see the class comment.
    virtual void Event_Activate() { Activate(); }
    virtual bool Event_CancelClose(bool appQuitting) { return CancelClose(appQuitting); }
    virtual void Event_Close() { Close(); }
    virtual bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) {
        return ConstructContextualMenu(base, x, y);
    }
    virtual bool Event_ContextualMenuAction(platform::MenuItem& item) {
        return ContextualMenuAction(item);
    }
    virtual void Event_Created() { Created(); }
    virtual void Event_Deactivate() { Deactivate(); }
    virtual void Event_Disposed() { Disposed(); }
    virtual bool Event_DragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
        return DragEnter(object, action);
    }
    virtual void Event_DragExit(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
        DragExit(object, action);
    }
    virtual bool Event_DragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                                int64_t action) {
        return DragOver(x, y, object, action);
    }
    virtual void Event_DropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action) {
        DropObject(object, action);
    }
    virtual void Event_EnableMenuItems() { EnableMenuItems(); }
    virtual void Event_GotFocus() { GotFocus(); }
    virtual void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                                     const std::shared_ptr<PL2Message>& message) {
        HandleMessage(sender, message);
    }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }
    virtual void Event_LostFocus() { LostFocus(); }
    virtual void Event_Maximize() { Maximize(); }
    virtual void Event_Minimize() { Minimize(); }
    virtual bool Event_MouseDown(int64_t x, int64_t y) { return MouseDown(x, y); }
    virtual void Event_MouseDrag(int64_t x, int64_t y) { MouseDrag(x, y); }
    virtual void Event_MouseEnter() { MouseEnter(); }
    virtual void Event_MouseExit() { MouseExit(); }
    virtual void Event_MouseMove(int64_t x, int64_t y) { MouseMove(x, y); }
    virtual void Event_MouseUp(int64_t x, int64_t y) { MouseUp(x, y); }
    virtual bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
        return MouseWheel(x, y, deltaX, deltaY);
    }
    virtual void Event_Moved() { Moved(); }
    virtual void Event_Open() { Open(); }
    virtual void Event_Paint(PL2Graphics& g) { Paint(g); }
    virtual bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) {
        return PaintRect(g, area);
    }
    virtual bool Event_PropertyCheck(const platform::VariantArray& keys) {
        return PropertyCheck(keys);
    }
    virtual bool Event_PropertyGet(const platform::VariantArray& keys,
                                   const platform::DictionaryRef& result) {
        return PropertyGet(keys, result);
    }
    virtual bool Event_PropertySet(const platform::DictionaryRef& values) {
        return PropertySet(values);
    }
    virtual void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) { Resized(oldFrame); }
    virtual void Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) { Resizing(oldFrame); }
    virtual void Event_Restore() { Restore(); }
    virtual void Event_ViewWillRelease() { ViewWillRelease(); }

    // The hooks that the events raise; a Boolean true means handled (taken, painted, refused).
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
    virtual void Disposed() {}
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
    virtual void HandleMessage(const std::shared_ptr<PL2Object>& /*sender*/,
                               const std::shared_ptr<PL2Message>& /*message*/) {}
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
    virtual bool PaintRect(PL2Graphics& /*g*/, const std::shared_ptr<PL2Rect>& /*area*/) {
        return false;
    }
    virtual bool PropertyCheck(const platform::VariantArray& /*keys*/) { return false; }
    virtual bool PropertyGet(const platform::VariantArray& /*keys*/,
                             const platform::DictionaryRef& /*result*/) {
        return false;
    }
    virtual bool PropertySet(const platform::DictionaryRef& /*values*/) { return false; }
    virtual void Resized(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {}
    virtual void Resizing(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {}
    virtual void Restore() {}
    virtual void ViewWillRelease() {}

    // Enabled and a drag is over the view.
    bool isDragWithin() const { return Enabled && mDragOver; }
    // The view itself, as its surface and its bindings are told of it.
    std::shared_ptr<PL2View> Self() const;

    bool CanFocus = false;
    std::shared_ptr<PL2EventHandlerTable> EventHandlerTable;
    bool mActive = false;
    std::shared_ptr<PL2Rect> mBounds;
    bool mDragOver = false;
    bool mMouseUpCalled = false;

private:
    std::weak_ptr<PL2Surface> mSurfaceLink;
    std::weak_ptr<PL2View> mNextFocusView;
    std::weak_ptr<PL2View> mPreviousFocusView;
    std::weak_ptr<PL2Responder> mNextResponder;
    std::shared_ptr<PL2Theme> mTheme;
    platform::DictionaryRef mUserData;
    bool mHighlighted = false;
    bool mReleased = false;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2View>& ArchiveFields();
    // The six properties every view answers itself: what DoPropertyCheck, DoPropertyGet and
    // DoPropertySet take before the class's events get the other keys.
    static const PL2PropertyFields<PL2View>& StandardProperties();
};

}  // namespace toolkit
