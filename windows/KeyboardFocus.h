// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>

class QWidget;

/// Where a window's keyboard focus goes when an event takes away the control it stood
/// on. A window decides it in its render from the rules' state and from where the
/// toolkit's focus stood before the render changed anything; it remembers nothing.
namespace KeyboardFocus {

/// The player can use the control: it shows in its window (the window itself may be
/// hidden) and takes input.
bool usable(const QWidget* control);

/// The first usable control of the list, or none.
QWidget* firstUsable(std::initializer_list<QWidget*> controls);

/// The focus of the control's window goes to `control`, which the window hands the
/// keyboard to whenever it is active. With no control, a focus left on a control the
/// player cannot use is taken off it, so that nothing hidden or disabled is said to
/// have the focus.
void moveTo(QWidget* window, QWidget* control);

}  // namespace KeyboardFocus
