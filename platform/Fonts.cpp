// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

QString captionFamily()
{
    // The installed families, listed once: asking for each by name would also have
    // fontconfig resolve it as an alias.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"Liberation Sans", "DejaVu Sans"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name)) return name;
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

QFont msSansSerif(double points, bool bold)
{
    QFont font(captionFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    // No kerning or ligatures either, as the Windows bitmap font had none: Latin text
    // needs no shaping, and Qt skips it.
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoFontMerging | QFont::PreferNoShaping));
    return font;
}
