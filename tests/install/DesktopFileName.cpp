// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the desktop file name the game gives its application, which Wayland compositors
// take as its app id, for the check that holds it against the menu entry's name.

#include <QApplication>
#include <cstdio>

#include "StartUp.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    prepareApplication();
    std::printf("%s\n", QGuiApplication::desktopFileName().toLocal8Bit().constData());
    return 0;
}
