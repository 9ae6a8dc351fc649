// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <cmath>

/// Twips are 1/1440 inch: 15 to a device-independent pixel. Qt maps those pixels to
/// the screen's own, so a layout in twips stays sharp on high-DPI screens.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int twipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

inline int twipsToPixels(double twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

/// A control's place in its container, from the layout's twips.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
