// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeRepaint.h"

#include <QEvent>
#include <QWidget>

WholeRepaint::WholeRepaint(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

void WholeRepaint::keep(QWidget* window)
{
    new WholeRepaint(window);
}

bool WholeRepaint::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes once the window counts as visible, so the update is kept.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) static_cast<QWidget*>(watched)->update();
    return false;
}
