// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

#include "GameState.h"

/// The game window's seven timers, in one order wherever they run: on the toolkit's
/// event loop, or on a test's virtual clock. Each names the TimerState it follows and
/// the one operation its tick calls.
namespace GameTimers {

enum class Timer { Time, Red, Blue, Green, Orange, Yellow, Boom };

inline constexpr std::array<Timer, 7> kTimers{Timer::Time,   Timer::Red,    Timer::Blue, Timer::Green,
                                              Timer::Orange, Timer::Yellow, Timer::Boom};
inline constexpr std::size_t kTimerCount = kTimers.size();

/// The timer's place in kTimers, for tables kept per timer.
constexpr std::size_t indexOf(Timer which)
{
    return static_cast<std::size_t>(which);
}

/// The timer that moves a target.
constexpr Timer timerOf(TargetKind kind)
{
    return static_cast<Timer>(static_cast<int>(kind) + static_cast<int>(Timer::Red));
}

/// The timer's name on the game window ("tmrTime", "tmrRed", ... "tmrBoom").
const char* nameOf(Timer which);

/// What the rules want of the timer: enabled or not, and its interval.
const TimerState& stateOf(const GameState& state, Timer which);

/// The timer's tick: clockTick(), targetTick(kind) or flashTick().
void tick(GameState& state, Timer which);

/// What a running timer does after an operation to follow its TimerState.
enum class Change {
    Keep,     // as it runs, or stays stopped
    Stop,
    Start,    // counting its interval from now
    Restart,  // on its new interval, counted from now
};

/// The one rule for bringing a timer in line, followed by the toolkit's timers and the
/// tests' virtual ones alike: a timer that becomes enabled starts counting from that
/// moment, a disabled one stops, and an interval changed while it runs (in its own
/// tick) times the next tick from now. `running` and `runningInterval` say how the
/// timer runs before the change.
constexpr Change changeAfterOperation(const TimerState& wanted, bool running, int runningInterval)
{
    if (!wanted.enabled) return running ? Change::Stop : Change::Keep;
    if (!running) return Change::Start;
    if (runningInterval != wanted.interval) return Change::Restart;
    return Change::Keep;
}

}  // namespace GameTimers
