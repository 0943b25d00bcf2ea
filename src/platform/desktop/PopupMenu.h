#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A button that opens a list of rows to choose one from. ListIndex -1 selects no row. Change
// follows every change of the selection, the user's, a setter's or a removal's, before the call
// returns; setting the selected row again raises nothing.
class PopupMenu : public Control {
public:
    PopupMenu();
    ~PopupMenu() override;

    void AddRow(const std::string& text);
    void AddRow(const std::string& text, std::any tag);
    void AddSeparator();
    void InsertRow(int index, const std::string& text);
    void RemoveRow(int index);
    void DeleteAllRows();
    int ListCount() const { return static_cast<int>(mRows.size()); }
    // The row's text; "" for a separator.
    const std::string& List(int index) const;
    bool IsSeparator(int index) const;
    const std::any& RowTag(int index) const;
    void RowTag(int index, std::any tag);

    int ListIndex() const { return mListIndex; }
    void ListIndex(int index);
    // The selected row's text, "" when none.
    std::string Text() const;

    // While Change runs: true when the person chose the row with the pointer (a press that
    // opened the list, or the wheel), false when with the keyboard alone or from code.
    bool ChosenWithPointer() const { return mChosenWithPointer; }

    Handler<void()> Change;
    // A key pressed while the menu has the focus and its list is closed; true uses it up.
    Handler<bool(const std::string& key)> KeyDown;

    virtual void Event_Change() { Change(); }
    virtual bool Event_KeyDown(const std::string& key) { return KeyDown(key); }

protected:
    bool KeyPressed(const std::string& key) override { return Event_KeyDown(key); }

private:
    friend class PopupMenuQt;

    struct Row {
        std::string Text;
        std::any Tag;
        bool Separator = false;
    };

    const Row& RowAt(int index) const;
    void ShowIndex();
    void Select(int index);
    // The person's choice of a row, with the pointer or not.
    void Choose(int index, bool withPointer);

    std::vector<Row> mRows;
    int mListIndex = -1;
    bool mChosenWithPointer = false;
};

}  // namespace platform
