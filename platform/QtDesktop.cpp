#include "QtDesktop.h"

#include <QApplication>

#include "ResultsPrinter.h"

QtDesktop::QtDesktop(std::function<void()> endProgram) : endProgram_(std::move(endProgram))
{
    if (!endProgram_) endProgram_ = [] { QCoreApplication::exit(0); };
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::printResults()
{
    if (resultsWindow_) printWindow(*resultsWindow_);
}

// Every window goes at once; the event loop then returns without handling another event.
void QtDesktop::quit()
{
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    endProgram_();
}
