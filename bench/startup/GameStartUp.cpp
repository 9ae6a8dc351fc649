// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game started as the player starts it, through the program's own start-up, and
// ended once its first window is drawn: the other half of the start-up comparison.

#include <QApplication>

#include "FirstExposure.h"
#include "StartUp.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstExposure firstExposure;
    application.installEventFilter(&firstExposure);
    return runGame();
}
