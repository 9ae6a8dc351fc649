// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <array>

#include "GameState.h"
#include "GameTimers.h"

/// The game window's seven timers, one QTimer per TimerState.
///
/// sync() brings each in line with the rules after an operation: a timer that
/// becomes enabled starts counting from that moment, a disabled one stops, and an
/// interval changed while it runs (in its own tick) times the next tick from now.
/// Precise timers keep 500 clock ticks to 50 seconds of wall time.
class TimerBank : public QObject, public GameTimers {
    Q_OBJECT
public:
    static constexpr int kCount = TimerCount;

    explicit TimerBank(QObject* parent = nullptr);

    void sync(const GameState& state);

    QTimer& timer(Timer which) { return *timers_[static_cast<std::size_t>(which)]; }

signals:
    void ticked(TimerBank::Timer which);

private:
    std::array<QTimer*, kCount> timers_{};
};
