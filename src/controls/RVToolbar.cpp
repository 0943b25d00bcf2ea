/*
 * Lays out, paints and tracks the mouse for a row of items held by shared pointer in mToolList.
 * Each position is the sum of the earlier items' widths for the display mode plus a 13-pixel gap
 * per item; performLayout and DrawItem both compute it. A press stores the item under the pointer
 * in mMouseDownTool, drags switch mDragLastDrawnState between on and off that item, and
 * Event_Paint draws the item pressed only while both hold. The release raises Action when it lands
 * on the same enabled item, and ValidateItem sets the enabled flags after the control's Open.
 */
#include "controls/RVToolbar.h"

#include <cmath>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/SystemColors.h"
#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"

namespace controls {

namespace {

// Space before the first item and between neighbours: an item of width 32 at Left 13 puts the next
// one at 58.
constexpr int kGap = 13;
// The background behind an item reaches this far left of it.
constexpr int kItemBackgroundLead = 6;

}  // namespace

bool RVToolbar::IsEventImplemented(const std::string& name) const {
    return (name == "Action" && Action) || (name == "ContextualMenuClick" && ContextualMenuClick) ||
           (name == "Open" && Open) || (name == "ValidateItem" && ValidateItem);
}

// Drops each item's pictures; an item still referenced elsewhere survives without its icons.
RVToolbar::~RVToolbar() {
    for (const std::shared_ptr<RVToolbarItem>& item : mToolList) {
        item->Close();
    }
}

// A null item throws before the list changes, so every entry can be dereferenced unchecked.
void RVToolbar::AppendItem(std::shared_ptr<RVToolbarItem> item) {
    if (!item) {
        throw platform::NilObjectException("A toolbar item is missing");
    }
    mToolList.push_back(std::move(item));
}

void RVToolbar::setDisplayMode(int mode) {
    mDisplayMode = mode;
    performLayout();
}

void RVToolbar::SetupBorders(const std::string& borders) {
    mBorders = borders;
}

// Stored inverted so that the default false still draws the background.
void RVToolbar::setDrawBackground(bool draw) {
    mDontDrawBackground = !draw;
}

// Uses the same sum as DrawItem, so these positions match what the next paint draws.
void RVToolbar::performLayout() {
    int x = kGap;
    for (const std::shared_ptr<RVToolbarItem>& item : mToolList) {
        item->Left(x);
        x += WidthOf(*item) + kGap;
    }
}

void RVToolbar::validateItems() {
    // A handler may append items; each is validated once it is in the list.
    for (size_t i = 0; i < mToolList.size(); ++i) {
        const std::shared_ptr<RVToolbarItem> item = mToolList[i];
        item->Enabled(ValidateItem(*item));
    }
    Invalidate();
}

void RVToolbar::performSelector(const std::string& identifier) {
    for (const std::shared_ptr<RVToolbarItem>& item : mToolList) {
        if (item->identifier() == identifier) {
            const std::shared_ptr<RVToolbarItem> chosen = item;
            Action(*chosen);
            return;
        }
    }
}

// Both edges are exclusive: with Left 13 and width 32, x from 14 to 44 hits while 13 and 45 miss,
// and y of 0 or Height() misses every item.
int RVToolbar::FindToolAtPoint(int x, int y) const {
    if (y <= 0 || y >= Height()) {
        return kNoItem;
    }
    for (size_t i = 0; i < mToolList.size(); ++i) {
        const RVToolbarItem& item = *mToolList[i];
        if (item.Left() < x && x < item.Left() + WidthOf(item)) {
            return static_cast<int>(i);
        }
    }
    return kNoItem;
}

// x repeats performLayout's sum; the item is drawn at its current Left first and only then given
// x, so a Left changed since the last layout shows in the next paint.
void RVToolbar::DrawItem(platform::Graphics& g, int index, RVToolbarItem::DrawState state) {
    RVToolbarItem& item = ItemAt(index);
    int x = kGap;
    for (int i = 0; i < index; ++i) {
        x += WidthOf(*mToolList[static_cast<size_t>(i)]) + kGap;
    }
    const int width = WidthOf(item);
    // The background stops one row above the bottom, the row where Event_Paint draws the border.
    const double height = std::trunc(g.Height() - 1);
    DrawToolbarBackground(g, item.Left() - kItemBackgroundLead, 0, width + kItemBackgroundLead,
                          height);
    // The requested state holds only while the item is enabled and the window active; otherwise it
    // is Disabled.
    const bool shown = item.Enabled() && Active();
    item.Draw(g, shown ? state : RVToolbarItem::DrawState::Disabled, mDisplayMode);
    item.Left(x);
}

void RVToolbar::DrawToolbarBackground(platform::Graphics& g, double x, double y, double w,
                                      double h) {
    if (mDontDrawBackground) {
        return;
    }
    g.ForeColor(platform::SystemColors::WindowFill());
    g.FillRect(x, y, w, h);
}

void RVToolbar::Event_Open() {
    Canvas::Event_Open();
    validateItems();
}

// The whole background is filled first, then each item repaints its own slice; the bottom border
// comes last.
void RVToolbar::Event_Paint(platform::Graphics& g) {
    DrawToolbarBackground(g, 0, 0, Width(), Height());
    const bool usable = Active() && Enabled();
    for (size_t i = 0; i < mToolList.size(); ++i) {
        const int index = static_cast<int>(i);
        RVToolbarItem::DrawState state = RVToolbarItem::DrawState::Disabled;
        if (usable) {
            const bool pressed = index == mMouseDownTool && mDragLastDrawnState == kPointerOnItem;
            state = pressed ? RVToolbarItem::DrawState::Pressed : RVToolbarItem::DrawState::Normal;
        }
        DrawItem(g, index, state);
    }
    g.ForeColor(platform::Color::RGB(85, 85, 85));
    if (mBorders.find('b') != std::string::npos) {
        g.DrawLine(0, Height() - 1, Width(), Height() - 1);
    }
}

bool RVToolbar::Event_MouseDown(int x, int y) {
    if (platform::InputState::ContextualClick()) {
        // Its release, if the owner takes it, must not complete an earlier press.
        mMouseDownTool = kNoItem;
        return ContextualMenuClick();
    }
    const int tool = FindToolAtPoint(x, y);
    mMouseDownTool = tool;
    // Returning false refuses a press on empty space or on a disabled item.
    if (tool == kNoItem || !ItemAt(tool).Enabled()) {
        return false;
    }
    // The pressed look shows from the press on, not only after the first drag.
    mDragLastDrawnState = kPointerOnItem;
    Invalidate();
    return true;
}

void RVToolbar::Event_MouseDrag(int x, int y) {
    // With no pressed item, a pointer off every item also equals mMouseDownTool, but Event_Paint
    // never draws index kNoItem pressed.
    const int wanted = FindToolAtPoint(x, y) == mMouseDownTool ? kPointerOnItem : kPointerOffItem;
    if (mDragLastDrawnState != wanted) {
        mDragLastDrawnState = wanted;
        Invalidate();
    }
}

void RVToolbar::Event_MouseUp(int x, int y) {
    const int tool = FindToolAtPoint(x, y);
    // An item refused at its press, or disabled since, raises nothing.
    if (tool == mMouseDownTool && tool != kNoItem && ItemAt(tool).Enabled() && Action) {
        // Its own reference keeps the item alive while Action runs.
        const std::shared_ptr<RVToolbarItem> item = mToolList[static_cast<size_t>(tool)];
        Action(*item);
    }
    mMouseDownTool = kNoItem;
    // kReleased keeps the next paint from drawing any item pressed.
    mDragLastDrawnState = kReleased;
    Invalidate();
}

void RVToolbar::Event_MouseMove(int x, int y) {
    const int tool = FindToolAtPoint(x, y);
    // Off every item the help tag is cleared to empty text.
    HelpTag(tool == kNoItem ? std::string() : ItemAt(tool).HelpTag());
}

int RVToolbar::WidthOf(const RVToolbarItem& item) const {
    return item.WidthForDisplayMode(mDisplayMode);
}

// kNoItem and any index past the end throw OutOfBoundsException, so callers test for kNoItem
// first.
RVToolbarItem& RVToolbar::ItemAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mToolList.size()) {
        throw platform::OutOfBoundsException("Toolbar item " + std::to_string(index));
    }
    return *mToolList[static_cast<size_t>(index)];
}

}  // namespace controls
