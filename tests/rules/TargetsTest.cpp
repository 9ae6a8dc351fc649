// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FixedSeedRandomSource.h"
#include "ScriptedRandomSource.h"
#include "TestGame.h"

using GameTimers::Timer;

// How long after "Click to Begin" a target first jumps, and how often after that,
// in the first game with the colour window never opened.
struct JumpCase {
    TargetKind kind;
    Difficulty difficulty;
    std::int64_t first, then;
};

class TargetJumps : public testing::TestWithParam<JumpCase> {};

TEST_P(TargetJumps, FirstComeAfterTheFirstIntervalThenAfterTheDifficultysOne)
{
    const JumpCase c = GetParam();
    const GameTimers::Timer timer = GameTimers::timerOf(c.kind);
    TestGame g;
    g.startGame(c.difficulty);
    const Picture before = g.state.target(c.kind);
    const auto jumps = [&](int n) { return [&g, timer, n](const GameState&) { return g.time.ticks(timer) == n; }; };

    const std::int64_t start = g.time.now();
    ASSERT_TRUE(g.time.advanceUntil(jumps(1), 5'000));
    EXPECT_EQ(g.time.now() - start, c.first);
    EXPECT_TRUE(g.state.target(c.kind).left != before.left || g.state.target(c.kind).top != before.top);
    for (int n = 2; n <= 3; ++n) {
        const std::int64_t last = g.time.now();
        ASSERT_TRUE(g.time.advanceUntil(jumps(n), 5'000));
        EXPECT_EQ(g.time.now() - last, c.then) << "jump " << n;
    }
}

// Red's first interval is its Hard value whatever the difficulty.
INSTANTIATE_TEST_SUITE_P(Table, TargetJumps, testing::Values(
    JumpCase{TargetKind::Red, Difficulty::Easy, 300, 700},
    JumpCase{TargetKind::Red, Difficulty::Medium, 300, 500},
    JumpCase{TargetKind::Red, Difficulty::Hard, 300, 300},
    JumpCase{TargetKind::Blue, Difficulty::Hard, 1100, 700},
    JumpCase{TargetKind::Green, Difficulty::Medium, 2000, 1700},
    JumpCase{TargetKind::Orange, Difficulty::Hard, 900, 500},
    JumpCase{TargetKind::Yellow, Difficulty::Easy, 1300, 1300}));

// The game window's targets come into being with the colour choice and jump,
// unseen, until the Ready reset; the next game starts from the intervals they left.
TEST(TargetJumps, OnceTheColourWindowIsUsedHiddenTargetsJumpBeforeTheGame)
{
    TestGame g;
    g.chooseColour(1);
    EXPECT_TRUE(g.state.gameWindowCreated);
    const Picture redBefore = g.state.target(TargetKind::Red);
    g.time.advance(2'000);
    EXPECT_EQ(g.time.ticks(Timer::Red), 3);  // at 300, 1000 and 1700 ms
    EXPECT_EQ(g.time.ticks(Timer::Blue), 1);
    EXPECT_EQ(g.time.ticks(Timer::Green), 1);
    EXPECT_EQ(g.time.ticks(Timer::Orange), 0);
    EXPECT_EQ(g.time.ticks(Timer::Yellow), 0);
    EXPECT_NE(g.state.target(TargetKind::Red).left, redBefore.left);

    g.setUp();
    g.time.advance(5'000);
    EXPECT_EQ(g.time.ticks(Timer::Red), 3) << "the Ready reset stops them";

    g.run(&GameState::startClicked);
    const std::int64_t start = g.time.now();
    ASSERT_TRUE(g.time.advanceUntil([&g](const GameState&) { return g.time.ticks(Timer::Red) == 4; }, 1'000));
    EXPECT_EQ(g.time.now() - start, 700);
}

TEST(TargetJumps, ATargetShot100msBeforeItsJumpComesBack100msLaterElsewhere)
{
    TestGame g;
    g.startGame();
    g.time.advance(200);
    ASSERT_EQ(g.time.due(Timer::Red) - g.time.now(), 100);
    g.shoot(TargetKind::Red);
    const Picture shot = g.state.target(TargetKind::Red);
    EXPECT_FALSE(shot.visible);

    const Picture& red = g.state.target(TargetKind::Red);
    g.time.advance(99);
    EXPECT_FALSE(red.visible);
    g.time.advance(1);
    EXPECT_TRUE(red.visible);
    EXPECT_TRUE(red.left != shot.left || red.top != shot.top);
}

namespace {

// Every target's place after each step of one fixed session.
std::vector<float> placementsOfAScriptedSession()
{
    TestGame g;
    std::vector<float> placements;
    const auto record = [&] {
        for (TargetKind kind : kTargetKinds) {
            placements.push_back(g.state.target(kind).left);
            placements.push_back(g.state.target(kind).top);
        }
    };
    g.chooseColour(9);
    g.time.advance(1'500);
    record();
    g.startGame(Difficulty::Medium, AmmoLevel::Rounds80);
    for (int step = 0; g.state.inPlay(); ++step) {
        g.time.advance(250);
        const TargetKind kind = kTargetKinds[static_cast<std::size_t>(step) % kTargetKinds.size()];
        if (g.state.target(kind).visible)
            g.shoot(kind);
        else
            g.clickBackground();
        record();
    }
    return placements;
}

}  // namespace

TEST(TargetPlaces, TwoRunsWithTheSameEventsAtTheSameTimesPlaceEveryTargetAlike)
{
    const std::vector<float> first = placementsOfAScriptedSession();
    const std::vector<float> second = placementsOfAScriptedSession();
    EXPECT_EQ(first, second);

    // The session does move the targets, so the comparison means something.
    EXPECT_NE(first[0], targetSpec(TargetKind::Red).firstLeft);
    EXPECT_NE(first[first.size() - 10], first[0]);
}

namespace {

// A draw whose single-precision product with the field height is exactly `top`.
float drawGivingTop(float top)
{
    float r = top / kFieldHeight;
    for (int i = 0; i < 8; ++i) r = std::nextafter(r, 0.0f);
    for (int i = 0; i < 16; ++i, r = std::nextafter(r, 1.0f))
        if (r * kFieldHeight == top) return r;
    ADD_FAILURE() << "no draw gives a top of " << top;
    return 0.0f;
}

// The red target's jump in a game in play, drawing the numbers scripted.
Picture jumpOfRed(ScriptedRandomSource& draws)
{
    TestGame g(&draws);
    g.startGame();
    g.time.run([](GameState& s) { s.targetTick(TargetKind::Red); });
    return g.state.target(TargetKind::Red);
}

}  // namespace

TEST(TargetPlaces, ATopOfExactly1200DrawsOnceMoreAnd1201DoesNot)
{
    ScriptedRandomSource onTheBand{{0.5f, drawGivingTop(1200.0f), 0.75f}};
    Picture picture = jumpOfRed(onTheBand);
    EXPECT_EQ(onTheBand.taken, 3u);
    EXPECT_EQ(picture.left, 5820.0f);
    EXPECT_EQ(picture.top, 6210.0f);

    ScriptedRandomSource belowTheBand{{0.5f, drawGivingTop(1201.0f), 0.75f}};
    picture = jumpOfRed(belowTheBand);
    EXPECT_EQ(belowTheBand.taken, 2u);
    EXPECT_EQ(picture.top, 1201.0f);

    // The second draw is final, even when it lands in the band again.
    ScriptedRandomSource twiceInTheBand{{0.5f, 0.0f, 0.01f, 0.75f}};
    picture = jumpOfRed(twiceInTheBand);
    EXPECT_EQ(twiceInTheBand.taken, 3u);
    EXPECT_EQ(picture.top, 0.01f * kFieldHeight);
}

// The game draws straight from the fixed-seed generator: the first jump of the first
// game takes its first two numbers (the top lies below the band, so there is no third).
TEST(TargetPlaces, TheFirstJumpOfTheFirstGameTakesTheSeedsFirstNumbers)
{
    TestGame g;
    g.startGame();
    g.time.advance(300);
    ASSERT_EQ(g.time.ticks(Timer::Red), 1);
    EXPECT_EQ(g.state.target(TargetKind::Red).left, 0x1.2235acp-1f * kFieldWidth);
    EXPECT_EQ(g.state.target(TargetKind::Red).top, 0x1.f178fp-3f * kFieldHeight);
}

// The game window's scene leaves room past the field for the largest target, so that
// every place a target can reach shows: no target is wider or taller than the room,
// and the red target fills it both ways.
TEST(TargetPlaces, TheSceneHasRoomForEveryTargetPastTheFieldsEdges)
{
    int widest = 0, tallest = 0;
    for (TargetKind kind : kTargetKinds) {
        widest = std::max(widest, targetSpec(kind).width);
        tallest = std::max(tallest, targetSpec(kind).height);
    }
    EXPECT_EQ(widest, kLargestTargetWidth);
    EXPECT_EQ(tallest, kLargestTargetHeight);
    EXPECT_EQ(targetSpec(TargetKind::Red).width, kLargestTargetWidth);
    EXPECT_EQ(targetSpec(TargetKind::Red).height, kLargestTargetHeight);
    EXPECT_EQ(kSceneWidth, 12690.0f);
    EXPECT_EQ(kSceneHeight, 9300.0f);
}

// The fixed seed gives these numbers first on every run; a change of seed,
// engine or conversion to a float shows here.
TEST(RandomSourceTest, GivesTheSameFirstNumbersOnEveryRun)
{
    FixedSeedRandomSource random;
    for (float expected : {0x1.2235acp-1f, 0x1.f178fp-3f, 0x1.6aeabp-4f, 0x1.601cccp-2f, 0x1.118ceep-1f})
        EXPECT_EQ(random.next(), expected);
}

// Draw 4690848 of the fixed seed has the engine's top 24 bits all set: the
// largest number the source can give, which must still lie below 1.
TEST(RandomSourceTest, ItsLargestNumberLiesBelowOne)
{
    FixedSeedRandomSource random;
    float smallest = 1.0f, largest = 0.0f;
    for (int i = 0; i < 4'690'847; ++i) {
        const float r = random.next();
        smallest = std::min(smallest, r);
        largest = std::max(largest, r);
    }
    EXPECT_GE(smallest, 0.0f);
    EXPECT_LT(largest, 1.0f);
    EXPECT_EQ(random.next(), 1.0f - 0x1p-24f);
}
