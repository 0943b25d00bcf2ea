/*
 * Keeps the menu's rows and selection in mRows and mListIndex and mirrors every change into a
 * combo box, blocking its signals during each update so that only the user's own pick comes back
 * through activated. Row inserts and removals shift mListIndex so it keeps naming the same row,
 * and ShowIndex then pushes it to the widget. Change is raised by Select and by DeleteAllRows. The
 * press, wheel and key handlers note the device before the combo box acts on it.
 */
#include "platform/desktop/PopupMenu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/RuntimeException.h"

namespace platform {

class PopupMenuQt : public ControlWidget<QComboBox> {
public:
    PopupMenuQt() {
        // mPointer still holds the device of the last press, wheel or key, so Choose learns how
        // the pick was made; a widget with no owner drops the pick.
        QObject::connect(this, &QComboBox::activated, this, [this](int index) {
            if (auto* menu = static_cast<PopupMenu*>(Owner())) {
                EventBoundary::Run([&] { menu->Choose(index, mPointer); });
            }
        });
    }

protected:
    // A choice belongs to the device that began it: a press that opens the list, the wheel, or
    // a key (arrows, letters, or the keys that open the list).
    void mousePressEvent(QMouseEvent* event) override {
        mPointer = true;
        ControlWidget<QComboBox>::mousePressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        mPointer = true;
        ControlWidget<QComboBox>::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        mPointer = false;
        ControlWidget<QComboBox>::keyPressEvent(event);
    }

public:
    static PopupMenuQt* Of(const PopupMenu& menu) {
        return static_cast<PopupMenuQt*>(ControlQt::WidgetOf(menu));
    }

private:
    bool mPointer = false;
};

PopupMenu::PopupMenu() {
    ControlQt::Install(*this, new PopupMenuQt());
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AddRow(const std::string& text) {
    InsertRow(ListCount(), text);
}

void PopupMenu::AddRow(const std::string& text, std::any tag) {
    AddRow(text);
    // AddRow appends at the end, so back() is the row just added.
    mRows.back().Tag = std::move(tag);
}

void PopupMenu::AddSeparator() {
    // A separator takes a row too, so indices in mRows match the widget's items one to one.
    mRows.push_back(Row{"", {}, true});
    PopupMenuQt* widget = PopupMenuQt::Of(*this);
    const QSignalBlocker blocker(widget);
    widget->insertSeparator(widget->count());
    // Inserting may move the widget's current index; ShowIndex restores mListIndex.
    ShowIndex();
}

void PopupMenu::InsertRow(int index, const std::string& text) {
    // index may equal ListCount, which appends.
    if (index < 0 || index > ListCount()) {
        throw OutOfBoundsException("Pop-up menu row " + std::to_string(index));
    }
    mRows.insert(mRows.begin() + index, Row{text, {}, false});
    // The selected row moves down with the insert; for example, selection 2 and an insert at 2
    // make it 3. This is the same row, so Change is not raised. A selection of -1 is never moved,
    // since index is at least 0.
    if (mListIndex >= index) {
        ++mListIndex;
    }
    PopupMenuQt* widget = PopupMenuQt::Of(*this);
    const QSignalBlocker blocker(widget);
    widget->insertItem(index, QString::fromStdString(text));
    ShowIndex();
}

void PopupMenu::RemoveRow(int index) {
    // Only checks bounds, throwing before anything changes.
    RowAt(index);
    mRows.erase(mRows.begin() + index);
    {
        PopupMenuQt* widget = PopupMenuQt::Of(*this);
        const QSignalBlocker blocker(widget);
        widget->removeItem(index);
    }
    if (index == mListIndex) {
        // -2 differs from -1, so Select(-1) cannot take the early return and does raise Change.
        mListIndex = -2;
        Select(-1);
        return;
    }
    if (index < mListIndex) {
        // For example, selection 4 and removing row 1 make it 3, the same row.
        --mListIndex;
    }
    ShowIndex();
}

void PopupMenu::DeleteAllRows() {
    // Change follows only when a row was selected; the index is set directly rather than through
    // Select, so the widget is emptied before Change runs.
    const bool hadSelection = mListIndex >= 0;
    mRows.clear();
    mListIndex = -1;
    {
        PopupMenuQt* widget = PopupMenuQt::Of(*this);
        const QSignalBlocker blocker(widget);
        widget->clear();
    }
    if (hadSelection) {
        EventBoundary::Run([this] { Event_Change(); });
    }
}

const std::string& PopupMenu::List(int index) const {
    return RowAt(index).Text;
}

bool PopupMenu::IsSeparator(int index) const {
    return RowAt(index).Separator;
}

const std::any& PopupMenu::RowTag(int index) const {
    return RowAt(index).Tag;
}

void PopupMenu::RowTag(int index, std::any tag) {
    // Bounds check; it throws before the tag is replaced.
    RowAt(index);
    mRows[static_cast<size_t>(index)].Tag = std::move(tag);
}

void PopupMenu::ListIndex(int index) {
    // -1 clears the selection; ListCount itself is out of range.
    if (index < -1 || index >= ListCount()) {
        throw OutOfBoundsException("Pop-up menu row " + std::to_string(index));
    }
    Select(index);
}

std::string PopupMenu::Text() const {
    return mListIndex >= 0 ? RowAt(mListIndex).Text : "";
}

const PopupMenu::Row& PopupMenu::RowAt(int index) const {
    if (index < 0 || index >= ListCount()) {
        throw OutOfBoundsException("Pop-up menu row " + std::to_string(index));
    }
    return mRows[static_cast<size_t>(index)];
}

void PopupMenu::ShowIndex() {
    PopupMenuQt* widget = PopupMenuQt::Of(*this);
    const QSignalBlocker blocker(widget);
    // Blocked so that this programmatic update emits nothing back; -1 shows no row.
    widget->setCurrentIndex(mListIndex);
}

void PopupMenu::Choose(int index, bool withPointer) {
    // Select raises Change inside its own boundary, so it always returns here.
    mChosenWithPointer = withPointer;
    Select(index);
    // The flag is true only while Select runs, so Change calls outside a pick read false.
    mChosenWithPointer = false;
}

void PopupMenu::Select(int index) {
    // Choosing the selected row again raises no Change.
    if (index == mListIndex) {
        return;
    }
    mListIndex = index;
    ShowIndex();
    EventBoundary::Run([this] { Event_Change(); });
}

}  // namespace platform
