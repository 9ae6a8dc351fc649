// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameState.h"

/// The game window's seven timers, in one order wherever they run: on the toolkit's
/// event loop, or on a test's virtual clock. Each names the TimerState it follows and
/// the one operation its tick calls.
struct GameTimers {
    enum Timer { Time, Red, Blue, Green, Orange, Yellow, Boom, TimerCount };

    static Timer timerOf(TargetKind kind) { return static_cast<Timer>(static_cast<int>(kind) + Red); }

    /// What the rules want of the timer: enabled or not, and its interval.
    static const TimerState& stateOf(const GameState& state, Timer which);

    /// The timer's tick: clockTick(), targetTick(kind) or flashTick().
    static void tick(GameState& state, Timer which);
};
