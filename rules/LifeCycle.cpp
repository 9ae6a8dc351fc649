// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Game state and life cycle: the settings, the screens and the game clock.

#include "GameState.h"

namespace {

// A row per difficulty, in DifficultySpec's columns.
constexpr auto kDifficultySpecs = std::to_array<DifficultySpec>({
    {Difficulty::Easy, "Easy", "EZ"},
    {Difficulty::Medium, "Medium", "MD"},
    {Difficulty::Hard, "Hard", "HD"},
});

// A row per difficulty, each in the place its value gives it.
constexpr bool eachRowInItsPlace()
{
    if (kDifficultySpecs.size() != kDifficultyCount) return false;
    for (std::size_t i = 0; i < kDifficultyCount; ++i)
        if (kDifficultySpecs[i].difficulty != kDifficulties[i] || indexOf(kDifficulties[i]) != i) return false;
    return true;
}
static_assert(eachRowInItsPlace());

}  // namespace

const DifficultySpec& difficultySpec(Difficulty difficulty)
{
    return kDifficultySpecs[indexOf(difficulty)];
}

GameState::GameState(Desktop& desktop, RandomSource& random) : desktop_(desktop), random_(random)
{
    for (TargetKind kind : kTargetKinds) {
        const TargetSpec& spec = targetSpec(kind);
        target(kind) = Picture{spec.firstEnabled, spec.firstLeft, spec.firstTop};
        // The target timers only run once the game window exists (createGameWindow()).
        timer(kind) = TimerState{false, spec.firstInterval};
    }
}

void GameState::startProgram()
{
    if (programEnded || programStarted) return;
    programStarted = true;
    difficulty = Difficulty::Easy;
    ammoLevel = AmmoLevel::Rounds100;
    startShown = true;
}

// The game window comes into being the first time something needs it: a colour
// choice or the second "&Begin". From then on its first three targets jump on
// their timers even while it is hidden, until the Ready reset stops them.
void GameState::createGameWindow()
{
    if (gameWindowCreated) return;
    gameWindowCreated = true;
    for (TargetKind kind : kTargetKinds) timer(kind).enabled = targetSpec(kind).firstEnabled;
}

void GameState::beginClicked()
{
    if (programEnded || !startShown) return;
    beginClicks += 1;
    if (beginClicks == 1) {
        settingsShown = true;
        titleText = "Choose Settings!";
        return;
    }
    settingsShown = false;
    titleText = "Zapzorro!";
    createGameWindow();
    gameShown = true;
    startShown = false;
    beginClicks = 0;
    readyReset();
    colorButtonShown = false;
}

// The counters keep the last game's values; only the labels say "READY?".
void GameState::readyReset()
{
    tmrTime.enabled = false;
    for (TargetKind kind : kTargetKinds) {
        timer(kind).enabled = false;
        target(kind).visible = false;
    }
    picBoom.visible = false;
    picBoom2.visible = false;
    startButtonShown = true;
    startButtonEnabled = true;
    ammoText = hitText = timeText = shotText = "READY?";
}

// GCC 12 at -O3 warns falsely that std::string copies its text onto itself here (GCC bug
// 105329); the warning is silenced for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void GameState::startClicked()
{
    if (programEnded || !gameShown || !startButtonShown || !startButtonEnabled) return;
    // The timers start in the toolkit's order when they are synced, whatever the order here.
    tmrTime.enabled = true;
    for (TargetKind kind : kTargetKinds) {
        timer(kind).enabled = true;
        // Where they stand: where the last game left them, or where they were first made.
        target(kind).visible = true;
    }
    timeLeft = kGameTicks;
    timeText = plainNumberText(timeLeft);
    hits = 0;
    hitText = "0";
    shots = 0;
    shotText = "0";
    ammo = static_cast<int>(ammoLevel);
    ammoText = plainNumberText(ammo);
    startButtonShown = false;
    startButtonEnabled = false;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void GameState::clockTick()
{
    if (programEnded || !tmrTime.enabled) return;
    timeLeft -= 1;
    timeText = spacedNumberText(timeLeft);
    if (timeLeft == 0) endGame();
}

// A game ends once. The clock and the targets stop here, so a clock left running
// after the ammunition ran out cannot reach 0 later and show the results a second
// time. The flash timer runs its course and restores the chosen colour.
void GameState::endGame()
{
    resultsShown = true;
    gameShown = false;
    tmrTime.enabled = false;
    for (TargetKind kind : kTargetKinds) timer(kind).enabled = false;
}

void GameState::difficultyChosen(Difficulty chosen)
{
    if (programEnded || !startShown || !settingsShown) return;
    difficulty = chosen;
}

void GameState::ammoLevelChosen(AmmoLevel chosen)
{
    if (programEnded || !startShown || !settingsShown) return;
    ammoLevel = chosen;
}

void GameState::colorChosen(PaletteIndex index)
{
    if (programEnded || !colorShown || index < 0 || index >= kPaletteSize) return;
    createGameWindow();
    gameBackground = GameColour::palette(index);
    backColor = index;
}

void GameState::okClicked()
{
    if (programEnded || !colorShown) return;
    colorShown = false;
}

void GameState::revealClicked()
{
    if (programEnded || !startShown) return;
    colorButtonShown = true;
}

void GameState::alterColorClicked()
{
    if (programEnded || !startShown || !colorButtonShown) return;
    colorShown = true;
}
