// The least a Qt Widgets program does to put a window on the screen: the yardstick the
// game's start-up is measured against. One window of the start window's size, shown,
// and the program quits once it is drawn.

#include <QApplication>
#include <QWidget>

#include "FirstExposure.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstExposure firstExposure;
    application.installEventFilter(&firstExposure);
    QWidget window;
    window.resize(478, 420);
    window.show();
    return QApplication::exec();
}
