#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/RVToolbarItem.h"
#include "platform/desktop/Canvas.h"
#include "platform/runtime/Handler.h"

namespace controls {

// A horizontal toolbar of items laid out from the left, 13 pixels apart. It reports a completed
// click on an enabled item through Action and asks its owner whether each item is enabled
// through ValidateItem. The toolbar's Open (the control's) is raised when it opens, before the
// items are validated; the owner fills and lays out the toolbar there. The canvas's paint and
// mouse events are the toolbar's own. The items are closed when the toolbar goes.
class RVToolbar : public platform::Canvas {
public:
    // The item number used for "no item".
    static constexpr int kNoItem = -1;

    RVToolbar() = default;
    ~RVToolbar() override;

    // A press on an item released over that same item; also raised by performSelector.
    platform::Handler<void(RVToolbarItem& item)> Action;
    // A contextual click; its answer is the toolbar's answer to the press.
    platform::Handler<bool()> ContextualMenuClick;
    // Whether the item is enabled. Without a handler every item is disabled.
    platform::Handler<bool(RVToolbarItem& item)> ValidateItem;

    // Whether the owner handles the event of that name.
    bool IsEventImplemented(const std::string& name) const;

    // Adds the item after the last one; lays out nothing and repaints nothing.
    void AppendItem(std::shared_ptr<RVToolbarItem> item);
    // RVToolbarItem's display modes; lays the items out again but does not repaint.
    void setDisplayMode(int mode);
    // Letters naming the borders to draw: "b" draws the bottom border.
    void SetupBorders(const std::string& borders);
    // Without a background the toolbar fills nothing and lets its window show through.
    void setDrawBackground(bool draw);
    // Sets every item's Left.
    void performLayout();
    // Sets every item's Enabled from ValidateItem, then repaints.
    void validateItems();
    // Raises Action for the first item with that identifier, enabled or not.
    void performSelector(const std::string& identifier);
    // The index of the item strictly inside (x, y), or kNoItem.
    int FindToolAtPoint(int x, int y) const;
    // The background behind one item and the item itself, which is drawn disabled when it or the
    // toolbar is not enabled or the window is inactive.
    void DrawItem(platform::Graphics& g, int index, RVToolbarItem::DrawState state);
    void DrawToolbarBackground(platform::Graphics& g, double x, double y, double w, double h);

    void Event_Open() override;
    void Event_Paint(platform::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;

private:
    // Values of mDragLastDrawnState.
    static constexpr int kPointerOffItem = 0;
    static constexpr int kPointerOnItem = 1;
    static constexpr int kReleased = -1000;

    int WidthOf(const RVToolbarItem& item) const;
    RVToolbarItem& ItemAt(int index) const;

    std::vector<std::shared_ptr<RVToolbarItem>> mToolList;
    int mDisplayMode = 0;
    std::string mBorders;
    bool mDontDrawBackground = false;
    int mMouseDownTool = kNoItem;
    int mDragLastDrawnState = kPointerOffItem;
};

}  // namespace controls
