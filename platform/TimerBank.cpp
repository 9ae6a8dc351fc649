// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimerBank.h"

TimerBank::TimerBank(QObject* parent) : QObject(parent)
{
    for (GameTimers::Timer which : GameTimers::kTimers) {
        // The bank is the parent and deletes the timer, so timers_ can hold bare pointers.
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        // `which` is captured by value, since the loop variable is gone by the time a timeout
        // fires.
        connect(timer, &QTimer::timeout, this, [this, which] { emit ticked(which); });
        timers_[GameTimers::indexOf(which)] = timer;
    }
}

void TimerBank::sync(const GameState& state)
{
    using GameTimers::Change;
    for (GameTimers::Timer which : GameTimers::kTimers) {
        const TimerState& wanted = GameTimers::stateOf(state, which);
        QTimer& real = timer(which);
        switch (GameTimers::changeAfterOperation(wanted, real.isActive(), real.interval())) {
        // A running countdown must be left alone here: start() would begin it anew, and events
        // arriving faster than the interval would hold off its tick indefinitely.
        case Change::Keep: break;
        case Change::Stop: real.stop(); break;
        case Change::Start: real.start(wanted.interval); break;
        // Setting the interval of a running timer restarts it from now.
        case Change::Restart: real.setInterval(wanted.interval); break;
        }
    }
}
