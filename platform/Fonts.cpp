// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

QStringList captionFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QFont msSansSerif(double points, bool bold)
{
    QFont font;
    // Qt takes the first family of the list that is installed, and the toolkit's default
    // font where neither is: the same choice as listing every installed family to pick
    // from, without the list, which grows with every font package a desktop has.
    font.setFamilies(captionFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    // No kerning or ligatures either, as the Windows bitmap font had none: Latin text
    // needs no shaping, and Qt skips it.
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoFontMerging | QFont::PreferNoShaping));
    return font;
}
