// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "GameState.h"
#include "GameTimers.h"

/// Plays the toolkit's part for the game's seven timers without sleeping.
///
/// After every operation it brings each timer in line with its TimerState, as
/// the real toolkit does: a timer that becomes enabled starts counting from that
/// moment, a disabled one stops, and an interval changed while it runs (in its
/// own tick) times the next tick from now. advance() then delivers the due ticks
/// in time order; ticks due at the same moment come in the order their timers
/// were started.
class VirtualTime : public GameTimers {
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
            int next = -1;
            for (int t = 0; t < TimerCount; ++t) {
                const Running& r = running_[slot(t)];
                if (!r.active || r.due > end) continue;
                if (next < 0 || r.due < running_[slot(next)].due ||
                    (r.due == running_[slot(next)].due && r.started < running_[slot(next)].started))
                    next = t;
            }
            if (next < 0) break;
            Running& r = running_[slot(next)];
            now_ = r.due;
            r.due += r.interval;
            r.started = ++startCount_;
            run([next](GameState& s) { tick(s, static_cast<Timer>(next)); });
            ++ticks_[slot(next)];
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
    int ticks(Timer t) const { return ticks_[slot(t)]; }
    bool running(Timer t) const { return running_[slot(t)].active; }
    /// The moment the timer's next tick is due (only while it runs).
    std::int64_t due(Timer t) const { return running_[slot(t)].due; }

private:
    static std::size_t slot(int t) { return static_cast<std::size_t>(t); }

    struct Running {
        bool active = false;
        int interval = 0;
        std::int64_t due = 0;
        std::uint64_t started = 0;
    };

    void sync()
    {
        for (int t = 0; t < TimerCount; ++t) {
            const TimerState& wanted = stateOf(state_, static_cast<Timer>(t));
            Running& r = running_[slot(t)];
            if (!wanted.enabled) {
                r.active = false;
            } else if (!r.active || r.interval != wanted.interval) {
                r = Running{true, wanted.interval, now_ + wanted.interval, ++startCount_};
            }
        }
    }

    GameState& state_;
    std::int64_t now_ = 0;
    std::uint64_t startCount_ = 0;
    std::array<Running, TimerCount> running_{};
    std::array<int, TimerCount> ticks_{};
};
