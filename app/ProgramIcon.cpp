// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "Assets.h"

namespace {

/// The icon's pixels at one of the sizes kept among the resources, as they are there:
/// no image reader, no drawing.
QPixmap keptPixels(int side)
{
    const QResource resource(QString::fromLatin1(kWindowIconPixels).arg(side));
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != static_cast<qsizetype>(side) * side * 4) return {};
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);  // a copy, made while the pixels are at hand
}

class WindowIcon : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        for (const auto& [side, made] : made_)
            if (side == size) return made;
        made_.emplace_back(size, make(size));
        return made_.back().second;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    // The sizes kept: the window system is given these, and none is drawn anew.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kWindowIconSizes) sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new WindowIcon; }
    QString key() const override { return QStringLiteral("zapzorro-window-icon"); }
    bool isNull() override { return false; }

private:
    // A size kept is taken as it is; any other is scaled from the next larger one kept
    // (or the largest).
    static QPixmap make(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        const int* from = std::find_if(std::begin(kWindowIconSizes), std::end(kWindowIconSizes),
                                       [wanted](int side) { return side >= wanted; });
        const int side = from != std::end(kWindowIconSizes) ? *from : *std::prev(std::end(kWindowIconSizes));
        const QPixmap kept = keptPixels(side);
        if (kept.isNull() || kept.size() == size) return kept;
        return kept.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    std::vector<std::pair<QSize, QPixmap>> made_;
};

}  // namespace

QIcon programIcon()
{
    return QIcon(new WindowIcon);
}
