#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/containers/PL2HostingView.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Graphics;

// An item of a toolbar that carries any view, its embedded view, above a centred caption: the
// cell is 56 high, as wide as the wider of the two, and the surface of the embedded view, which
// it owns, draws over its caption and hands the mouse to. Presses go to the embedded view first
// (every press, also one on the caption, in the embedded view's coordinates); a press it takes
// has its drags and release; the pointer's visits give it one enter and one exit each; a
// contextual click inside it and the chosen menu item, and closing queries, go to it first. What
// it leaves raises the cell's own event of the same name. Keys and the wheel do not reach it
// through the cell. Requests the cell cannot answer (redraws, the cursor, the focus, the mouse,
// the root) go to the cell's own surface, converted.
//
// Without an embedded view the cell shows its caption alone, raises its own events, lists no
// view and is disabled by validate.
class PL2ToolbarHostCell : public PL2HostingView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The cell's height.
    static constexpr int64_t kHeight = 56;

    std::string Caption;
    // The caption's font, from the current theme's text font when made.
    std::string TextFont;
    int64_t TextSize = 0;

    // The embedded view, or nil.
    const std::shared_ptr<PL2View>& embeddedView() const { return mEmbeddedView; }

    // The frame becomes as wide as the wider of embedded view and caption and 56 high, its corner
    // kept, with nobody told; the embedded view is centred across and about the line 23 below
    // the top, without notice. Attaching a view does not size the cell: the owner calls this.
    virtual void AutoSizeForEmbeddedView();
    // Enabled as the receiver of the embedded view's action says ("validateToolbarItem"); a
    // target alone enables it. Nothing else changes.
    virtual void validate();
    // The embedded view hears the pointer's coming, moves and going; over no view of it the
    // cell's own MouseMove is raised.
    void DoTrackMouseMovement(int64_t x, int64_t y);

    // The surface of the embedded view.
    std::shared_ptr<PL2Responder> firstResponder() const override { return nullptr; }
    // view becomes the embedded view (one embedded before is dropped untold), with the cell's
    // active flag, and is opened.
    void PL2Surface_AttachView(const std::shared_ptr<PL2View>& view) override;
    // Kinds 0 to 2: the cell's bounds (kind 1 nil); 3 in window coordinates (nil while placed on
    // nothing). TypeMismatchException for other kinds.
    std::shared_ptr<PL2Rect> PL2Surface_Bounds(int64_t kind) const override;
    // The surface's answer; nil while placed on nothing.
    std::shared_ptr<PL2DragObject> PL2Surface_CreateDragObject(const std::shared_ptr<PL2Rect>& area,
                                                               int64_t action) override;
    // Forgets the embedded view when view is it.
    void PL2Surface_DetachView(const std::shared_ptr<PL2View>& view) override;
    // The embedded view when its frame holds point (hidden or not), or, when it is a surface,
    // what that surface finds at the point made local to it; nil otherwise.
    std::shared_ptr<PL2View> PL2Surface_FindViewAtPoint(const std::shared_ptr<PL2Point>& point,
                                                        bool visibleOnly, bool deep,
                                                        int64_t extra) const override;
    // The embedded view of that name, or deep in it when it is a surface.
    std::shared_ptr<PL2View> PL2Surface_FindViewByName(const std::string& name, bool deep,
                                                       bool visibleOnly) const override;
    // The embedded view for any other view; nil for the embedded view itself.
    std::shared_ptr<PL2View> PL2Surface_FindViewSibling(const std::shared_ptr<PL2View>& view,
                                                        bool forward, bool wrap) const override;
    // The embedded view's own focus view when it is a surface; else nil.
    std::shared_ptr<PL2View> PL2Surface_focusView() const override;
    // The embedded view alone, or none.
    const std::vector<std::shared_ptr<PL2View>>& PL2Surface_getViewList() const override {
        return mViewList;
    }
    // The surface's mouse position in that kind, moved by the embedded view's position; nil
    // while placed on nothing or without an embedded view.
    std::shared_ptr<PL2Point> PL2Surface_MousePosition(int64_t kind) const override;
    // The surface's root; nil while placed on nothing.
    std::shared_ptr<PL2Surface> PL2Surface_RootSurface() const override;
    // The cell sizes itself again and, when its frame changed, tells its surface.
    void PL2Surface_SubviewDidChangeBounds(const std::shared_ptr<PL2View>& view,
                                           const std::shared_ptr<PL2Rect>& oldFrame, bool resized,
                                           bool moved) override;
    // newView takes the place of the embedded view oldView: oldView is closed, then quietly
    // detached (so it hears Close twice), newView quietly linked and opened; no redraw and no
    // new size. Nothing when oldView is not the embedded view.
    void PL2Surface_SwapView(const std::shared_ptr<PL2View>& newView,
                             const std::shared_ptr<PL2View>& oldView) override;

    // The view's keys, then "caption", "membeddedview" (owned; read back without attaching it),
    // "textfont", "textsize". A "membeddedview" that is no view raises IllegalCastException.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ToolbarHostCell"; }

protected:
    bool Event_CancelClose(bool appQuitting) override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) override;
    bool Event_ContextualMenuAction(platform::MenuItem& item) override;
    // Takes the theme's text font.
    void Event_Created() override;
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseMove(int64_t x, int64_t y) override { DoTrackMouseMovement(x, y); }
    void Event_MouseUp(int64_t x, int64_t y) override;
    // The caption, then the embedded view composited over it where it meets the area; always
    // painted.
    void Event_Paint(PL2Graphics& /*g*/) override {}
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // The embedded view takes the cell's width, then the cell's own event.
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    void Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) override;
    // The embedded view is quietly detached and let go.
    void Event_ViewWillRelease() override;

private:
    // Makes view the embedded view and the one entry of the view list.
    void Embed(const std::shared_ptr<PL2View>& view);
    // The embedded view takes the cell's width, its height and place kept, untold.
    void StretchEmbeddedView();

    std::shared_ptr<PL2View> mEmbeddedView;
    std::vector<std::shared_ptr<PL2View>> mViewList;
    bool mMouseOverEmbedded = false;
    bool MouseDown_EmbeddedView = false;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ToolbarHostCell>& ArchiveFields();
};

}  // namespace toolkit
