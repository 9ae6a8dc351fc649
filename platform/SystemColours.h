// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

#include "Palette.h"

class QPalette;

/// The desktop's menu-text colour (black on a standard desktop).
QColor menuTextColour();
/// The desktop's highlight-text colour (white on a standard desktop).
QColor highlightTextColour();

/// How far apart two colours stand for the eye, as WCAG 2 measures it: from 1 (the same
/// lightness) to 21 (black and white).
double contrastRatio(const QColor& one, const QColor& other);

/// Black or white, whichever reads better on the background: at least 4.58:1 on any.
QColor blackOrWhiteOn(const QColor& background);

/// Whether the palette is one a player chose for high contrast: each of its texts (on the
/// window, on buttons, in fields, on the selection) stands at least 7:1 from what it is
/// written on. A standard palette's selection (white on a mid blue) never does.
bool isHighContrast(const QPalette& palette);

/// Whether the desktop asks for high contrast: the application's palette is one, a
/// platform theme's or the player's own.
bool desktopAsksHighContrast();

/// The colour to write text in on one of the game's own backgrounds: the colour the game
/// gives it, unless the desktop asks for high contrast and that colour does not read
/// there (under 4.5:1), where black or white is taken instead.
QColor textColourOn(const QColor& background, const QColor& given);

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
