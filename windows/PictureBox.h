// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSvgRenderer>
#include <QWidget>

/// A picture on the play field: an SVG drawn to fill whatever size the window gives
/// it, so it stays crisp at any scale, inside an optional sunken border.
///
/// A target's box is its image plus a two-pixel sunken border on every side; the
/// boom pictures have none. Either way a click on the box stays with it: it never
/// reaches the window behind as a click on the background.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& picture, bool sunkenBorder, QWidget* parent);

    /// The sunken border's width in pixels, two at the layout's own size.
    void setBorderWidth(int pixels);
    int borderWidth() const { return sunkenBorder_ ? borderWidth_ : 0; }

signals:
    /// A single left click: pressed and released on the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QSvgRenderer renderer_;
    bool sunkenBorder_;
    int borderWidth_ = 2;
    bool pressed_ = false;
};
