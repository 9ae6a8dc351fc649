// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QApplication>
#include <QIcon>

#include "Program.h"
#include "ProgramIcon.h"
#include "QtDesktop.h"
#include "QuitOnSignal.h"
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
    QtDesktop desktop;
    Program program(desktop);
    desktop.attach(program.session(), [&program]() -> QWidget* { return program.resultWindow(); });
    program.start();
    return QApplication::exec();
}
