/*
 * Backs a Canvas with a Qt widget. CanvasQt receives paint, mouse, wheel, enter and leave, and
 * drag-and-drop events, raising the owning canvas's events through EventBoundary or passing
 * presses, drags and releases to its tracking methods. A press becomes a gesture only when
 * Event_MouseDown answers true; mPressTaken then sends moves to Event_MouseDrag, a repeating timer
 * raises Event_MouseDrag again at the last point, and release ends it. A declined right-button
 * press opens a contextual menu instead.
 */
#include "platform/desktop/Canvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include "platform/desktop/ContextualMenu.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PaintSessionQt.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

class CanvasQt : public ControlWidget<QWidget> {
public:
    CanvasQt() {
        // Mouse tracking delivers moves with no button held, which become hovers; strong focus
        // takes the keyboard on click and Tab.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    static CanvasQt* Of(const Canvas& canvas) {
        // The static_cast relies on the Canvas constructor having installed a CanvasQt.
        return static_cast<CanvasQt*>(ControlQt::WidgetOf(canvas));
    }

protected:
    Canvas* OwnerCanvas() const { return static_cast<Canvas*>(Owner()); }

    void paintEvent(QPaintEvent* /*event*/) override {
        Canvas* canvas = OwnerCanvas();
        if (canvas == nullptr) {
            return;
        }
        QPainter painter(this);
        PaintSessionQt session(painter, width(), height());
        Graphics& g = *session.Context();
        // The backdrop is drawn at the origin first and Event_Paint draws over it; both share one
        // boundary, so a throw while drawing the backdrop also skips Event_Paint.
        EventBoundary::Run([&] {
            if (canvas->Backdrop()) {
                g.DrawPicture(*canvas->Backdrop(), 0, 0);
            }
            canvas->Event_Paint(g);
        });
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Accepted so the press does not travel on to the parent widget.
        event->accept();
        if (Canvas* canvas = OwnerCanvas()) {
            const bool contextual = event->button() == Qt::RightButton;
            ControlQt::NoteInput(*event, contextual);
            const QPoint point = event->position().toPoint();
            const QPoint screen = event->globalPosition().toPoint();
            // buttons() already includes the button just pressed; masking it leaves the others, so
            // pressing right while left is held gives true.
            const bool otherButtonHeld = (event->buttons() & ~event->button()) != Qt::NoButton;
            canvas->Pressed(point.x(), point.y(), contextual, screen.x(), screen.y(),
                            otherButtonHeld);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Handled as a press first so the release that follows has a gesture to end; then
        // DoubleClick is raised.
        mousePressEvent(event);
        if (Canvas* canvas = OwnerCanvas()) {
            const QPoint point = event->position().toPoint();
            EventBoundary::Run([&] { canvas->Event_DoubleClick(point.x(), point.y()); });
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        Canvas* canvas = OwnerCanvas();
        if (canvas == nullptr) {
            return;
        }
        ControlQt::NoteInput(*event);
        const QPoint point = event->position().toPoint();
        // With a button held this is a drag, which Dragged ignores unless a press was taken.
        if (event->buttons() != Qt::NoButton) {
            canvas->Dragged(point.x(), point.y());
        } else {
            canvas->Hovered(point.x(), point.y());
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (Canvas* canvas = OwnerCanvas()) {
            ControlQt::NoteInput(*event);
            const QPoint point = event->position().toPoint();
            canvas->Released(point.x(), point.y());
        }
    }

    void enterEvent(QEnterEvent* /*event*/) override {
        if (Canvas* canvas = OwnerCanvas()) {
            EventBoundary::Run([&] { canvas->Event_MouseEnter(); });
        }
    }

    void leaveEvent(QEvent* /*event*/) override {
        if (Canvas* canvas = OwnerCanvas()) {
            EventBoundary::Run([&] { canvas->Event_MouseExit(); });
        }
    }

    void wheelEvent(QWheelEvent* event) override {
        Canvas* canvas = OwnerCanvas();
        if (canvas == nullptr) {
            event->ignore();
            return;
        }
        ControlQt::NoteInput(*event);
        const QPoint point = event->position().toPoint();
        // 120 units make one wheel step, and the sign flips: an angle delta of 240 upward gives
        // -2. Integer division turns anything under 120, as from fine-grained touchpads, into 0.
        const int deltaX = -event->angleDelta().x() / 120;
        const int deltaY = -event->angleDelta().y() / 120;
        const bool used = EventBoundary::Answer<bool>(
            [&] { return canvas->Event_MouseWheel(point.x(), point.y(), deltaX, deltaY); }, false);
        // An unused wheel is ignored so it passes on to the parent, such as a scroll area.
        event->setAccepted(used);
    }

    // The canvas only reads the text dropped on it: the drop is a copy, whatever the drag
    // proposed, so the text stays where it was dragged from.
    static bool TakeAsCopy(QDropEvent& event) {
        // The drag must carry text and allow copying; otherwise it is refused.
        if (!event.mimeData()->hasText() || !event.possibleActions().testFlag(Qt::CopyAction)) {
            event.ignore();
            return false;
        }
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    // Enter and move both accept, as Qt delivers the drop only to a widget that accepted them.
    void dragEnterEvent(QDragEnterEvent* event) override { TakeAsCopy(*event); }

    void dragMoveEvent(QDragMoveEvent* event) override { TakeAsCopy(*event); }

    void dropEvent(QDropEvent* event) override {
        Canvas* canvas = OwnerCanvas();
        if (canvas == nullptr || !TakeAsCopy(*event)) {
            return;
        }
        const std::string text = event->mimeData()->text().toStdString();
        EventBoundary::Run([&] { canvas->Event_DropText(text); });
    }
};

namespace {

// Standard never reaches this switch, since MouseCursor unsets the cursor for it; other unlisted
// shapes give the arrow.
Qt::CursorShape ShapeOf(Canvas::Cursor cursor) {
    switch (cursor) {
        case Canvas::Cursor::IBeam:
            return Qt::IBeamCursor;
        case Canvas::Cursor::PointingHand:
            return Qt::PointingHandCursor;
        case Canvas::Cursor::Cross:
            return Qt::CrossCursor;
        case Canvas::Cursor::Wait:
            return Qt::WaitCursor;
        case Canvas::Cursor::SizeHorizontal:
            return Qt::SizeHorCursor;
        case Canvas::Cursor::SizeVertical:
            return Qt::SizeVerCursor;
        case Canvas::Cursor::Hidden:
            return Qt::BlankCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

Canvas::Canvas() {
    ControlQt::Install(*this, new CanvasQt());
    mDragRepeat.SetPeriod(kDragRepeatMilliseconds);
    // Raises the drag only while a press is taken, at the last position Dragged or Pressed stored.
    mDragRepeat.Action = [this] {
        if (mPressTaken) {
            Event_MouseDrag(mLastDragX, mLastDragY);
        }
    };
}

Canvas::~Canvas() = default;

void Canvas::Backdrop(std::shared_ptr<Picture> picture) {
    mBackdrop = std::move(picture);
    // Repaints so the new backdrop shows.
    Invalidate();
}

void Canvas::MouseCursor(Cursor cursor) {
    mCursor = cursor;
    CanvasQt* widget = CanvasQt::Of(*this);
    if (cursor == Cursor::Standard) {
        // Unsetting makes the widget take its parent's cursor.
        widget->unsetCursor();
    } else {
        widget->setCursor(ShapeOf(cursor));
    }
}

bool Canvas::Active() const {
    const auto window = OwnerWindow();
    return window != nullptr && window->Active();
}

void Canvas::AcceptTextDrop() {
    CanvasQt::Of(*this)->setAcceptDrops(true);
}

void Canvas::Pressed(int x, int y, bool contextual, int screenX, int screenY,
                     bool otherButtonHeld) {
    if (mPressTaken) {
        // A second button pressed while the first is held belongs to the gesture under way.
        if (otherButtonHeld) {
            return;
        }
        // A press still taken here lost its release; it ends with Event_MouseUp at the last drag
        // point before the new press starts.
        EndLostPress();
    }
    mPressTaken = EventBoundary::Answer<bool>([&] { return Event_MouseDown(x, y); }, false);
    if (mPressTaken) {
        mLastDragX = x;
        mLastDragY = y;
        // The drag-repeat timer runs only for a taken press.
        mDragRepeat.SetMode(Timer::Mode::Multiple);
    } else if (contextual) {
        ContextualMenu::Run(
            [&](MenuItem& base) { return Event_ConstructContextualMenu(base, x, y); },
            [&](MenuItem& chosen) { return Event_ContextualMenuAction(chosen); }, screenX, screenY);
    }
}

void Canvas::Dragged(int x, int y) {
    if (!mPressTaken) {
        return;
    }
    mLastDragX = x;
    mLastDragY = y;
    mDragRepeat.Reset();
    EventBoundary::Run([&] { Event_MouseDrag(x, y); });
}

void Canvas::Released(int x, int y) {
    if (!mPressTaken) {
        return;
    }
    // Cleared and the timer stopped before Event_MouseUp, so the handler sees no gesture under way
    // and no repeat follows the release.
    mPressTaken = false;
    mDragRepeat.SetMode(Timer::Mode::Off);
    EventBoundary::Run([&] { Event_MouseUp(x, y); });
}

void Canvas::Hovered(int x, int y) {
    // Moving with no button held means a taken press lost its release, so it ends first.
    EndLostPress();
    EventBoundary::Run([&] { Event_MouseMove(x, y); });
}

void Canvas::EndLostPress() {
    if (mPressTaken) {
        Released(mLastDragX, mLastDragY);
    }
}

bool Canvas::KeyPressed(const std::string& key) {
    // Not wrapped in a boundary; the answer says whether the canvas used the key.
    return Event_KeyDown(key);
}

}  // namespace platform
