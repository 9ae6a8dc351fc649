// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemColours.h"

#include <QApplication>
#include <QPalette>

QColor menuTextColour()
{
    // Qt has no role for menu text; a menu's own palette gives it where a style sets one.
    return QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
}

QColor highlightTextColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}
