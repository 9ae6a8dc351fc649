// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FocusRing.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <utility>

#include "SystemColours.h"

namespace {

/// A band of the width just inside the rectangle's edge.
void paintBand(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
}

}  // namespace

FocusRing::FocusRing(QWidget* control, ColoursOf colours) : QObject(control), colours_(std::move(colours)) {}

void FocusRing::keep(QWidget* control, ColoursOf colours)
{
    if (auto* ring = control->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly)) {
        ring->colours_ = std::move(colours);
        return;
    }
    control->installEventFilter(new FocusRing(control, std::move(colours)));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint) return false;
    auto* control = static_cast<QWidget*>(watched);
    // The control paints itself first, as it would without the ring; the ring goes over it,
    // still within this paint, so nothing is drawn twice and nothing flickers. (QObject's
    // event() is public: the call reaches the control's own, and no filter sees it again.)
    static_cast<QObject*>(control)->event(event);
    if (!control->hasFocus()) return true;

    const Colours colours = colours_();
    const QColor outer = blackOrWhiteOn(colours.window);
    const QColor inner = blackOrWhiteOn(colours.face);
    QPainter painter(control);
    painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
    paintBand(painter, control->rect(), inner == outer ? kBandWidth : 2 * kBandWidth, inner);
    paintBand(painter, control->rect(), kBandWidth, outer);
    return true;
}
