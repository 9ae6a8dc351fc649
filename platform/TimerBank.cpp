// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimerBank.h"

TimerBank::TimerBank(QObject* parent) : QObject(parent)
{
    for (int i = 0; i < kCount; ++i) {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        const auto which = static_cast<Timer>(i);
        connect(timer, &QTimer::timeout, this, [this, which] { emit ticked(which); });
        timers_[static_cast<std::size_t>(i)] = timer;
    }
}

void TimerBank::sync(const GameState& state)
{
    for (int i = 0; i < kCount; ++i) {
        const TimerState& wanted = stateOf(state, static_cast<Timer>(i));
        QTimer& real = *timers_[static_cast<std::size_t>(i)];
        if (!wanted.enabled) {
            if (real.isActive()) real.stop();
        } else if (!real.isActive()) {
            real.start(wanted.interval);
        } else if (real.interval() != wanted.interval) {
            // Setting the interval of a running timer restarts it from now.
            real.setInterval(wanted.interval);
        }
    }
}
