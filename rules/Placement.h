// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameState.h"

/// Puts a target at a fresh random place in the field, taking each number from
/// `next` (a callable giving floats in [0, 1)); products are formed in single
/// precision. A target whose top edge lies within the info bar's band is drawn
/// down once more.
template <class NextDraw>
void placeInField(Picture& picture, NextDraw&& next)
{
    picture.left = next() * kFieldWidth;
    picture.top = next() * kFieldHeight;
    // The second draw is not tested again, so a target can still land under the
    // info bar; nor is the right edge bounded, so part of a target can lie beyond it.
    if (picture.top <= kBandHeight) picture.top = next() * kFieldHeight;
}
