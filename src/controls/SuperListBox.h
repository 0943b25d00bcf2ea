#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/ListBox.h"

namespace controls {

// A list box that paints its cells in source-list colours and can show a placeholder row in an
// empty list. While the placeholder is the only row, Change and MouseDown never reach the owner,
// and every press on the list is used up. It also tells whether a cell is being edited in place.
// The owner cannot paint its cells.
class SuperListBox : public platform::ListBox {
public:
    // The cell tag of row 0, column 0 that marks the placeholder row.
    static constexpr int64_t kEmptyMessageTag = 123456789;

    SuperListBox() = default;

    const std::string& EmptyMessage() const { return mEmptyMessage; }
    void EmptyMessage(const std::string& text) { mEmptyMessage = text; }
    // True while a cell's in-place editor has the focus.
    bool isEditing() const { return mIsEditing; }
    void isEditing(bool editing) { mIsEditing = editing; }
    // Blue band and white text for the selected row, pale grey-blue and black for the others;
    // off, the list paints as usual.
    bool SourceListStyle() const { return mSourceListStyle; }
    void SourceListStyle(bool on) { mSourceListStyle = on; }

    // Puts the placeholder row, holding EmptyMessage, into an empty list with nothing selected.
    // A list with rows is left as it is.
    void ShowEmptyMessage();

    // Whether the owner handles the event of that name.
    bool IsEventImplemented(const std::string& name) const;

    void Event_Change() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_CellGotFocus(int row, int column) override;
    void Event_CellLostFocus(int row, int column) override;
    bool Event_CellBackgroundPaint(platform::Graphics& g, int row, int column) override;
    bool Event_CellTextPaint(platform::Graphics& g, int row, int column, int x, int y) override;

private:
    bool ShowsEmptyMessage() const;

    std::string mEmptyMessage;
    bool mIsEditing = false;
    bool mSourceListStyle = true;
};

}  // namespace controls
