// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>

#include "PlayField.h"

/// What a screen reader finds on the play field: the field, and on it its seven
/// pictures as children of their own, each with its name ("Red target", "Burst"), its
/// place on the screen, and whether it shows. The pictures are painted, not widgets, so
/// Qt would not find them by itself.
class PlayFieldAccessible : public QAccessibleWidget {
public:
    explicit PlayFieldAccessible(PlayField* field);
    ~PlayFieldAccessible() override;

    /// Lets Qt's accessibility find this interface for every play field. Costs nothing
    /// until a screen reader (or a test) asks.
    static void offer();

    /// Tells the screen readers that a picture showed, hid or moved.
    static void pictureChanged(PlayField* field, int index, QAccessible::Event change);

    QString text(QAccessible::Text which) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    PlayField* field() const { return static_cast<PlayField*>(widget()); }

    // The pictures' interfaces, made when first asked for and owned by Qt's registry.
    mutable std::array<QAccessible::Id, PlayField::kPictureCount> pictures_{};
};
