// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameTimers.h"

namespace GameTimers {

namespace {

// Ties each timer to its part of the game state: the clock and the flash are picked out by name,
// and the five timers between them go through their target kind.
TargetKind kindOf(Timer which)
{
    // Undoes timerOf(): Green, 3, less Red, 1, gives kind 2. Time would give -1 and Boom 5,
    // outside the five kinds, so callers handle both first.
    return static_cast<TargetKind>(static_cast<int>(which) - static_cast<int>(Timer::Red));
}

}  // namespace

const char* nameOf(Timer which)
{
    switch (which) {
    case Timer::Time: return "tmrTime";
    case Timer::Boom: return "tmrBoom";
    default: return targetSpec(kindOf(which)).timerName;
    }
}

const TimerState& stateOf(const GameState& state, Timer which)
{
    switch (which) {
    case Timer::Time: return state.tmrTime;
    case Timer::Boom: return state.tmrBoom;
    default: return state.timer(kindOf(which));
    }
}

// A tick that arrives after its timer was disabled changes nothing, as each operation checks that
// first.
void tick(GameState& state, Timer which)
{
    switch (which) {
    case Timer::Time: state.clockTick(); break;
    case Timer::Boom: state.flashTick(); break;
    default: state.targetTick(kindOf(which)); break;
    }
}

}  // namespace GameTimers
