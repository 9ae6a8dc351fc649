// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "Program.h"
#include "ProgramIcon.h"
#include "QtDesktop.h"
#include "QuitOnSignal.h"
#include "QuitOnWindowGone.h"
#include "frmResult.h"

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("zapzorro"));
    // No display name: X11 would add it to every caption, and the captions are the game's own.
    // The desktop file name ties the windows to the menu entry and its icon on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zapzorro.Zapzorro"));
    QApplication::setWindowIcon(programIcon());
}

int runGame()
{
    prepareApplication();
    const QuitOnSignal quitOnSignal;
    const QuitOnWindowGone quitOnWindowGone;
    QtDesktop desktop;
    Program program(desktop);
    desktop.attach(program.session(), [&program]() -> QWidget* { return program.resultWindow(); });
    program.start();
    const int status = QApplication::exec();
    // A page that would not stop in time is left running: the clean-up of Qt's and CUPS'
    // globals would pull the ground from under it. The game ends at once, as "Yes" asks.
    if (!desktop.printer().stop()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
