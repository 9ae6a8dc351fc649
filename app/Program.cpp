// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Program.h"

#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

Program::Program(Desktop& desktop)
    : state_(desktop, random_), session_(state_), start_(std::make_unique<frmStart>(session_))
{
    session_.addView(this);
}

Program::~Program() = default;

void Program::start()
{
    session_.handle(&GameState::startProgram);
}

void Program::render(const GameState& state)
{
    if (!game_ && state.gameShown) game_ = std::make_unique<frmGame>(session_);
    if (!result_ && state.resultsShown) result_ = std::make_unique<frmResult>(session_);
    if (!colour_ && state.colorShown) colour_ = std::make_unique<frmChanges>(session_);
    start_->render(state);
    if (game_) game_->render(state);
    if (result_) result_->render(state);
    if (colour_) colour_->render(state);
}
