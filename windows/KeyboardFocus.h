// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QWidget;

/// Where a window's keyboard focus goes when an event takes away the control it stood
/// on. A window decides it in its render, from the rules' state and from where the
/// toolkit's focus stands; it remembers nothing.
namespace KeyboardFocus {

/// A control as the rules want it after this event.
struct Wanted {
    QWidget* control;
    bool shown;
    bool enabled = true;
};

/// The player can use the control: it shows in its window (the window itself may be
/// hidden) and takes the focus and input.
bool usable(const QWidget* control);

/// Brings the controls to what the rules want. When the control the focus stands on
/// (or its frame) is about to be hidden or disabled, the focus goes first to the first
/// control of `preferred(focused)` that the player can use afterwards, or with none
/// leaves the control once it went: Qt would otherwise move the focus on by itself, to
/// whatever follows in the tab order, and a screen reader would say that control.
/// So what the player gains is shown and enabled first, then the focus moves, then the
/// rest goes. Nothing is moved while the focus stays usable.
void apply(QWidget* window, std::initializer_list<Wanted> controls,
           const std::function<std::vector<QWidget*>(QWidget* focused)>& preferred);

/// The window answers the keys of the desktop's dialogs: Enter (or Return) presses the
/// push button the focus stands on, as Space does and as its click does; Escape presses
/// `escape`, the answer that leaves things as they were, while the player can use it.
/// A key held down presses once: a second press would answer the question the first
/// one asked.
void answerDesktopKeys(QWidget* window, QAbstractButton* escape = nullptr);

/// The arrow keys move the focus among the buttons by their places on the window, to
/// the next one in that row or column, and stop at the edge, as a desktop's grids do.
/// They press nothing.
void moveByArrows(const std::vector<QAbstractButton*>& buttons);

}  // namespace KeyboardFocus
