// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "Fonts.h"
#include "GameState.h"
#include "Twips.h"

/// Where the play field's scene lies in a client area of a given size.
///
/// The scene is the info bar and every place a target can reach: the field the targets
/// are placed in plus the largest target, which may stand out past the field's right
/// edge. It is scaled uniformly to fit the client area, its top at the top. Across, the
/// info bar stands in the middle, as the player sees it: the room a target may stand out
/// to the right is not counted in that middle, unless the scene would then not fit, in
/// which case it moves left only as far as it must.
struct PlayFieldScene {
    static constexpr double kWidth = kSceneWidth;  // twips
    static constexpr double kHeight = kSceneHeight;
    static constexpr double kBarWidth = kInfoBarWidth;

    double scale;  // device-independent pixels per layout pixel
    int margin;    // from the client area's left edge to the scene's

    explicit PlayFieldScene(QSize client)
        : scale(std::min(client.width() / (kWidth / kTwipsPerPixel), client.height() / (kHeight / kTwipsPerPixel))),
          margin(static_cast<int>(std::lround(std::min((client.width() - kBarWidth * scale / kTwipsPerPixel) / 2,
                                                       client.width() - kWidth * scale / kTwipsPerPixel))))
    {
    }

    int pixels(double twips) const { return twipsToPixels(twips, scale); }

    /// A control of the window, placed in the scene.
    QRect place(double left, double top, double width, double height) const
    {
        return {margin + pixels(left), pixels(top), pixels(width), pixels(height)};
    }

    /// A control of the info bar, placed relative to the bar.
    QRect inBar(double left, double top, double width, double height) const
    {
        return {pixels(left), pixels(top), pixels(width), pixels(height)};
    }

    QFont font(double points, bool bold = false) const
    {
        // A window not yet laid out has no size; Qt refuses a font of no size.
        return msSansSerif(std::max(points * scale, 1.0), bold);
    }
};
