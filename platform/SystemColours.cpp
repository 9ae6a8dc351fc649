// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemColours.h"

#include <QApplication>
#include <QPalette>
#include <iterator>

QColor menuTextColour()
{
    // Qt has no role for menu text; a menu's own palette gives it where a style sets one.
    return QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
}

QColor highlightTextColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}

namespace {

// In the palette's order.
constexpr const char* kColourNames[] = {"Black",      "Blue",          "Green",        "Cyan",
                                        "Red",        "Magenta",       "Yellow",       "Light Grey",
                                        "Grey",       "Light Blue",    "Light Green",  "Light Cyan",
                                        "Light Red",  "Light Magenta", "Light Yellow", "White"};

}  // namespace

QString paletteName(PaletteIndex index)
{
    return index >= 0 && index < static_cast<PaletteIndex>(std::size(kColourNames))
               ? QString::fromLatin1(kColourNames[index])
               : QStringLiteral("Colour %1").arg(index);
}
