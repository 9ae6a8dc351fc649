// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the game window's scene as the rules give it, in twips: the scene's width and
// height (the field with room for the largest target) and the info bar's width and
// height, for the end-to-end scripts that find the scene on the screen.

#include <cstdio>

#include "GameState.h"

int main()
{
    std::printf("%d %d %d %d\n", static_cast<int>(kSceneWidth), static_cast<int>(kSceneHeight), kInfoBarWidth,
                kInfoBarHeight);
    return 0;
}
