#include "QtDesktop.h"

#include <QApplication>
#include <QWidget>

#include "ResultsPrinter.h"

QtDesktop::QtDesktop(std::function<void()> endProgram) : endProgram_(std::move(endProgram))
{
    if (!endProgram_) endProgram_ = [] { QCoreApplication::exit(0); };
}

void QtDesktop::beep()
{
    QApplication::beep();
}

// The results window is the top-level window of that name; it exists once a game has ended.
void QtDesktop::printResults()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmResult")) printWindow(*window);
}

// Every window goes at once; the event loop then returns without handling another event.
void QtDesktop::quit()
{
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    endProgram_();
}
