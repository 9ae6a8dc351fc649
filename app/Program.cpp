// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Program.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <array>

#include "Controls.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

Program::Program(Desktop& desktop)
    : state_(desktop, random_),
      session_(state_),
      start_(std::make_unique<frmStart>(session_)),
      announcements_({[this] { return static_cast<QWidget*>(start_.get()); },
                      [this] { return static_cast<QWidget*>(game_.get()); },
                      [this] { return static_cast<QWidget*>(result_.get()); },
                      [this] { return static_cast<QWidget*>(colour_.get()); }})
{
    session_.addView(this);
    // After the windows: the news is told once the window it happens in shows it.
    session_.addView(&announcements_);
}

Program::~Program() = default;

void Program::start()
{
    session_.handle(&GameState::startProgram);
}

void Program::render(const GameState& state)
{
    // Which window has the keyboard, and which show, as the toolkit has them before the
    // rules' change is drawn.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const auto shownNow = [this] {
        return std::array<bool, 4>{start_ && start_->isVisible(), game_ && game_->isVisible(),
                                   result_ && result_->isVisible(), colour_ && colour_->isVisible()};
    };
    const std::array<bool, 4> shownBefore = shownNow();

    if (!game_ && state.gameShown) game_ = std::make_unique<frmGame>(session_);
    // The results belong to the game they come from, the colour window to the start
    // window that opens it: the desktop shows each over its parent (centred, on a
    // compositor that places windows itself) and with it in its task bar.
    if (!result_ && state.resultsShown) {
        result_ = std::make_unique<frmResult>(session_);
        if (game_) setTransientFor(result_.get(), game_.get());
    }
    if (!colour_ && state.colorShown) {
        colour_ = std::make_unique<frmChanges>(session_);
        setTransientFor(colour_.get(), start_.get());
    }
    // The results show before the game window hides, so that the desktop places them
    // over the game they belong to while it is still there.
    if (result_) result_->render(state);
    start_->render(state);
    if (game_) game_->render(state);
    if (colour_) colour_->render(state);

    // A window that shows is made active as it shows. One that goes with the keyboard and
    // leaves no new window in its place ("OK" on the colour window) would leave the
    // keyboard to no one on a desktop that hands it on by itself to no window (weston):
    // the window the player returns to, the one of start, game and results that shows,
    // is asked for it.
    const std::array<bool, 4> shownAfter = shownNow();
    bool anotherShown = false;
    for (std::size_t window = 0; window < shownAfter.size(); ++window)
        anotherShown = anotherShown || (shownAfter[window] && !shownBefore[window]);
    if (active.isNull() || active->isVisible() || anotherShown) return;
    for (QWidget* window : {static_cast<QWidget*>(start_.get()), static_cast<QWidget*>(game_.get()),
                            static_cast<QWidget*>(result_.get())}) {
        if (window != nullptr && window->isVisible()) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
}
