// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "GameState.h"
#include "TimerBank.h"

/// A window of the game: it draws what GameState says and keeps nothing of its own.
class View {
public:
    virtual ~View() = default;
    virtual void render(const GameState& state) = 0;
};

/// The one path every event takes: a Qt event or timer tick calls exactly one
/// GameState operation, which runs to its end; then every view renders and the
/// timers are brought in line with the rules.
///
/// Rendering sets widgets (a checked option button, a shown window) and Qt may
/// answer with signals of its own while it does; those are not the player's, so
/// an event that arrives while one is being handled is dropped.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(GameState& state, QObject* parent = nullptr);

    /// Views are not owned; each renders after every event, in the order added.
    void addView(View* view);

    /// `operation` is a GameState member (&GameState::beginClicked) or a function taking
    /// the state first (&GameTimers::tick), called with `args`.
    template <class Operation, class... Args>
    void handle(Operation&& operation, Args&&... args)
    {
        if (handling_) return;
        handling_ = true;
        std::invoke(std::forward<Operation>(operation), state_, std::forward<Args>(args)...);
        refresh();
        handling_ = false;
        emit handled();
    }

    /// Renders every view and syncs the timers without an operation (at start-up).
    void refresh();

    const GameState& state() const { return state_; }
    TimerBank& timers() { return timers_; }

signals:
    /// After each event has been handled, rendered and the timers synced.
    void handled();

private:
    void tick(GameTimers::Timer which);

    GameState& state_;
    TimerBank timers_;
    std::vector<View*> views_;
    bool handling_ = false;
};
