/*
 * Starts a real Qt drag of text from the active window, or from the application when no window is
 * active. A test can replace it by installing its own object; Current hands out the installed
 * object, or the desktop's static one.
 */
#include "platform/desktop/DragAndDrop.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

class DesktopDragAndDrop final : public DragAndDrop {
public:
    // x and y are ignored: the pixmap is placed by its centre on the pointer, so only the width
    // and height matter.
    void StartTextDrag(const std::string& text, double, double, double w, double h) override {
        QObject* source = QApplication::activeWindow();
        if (source == nullptr) {
            source = QCoreApplication::instance();
        }
        if (source == nullptr) {
            return;
        }
        auto* data = new QMimeData;
        data->setText(QString::fromStdString(text));
        // Sizes are truncated and kept at least 1 pixel, so a w of 0.6 gives a 1-pixel-wide
        // outline.
        const int width = std::max(1, static_cast<int>(w));
        const int height = std::max(1, static_cast<int>(h));
        QPixmap outline(width, height);
        outline.fill(Qt::transparent);
        {
            QPainter painter(&outline);
            painter.setPen(Qt::black);
            // The outline is drawn one pixel inside each edge so the right and bottom lines fall
            // within the pixmap.
            painter.drawRect(0, 0, width - 1, height - 1);
        }
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        drag->setPixmap(outline);
        drag->setHotSpot(QPoint(width / 2, height / 2));
        // Blocks until the drop or cancel and offers only copying.
        drag->exec(Qt::CopyAction);
    }
};

DragAndDrop* gInstalled = nullptr;

}  // namespace

DragAndDrop& DragAndDrop::Current() {
    static DesktopDragAndDrop desktop;
    // A static local, made on first use and used whenever nothing is installed.
    return gInstalled != nullptr ? *gInstalled : desktop;
}

void DragAndDrop::Install(DragAndDrop* dragAndDrop) {
    gInstalled = dragAndDrop;
}

}  // namespace platform
