// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include "Palette.h"

/// The desktop's menu-text colour (black on a standard desktop).
QColor menuTextColour();
/// The desktop's highlight-text colour (white on a standard desktop).
QColor highlightTextColour();

/// How far apart two colours stand for the eye, as WCAG 2 measures it: from 1 (the same
/// lightness) to 21 (black and white).
double contrastRatio(const QColor& one, const QColor& other);

/// Black or white, whichever reads better on the background: at least 4.58:1 on any.
QColor blackOrWhiteOn(const QColor& background);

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
