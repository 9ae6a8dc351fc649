// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QWidget;

/// What a screen reader is told of a control beyond what Qt tells of its kind: the role
/// of a plain widget that stands for a window or a group, and which controls it is not
/// offered at all.
namespace AccessibleTree {

/// The control is heard as `role` (a top-level window as a frame or dialog, the info bar
/// as a group), not as Qt's default for its class (a plain widget is a mere "filler").
void setRole(QWidget* control, QAccessible::Role role);

/// The control stays out of the tree a screen reader walks: it repeats what a neighbour
/// already says (the "%" beside the percentage), or the player cannot see or click it (the
/// hidden "&K"). Only the controls of a widget given a role by setRole() are filtered.
void keepFromReaders(QWidget* control);

/// The label is offered with its name as text, which a reader asks for anew at every
/// step of a review: the value labels of the info bar change ten times a second, and a
/// review that keeps the names it found when it began reads seconds-old values.
void keepTextCurrent(QWidget* label);

}  // namespace AccessibleTree
