// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameTimers.h"

namespace {

TargetKind kindOf(GameTimers::Timer which)
{
    return static_cast<TargetKind>(which - GameTimers::Red);
}

}  // namespace

const TimerState& GameTimers::stateOf(const GameState& state, Timer which)
{
    switch (which) {
    case Time: return state.tmrTime;
    case Boom: return state.tmrBoom;
    default: return state.timer(kindOf(which));
    }
}

void GameTimers::tick(GameState& state, Timer which)
{
    switch (which) {
    case Time: state.clockTick(); break;
    case Boom: state.flashTick(); break;
    default: state.targetTick(kindOf(which)); break;
    }
}
