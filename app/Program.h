// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "Announcements.h"
#include "FixedSeedRandomSource.h"
#include "GameState.h"
#include "Session.h"

class frmStart;
class frmGame;
class frmResult;
class frmChanges;

/// The game as it runs: one GameState drawing from the game's fixed-seed generator,
/// the event path, and the four windows.
///
/// The start window is built at once; the others are built the first time the
/// rules show them, and from then on only shown and hidden.
class Program : public View {
public:
    explicit Program(Desktop& desktop);
    ~Program() override;

    /// The start window's load: startProgram(), and the first window shows.
    void start();

    void render(const GameState& state) override;

    const GameState& state() const { return state_; }
    Session& session() { return session_; }
    frmStart* startWindow() const { return start_.get(); }
    frmGame* gameWindow() const { return game_.get(); }
    frmResult* resultWindow() const { return result_.get(); }
    frmChanges* colourWindow() const { return colour_.get(); }

private:
    FixedSeedRandomSource random_;
    GameState state_;
    Session session_;
    std::unique_ptr<frmStart> start_;
    std::unique_ptr<frmGame> game_;
    std::unique_ptr<frmResult> result_;
    std::unique_ptr<frmChanges> colour_;
    Announcements announcements_;
};
