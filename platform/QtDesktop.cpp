// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtDesktop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

QtDesktop::QtDesktop(std::function<void()> endProgram, PrintDialogs dialogs)
    : endProgram_(std::move(endProgram)), dialogs_(std::move(dialogs))
{
    if (!endProgram_) endProgram_ = [] { QCoreApplication::exit(0); };
}

void QtDesktop::beep()
{
    QApplication::beep();
}

// The results window is the top-level window of that name; it exists once a game has ended.
//
// Printing may ask the player (no printer) or tell them (a failed job) in a dialog, whose
// event loop would run inside the event now being handled, and the event path drops what
// arrives there, so the dialog's own clicks would be lost. So the page is printed right
// after this event, from the event loop.
void QtDesktop::printResults()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("frmResult")) continue;
        QTimer::singleShot(0, window, [this, window] { printResultsWindow(*window, dialogs_); });
    }
}

// Every window goes at once; the event loop then returns without handling another event.
void QtDesktop::quit()
{
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    endProgram_();
}
