// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardFocus.h"

#include <QWidget>

bool KeyboardFocus::usable(const QWidget* control)
{
    return control != nullptr && control->isVisibleTo(control->window()) && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

QWidget* KeyboardFocus::firstUsable(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        if (usable(control)) return control;
    return nullptr;
}

void KeyboardFocus::moveTo(QWidget* window, QWidget* control)
{
    QWidget* const focused = window->focusWidget();
    if (control == nullptr) {
        if (focused != nullptr && !usable(focused)) focused->clearFocus();
        return;
    }
    // Asked of a hidden window too: the widget then becomes the window's focus, which
    // Qt gives the keyboard when the window is next activated.
    if (focused != control) control->setFocus(Qt::OtherFocusReason);
}
