// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

/// One picture of the play field, ready to be copied to the screen: its SVG read at the
/// size it is drawn, so that it stays crisp at any scale, inside a sunken border if it
/// has one.
///
/// The SVG is read through Qt's SVG image-format plugin, which Qt loads the first time
/// a picture is read, not at the program's start. Each size is read once and kept; the
/// field asks for a new size only when the window's scale changes. Where the plugin is
/// missing, the picture's main colour stands in for it, and the game goes on.
class FieldPicture {
public:
    /// `standIn` is drawn where the SVG cannot be read.
    FieldPicture(const char* svg, bool sunkenBorder, QColor standIn);

    /// The picture filling `size` (device-independent pixels), inside a sunken border
    /// `border` pixels wide if it has one, for a screen of that pixel ratio.
    const QPixmap& at(QSize size, int border, qreal pixelRatio);

    /// The same, drawn afresh.
    QImage draw(QSize size, int border, qreal pixelRatio) const;

private:
    struct Drawn {
        QSize size;
        int border;
        qreal pixelRatio;
        QPixmap pixmap;
    };

    QString svg_;
    bool sunkenBorder_;
    QColor standIn_;
    std::vector<Drawn> drawn_;  // the latest last
};
