/*
 * Implements ListBox, a multi-column list that can be hierarchical, on a QAbstractScrollArea whose
 * viewport ListBoxQt paints and handles by hand. ListBox holds the rows, cells, selection and
 * in-place editor state, and each structural change ends in Updated, which makes the widget
 * recompute its scroll range and repaint. The vertical scroll bar's value is the index of the
 * first visible row, and row positions, hit tests and painting all derive from that value and
 * DefaultRowHeight. Mouse, key and paint handling offer the program's Event_ handlers the first
 * say through EventBoundary, and use built-in behaviour where a handler does not answer true.
 */
#include "platform/desktop/ListBox.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/desktop/ContextualMenu.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PaintSessionQt.h"
#include "platform/desktop/TextField.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace platform {

namespace {
// kIndent is the width of one depth level and of the disclosure triangle's column. kTextInset is
// the gap between a cell's edge and its text.
constexpr int kIndent = 16;
constexpr int kTextInset = 4;
}  // namespace

// The Qt side: a scroll area whose viewport the list paints and handles itself.
class ListBoxQt : public ControlWidget<QAbstractScrollArea> {
public:
    ListBoxQt() {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A press takes the focus only once MouseDown has let it through.
        setFocusPolicy(Qt::TabFocus);
        // The viewport fills itself with the Base colour, and rows paint over it.
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
        // Scrolling changes which rows lie in the viewport, so every move of the scroll bar
        // repaints.
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                         [this] { viewport()->update(); });
    }

    static ListBoxQt* Of(const ListBox& list) {
        return static_cast<ListBoxQt*>(ControlQt::WidgetOf(list));
    }

    // Owner can be null here; the callers that may run without an owner check for it.
    ListBox* List() const { return static_cast<ListBox*>(Owner()); }

    // The heading band is one row tall when shown. It is zero when hidden or when there is no
    // owner.
    int HeadingHeight() const {
        const ListBox* list = List();
        return list != nullptr && list->HasHeading() ? list->DefaultRowHeight() : 0;
    }

    // The result is never below 1, even in a viewport shorter than a row, so paging and scrolling
    // always move. For example, a 100-pixel viewport with no heading and 20-pixel rows gives 5.
    int VisibleRows() const {
        EnsureLaidOut();
        const ListBox* list = List();
        const int height = viewport()->height() - HeadingHeight();
        return list != nullptr ? std::max(1, height / std::max(1, list->DefaultRowHeight())) : 1;
    }

    void UpdateScrollRange() {
        EnsureLaidOut();
        const ListBox* list = List();
        if (list == nullptr) {
            return;
        }
        // The maximum is the row count minus the visible rows, so the last row can sit at the
        // bottom but never higher. With 12 rows and 5 visible, the first row can be 0 through 7.
        verticalScrollBar()->setRange(0, std::max(0, list->RowCount() - VisibleRows()));
        verticalScrollBar()->setPageStep(VisibleRows());
        viewport()->update();
    }

    // The viewport's position in the list's coordinates.
    QPoint ViewportOffset() const {
        EnsureLaidOut();
        return viewport()->geometry().topLeft();
    }

    // A list whose window has not shown yet has not placed its viewport for its size; rows and
    // scrolling are asked of it before that (a window filled and scrolled before it opens).
    void EnsureLaidOut() const {
        auto* self = const_cast<ListBoxQt*>(this);
        // Sending the pending resize now runs resizeEvent, which places the viewport and sets the
        // scroll range. Clearing the attribute first stops the same resize from being delivered
        // again when the window shows.
        if (self->testAttribute(Qt::WA_PendingResizeEvent)) {
            self->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(size(), QSize());
            QCoreApplication::sendEvent(self, &resized);
        }
    }

    // The cell's rectangle in viewport coordinates.
    QRect CellRect(int row, int column) const {
        // x is the sum of the widths of the earlier columns. y counts from the first visible row,
        // so rows above the scroll position get negative y. With a 20-pixel heading, 20-pixel rows
        // and scroll 3, row 5 starts at 20 + 2 × 20 = 60.
        const ListBox* list = List();
        int x = 0;
        for (int c = 0; c < column; ++c) {
            x += list->ColumnWidth(c);
        }
        const int y =
            HeadingHeight() + (row - verticalScrollBar()->value()) * list->DefaultRowHeight();
        return QRect(x, y, list->ColumnWidth(column), list->DefaultRowHeight());
    }

    // Where a row's text starts in its first column.
    int TextIndent(int row) const {
        // In a hierarchical list, a row at depth 2 starts its text at 4 + 2 × 16 + 16 = 52. Slots
        // past the last row get no depth term.
        const ListBox* list = List();
        int indent = kTextInset;
        if (row < list->RowCount()) {
            indent += list->RowDepth(row) * kIndent;
        }
        if (list->Hierarchical()) {
            indent += kIndent;
        }
        return indent;
    }

    // The point is in viewport coordinates. The hit zone starts at the row's depth indent and is
    // kIndent + kTextInset wide, so a folder at depth 1 answers for x from 16 to 35.
    bool OnDisclosure(int row, const QPoint& viewportPoint) const {
        const ListBox* list = List();
        if (!list->Hierarchical() || row < 0 || !list->RowIsFolder(row)) {
            return false;
        }
        const int left = list->RowDepth(row) * kIndent;
        return viewportPoint.x() >= left && viewportPoint.x() < left + kIndent + kTextInset;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override {
        ControlWidget<QAbstractScrollArea>::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        ControlWidget<QAbstractScrollArea>::focusOutEvent(event);
        viewport()->update();
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollRange();
    }

private:
    void PaintHeading(QPainter& painter);
    void PaintGrid(QPainter& painter);
    void PaintDisclosure(QPainter& painter, int row, const QRect& cell);
    // The press at a viewport point; false when MouseDown took it.
    bool Press(QMouseEvent& event);
};

// Paints slot by slot from the first visible row down to the bottom of the viewport. Slots past
// the last row are included, so handlers can paint the background of empty space. Each cell gets
// two contexts clipped to it, one for its background and one for its text. The grid, the heading
// and the focus ring are painted after all the cells.
void ListBoxQt::paintEvent(QPaintEvent* /*event*/) {
    ListBox* list = List();
    if (list == nullptr) {
        return;
    }
    QPainter painter(viewport());
    PaintSessionQt session(painter, viewport()->width(), viewport()->height());
    const std::shared_ptr<Graphics>& base = session.Context();
    const int rowHeight = list->DefaultRowHeight();
    const int first = verticalScrollBar()->value();
    const QFontMetrics metrics(font());
    // The baseline centres the ascent-to-descent box in the row. A 20-pixel row with ascent 12 and
    // descent 3 gives (20 + 12 − 3) / 2 = 14.
    const int baseline = (rowHeight + metrics.ascent() - metrics.descent()) / 2;
    for (int slot = 0; HeadingHeight() + slot * rowHeight < viewport()->height(); ++slot) {
        const int row = first + slot;
        const bool exists = row < list->RowCount();
        for (int column = 0; column < list->ColumnCount(); ++column) {
            const QRect cell = CellRect(row, column);
            const std::shared_ptr<Graphics> background =
                base->Clip(cell.x(), cell.y(), cell.width(), cell.height());
            const bool painted = EventBoundary::Answer<bool>(
                [&] { return list->Event_CellBackgroundPaint(*background, row, column); }, false);
            // Only when the background handler did not report painting do selected, existing rows
            // get the highlight fill.
            if (!painted && exists && list->Selected(row)) {
                painter.fillRect(cell, palette().brush(QPalette::Highlight));
            }
            if (exists && column == 0) {
                PaintDisclosure(painter, row, cell);
            }
            const int textX = column == 0 ? TextIndent(row) : kTextInset;
            // The text context is clipped to the same cell and given the list's font, size and
            // style before the handler sees it.
            const std::shared_ptr<Graphics> text =
                base->Clip(cell.x(), cell.y(), cell.width(), cell.height());
            text->TextFont(list->TextFont());
            text->TextSize(list->TextSize());
            text->Bold(list->Bold());
            text->Italic(list->Italic());
            text->Underline(list->Underline());
            const bool drawn = EventBoundary::Answer<bool>(
                [&] { return list->Event_CellTextPaint(*text, row, column, textX, baseline); },
                false);
            // The built-in text draws only for existing rows. It is elided to the width left after
            // the indent and a right inset.
            if (!drawn && exists) {
                painter.setPen(palette().color(list->Selected(row) ? QPalette::HighlightedText
                                                                   : QPalette::Text));
                const QString shown =
                    metrics.elidedText(QString::fromStdString(list->Cell(row, column)),
                                       Qt::ElideRight, cell.width() - textX - kTextInset);
                painter.drawText(cell.x() + textX, cell.y() + baseline, shown);
            }
        }
    }
    PaintGrid(painter);
    // Vertical grid lines run from y 0, so the heading is painted after the grid and covers them
    // in its band.
    PaintHeading(painter);
    if (list->HasFocusRing() && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel ring is inset by one pixel so it stays inside the viewport.
        painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}

void ListBoxQt::PaintGrid(QPainter& painter) {
    ListBox* list = List();
    const ListBox::Grid grid = list->GridLines();
    painter.setPen(palette().color(QPalette::Midlight));
    if (grid == ListBox::Grid::Horizontal || grid == ListBox::Grid::Both) {
        // Horizontal lines lie on the bottom pixel of each row slot. With no heading and 20-pixel
        // rows, they fall at y 19, 39, 59 and so on.
        for (int y = HeadingHeight() + list->DefaultRowHeight() - 1; y < viewport()->height();
             y += list->DefaultRowHeight()) {
            painter.drawLine(0, y, viewport()->width(), y);
        }
    }
    if (grid == ListBox::Grid::Vertical || grid == ListBox::Grid::Both) {
        int x = 0;
        // The vertical lines lie on the right pixel of every column except the last.
        for (int column = 0; column + 1 < list->ColumnCount(); ++column) {
            x += list->ColumnWidth(column);
            painter.drawLine(x - 1, 0, x - 1, viewport()->height());
        }
    }
}

void ListBoxQt::PaintHeading(QPainter& painter) {
    ListBox* list = List();
    if (HeadingHeight() == 0) {
        return;
    }
    const QFontMetrics metrics(font());
    int x = 0;
    for (int column = 0; column < list->ColumnCount(); ++column) {
        // Each heading cell is drawn as a button face with an outline, and its text is inset on
        // both sides and elided to fit.
        const QRect cell(x, 0, list->ColumnWidth(column), HeadingHeight());
        painter.fillRect(cell, palette().brush(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(kTextInset, 0, -kTextInset, 0),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(QString::fromStdString(list->Heading(column)),
                                            Qt::ElideRight, cell.width() - 2 * kTextInset));
        x += cell.width();
    }
}

void ListBoxQt::PaintDisclosure(QPainter& painter, int row, const QRect& cell) {
    ListBox* list = List();
    if (!list->Hierarchical() || !list->RowIsFolder(row)) {
        return;
    }
    // The triangle starts after the depth indent plus the inset. It points down when the folder is
    // expanded and right when it is collapsed, coloured to match the row's selection.
    const int left = cell.x() + list->RowDepth(row) * kIndent + kTextInset;
    const int middle = cell.y() + cell.height() / 2;
    QPolygon triangle;
    if (list->Expanded(row)) {
        triangle << QPoint(left, middle - 3) << QPoint(left + 8, middle - 3)
                 << QPoint(left + 4, middle + 2);
    } else {
        triangle << QPoint(left + 2, middle - 5) << QPoint(left + 7, middle)
                 << QPoint(left + 2, middle + 5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(list->Selected(row) ? QPalette::HighlightedText : QPalette::Text));
    painter.drawPolygon(triangle);
}

// The steps run in order: it records the input state, then offers the press to Event_MouseDown,
// where true means the handler took it. Next a right button opens the contextual menu, other
// non-left buttons are ignored, and a left press takes focus, toggles a disclosure or selects a
// row. It returns true only for a left press that reached selection, which is what the
// double-click path needs.
bool ListBoxQt::Press(QMouseEvent& event) {
    ListBox* list = List();
    if (list == nullptr) {
        return false;
    }
    const bool contextual = event.button() == Qt::RightButton;
    ControlQt::NoteInput(event, contextual);
    // Qt gives viewport coordinates. The handlers and RowFromXY work in the list's coordinates, so
    // the viewport offset is added, while OnDisclosure below is given the unshifted viewport
    // point.
    const QPoint point = event.position().toPoint() + ViewportOffset();
    if (EventBoundary::Answer<bool>([&] { return list->Event_MouseDown(point.x(), point.y()); },
                                    false)) {
        return false;
    }
    if (contextual) {
        const QPoint screen = event.globalPosition().toPoint();
        ContextualMenu::Run(
            [&](MenuItem& base) {
                return list->Event_ConstructContextualMenu(base, point.x(), point.y());
            },
            [&](MenuItem& chosen) { return list->Event_ContextualMenuAction(chosen); }, screen.x(),
            screen.y());
        return false;
    }
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    if (list->AcceptFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    const int row = list->RowFromXY(point.x(), point.y());
    if (OnDisclosure(row, event.position().toPoint())) {
        list->Expanded(row, !list->Expanded(row));
        return false;
    }
    // A press below the last row gives row −1. When the list requires a selection and already has
    // one, that press keeps it; otherwise the press selects the row or clears the selection.
    if (row >= 0 || !list->RequiresSelection() || list->ListIndex() < 0) {
        list->Select(row);
    }
    return true;
}

void ListBoxQt::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Press(*event);
}

void ListBoxQt::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Qt delivers the second press of a double click here. It counts as a press first, and
    // DoubleClick is raised only if that press reached selection, so presses on a disclosure or
    // taken by MouseDown raise no DoubleClick.
    if (!Press(*event)) {
        return;
    }
    if (ListBox* list = List()) {
        EventBoundary::Run([&] { list->Event_DoubleClick(); });
    }
}

void ListBoxQt::keyPressEvent(QKeyEvent* event) {
    ListBox* list = List();
    if (list == nullptr) {
        event->ignore();
        return;
    }
    // The program's KeyDown handler sees the key first; when it returns true, no navigation
    // happens.
    if (RaiseKeyDown(*event)) {
        event->accept();
        return;
    }
    const int count = list->RowCount();
    const int current = list->ListIndex();
    int target = current;
    switch (event->key()) {
        case Qt::Key_Up:
            // Up with nothing selected goes to the last row. Down with nothing selected (−1) goes
            // to row 0.
            target = current < 0 ? count - 1 : std::max(0, current - 1);
            break;
        case Qt::Key_Down:
            target = std::min(count - 1, current + 1);
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = count - 1;
            break;
        case Qt::Key_PageUp:
            target = std::max(0, current - VisibleRows());
            break;
        case Qt::Key_PageDown:
            target = std::min(count - 1, current + VisibleRows());
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Right expands and Left collapses a selected folder. On other rows the key is passed
            // on.
            if (current >= 0 && list->RowIsFolder(current)) {
                list->Expanded(current, event->key() == Qt::Key_Right);
                event->accept();
                return;
            }
            event->ignore();
            return;
        default:
            event->ignore();
            return;
    }
    event->accept();
    // With an empty list, Home and End compute 0 or −1, so they are stopped here rather than
    // selecting.
    if (count == 0 || target == current) {
        return;
    }
    list->Select(target);
    // The list scrolls only as far as needed to show the target. With 5 visible rows and first row
    // 0, a target of 7 scrolls to 3, which makes it the last visible row.
    const int first = list->ScrollPosition();
    if (target < first) {
        list->ScrollPosition(target);
    } else if (target >= first + VisibleRows()) {
        list->ScrollPosition(target - VisibleRows() + 1);
    }
}

ListBox::ListBox() {
    ControlQt::Install(*this, new ListBoxQt());
}

ListBox::~ListBox() {
    // The editor's callbacks capture this list, so they are cleared in case the shared editor
    // outlives it.
    if (mEditor) {
        mEditor->KeyDown = nullptr;
        mEditor->LostFocus = nullptr;
    }
}

void ListBox::ColumnCount(int count) {
    // There is always at least one column. Each row is resized so that Cells always holds exactly
    // mColumnCount entries: new cells are empty and extra cells are dropped.
    mColumnCount = std::max(1, count);
    for (Row& row : mRows) {
        row.Cells.resize(static_cast<size_t>(mColumnCount));
    }
    Updated();
}

void ListBox::ColumnWidths(const std::string& widths) {
    // The spec is kept as text and parsed on each ColumnWidth call, so widths follow the
    // viewport's width.
    mColumnWidths = widths;
    Updated();
}

// The spec is a comma-separated list with one entry per column. A plain entry is a pixel width, an
// "N%" entry is a percentage of the viewport width, and a "*" or "N*" entry takes a share of
// whatever width the other columns leave. Entries that are missing or blank count as "*", and
// entries beyond the column count are ignored. For example, if the fixed columns use 100 of 300
// pixels, shares of 2 and 1 get 133 and 66.
int ListBox::ColumnWidth(int column) const {
    if (column < 0 || column >= mColumnCount) {
        throw OutOfBoundsException("List column " + std::to_string(column));
    }
    const int total = ListBoxQt::Of(*this)->viewport()->width();
    std::vector<std::string> specs(static_cast<size_t>(mColumnCount), "*");
    size_t start = 0;
    for (int c = 0; c < mColumnCount && start <= mColumnWidths.size(); ++c) {
        const size_t comma = mColumnWidths.find(',', start);
        const std::string spec = Text::Trim(mColumnWidths.substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!spec.empty()) {
            specs[static_cast<size_t>(c)] = spec;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    std::vector<double> fixed(specs.size(), 0);
    std::vector<double> shares(specs.size(), 0);
    double used = 0;
    double shareTotal = 0;
    for (size_t c = 0; c < specs.size(); ++c) {
        const std::string& spec = specs[c];
        // Blank entries became "*", so each spec here has a last character.
        if (spec.back() == '*') {
            shares[c] = spec.size() > 1 ? Text::Val(spec) : 1;
            shareTotal += shares[c];
        } else if (spec.back() == '%') {
            fixed[c] = total * Text::Val(spec) / 100;
            used += fixed[c];
        } else {
            fixed[c] = Text::Val(spec);
            used += fixed[c];
        }
    }
    // When the fixed and percentage columns exceed the viewport, the shared columns get 0 width.
    const double left = std::max(0.0, total - used);
    const auto index = static_cast<size_t>(column);
    if (shares[index] > 0) {
        return static_cast<int>(left * shares[index] / shareTotal);
    }
    return static_cast<int>(fixed[index]);
}

void ListBox::DefaultRowHeight(int height) {
    // The height is kept at least 1, since row arithmetic divides by it.
    mRowHeight = std::max(1, height);
    Updated();
}

void ListBox::HasHeading(bool hasHeading) {
    mHasHeading = hasHeading;
    Updated();
}

std::string ListBox::Heading(int column) const {
    // mHeadings grows only when a heading is set, so columns that were never set read as empty.
    return column >= 0 && column < static_cast<int>(mHeadings.size())
               ? mHeadings[static_cast<size_t>(column)]
               : std::string();
}

void ListBox::Heading(int column, const std::string& text) {
    if (column < 0 || column >= mColumnCount) {
        throw OutOfBoundsException("List column " + std::to_string(column));
    }
    // Resizing to the column count also drops headings beyond a reduced count.
    mHeadings.resize(static_cast<size_t>(mColumnCount));
    mHeadings[static_cast<size_t>(column)] = text;
    Updated();
}

void ListBox::GridLines(Grid grid) {
    mGridLines = grid;
    Updated();
}

void ListBox::HasFocusRing(bool ring) {
    mFocusRing = ring;
    Updated();
}

void ListBox::Hierarchical(bool hierarchical) {
    mHierarchical = hierarchical;
    Updated();
}

void ListBox::AddRow(const std::string& text) {
    Add({text}, false);
}

void ListBox::AddRow(const std::vector<std::string>& cells) {
    Add(cells, false);
}

void ListBox::AddFolder(const std::string& text) {
    Add({text}, true);
}

// While an ExpandRow handler runs, the top of mExpansions says where the folder's children go.
// Each added row is inserted at Next, which then advances, and takes the child depth, so the rows
// added in the handler appear under the folder in the order they were added. Otherwise the row is
// appended. mLastIndex records where the row went.
void ListBox::Add(std::vector<std::string> cells, bool folder) {
    Row row;
    row.Folder = folder;
    for (std::string& text : cells) {
        row.Cells.push_back(CellData{std::move(text), {}});
    }
    int at = RowCount();
    if (!mExpansions.empty()) {
        at = mExpansions.back().Next++;
        row.Depth = mExpansions.back().Depth;
    }
    Insert(at, std::move(row));
    mLastIndex = at;
}

void ListBox::InsertRow(int row, const std::string& text) {
    // The row may equal RowCount, which appends. Unlike Add, this ignores any expansion in
    // progress.
    if (row < 0 || row > RowCount()) {
        throw OutOfBoundsException("List row " + std::to_string(row));
    }
    Row data;
    data.Cells.push_back(CellData{text, {}});
    Insert(row, std::move(data));
    mLastIndex = row;
}

void ListBox::Insert(int row, Row data) {
    // Cells are padded or cut to the column count. The selection and the edited row shift down
    // when they are at or after the insert point, so they stay on the same rows. A selection of −1
    // never shifts, because row is never negative.
    data.Cells.resize(static_cast<size_t>(mColumnCount));
    mRows.insert(mRows.begin() + row, std::move(data));
    if (mListIndex >= row) {
        ++mListIndex;
    }
    if (mEditor && mEditRow >= row) {
        ++mEditRow;
    }
    Updated();
}

void ListBox::RemoveRow(int row) {
    CheckRow(row);
    if (mEditor && mEditRow == row) {
        // Setting the row to −1 before EndEdit makes EndEdit treat the row as gone, so it writes
        // no text and raises no CellAction.
        mEditRow = -1;
        EndEdit(false);
    } else if (mEditor && mEditRow > row) {
        --mEditRow;
    }
    mRows.erase(mRows.begin() + row);
    if (mLastIndex >= row) {
        --mLastIndex;
    }
    Updated();
    if (row == mListIndex) {
        // −2 differs from −1, so Select goes through and raises Change for the lost selection.
        mListIndex = -2;
        Select(-1);
    } else if (row < mListIndex) {
        --mListIndex;
    }
}

void ListBox::DeleteAllRows() {
    if (mEditor) {
        // As in RemoveRow, the −1 row keeps EndEdit from writing back or raising CellAction.
        mEditRow = -1;
        EndEdit(false);
    }
    mRows.clear();
    mLastIndex = -1;
    ScrollPosition(0);
    Updated();
    // Change is raised only when a row was selected.
    if (mListIndex >= 0) {
        Select(-1);
    }
}

void ListBox::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw OutOfBoundsException("List row " + std::to_string(row));
    }
}

ListBox::CellData& ListBox::CellAt(int row, int column) {
    CheckRow(row);
    if (column < 0 || column >= mColumnCount) {
        throw OutOfBoundsException("List column " + std::to_string(column));
    }
    return mRows[static_cast<size_t>(row)].Cells[static_cast<size_t>(column)];
}

const ListBox::CellData& ListBox::CellAt(int row, int column) const {
    // The const form goes through the same bounds checks as the non-const one.
    return const_cast<ListBox*>(this)->CellAt(row, column);
}

const std::string& ListBox::Cell(int row, int column) const {
    return CellAt(row, column).Text;
}

void ListBox::Cell(int row, int column, const std::string& text) {
    CellAt(row, column).Text = text;
    Updated();
}

const std::any& ListBox::CellTag(int row, int column) const {
    return CellAt(row, column).Tag;
}

void ListBox::CellTag(int row, int column, std::any tag) {
    CellAt(row, column).Tag = std::move(tag);
}

const std::any& ListBox::RowTag(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].Tag;
}

void ListBox::RowTag(int row, std::any tag) {
    CheckRow(row);
    mRows[static_cast<size_t>(row)].Tag = std::move(tag);
}

int ListBox::RowDepth(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].Depth;
}

bool ListBox::RowIsFolder(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].Folder;
}

bool ListBox::Expanded(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].Expanded;
}

// Expanding pushes an Expansion, so rows added during Event_ExpandRow land right after the folder,
// one level deeper; the entry is popped once the handler returns. Collapsing first removes every
// deeper row beneath the folder and then raises CollapseRow. Rows that are not folders, and calls
// that change nothing, return at once.
void ListBox::Expanded(int row, bool expanded) {
    CheckRow(row);
    Row& data = mRows[static_cast<size_t>(row)];
    if (!data.Folder || data.Expanded == expanded) {
        return;
    }
    data.Expanded = expanded;
    if (expanded) {
        mExpansions.push_back(Expansion{row + 1, data.Depth + 1});
        EventBoundary::Run([&] { Event_ExpandRow(row); });
        mExpansions.pop_back();
    } else {
        const int children = DescendantCount(row);
        for (int i = 0; i < children; ++i) {
            // Each removal moves the next descendant up to row + 1.
            RemoveRow(row + 1);
        }
        EventBoundary::Run([&] { Event_CollapseRow(row); });
    }
    Updated();
}

// Counts the rows that follow and are deeper, stopping at the first that is not. With depths 0, 1,
// 2, 1, 0, row 0 has 3 descendants.
int ListBox::DescendantCount(int row) const {
    const int depth = mRows[static_cast<size_t>(row)].Depth;
    int count = 0;
    while (row + 1 + count < RowCount() &&
           mRows[static_cast<size_t>(row) + 1 + static_cast<size_t>(count)].Depth > depth) {
        ++count;
    }
    return count;
}

void ListBox::ListIndex(int row) {
    // −1 is accepted and clears the selection.
    if (row < -1 || row >= RowCount()) {
        throw OutOfBoundsException("List row " + std::to_string(row));
    }
    Select(row);
}

void ListBox::Select(int row) {
    // Change is raised only when the selection actually moves.
    if (row == mListIndex) {
        return;
    }
    mListIndex = row;
    Updated();
    EventBoundary::Run([this] { Event_Change(); });
}

int ListBox::ScrollPosition() const {
    return ListBoxQt::Of(*this)->verticalScrollBar()->value();
}

void ListBox::ScrollPosition(int row) {
    ListBoxQt* widget = ListBoxQt::Of(*this);
    // The range is brought up to date first, so the scroll bar does not clamp the value to a stale
    // range.
    widget->UpdateScrollRange();
    widget->verticalScrollBar()->setValue(row);
}

// Takes x and y in the list's coordinates. It gives −1 beside the viewport, in the heading, or
// below the last row. With a 20-pixel heading, 20-pixel rows and scroll 4, a viewport y of 65
// gives top 45 and row 6.
int ListBox::RowFromXY(int x, int y) const {
    const ListBoxQt* widget = ListBoxQt::Of(*this);
    const QPoint inViewport = QPoint(x, y) - widget->ViewportOffset();
    if (inViewport.x() < 0 || inViewport.x() >= widget->viewport()->width()) {
        return -1;
    }
    const int top = inViewport.y() - widget->HeadingHeight();
    if (top < 0) {
        return -1;
    }
    const int row = ScrollPosition() + top / mRowHeight;
    return row < RowCount() ? row : -1;
}

int ListBox::ColumnFromXY(int x, int y) const {
    const ListBoxQt* widget = ListBoxQt::Of(*this);
    const QPoint inViewport = QPoint(x, y) - widget->ViewportOffset();
    int left = 0;
    // The running sum of widths finds the column whose right edge lies past x. A point left of the
    // viewport or past all the columns gives −1.
    for (int column = 0; column < mColumnCount; ++column) {
        left += ColumnWidth(column);
        if (inViewport.x() >= 0 && inViewport.x() < left) {
            return column;
        }
    }
    return -1;
}

void ListBox::Sort() {
    if (mEditor) {
        // An edit in progress is ended first, keeping its text.
        EndEdit(true);
    }
    // Each top-level row moves with the rows beneath it; the handler sees the rows where they
    // stand before the sort.
    std::vector<int> groups;
    // Each step jumps past the row's descendants, so groups holds the start of each depth-0 run.
    for (int row = 0; row < RowCount(); row += 1 + DescendantCount(row)) {
        groups.push_back(row);
    }
    // The program's lists sort by their first column.
    const int column = 0;
    // A negative result puts a before b. stable_sort keeps groups that compare equal in their old
    // order.
    std::stable_sort(groups.begin(), groups.end(), [&](int a, int b) {
        int result = 0;
        const bool answered = EventBoundary::Answer<bool>(
            [&] { return Event_CompareRows(a, b, column, result); }, false);
        if (!answered) {
            result = Text::Compare(Cell(a, column), Cell(b, column));
        }
        return result < 0;
    });
    std::vector<Row> sorted;
    int selected = -1;
    for (int start : groups) {
        const int length = 1 + DescendantCount(start);
        for (int i = 0; i < length; ++i) {
            // The selection follows its row to the row's new position, and stays −1 when nothing
            // was selected.
            if (start + i == mListIndex) {
                selected = static_cast<int>(sorted.size());
            }
            sorted.push_back(std::move(mRows[static_cast<size_t>(start) + static_cast<size_t>(i)]));
        }
    }
    mRows = std::move(sorted);
    mListIndex = selected;
    Updated();
}

void ListBox::EditCell(int row, int column) {
    // This checks the row and column, throwing before any state changes.
    CellAt(row, column);
    if (mEditor) {
        EndEdit(true);
    }
    ListBoxQt* widget = ListBoxQt::Of(*this);
    // The row is scrolled just into view, in the same way as with arrow-key navigation.
    if (row < ScrollPosition()) {
        ScrollPosition(row);
    } else if (row >= ScrollPosition() + widget->VisibleRows()) {
        ScrollPosition(row - widget->VisibleRows() + 1);
    }
    mEditor = std::make_shared<TextField>();
    mEditRow = row;
    mEditColumn = column;
    mEditOriginal = Cell(row, column);
    TextField& editor = *mEditor;
    QWidget* field = ControlQt::WidgetOf(editor);
    field->setParent(widget->viewport());
    QRect cell = widget->CellRect(row, column);
    if (column == 0) {
        // In column 0 the field starts at the text indent less the inset, leaving the depth indent
        // and the disclosure triangle uncovered.
        cell.setLeft(cell.left() + widget->TextIndent(row) - kTextInset);
    }
    editor.Bounds(cell.x(), cell.y(), cell.width(), cell.height());
    editor.TextFont(TextFont());
    editor.TextSize(TextSize());
    editor.Text(mEditOriginal);
    editor.SelectAll();
    editor.KeyDown = [this](const std::string& key) {
        bool used = false;
        EditorKey(key, used);
        return used;
    };
    // Losing focus commits the edit.
    editor.LostFocus = [this] { EndEdit(true); };
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    EventBoundary::Run([&] { Event_CellGotFocus(row, column); });
}

void ListBox::EditorKey(const std::string& key, bool& used) {
    const int row = mEditRow;
    const int column = mEditColumn;
    used = Event_CellKeyDown(row, column, key);
    // A handler that used the key, or that ended or moved the edit, makes the key count as used,
    // and no built-in key handling follows.
    if (used || !mEditor || mEditRow != row) {
        used = true;
        return;
    }
    const char32_t code = Key::Code(key);
    // Return, Enter and Tab commit the text; Escape restores the original.
    if (code == Key::Return || code == Key::Enter || code == Key::Tab) {
        EndEdit(true);
        used = true;
    } else if (code == Key::Escape) {
        EndEdit(false);
        used = true;
    }
}

void ListBox::EndEdit(bool keepText) {
    if (!mEditor) {
        return;
    }
    // mEditor is empty before any handler runs, so a nested EndEdit, such as one from LostFocus,
    // returns at the top.
    const std::shared_ptr<TextField> editor = std::move(mEditor);
    mEditor = nullptr;
    const int row = mEditRow;
    const int column = mEditColumn;
    // Escape and row removal pass false, so the text from before the edit is written back.
    const std::string text = keepText ? editor->Text() : mEditOriginal;
    editor->KeyDown = nullptr;
    editor->LostFocus = nullptr;
    const bool hadFocus = editor->HasFocus();
    if (QWidget* field = ControlQt::WidgetOf(*editor)) {
        field->hide();
    }
    // The editor may be running its own key handler.
    EventBoundary::ReleaseAfterHandlers(editor);
    // Focus returns to the list only if the editor held it.
    if (hadFocus && AcceptFocus()) {
        SetFocus();
    }
    const bool rowRemains = row >= 0 && row < RowCount();
    if (rowRemains) {
        CellAt(row, column).Text = text;
        Updated();
    }
    // CellLostFocus is always raised, but CellAction only when the row still exists.
    EventBoundary::Run([&] { Event_CellLostFocus(row, column); });
    if (rowRemains) {
        EventBoundary::Run([&] { Event_CellAction(row, column); });
    }
}

void ListBox::Updated() {
    // This does nothing while the control has no widget.
    if (ListBoxQt* widget = ListBoxQt::Of(*this)) {
        widget->UpdateScrollRange();
    }
}

bool ListBox::KeyPressed(const std::string& key) {
    return Event_KeyDown(key);
}

}  // namespace platform
