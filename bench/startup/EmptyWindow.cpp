// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt Widgets window with nothing in it, shown, and the program quits once it is drawn:
// what Qt itself costs, before any font is read. The start-up comparison shows it beside
// the others so that the share of the fonts can be seen.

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
