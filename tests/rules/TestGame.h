// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FixedSeedRandomSource.h"
#include "GameState.h"
#include "GameStateText.h"
#include "RecordingDesktop.h"
#include "VirtualTime.h"

/// One run of the program with no window: the rules, a desktop that writes down
/// what it was asked, the game's own fixed-seed generator (or the numbers a test
/// scripts) and virtual time delivering the timers' ticks. Every operation goes
/// through `time`, so the timers follow the state as the toolkit's would.
struct TestGame {
    RecordingDesktop desktop;
    FixedSeedRandomSource seeded;
    GameState state;
    VirtualTime time{state};

    explicit TestGame(RandomSource* draws = nullptr) : state(desktop, draws != nullptr ? *draws : seeded)
    {
        run(&GameState::startProgram);
    }

    void run(void (GameState::*operation)()) { time.run(operation); }
    void shoot(TargetKind kind)
    {
        time.run([kind](GameState& s) { s.targetClicked(kind); });
    }
    void clickBackground() { run(&GameState::backgroundClicked); }

    /// From the title screen: reveal the colour button, open the colour window,
    /// pick a colour and close the window with "OK".
    void chooseColour(PaletteIndex index)
    {
        run(&GameState::revealClicked);
        run(&GameState::alterColorClicked);
        time.run([index](GameState& s) { s.colorChosen(index); });
        run(&GameState::okClicked);
    }

    /// From the title screen to the Ready screen, choosing the settings on the way.
    void setUp(Difficulty difficulty = Difficulty::Easy, AmmoLevel ammo = AmmoLevel::Rounds100)
    {
        run(&GameState::beginClicked);
        time.run([difficulty](GameState& s) { s.difficultyChosen(difficulty); });
        time.run([ammo](GameState& s) { s.ammoLevelChosen(ammo); });
        run(&GameState::beginClicked);
    }

    void startGame(Difficulty difficulty = Difficulty::Easy, AmmoLevel ammo = AmmoLevel::Rounds100)
    {
        setUp(difficulty, ammo);
        run(&GameState::startClicked);
    }

    /// Fires every round left at the background, ending the game.
    void fireAllAtBackground()
    {
        while (state.inPlay()) clickBackground();
    }

    /// From the end of a game back to the title screen.
    void retry()
    {
        run(&GameState::resultsClicked);
        run(&GameState::retryClicked);
    }
};
