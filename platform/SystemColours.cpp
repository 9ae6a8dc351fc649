// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemColours.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

// WCAG's own line for body text, and its line for the enhanced level.
constexpr double kReadable = 4.5;
constexpr double kHighContrast = 7.0;

// In the palette's order.
constexpr const char* kColourNames[] = {"Black",      "Blue",          "Green",        "Cyan",
                                        "Red",        "Magenta",       "Yellow",       "Light Grey",
                                        "Grey",       "Light Blue",    "Light Green",  "Light Cyan",
                                        "Light Red",  "Light Magenta", "Light Yellow", "White"};

}  // namespace

QColor menuTextColour()
{
    // Qt has no role for menu text; a menu's own palette gives it where a style sets one.
    return QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
}

QColor highlightTextColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}

double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor blackOrWhiteOn(const QColor& background)
{
    const QColor black(0, 0, 0);
    const QColor white(0xFF, 0xFF, 0xFF);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

bool isHighContrast(const QPalette& palette)
{
    const auto stands = [&palette](QPalette::ColorRole text, QPalette::ColorRole ground) {
        return contrastRatio(palette.color(QPalette::Active, text), palette.color(QPalette::Active, ground)) >=
               kHighContrast;
    };
    return stands(QPalette::WindowText, QPalette::Window) && stands(QPalette::ButtonText, QPalette::Button) &&
           stands(QPalette::Text, QPalette::Base) && stands(QPalette::HighlightedText, QPalette::Highlight);
}

bool desktopAsksHighContrast()
{
    // The palette is all Qt 6.4 and 6.8 tell of it: their style hints know a light or a
    // dark scheme, not a contrast (a contrast hint of its own comes only with Qt 6.10).
    return isHighContrast(QApplication::palette());
}

QColor textColourOn(const QColor& background, const QColor& given)
{
    if (!desktopAsksHighContrast() || contrastRatio(given, background) >= kReadable) return given;
    return blackOrWhiteOn(background);
}

QString paletteName(PaletteIndex index)
{
    return index >= 0 && index < static_cast<PaletteIndex>(std::size(kColourNames))
               ? QString::fromLatin1(kColourNames[index])
               : QStringLiteral("Colour %1").arg(index);
}
