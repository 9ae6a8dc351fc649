// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldPicture.h"

#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The sizes kept for each picture: the window's scale changes only when the window
// does, and a window manager's corrections may take it back and forth once or twice.
constexpr std::size_t kSizesKept = 3;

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

// Said once, however many pictures fail: the game is playable with the stand-ins.
void sayPicturesCannotBeRead(const QString& svg, const QString& why)
{
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "zapzorro: cannot read the picture %s (%s): is Qt's SVG image-format plugin, libqsvg.so, "
                 "installed? Plain colours stand in for the pictures.\n",
                 svg.toLocal8Bit().constData(), why.toLocal8Bit().constData());
}

}  // namespace

FieldPicture::FieldPicture(const char* svg, bool sunkenBorder, QColor standIn)
    : svg_(QString::fromLatin1(svg)), sunkenBorder_(sunkenBorder), standIn_(standIn)
{
}

const QPixmap& FieldPicture::at(QSize size, int border, qreal pixelRatio)
{
    if (!sunkenBorder_) border = 0;
    for (const Drawn& kept : drawn_)
        if (kept.size == size && kept.border == border && kept.pixelRatio == pixelRatio) return kept.pixmap;
    if (drawn_.size() == kSizesKept) drawn_.erase(drawn_.begin());
    drawn_.push_back({size, border, pixelRatio, QPixmap::fromImage(draw(size, border, pixelRatio))});
    return drawn_.back().pixmap;
}

QImage FieldPicture::draw(QSize size, int border, qreal pixelRatio) const
{
    if (!sunkenBorder_) border = 0;
    const QSize pixels(static_cast<int>(std::lround(size.width() * pixelRatio)),
                       static_cast<int>(std::lround(size.height() * pixelRatio)));
    // Every picture covers its whole box, so it is drawn without an alpha channel and
    // copied to the screen as it is.
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(pixelRatio);
    image.fill(standIn_);
    QPainter painter(&image);
    QRect box(QPoint(0, 0), size);
    if (border > 0) {
        // The outer ring takes the odd pixel, so a one-pixel border still reads as sunken.
        const int outer = (border + 1) / 2;
        const int inner = border - outer;
        drawEdgeRing(painter, box, outer, kOuterShadow, kOuterLight);
        box.adjust(outer, outer, -outer, -outer);
        drawEdgeRing(painter, box, inner, kInnerShadow, kInnerLight);
        box.adjust(inner, inner, -inner, -inner);
    }
    if (box.isEmpty()) return image;

    QImageReader reader(svg_, "svg");
    reader.setScaledSize(QSize(static_cast<int>(std::lround(box.width() * pixelRatio)),
                               static_cast<int>(std::lround(box.height() * pixelRatio))));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        sayPicturesCannotBeRead(svg_, reader.errorString());
        painter.fillRect(box, standIn_);
    } else {
        painter.drawImage(QRectF(box), picture);
    }
    return image;
}
