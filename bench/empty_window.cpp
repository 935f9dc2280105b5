// The smallest Qt Widgets program with a window: the floor that start-up is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(777, 563);
    window.show();
    return QApplication::exec();
}
