// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shots and the hit flash: every click on the play field costs a round.

#include "GameState.h"

// Only a game in play takes shots: a click on the Ready screen, before "Click to
// Begin", would otherwise count against the last game's counters and could end a
// game that never started.
void GameState::backgroundClicked()
{
    if (programEnded || !inPlay()) return;
    ammo -= 1;
    ammoText = plainNumberText(ammo);
    // Exactly 0: a count going from 0 to -1 never ends a game.
    if (ammo == 0) endGame();
    shotFired();
}

void GameState::targetClicked(TargetKind kind)
{
    if (programEnded || !inPlay() || !target(kind).visible) return;
    hits += targetSpec(kind).hitValue;
    hitText = plainNumberText(hits);
    ammo -= 1;
    ammoText = plainNumberText(ammo);
    // The last round still hides the target, bursts and counts as a shot.
    if (ammo == 0) endGame();
    Picture& shot = target(kind);
    shot.visible = false;
    // The burst and the flash contrast with the chosen background.
    const bool onWhite = backColor == kWhite;
    (onWhite ? picBoom2 : picBoom).visible = true;
    gameBackground = GameColour::palette(onWhite ? kBlack : kWhite);
    tmrBoom.enabled = true;
    picBoom.left = picBoom2.left = shot.left;
    picBoom.top = picBoom2.top = shot.top;
    shotFired();
}

void GameState::shotFired()
{
    shots += 1;
    shotText = plainNumberText(shots);
}

void GameState::flashTick()
{
    if (programEnded || !tmrBoom.enabled) return;
    gameBackground = GameColour::palette(backColor);
    picBoom.visible = false;
    picBoom2.visible = false;
    tmrBoom.enabled = false;
}
