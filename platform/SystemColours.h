// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

#include "Palette.h"

/// The desktop's menu-text colour (black on a standard desktop).
QColor menuTextColour();
/// The desktop's highlight-text colour (white on a standard desktop).
QColor highlightTextColour();

inline QColor toQColor(Rgb rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

inline QColor paletteColour(PaletteIndex index)
{
    return toQColor(kPalette[static_cast<std::size_t>(index)]);
}

inline QColor toQColor(GameColour colour)
{
    return colour.isMenuText ? menuTextColour() : paletteColour(colour.index);
}

/// What a screen reader says of a palette colour ("Light Red"); the colour buttons have
/// no caption to be read.
QString paletteName(PaletteIndex index);
