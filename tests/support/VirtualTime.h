// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "GameState.h"
#include "GameTimers.h"

/// Plays the toolkit's part for the game's seven timers without sleeping.
///
/// After every operation it brings each timer in line with its TimerState by the same
/// rule as the real timers (GameTimers::changeAfterOperation()). advance() then
/// delivers the due ticks in time order; ticks due at the same moment come in the
/// order their timers were started.
class VirtualTime {
    using Timer = GameTimers::Timer;

public:
    explicit VirtualTime(GameState& state) : state_(state) { sync(); }

    /// Runs one operation at the current moment, then brings the timers in line.
    template <class Operation>
    void run(Operation&& operation)
    {
        std::invoke(std::forward<Operation>(operation), state_);
        sync();
    }

    /// Lets `ms` milliseconds pass, delivering every tick due up to and including the end.
    void advance(std::int64_t ms)
    {
        const std::int64_t end = now_ + ms;
        for (;;) {
            const Running* next = nullptr;
            Timer nextTimer = Timer::Time;
            for (Timer t : GameTimers::kTimers) {
                const Running& r = running_[GameTimers::indexOf(t)];
                if (!r.active || r.due > end) continue;
                if (next == nullptr || r.due < next->due || (r.due == next->due && r.started < next->started)) {
                    next = &r;
                    nextTimer = t;
                }
            }
            if (next == nullptr) break;
            Running& r = running_[GameTimers::indexOf(nextTimer)];
            now_ = r.due;
            // A timer of no interval ticks as often as the toolkit gets round to it; here
            // once a millisecond, so that time passes and a slip to 0 cannot hold it still.
            r.due += std::max(r.interval, 1);
            r.started = ++startCount_;
            run([nextTimer](GameState& s) { GameTimers::tick(s, nextTimer); });
            ++ticks_[GameTimers::indexOf(nextTimer)];
        }
        now_ = end;
    }

    /// Lets time pass until `until` returns true after a tick, or `limit` ms pass.
    template <class Predicate>
    bool advanceUntil(Predicate&& until, std::int64_t limit)
    {
        const std::int64_t end = now_ + limit;
        while (now_ < end) {
            advance(1);
            if (until(state_)) return true;
        }
        return false;
    }

    std::int64_t now() const { return now_; }
    int ticks(Timer t) const { return ticks_[GameTimers::indexOf(t)]; }
    bool running(Timer t) const { return running_[GameTimers::indexOf(t)].active; }
    /// The moment the timer's next tick is due (only while it runs).
    std::int64_t due(Timer t) const { return running_[GameTimers::indexOf(t)].due; }

private:
    struct Running {
        bool active = false;
        int interval = 0;
        std::int64_t due = 0;
        std::uint64_t started = 0;
    };

    void sync()
    {
        using GameTimers::Change;
        for (Timer t : GameTimers::kTimers) {
            const TimerState& wanted = GameTimers::stateOf(state_, t);
            Running& r = running_[GameTimers::indexOf(t)];
            switch (GameTimers::changeAfterOperation(wanted, r.active, r.interval)) {
            case Change::Keep: break;
            case Change::Stop: r.active = false; break;
            case Change::Start:
            case Change::Restart: r = Running{true, wanted.interval, now_ + wanted.interval, ++startCount_}; break;
            }
        }
    }

    GameState& state_;
    std::int64_t now_ = 0;
    std::uint64_t startCount_ = 0;
    std::array<Running, GameTimers::kTimerCount> running_{};
    std::array<int, GameTimers::kTimerCount> ticks_{};
};
