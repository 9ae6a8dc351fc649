// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program does to put a window with words on the screen: the
// yardstick the game's start-up is measured against. "Hello, world!" in a window of the
// start window's size, shown, and the program quits once it is drawn.
//
// With --maximized it fills the screen instead, as the play field does: the yardstick for
// the game's memory over a whole game, whose largest part is a full-screen window.
//
// With --stay it stays until it is ended, for a watch from outside (first_frame).
//
// Words are what make the yardstick fair: the first text a program draws has Qt read the
// system's fonts, which a window with nothing in it never does, and every window of the
// game has words.

#include <QApplication>
#include <QLabel>
#include <cstring>

#include "FirstExposure.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstExposure firstExposure;
    if (argc <= 1 || std::strcmp(argv[1], "--stay") != 0) application.installEventFilter(&firstExposure);
    QLabel window(QStringLiteral("Hello, world!"));
    if (argc > 1 && std::strcmp(argv[1], "--maximized") == 0) {
        window.showMaximized();
    } else {
        window.resize(478, 420);
        window.show();
    }
    return QApplication::exec();
}
