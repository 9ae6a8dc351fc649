// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "TestGame.h"

// Plays whole or partial games through TestGame and checks what one shot does to the counters,
// their labels, the targets, the burst pictures and the background. The order of calls matters: a
// shot counts only between "Click to Begin", which startGame includes and setUp leaves out, and
// the end of the game. Tests that need a game near its end spend rounds on the background first,
// since such a click changes the ammunition and shots but neither hits nor colours. Two tables
// cover the target kinds and the flash colours, and single tests cover the last round, the Ready
// screen and overlapping hits.
struct ShotCase {
    TargetKind kind;
    int hitValue;
};

class ShotAtTarget : public testing::TestWithParam<ShotCase> {};

TEST_P(ShotAtTarget, ChangesHitsByItsValueCostsARoundAndBurstsWhereItStood)
{
    const ShotCase c = GetParam();
    TestGame g;
    g.startGame();
    // A copy taken before the shot, so that the burst is compared with where the target stood
    // then, whatever the hit does to the target's own picture.
    const Picture stood = g.state.target(c.kind);
    g.shoot(c.kind);

    EXPECT_EQ(g.state.hits, c.hitValue);
    EXPECT_EQ(g.state.hitText, plainNumberText(c.hitValue));
    EXPECT_EQ(g.state.ammo, 99);
    EXPECT_EQ(g.state.ammoText, "99");
    EXPECT_EQ(g.state.shots, 1);
    EXPECT_EQ(g.state.shotText, "1");
    // Only the target that was shot disappears; the other four must still be showing.
    for (TargetKind kind : kTargetKinds) EXPECT_EQ(g.state.target(kind).visible, kind != c.kind);
    EXPECT_TRUE(g.state.picBoom.visible);
    EXPECT_EQ(g.state.picBoom.left, stood.left);
    EXPECT_EQ(g.state.picBoom.top, stood.top);

    // A hidden target is not there to be shot again.
    g.shoot(c.kind);
    EXPECT_EQ(g.state.shots, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ShotAtTarget, testing::Values(
    ShotCase{TargetKind::Red, +1}, ShotCase{TargetKind::Blue, +1}, ShotCase{TargetKind::Green, +1},
    ShotCase{TargetKind::Orange, -1}, ShotCase{TargetKind::Yellow, -1}));

TEST(Shots, ABackgroundClickIsAMissThatCostsARoundWithoutAFlash)
{
    TestGame g;
    g.startGame();
    const GameColour before = g.state.gameBackground;
    g.clickBackground();
    EXPECT_EQ(g.state.hits, 0);
    EXPECT_EQ(g.state.hitText, "0");
    EXPECT_EQ(g.state.ammoText, "99");
    EXPECT_EQ(g.state.shotText, "1");
    EXPECT_FALSE(g.state.tmrBoom.enabled);
    EXPECT_FALSE(g.state.picBoom.visible);
    EXPECT_EQ(g.state.gameBackground, before);
}

TEST(Shots, DecoysCanDriveHitsBelowZero)
{
    TestGame g;
    g.startGame();
    g.shoot(TargetKind::Orange);
    g.shoot(TargetKind::Yellow);
    EXPECT_EQ(g.state.hits, -2);
    EXPECT_EQ(g.state.hitText, "-2");
    EXPECT_EQ(g.state.ammoText, "98");

    // The two decoys used 2 of the 100 rounds and this fires the other 98, so the results see -2
    // hits of 100 shots: misses are 100 - (-2) = 102, and -2 percent less the penalty of 60 gives
    // -62.
    g.fireAllAtBackground();
    g.run(&GameState::resultsClicked);
    EXPECT_EQ(g.state.hitsResult, "-2");
    EXPECT_EQ(g.state.missesResult, "102");
    EXPECT_EQ(g.state.percentResult, "-62");
    EXPECT_EQ(g.state.rankResult, "");
    EXPECT_EQ(g.state.codeResult, "");
}

TEST(Shots, TheLastRoundAtATargetEndsTheGameAndStillCountsAndHidesIt)
{
    TestGame g;
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    for (int i = 0; i < 59; ++i) g.clickBackground();
    // One round of the 60 is left here. Were the game already over, the next shot would reach
    // nothing and the checks below would not be about the last round.
    ASSERT_TRUE(g.state.inPlay());
    g.shoot(TargetKind::Green);

    EXPECT_TRUE(g.state.resultsShown);
    EXPECT_FALSE(g.state.gameShown);
    EXPECT_EQ(g.state.ammoText, "0");
    EXPECT_EQ(g.state.hits, 1);
    EXPECT_EQ(g.state.shotText, "60");
    // The game ends within this very shot, yet the rest of the hit must still be carried out: the
    // target hides and the burst shows behind the results.
    EXPECT_FALSE(g.state.target(TargetKind::Green).visible);
    EXPECT_TRUE(g.state.picBoom.visible);

    g.run(&GameState::resultsClicked);
    EXPECT_EQ(g.state.hitsResult, "1");
    EXPECT_EQ(g.state.missesResult, "59");
}

TEST(Shots, ABackgroundClickThatLeavesNoRoundEndsTheGameAndIsCounted)
{
    TestGame g;
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    for (int i = 0; i < 60; ++i) g.clickBackground();
    EXPECT_TRUE(g.state.resultsShown);
    EXPECT_EQ(g.state.ammo, 0);
    EXPECT_EQ(g.state.shotText, "60");

    // A click after the end finds no game in play, so the ammunition stays at 0 instead of falling
    // to -1 and the shots stay at 60.
    g.clickBackground();
    EXPECT_EQ(g.state.ammo, 0);
    EXPECT_EQ(g.state.shots, 60);
    g.run(&GameState::resultsClicked);
    EXPECT_EQ(g.state.missesResult, "60");
}

// The Ready screen is not play: a click on its background before "Click to Begin"
// is no shot, so it cannot touch the last game's counters nor end a game.
TEST(ReadyScreen, ABackgroundClickBeforeClickToBeginIsNoShot)
{
    TestGame g;
    g.setUp();
    g.clickBackground();
    EXPECT_EQ(g.state.ammo, 0);
    EXPECT_EQ(g.state.shots, 0);
    EXPECT_EQ(g.state.ammoText, "READY?");
    EXPECT_EQ(g.state.shotText, "READY?");
    EXPECT_TRUE(g.state.gameShown);
    EXPECT_FALSE(g.state.resultsShown);

    g.run(&GameState::startClicked);
    EXPECT_EQ(g.state.ammoText, "100");
    EXPECT_EQ(g.state.shotText, "0");
}

TEST(ReadyScreen, ARoundLeftOverFromTheLastGameCannotEndAGameBeforeItStarts)
{
    TestGame g;
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    for (int i = 0; i < 59; ++i) g.clickBackground();
    // With one round unfired the clock has to end this game: 500 ticks of 100 ms are 50,000 ms.
    // That leaves ammo at 1, which the Ready screen keeps.
    g.time.advance(50'000);
    ASSERT_TRUE(g.state.resultsShown);
    ASSERT_EQ(g.state.ammo, 1);
    g.retry();
    g.setUp(Difficulty::Easy, AmmoLevel::Rounds60);

    // If this click counted as a shot, it would take the leftover round from 1 to 0 and end a game
    // that has not begun.
    g.clickBackground();
    EXPECT_EQ(g.state.ammo, 1);
    EXPECT_EQ(g.state.shots, 59);
    EXPECT_TRUE(g.state.gameShown);
    EXPECT_FALSE(g.state.resultsShown);
    EXPECT_TRUE(g.state.startButtonShown);

    g.run(&GameState::startClicked);
    EXPECT_TRUE(g.state.inPlay());
    EXPECT_EQ(g.state.ammo, 60);
}

// The flash and the burst contrast with the chosen background; half a second
// after the hit the chosen colour comes back (black if none was ever chosen).
struct FlashCase {
    PaletteIndex chosen;  // -1: the colour window never used
    PaletteIndex flash;
    // True expects picBoom2 to show the burst, false expects picBoom; the other one must stay
    // hidden.
    bool darkBoom;
    PaletteIndex after;
};

class Flash : public testing::TestWithParam<FlashCase> {};

TEST_P(Flash, ContrastsWithTheChosenColourAndEndsHalfASecondAfterTheHit)
{
    const FlashCase c = GetParam();
    TestGame g;
    // With -1 the colour window is never opened, which tests the background of a game where no
    // choice was made.
    if (c.chosen >= 0) g.chooseColour(c.chosen);
    g.startGame();
    // Puts the hit between two clock ticks, at 150 ms, so the flash must end at 650 ms, counted
    // from the hit and not from a tick.
    g.time.advance(150);
    g.shoot(TargetKind::Blue);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(c.flash));
    EXPECT_EQ(g.state.picBoom.visible, !c.darkBoom);
    EXPECT_EQ(g.state.picBoom2.visible, c.darkBoom);

    g.time.advance(499);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(c.flash));
    g.time.advance(1);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(c.after));
    EXPECT_FALSE(g.state.picBoom.visible);
    EXPECT_FALSE(g.state.picBoom2.visible);
    EXPECT_FALSE(g.state.tmrBoom.enabled);
}

// White is the one chosen colour here that a white flash would not show on, so it alone takes the
// black flash and the dark burst.
INSTANTIATE_TEST_SUITE_P(Table, Flash, testing::Values(
    FlashCase{-1, kWhite, false, kBlack},
    FlashCase{kBlack, kWhite, false, kBlack},
    FlashCase{4, kWhite, false, 4},
    FlashCase{14, kWhite, false, 14},
    FlashCase{kWhite, kBlack, true, kWhite}));

TEST(Flash, ASecondHitDuringTheFlashMovesBothBoomsThere)
{
    TestGame g;
    g.chooseColour(kWhite);
    g.startGame();
    g.shoot(TargetKind::Red);
    g.time.advance(200);
    g.shoot(TargetKind::Blue);
    // If both targets had the same top, the check below could pass with a burst that never moved
    // down or up to the second target.
    ASSERT_NE(g.state.target(TargetKind::Blue).top, g.state.target(TargetKind::Red).top);
    // Both pictures must move, although on white only picBoom2 is visible.
    for (const Picture* boom : {&g.state.picBoom, &g.state.picBoom2}) {
        EXPECT_EQ(boom->left, g.state.target(TargetKind::Blue).left);
        EXPECT_EQ(boom->top, g.state.target(TargetKind::Blue).top);
    }
    EXPECT_TRUE(g.state.picBoom2.visible);
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(kBlack));

    // The limit of 500 ms runs from the second hit, so the test accepts a flash timed from either
    // hit, as long as it does end and the chosen white returns.
    EXPECT_TRUE(g.time.advanceUntil([](const GameState& s) { return !s.tmrBoom.enabled; }, 500));
    EXPECT_EQ(g.state.gameBackground, GameColour::palette(kWhite));
    EXPECT_FALSE(g.state.picBoom2.visible);
}
