#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

class Graphics;
class MenuItem;
class TextField;

// Rows of cells in columns, one row selected at most. Each cell has a text and a tag of any
// kind. A press raises MouseDown before the selection moves; a right press never selects. Cells
// are edited in place from code only (EditCell), and every edit ends in CellAction. Expandable
// rows get their children from ExpandRow and lose them on collapse. The cell painters get a
// context local to the cell, also for the empty rows below the last one.
class ListBox : public Control {
public:
    ListBox();
    ~ListBox() override;

    int ColumnCount() const { return mColumnCount; }
    void ColumnCount(int count);
    // Widths separated by commas: pixels ("180"), percent of the width ("25%") or shares of what
    // is left ("1*", "*"); missing ones are "*".
    const std::string& ColumnWidths() const { return mColumnWidths; }
    void ColumnWidths(const std::string& widths);
    // The width a column has now, in pixels.
    int ColumnWidth(int column) const;
    int DefaultRowHeight() const { return mRowHeight; }
    void DefaultRowHeight(int height);
    bool HasHeading() const { return mHasHeading; }
    void HasHeading(bool hasHeading);
    std::string Heading(int column) const;
    void Heading(int column, const std::string& text);
    enum class Grid { None, Horizontal, Vertical, Both };
    Grid GridLines() const { return mGridLines; }
    void GridLines(Grid grid);
    // A frame in the highlight colour while the list has the focus.
    bool HasFocusRing() const { return mFocusRing; }
    void HasFocusRing(bool ring);
    // Shows disclosure triangles on expandable rows.
    bool Hierarchical() const { return mHierarchical; }
    void Hierarchical(bool hierarchical);
    // Once a row is selected, a press below the last row keeps it.
    bool RequiresSelection() const { return mRequiresSelection; }
    void RequiresSelection(bool required) { mRequiresSelection = required; }

    void AddRow(const std::string& text);
    void AddRow(const std::vector<std::string>& cells);
    // An expandable row, collapsed.
    void AddFolder(const std::string& text);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(mRows.size()); }
    // The index of the row added last, -1 before any.
    int LastIndex() const { return mLastIndex; }

    const std::string& Cell(int row, int column) const;
    void Cell(int row, int column, const std::string& text);
    const std::any& CellTag(int row, int column) const;
    void CellTag(int row, int column, std::any tag);
    const std::any& RowTag(int row) const;
    void RowTag(int row, std::any tag);
    int RowDepth(int row) const;
    bool RowIsFolder(int row) const;
    bool Expanded(int row) const;
    // Expanding raises ExpandRow, whose added rows go beneath the row, one level deeper;
    // collapsing removes them.
    void Expanded(int row, bool expanded);

    // The selected row, -1 for none. Setting another row raises Change before returning.
    int ListIndex() const { return mListIndex; }
    void ListIndex(int row);
    bool Selected(int row) const { return row >= 0 && row == mListIndex; }
    // The first visible row.
    int ScrollPosition() const;
    void ScrollPosition(int row);
    // The row under a point in the list's coordinates; -1 below the last row or on the
    // heading.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;

    // Orders the rows (each with the rows beneath it) by CompareRows, else by the texts of the
    // first column; stable.
    void Sort();

    // Opens a focused editor over the cell holding its text, all of it selected.
    void EditCell(int row, int column);
    // The editor while a cell is edited, else nullptr.
    std::shared_ptr<TextField> ActiveCell() const { return mEditor; }
    // Ends the edit as the user's confirming it does: the text is kept and CellAction raised.
    void FinishEdit() { EndEdit(true); }

    Handler<void()> Change;
    // In the list's coordinates; true makes the list leave the press alone.
    Handler<bool(int x, int y)> MouseDown;
    Handler<void()> DoubleClick;
    Handler<bool(const std::string& key)> KeyDown;
    // The end of every edit of a cell, even with the text unchanged.
    Handler<void(int row, int column)> CellAction;
    Handler<void(int row, int column)> CellGotFocus;
    Handler<void(int row, int column)> CellLostFocus;
    // A key typed in the cell editor; true uses it up.
    Handler<bool(int row, int column, const std::string& key)> CellKeyDown;
    // The cell's background; true when painted, so the list paints none.
    Handler<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
    // The cell's text at (x, baseline y); true when drawn, so the list draws none.
    Handler<bool(Graphics& g, int row, int column, int x, int y)> CellTextPaint;
    // Sets result (< 0: row1 first) and answers true, or answers false for the text order.
    Handler<bool(int row1, int row2, int column, int& result)> CompareRows;
    Handler<void(int row)> ExpandRow;
    Handler<void(int row)> CollapseRow;
    Handler<bool(MenuItem& base, int x, int y)> ConstructContextualMenu;
    Handler<bool(MenuItem& chosen)> ContextualMenuAction;

    virtual void Event_Change() { Change(); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown(x, y); }
    virtual void Event_DoubleClick() { DoubleClick(); }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }
    virtual void Event_CellAction(int row, int column) { CellAction(row, column); }
    virtual void Event_CellGotFocus(int row, int column) { CellGotFocus(row, column); }
    virtual void Event_CellLostFocus(int row, int column) { CellLostFocus(row, column); }
    virtual bool Event_CellKeyDown(int row, int column, const std::string& key) {
        return CellKeyDown(row, column, key);
    }
    virtual bool Event_CellBackgroundPaint(Graphics& g, int row, int column) {
        return CellBackgroundPaint(g, row, column);
    }
    virtual bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
        return CellTextPaint(g, row, column, x, y);
    }
    virtual bool Event_CompareRows(int row1, int row2, int column, int& result) {
        return CompareRows(row1, row2, column, result);
    }
    virtual void Event_ExpandRow(int row) { ExpandRow(row); }
    virtual void Event_CollapseRow(int row) { CollapseRow(row); }
    virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) {
        return ConstructContextualMenu(base, x, y);
    }
    virtual bool Event_ContextualMenuAction(MenuItem& chosen) {
        return ContextualMenuAction(chosen);
    }

protected:
    bool KeyPressed(const std::string& key) override;

private:
    friend class ListBoxQt;

    struct CellData {
        std::string Text;
        std::any Tag;
    };
    struct Row {
        std::vector<CellData> Cells;
        std::any Tag;
        int Depth = 0;
        bool Folder = false;
        bool Expanded = false;
    };
    // Where rows go while ExpandRow runs.
    struct Expansion {
        int Next = 0;
        int Depth = 0;
    };

    void Add(std::vector<std::string> cells, bool folder);
    void Insert(int row, Row data);
    void CheckRow(int row) const;
    CellData& CellAt(int row, int column);
    const CellData& CellAt(int row, int column) const;
    void Select(int row);
    void EndEdit(bool keepText);
    void EditorKey(const std::string& key, bool& used);
    // The rows after row that lie beneath it.
    int DescendantCount(int row) const;
    void Updated();

    std::vector<Row> mRows;
    int mColumnCount = 1;
    std::string mColumnWidths;
    std::vector<std::string> mHeadings;
    int mRowHeight = 20;
    bool mHasHeading = false;
    bool mHierarchical = false;
    Grid mGridLines = Grid::None;
    bool mFocusRing = false;
    bool mRequiresSelection = false;
    int mListIndex = -1;
    int mLastIndex = -1;
    std::vector<Expansion> mExpansions;
    std::shared_ptr<TextField> mEditor;
    int mEditRow = -1;
    int mEditColumn = -1;
    std::string mEditOriginal;
};

}  // namespace platform
