// The start-up benchmark's baseline: the least a Qt program does to show a window, an empty one
// titled "Empty".
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Empty");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
