// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The colours of a sunken 3D edge on a classic desktop: the light falls from the top
// left, so the box looks pressed into the field.
const QColor kOuterShadow{0x80, 0x80, 0x80};
const QColor kInnerShadow{0x00, 0x00, 0x00};
const QColor kOuterLight{0xFF, 0xFF, 0xFF};
const QColor kInnerLight{0xC0, 0xC0, 0xC0};

// One ring of the edge, `width` pixels thick, inside `box`: shadow along the top and
// left, light along the bottom and right.
void drawEdgeRing(QPainter& painter, const QRect& box, int width, const QColor& shadow, const QColor& light)
{
    if (width <= 0 || box.isEmpty()) return;
    painter.fillRect(box, light);
    painter.fillRect(QRect(box.left(), box.top(), box.width() - width, width), shadow);
    painter.fillRect(QRect(box.left(), box.top(), width, box.height() - width), shadow);
}

}  // namespace

PictureBox::PictureBox(const QString& picture, bool sunkenBorder, QWidget* parent)
    : QWidget(parent), renderer_(picture), sunkenBorder_(sunkenBorder)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBorderWidth(int pixels)
{
    if (pixels == borderWidth_) return;
    borderWidth_ = pixels;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int border = borderWidth();
    QRect box = rect();
    if (border > 0) {
        // The outer ring takes the odd pixel, so a one-pixel border still reads as sunken.
        const int outer = (border + 1) / 2;
        const int inner = border - outer;
        drawEdgeRing(painter, box, outer, kOuterShadow, kOuterLight);
        box.adjust(outer, outer, -outer, -outer);
        drawEdgeRing(painter, box, inner, kInnerShadow, kInnerLight);
        box.adjust(inner, inner, -inner, -inner);
    }
    if (!box.isEmpty()) renderer_.render(&painter, QRectF(box));
}

// Every press and release is taken here, clicked or not, so none reaches the window.
void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

// The second press of a double click is not a click of its own, and the release that
// follows it must not make one.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
