// Beside the start-up benchmark's baseline, what Qt alone costs to show a window furnished like
// the program's main window, with no journal behind it: a menu bar of four menus, a row of tool
// buttons, a month's grid of days drawn by one widget, a list holding one book, and three tabs,
// the first with a date and a text area holding a line of text. Titled "Furnished".
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Days drawn, as the program's calendar draws them, not a control each.
class MonthGrid : public QWidget {
public:
    MonthGrid() { setFixedSize(178, 210); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int day = 0; day < 42; ++day) {
            painter.drawText(QRect(day % 7 * 25, day / 7 * 34, 25, 34), Qt::AlignCenter,
                             QString::number(day % 31 + 1));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Furnished");
    window.resize(750, 572);
    auto* layout = new QVBoxLayout(&window);

    auto* menus = new QMenuBar(&window);
    for (const char* title : {"File", "Edit", "Style", "Help"}) {
        QMenu* menu = menus->addMenu(title);
        for (const char* item : {"New", "Open", "Save", "Print"}) {
            menu->addAction(item);
        }
    }
    layout->setMenuBar(menus);

    auto* tools = new QHBoxLayout;
    for (const char* tool : {"Today's Entry", "New Book", "Print", "Help Topics"}) {
        auto* button = new QToolButton;
        button->setText(tool);
        tools->addWidget(button);
    }
    tools->addStretch();
    layout->addLayout(tools);

    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    side->addWidget(new MonthGrid);
    side->addWidget(new QLabel("Books"));
    auto* books = new QListWidget;
    books->addItem("Personal");
    side->addWidget(books);
    body->addLayout(side);

    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(new QLabel("Sunday, 13 December 2026"));
    pageLayout->addWidget(new QTextEdit("Walked to the harbour at dawn. Evening light later."));
    tabs->addTab(page, "Read & Write");
    tabs->addTab(new QWidget, "Search");
    tabs->addTab(new QWidget, "Browse");
    body->addWidget(tabs, 1);
    layout->addLayout(body, 1);

    window.show();
    return QApplication::exec();
}
