// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardFocus.h"

#include <QWidget>

#include "Controls.h"

bool KeyboardFocus::usable(const QWidget* control)
{
    return control != nullptr && control->isVisibleTo(control->window()) && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

void KeyboardFocus::apply(QWidget* window, std::initializer_list<Wanted> controls,
                          const std::function<std::vector<QWidget*>(QWidget* focused)>& preferred)
{
    // Usable once the controls are as wanted: shown and enabled now, and neither the
    // control nor a frame around it about to go.
    const auto usableAfter = [&controls](const QWidget* control) {
        if (!usable(control)) return false;
        for (const Wanted& wanted : controls)
            if ((wanted.control == control || wanted.control->isAncestorOf(control)) &&
                !(wanted.shown && wanted.enabled))
                return false;
        return true;
    };

    for (const Wanted& wanted : controls) {
        if (wanted.shown) setShown(wanted.control, true);
        if (wanted.enabled) wanted.control->setEnabled(true);
    }

    QWidget* const focused = window->focusWidget();
    bool moved = usableAfter(focused);
    if (!moved) {
        for (QWidget* control : preferred(focused)) {
            if (!usableAfter(control)) continue;
            // Asked of a hidden window too: the control then becomes the window's
            // focus, which Qt gives the keyboard when the window is next activated.
            control->setFocus(Qt::OtherFocusReason);
            moved = true;
            break;
        }
    }

    for (const Wanted& wanted : controls) {
        setShown(wanted.control, wanted.shown);
        wanted.control->setEnabled(wanted.enabled);
    }
    // Nowhere to go: a focus left on a control that went is taken off it, so that
    // nothing hidden or disabled is said to have the focus.
    if (!moved && window->focusWidget() != nullptr && !usable(window->focusWidget())) window->focusWidget()->clearFocus();
}
