#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/views/PL2ListSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"

namespace platform {
class MenuItem;
}

namespace toolkit {
class PL2Graphics;
class PL2Message;
class PL2ViewManager;
}  // namespace toolkit

// Views and surfaces that write what reaches them to one shared log, so a test reads the order
// of events across them: "A MouseDown 5,6", "host UpdateRect 0,0,60,60".
namespace view_fakes {

using Log = std::vector<std::string>;

// "left,top,width,height", or "nil".
std::string Describe(const std::shared_ptr<toolkit::PL2Rect>& rect);
// The item's text; a message's category.
std::string MenuText(const platform::MenuItem& item);
std::string MessageCategory(const toolkit::PL2Message& message);
// Fills the pixel at the context's origin in colour 1, 2, 3.
void Mark(toolkit::PL2Graphics& g);

// "x,y".
std::string Point(int64_t x, int64_t y);

// A view of class Base that logs each of the view events it hears and answers as the test sets
// it; Base is PL2View or a class of a layer above whose own events have the view's names.
template <typename Base>
class Logging : public Base {
public:
    explicit Logging(std::shared_ptr<Log> log) : mLog(std::move(log)) {}

    // What its Boolean events answer.
    bool TakesPress = false;
    bool HandlesKeys = false;
    bool RefusesClose = false;
    bool TakesWheel = false;
    bool BuildsMenu = false;
    bool HandlesMenuAction = false;
    bool AcceptsDrag = false;
    bool PaintsRect = false;
    // Whether PropertyCheck, PropertyGet and PropertySet answer for the keys they are given.
    bool HasOwnProperties = false;
    // MouseDrag sets CancelDragging.
    bool CancelsDrag = false;

    void AcceptFocus(bool accept) { this->CanFocus = accept; }
    bool MouseUpCalled() const { return this->mMouseUpCalled; }
    bool IsDragOver() const { return this->mDragOver; }
    const std::shared_ptr<toolkit::PL2EventHandlerTable>& Table() const {
        return this->EventHandlerTable;
    }
    void Note(const std::string& entry) const { mLog->push_back(this->Name + " " + entry); }

protected:
    void Activate() override { Note("Activate"); }
    bool CancelClose(bool appQuitting) override {
        Note(std::string("CancelClose ") + (appQuitting ? "quitting" : "closing"));
        return RefusesClose;
    }
    void Close() override { Note("Close"); }
    bool ConstructContextualMenu(platform::MenuItem& /*base*/, int64_t x, int64_t y) override {
        Note("ConstructContextualMenu " + Point(x, y));
        return BuildsMenu;
    }
    bool ContextualMenuAction(platform::MenuItem& item) override {
        Note("ContextualMenuAction " + MenuText(item));
        return HandlesMenuAction;
    }
    void Deactivate() override { Note("Deactivate"); }
    void Disposed() override { Note("Disposed"); }
    bool DragEnter(const std::shared_ptr<toolkit::PL2DragObject>& /*object*/,
                   int64_t action) override {
        Note("DragEnter " + std::to_string(action));
        return AcceptsDrag;
    }
    void DragExit(const std::shared_ptr<toolkit::PL2DragObject>& /*object*/,
                  int64_t action) override {
        Note("DragExit " + std::to_string(action));
    }
    bool DragOver(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2DragObject>& /*object*/,
                  int64_t /*action*/) override {
        Note("DragOver " + Point(x, y));
        return AcceptsDrag;
    }
    void DropObject(const std::shared_ptr<toolkit::PL2DragObject>& /*object*/,
                    int64_t action) override {
        Note("DropObject " + std::to_string(action));
    }
    void EnableMenuItems() override { Note("EnableMenuItems"); }
    void GotFocus() override { Note("GotFocus"); }
    void HandleMessage(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                       const std::shared_ptr<toolkit::PL2Message>& message) override {
        Note("HandleMessage " + MessageCategory(*message));
    }
    bool KeyDown(const std::string& key) override {
        Note("KeyDown " + key);
        return HandlesKeys;
    }
    void LostFocus() override { Note("LostFocus"); }
    void Maximize() override { Note("Maximize"); }
    void Minimize() override { Note("Minimize"); }
    using Base::MouseDown;
    bool MouseDown(int64_t x, int64_t y) override {
        Note("MouseDown " + Point(x, y));
        return TakesPress;
    }
    using Base::MouseDrag;
    void MouseDrag(int64_t x, int64_t y) override {
        Note("MouseDrag " + Point(x, y));
        if (CancelsDrag) {
            this->CancelDragging = true;
        }
    }
    void MouseEnter() override { Note("MouseEnter"); }
    void MouseExit() override { Note("MouseExit"); }
    void MouseMove(int64_t x, int64_t y) override { Note("MouseMove " + Point(x, y)); }
    using Base::MouseUp;
    void MouseUp(int64_t x, int64_t y) override { Note("MouseUp " + Point(x, y)); }
    bool MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override {
        Note("MouseWheel " + Point(x, y) + " " + Point(deltaX, deltaY));
        return TakesWheel;
    }
    void Moved() override { Note("Moved"); }
    void Open() override { Note("Open"); }
    void Paint(toolkit::PL2Graphics& /*g*/) override { Note("Paint"); }
    using Base::PaintRect;
    bool PaintRect(toolkit::PL2Graphics& g,
                   const std::shared_ptr<toolkit::PL2Rect>& area) override {
        Note("PaintRect " + Describe(area));
        // A mark in the view's own coordinates, so a recording context shows where it went and
        // in what state.
        Mark(g);
        return PaintsRect;
    }
    bool PropertyCheck(const platform::VariantArray& keys) override {
        Note("PropertyCheck " + std::to_string(keys.size()));
        return HasOwnProperties;
    }
    bool PropertyGet(const platform::VariantArray& keys,
                     const platform::DictionaryRef& result) override {
        Note("PropertyGet " + std::to_string(keys.size()));
        if (HasOwnProperties) {
            for (const auto& key : keys) {
                result->Value(key, "own");
            }
        }
        return HasOwnProperties;
    }
    bool PropertySet(const platform::DictionaryRef& values) override {
        Note("PropertySet " + std::to_string(values->Count()));
        return HasOwnProperties;
    }
    void Resized(const std::shared_ptr<toolkit::PL2Rect>& oldFrame) override {
        Note("Resized " + Describe(oldFrame));
    }
    void Resizing(const std::shared_ptr<toolkit::PL2Rect>& oldFrame) override {
        Note("Resizing " + Describe(oldFrame));
    }
    void Restore() override { Note("Restore"); }
    void ViewWillRelease() override { Note("ViewWillRelease"); }

private:
    std::shared_ptr<Log> mLog;
};

// A view that logs each of its events and answers as the test sets it.
class LoggingView : public Logging<toolkit::PL2View> {
public:
    using Logging::Logging;

    // A view called name at the frame, made through PL2View::Make; nothing is logged.
    static std::shared_ptr<LoggingView> Make(const std::shared_ptr<Log>& log,
                                             const std::string& name, int64_t left, int64_t top,
                                             int64_t width, int64_t height);
};

// A host of views that records what its views ask of it. Its list operations go to Manager when
// one is set, else to its own Views; it records the focus view of kind-0 requests without any
// focus event, and hands kinds 2 and 3 to Manager. It is its own root unless it has a parent.
class RecordingSurface : public platform::Object,
                         public toolkit::PL2Object,
                         public toolkit::PL2Responder,
                         public toolkit::PL2Surface {
public:
    RecordingSurface(std::string name, std::shared_ptr<Log> log)
        : Name(std::move(name)), mLog(std::move(log)) {}

    std::string Name;
    std::vector<std::shared_ptr<toolkit::PL2View>> Views;
    std::shared_ptr<toolkit::PL2ViewManager> Manager;
    // The content's place as its views' host sees it (kind 0), and its origin in root and
    // window coordinates.
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Width = 200;
    int64_t Height = 100;
    int64_t RootLeft = 0;
    int64_t RootTop = 0;
    int64_t HostLeft = 0;
    int64_t HostTop = 0;
    std::shared_ptr<toolkit::PL2Theme> Theme;
    std::weak_ptr<toolkit::PL2View> Focus;
    std::shared_ptr<toolkit::PL2Point> Mouse;

    std::shared_ptr<platform::Picture> BitmapForCaching(int64_t width,
                                                        int64_t height) const override;
    std::shared_ptr<toolkit::PL2Responder> firstResponder() const override { return nullptr; }
    void PL2Surface_AttachView(const std::shared_ptr<toolkit::PL2View>& view) override;
    std::shared_ptr<toolkit::PL2Rect> PL2Surface_Bounds(int64_t kind) const override;
    void PL2Surface_ChangeFocus(const std::shared_ptr<toolkit::PL2View>& view,
                                int64_t kind) override;
    void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor cursor) override;
    void PL2Surface_DetachView(const std::shared_ptr<toolkit::PL2View>& view) override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_FindViewAtPoint(
        const std::shared_ptr<toolkit::PL2Point>& point, bool visibleOnly, bool deep,
        int64_t extra) const override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                                bool visibleOnly) const override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_FindViewSibling(
        const std::shared_ptr<toolkit::PL2View>& view, bool forward, bool wrap) const override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_FirstFocusView() const override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_focusView() const override { return Focus.lock(); }
    const std::vector<std::shared_ptr<toolkit::PL2View>>& PL2Surface_getViewList() const override;
    bool PL2Surface_isFocusView(const std::shared_ptr<toolkit::PL2View>& view) const override;
    std::shared_ptr<toolkit::PL2Point> PL2Surface_MousePosition(int64_t kind) const override;
    std::shared_ptr<toolkit::PL2Surface> PL2Surface_ParentSurface() const override {
        return nullptr;
    }
    std::shared_ptr<toolkit::PL2Surface> PL2Surface_RootSurface() const override;
    void PL2Surface_SubviewDidChangeBounds(const std::shared_ptr<toolkit::PL2View>& view,
                                           const std::shared_ptr<toolkit::PL2Rect>& oldFrame,
                                           bool resized, bool moved) override;
    void PL2Surface_SwapView(const std::shared_ptr<toolkit::PL2View>& newView,
                             const std::shared_ptr<toolkit::PL2View>& oldView) override;
    void PL2Surface_UpdateRect(const std::shared_ptr<toolkit::PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture) override;
    std::shared_ptr<toolkit::PL2Theme> theme() const override { return Theme; }

    // Logs each message that reaches it: "host message pl2view".
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
    std::shared_ptr<toolkit::PL2Responder> nextResponder() const override { return nullptr; }
    void nextResponder(const std::shared_ptr<toolkit::PL2Responder>& /*next*/) override {}

private:
    void Note(const std::string& entry) const { mLog->push_back(Name + " " + entry); }

    std::shared_ptr<Log> mLog;
};

// A view that hosts views of its own, its content starting at its corner: enough of a nested
// surface for the searches, the coordinate kinds and the climb of messages and redraws.
class NestingView : public LoggingView, public toolkit::PL2ListSurface<toolkit::PL2Surface> {
public:
    using LoggingView::LoggingView;

    static std::shared_ptr<NestingView> Make(const std::shared_ptr<Log>& log,
                                             const std::string& name, int64_t left, int64_t top,
                                             int64_t width, int64_t height);

    // Links view to this surface and lists it.
    void Host(const std::shared_ptr<toolkit::PL2View>& view);

    std::shared_ptr<platform::Picture> BitmapForCaching(int64_t width,
                                                        int64_t height) const override {
        return PL2View::BitmapForCaching(width, height);
    }
    std::shared_ptr<toolkit::PL2Responder> firstResponder() const override { return nullptr; }
    void PL2Surface_AttachView(const std::shared_ptr<toolkit::PL2View>& view) override {
        mView.push_back(view);
    }
    std::shared_ptr<toolkit::PL2Rect> PL2Surface_Bounds(int64_t kind) const override;
    void PL2Surface_ChangeFocus(const std::shared_ptr<toolkit::PL2View>& view,
                                int64_t kind) override;
    void PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor /*cursor*/) override {}
    void PL2Surface_DetachView(const std::shared_ptr<toolkit::PL2View>& view) override;
    // Its first view that accepts the focus.
    std::shared_ptr<toolkit::PL2View> PL2Surface_FirstFocusView() const override;
    std::shared_ptr<toolkit::PL2View> PL2Surface_focusView() const override;
    bool PL2Surface_isFocusView(const std::shared_ptr<toolkit::PL2View>& view) const override;
    std::shared_ptr<toolkit::PL2Point> PL2Surface_MousePosition(int64_t /*kind*/) const override {
        return nullptr;
    }
    std::shared_ptr<toolkit::PL2Surface> PL2Surface_ParentSurface() const override {
        return parent(false);
    }
    std::shared_ptr<toolkit::PL2Surface> PL2Surface_RootSurface() const override;
    void PL2Surface_SwapView(const std::shared_ptr<toolkit::PL2View>& /*newView*/,
                             const std::shared_ptr<toolkit::PL2View>& /*oldView*/) override {}
    // Cut to its content and passed up in its surface's coordinates.
    void PL2Surface_UpdateRect(const std::shared_ptr<toolkit::PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture) override;
    std::shared_ptr<toolkit::PL2Theme> theme() const override { return PL2View::theme(); }
};

}  // namespace view_fakes
