// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <iterator>

#include "GameState.h"
#include "RecordingDesktop.h"
#include "ScriptedRandomSource.h"
#include "TestGame.h"

TEST(LifeCycle, ProgramStartsOnTheTitleScreen)
{
    RecordingDesktop desktop;
    ScriptedRandomSource noDraws;
    GameState state(desktop, noDraws);
    state.startProgram();
    EXPECT_TRUE(state.startShown);
    EXPECT_EQ(state.titleText, "ZAPZORRO!");
}

namespace {

using GameTimers::Timer;

constexpr Timer kGameTimers[] = {Timer::Time, Timer::Red, Timer::Blue, Timer::Green, Timer::Orange, Timer::Yellow};

}  // namespace

TEST(LifeCycle, BeginShowsTheSettingsFirstAndTheReadyScreenSecond)
{
    TestGame g;
    g.run(&GameState::beginClicked);
    EXPECT_TRUE(g.state.settingsShown);
    EXPECT_EQ(g.state.titleText, "Choose Settings!");
    EXPECT_EQ(g.state.beginClicks, 1);
    EXPECT_TRUE(g.state.startShown);
    EXPECT_FALSE(g.state.gameShown);

    g.run(&GameState::beginClicked);
    EXPECT_FALSE(g.state.settingsShown);
    EXPECT_EQ(g.state.titleText, "Zapzorro!");
    EXPECT_EQ(g.state.beginClicks, 0);
    EXPECT_FALSE(g.state.startShown);
    EXPECT_TRUE(g.state.gameShown);

    // The count starts afresh, so after "Retry" the first press shows the settings again.
    g.run(&GameState::startClicked);
    g.fireAllAtBackground();
    g.retry();
    g.run(&GameState::beginClicked);
    EXPECT_TRUE(g.state.settingsShown);
    EXPECT_EQ(g.state.titleText, "Choose Settings!");
    EXPECT_TRUE(g.state.startShown);
    EXPECT_FALSE(g.state.gameShown);
}

TEST(LifeCycle, SettingsChosenForOneGameAreStillSelectedForTheNext)
{
    TestGame g;
    g.startGame(Difficulty::Hard, AmmoLevel::Rounds60);
    EXPECT_EQ(g.state.ammo, 60);
    // The frames are hidden during play, so a choice cannot reach the rules then.
    g.time.run([](GameState& s) { s.difficultyChosen(Difficulty::Easy); });
    g.time.run([](GameState& s) { s.ammoLevelChosen(AmmoLevel::Rounds100); });
    g.fireAllAtBackground();
    g.retry();

    g.run(&GameState::beginClicked);
    EXPECT_EQ(g.state.difficulty, Difficulty::Hard);
    EXPECT_EQ(g.state.ammoLevel, AmmoLevel::Rounds60);
    g.run(&GameState::beginClicked);
    g.run(&GameState::startClicked);
    EXPECT_EQ(g.state.ammo, 60);
    EXPECT_EQ(g.state.ammoText, "60");
}

TEST(LifeCycle, TheColourButtonIsHiddenAgainEachTimeAGameIsSetUp)
{
    TestGame g;
    g.run(&GameState::revealClicked);
    EXPECT_TRUE(g.state.colorButtonShown);
    g.run(&GameState::beginClicked);
    EXPECT_TRUE(g.state.colorButtonShown);
    g.run(&GameState::beginClicked);
    EXPECT_FALSE(g.state.colorButtonShown);

    g.run(&GameState::startClicked);
    g.fireAllAtBackground();
    g.retry();
    EXPECT_FALSE(g.state.colorButtonShown);
    g.run(&GameState::alterColorClicked);
    EXPECT_FALSE(g.state.colorShown) << "a hidden button cannot open the colour window";

    g.run(&GameState::revealClicked);
    g.run(&GameState::alterColorClicked);
    EXPECT_TRUE(g.state.colorShown);
}

TEST(LifeCycle, TheClockShowsFiveHundredThenASpaceAnd499)
{
    TestGame g;
    g.startGame();
    EXPECT_EQ(g.state.timeLeft, 500);
    EXPECT_EQ(g.state.timeText, "500");
    g.time.advance(99);
    EXPECT_EQ(g.state.timeText, "500");
    g.time.advance(1);
    EXPECT_EQ(g.state.timeLeft, 499);
    EXPECT_EQ(g.state.timeText, " 499");
}

TEST(LifeCycle, AGameWithNoShotEndsAfterExactly500ClockTicks)
{
    TestGame g;
    g.startGame();
    g.time.advance(49'999);
    EXPECT_EQ(g.time.ticks(Timer::Time), 499);
    EXPECT_TRUE(g.state.gameShown);
    EXPECT_FALSE(g.state.resultsShown);
    EXPECT_EQ(g.state.timeText, " 1");

    g.time.advance(1);
    EXPECT_EQ(g.time.ticks(Timer::Time), 500);
    EXPECT_EQ(g.state.timeLeft, 0);
    EXPECT_EQ(g.state.timeText, " 0");
    EXPECT_FALSE(g.state.gameShown);
    EXPECT_TRUE(g.state.resultsShown);
    EXPECT_EQ(g.state.ammo, 100);
}

// The Ready screen shows "READY?" over the last game's counters; only "Click to
// Begin" sets them again.
TEST(LifeCycle, TheReadyResetKeepsTheLastGamesCountersBehindReadyLabels)
{
    TestGame g;
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    g.shoot(TargetKind::Red);
    g.shoot(TargetKind::Blue);
    g.clickBackground();
    g.time.advance(50'000);
    ASSERT_TRUE(g.state.resultsShown);
    g.retry();
    g.setUp();

    EXPECT_EQ(g.state.hits, 2);
    EXPECT_EQ(g.state.shots, 3);
    EXPECT_EQ(g.state.ammo, 57);
    EXPECT_EQ(g.state.timeLeft, 0);
    for (const std::string* text : {&g.state.hitText, &g.state.shotText, &g.state.timeText, &g.state.ammoText})
        EXPECT_EQ(*text, "READY?");
    EXPECT_TRUE(g.state.startButtonShown);
    EXPECT_TRUE(g.state.startButtonEnabled);
    for (TargetKind kind : kTargetKinds) EXPECT_FALSE(g.state.target(kind).visible);
    EXPECT_FALSE(g.state.picBoom.visible);
    EXPECT_FALSE(g.state.picBoom2.visible);
    for (Timer t : kGameTimers) EXPECT_FALSE(g.time.running(t)) << GameTimers::nameOf(t);
}

TEST(LifeCycle, AColourChoiceTakesEffectWhileTheGameWindowIsHidden)
{
    TestGame g;
    g.run(&GameState::revealClicked);
    g.run(&GameState::alterColorClicked);
    g.time.run([](GameState& s) { s.colorChosen(4); });
    EXPECT_FALSE(g.state.gameShown);
    EXPECT_EQ(g.state.backColor, 4);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(4));
    g.run(&GameState::okClicked);
    EXPECT_FALSE(g.state.colorShown);

    g.startGame();
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(4));
}

// A game ends once: when the last round is fired the clock and the targets stop,
// so the clock cannot reach zero later and show the results a second time, for
// instance over the start window after "Retry".
TEST(GameEnd, RunningOutOfAmmunitionStopsTheClockAndTheTargets)
{
    TestGame g;
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    g.time.advance(5'000);
    g.fireAllAtBackground();
    ASSERT_TRUE(g.state.resultsShown);
    EXPECT_EQ(g.state.timeLeft, 450);
    EXPECT_FALSE(g.state.tmrTime.enabled);
    for (TargetKind kind : kTargetKinds) EXPECT_FALSE(g.state.timer(kind).enabled);

    int ticksAtEnd[std::size(kGameTimers)];
    for (std::size_t i = 0; i < std::size(kGameTimers); ++i) ticksAtEnd[i] = g.time.ticks(kGameTimers[i]);
    g.retry();
    g.time.advance(60'000);
    EXPECT_FALSE(g.state.resultsShown);
    EXPECT_TRUE(g.state.startShown);
    EXPECT_EQ(g.state.timeLeft, 450);
    for (std::size_t i = 0; i < std::size(kGameTimers); ++i)
        EXPECT_EQ(g.time.ticks(kGameTimers[i]), ticksAtEnd[i]) << GameTimers::nameOf(kGameTimers[i]);

    // Nor does a click reach the hidden game window.
    g.clickBackground();
    EXPECT_EQ(g.state.shots, 60);
}

// The game can end in the middle of a flash; the flash still ends on time.
TEST(GameEnd, AFlashUnderwayRunsItsCourseAndRestoresTheChosenColour)
{
    TestGame g;
    g.chooseColour(3);
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    for (int i = 0; i < 58; ++i) g.clickBackground();
    g.shoot(TargetKind::Red);
    g.time.advance(200);
    g.clickBackground();
    ASSERT_TRUE(g.state.resultsShown);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(kWhite));
    EXPECT_TRUE(g.state.tmrBoom.enabled);

    g.time.advance(300);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(3));
    EXPECT_FALSE(g.state.picBoom.visible);
    EXPECT_FALSE(g.state.tmrBoom.enabled);
}

// The start window loads once: a second load in the middle of a game must not bring
// the start window back beside the game, nor reset the settings being played.
TEST(LifeCycle, TheStartWindowLoadsOnce)
{
    TestGame g;
    g.startGame(Difficulty::Hard, AmmoLevel::Rounds60);
    g.run(&GameState::startProgram);
    EXPECT_FALSE(g.state.startShown);
    EXPECT_TRUE(g.state.gameShown);
    EXPECT_EQ(g.state.difficulty, Difficulty::Hard);
    EXPECT_EQ(g.state.ammoLevel, AmmoLevel::Rounds60);
}
