/*
 * Implements the placeholder row and the source-list painting. ShowEmptyMessage adds the
 * placeholder only to an empty list, and ShowsEmptyMessage recognises it. Event_Change and
 * Event_MouseDown check ShowsEmptyMessage to keep the placeholder from the owner. The focus events
 * update mIsEditing before passing on. The paint events draw only while SourceListStyle is on;
 * otherwise they return false and leave the default painting.
 */
#include "controls/SuperListBox.h"

#include <any>
#include <cstdint>

#include "platform/desktop/Graphics.h"
#include "platform/values/Color.h"

namespace controls {

using platform::Color;

namespace {

// std::any_cast matches only the exact stored type, so both int64_t and int are tried. A tag of
// any other type, or an empty tag, is not the marker.
bool IsEmptyMessageTag(const std::any& tag) {
    if (const auto* value = std::any_cast<int64_t>(&tag)) {
        return *value == SuperListBox::kEmptyMessageTag;
    }
    if (const auto* value = std::any_cast<int>(&tag)) {
        return *value == SuperListBox::kEmptyMessageTag;
    }
    return false;
}

}  // namespace

// A name counts only while its handler is assigned. Any name other than these four gives false.
bool SuperListBox::IsEventImplemented(const std::string& name) const {
    return (name == "CellGotFocus" && CellGotFocus) || (name == "CellLostFocus" && CellLostFocus) ||
           (name == "Change" && Change) || (name == "MouseDown" && MouseDown);
}

void SuperListBox::ShowEmptyMessage() {
    if (RowCount() > 0) {
        return;
    }
    // The tag on row 0 is what tells the placeholder from an ordinary row that holds the same
    // text. ListIndex(-1) then leaves nothing selected.
    AddRow(mEmptyMessage);
    CellTag(0, 0, kEmptyMessageTag);
    ListIndex(-1);
}

void SuperListBox::Event_Change() {
    // Change reaches the base, and so the owner, only when the list holds something other than the
    // placeholder.
    if (!ShowsEmptyMessage()) {
        ListBox::Event_Change();
    }
}

bool SuperListBox::Event_MouseDown(int x, int y) {
    if (ShowsEmptyMessage()) {
        // Returning true uses up the press on the placeholder.
        return true;
    }
    return ListBox::Event_MouseDown(x, y);
}

void SuperListBox::Event_CellGotFocus(int row, int column) {
    // The flag is set before the base call, so the owner's CellGotFocus handler already sees
    // isEditing true.
    mIsEditing = true;
    ListBox::Event_CellGotFocus(row, column);
}

void SuperListBox::Event_CellLostFocus(int row, int column) {
    mIsEditing = false;
    ListBox::Event_CellLostFocus(row, column);
}

bool SuperListBox::Event_CellBackgroundPaint(platform::Graphics& g, int row, int /*column*/) {
    if (!mSourceListStyle) {
        return false;
    }
    // There are three fills: one for unselected rows, one for the selected row while the list is
    // enabled, and another for the selected row while it is disabled.
    if (!Selected(row)) {
        g.ForeColor(Color::RGB(0xD6, 0xDD, 0xE4));
    } else if (Enabled()) {
        g.ForeColor(Color::RGB(0x3C, 0x76, 0xC0));
    } else {
        g.ForeColor(Color::RGB(0x4D, 0x87, 0xD1));
    }
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

bool SuperListBox::Event_CellTextPaint(platform::Graphics& g, int row, int column, int x, int y) {
    // A row outside 0 to RowCount()-1, such as row 3 of a 3-row list, is left to the default
    // drawing.
    if (!mSourceListStyle || row < 0 || row > RowCount() - 1) {
        return false;
    }
    g.ForeColor(Selected(row) ? Color::RGB(255, 255, 255) : Color::RGB(0, 0, 0));
    g.DrawString(Cell(row, column), x, y);
    return true;
}

bool SuperListBox::ShowsEmptyMessage() const {
    // All three tests must hold. A single ordinary row whose text merely equals EmptyMessage has
    // no tag, so it is not the placeholder.
    return RowCount() == 1 && Cell(0, 0) == mEmptyMessage && IsEmptyMessageTag(CellTag(0, 0));
}

}  // namespace controls
