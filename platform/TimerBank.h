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
/// sync() brings each in line with the rules after an operation, as
/// GameTimers::changeAfterOperation() decides. Precise timers keep 500 clock ticks to
/// 50 seconds of wall time.
class TimerBank : public QObject {
    Q_OBJECT
public:
    explicit TimerBank(QObject* parent = nullptr);

    void sync(const GameState& state);

    QTimer& timer(GameTimers::Timer which) { return *timers_[GameTimers::indexOf(which)]; }

signals:
    void ticked(GameTimers::Timer which);

private:
    std::array<QTimer*, GameTimers::kTimerCount> timers_{};
};
