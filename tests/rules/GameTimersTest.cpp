// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "GameTimers.h"
#include "TestGame.h"

using GameTimers::Change;
using GameTimers::Timer;

// How a timer follows its TimerState after an operation, for the toolkit's timers and
// the virtual ones alike.
struct ChangeCase {
    const char* name;
    TimerState wanted;
    bool running;
    int runningInterval;
    Change change;
};

class TimerChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(TimerChange, FollowsItsTimerState)
{
    const ChangeCase c = GetParam();
    EXPECT_EQ(GameTimers::changeAfterOperation(c.wanted, c.running, c.runningInterval), c.change);
}

INSTANTIATE_TEST_SUITE_P(Table, TimerChange, testing::Values(
    ChangeCase{"StoppedStaysStopped", {false, 500}, false, 500, Change::Keep},
    ChangeCase{"DisabledStops", {false, 500}, true, 500, Change::Stop},
    ChangeCase{"DisabledStopsWhateverItsInterval", {false, 700}, true, 300, Change::Stop},
    ChangeCase{"EnabledStarts", {true, 100}, false, 100, Change::Start},
    ChangeCase{"EnabledStartsOnItsNewInterval", {true, 700}, false, 300, Change::Start},
    // A target's own tick sets the interval of the next one, counted from that tick.
    ChangeCase{"ANewIntervalRestartsIt", {true, 700}, true, 300, Change::Restart},
    // Left alone, a running timer keeps its rhythm: an unrelated operation must not
    // push its next tick back.
    ChangeCase{"RunningOnTheSameIntervalKeepsRunning", {true, 300}, true, 300, Change::Keep}),
    [](const testing::TestParamInfo<ChangeCase>& tested) { return std::string(tested.param.name); });

// Each timer follows its own TimerState and its tick calls its own operation.
TEST(GameTimers, EachTimerIsTiedToItsOwnStateAndOperation)
{
    TestGame g;
    g.startGame();
    EXPECT_EQ(&GameTimers::stateOf(g.state, Timer::Time), &g.state.tmrTime);
    EXPECT_EQ(&GameTimers::stateOf(g.state, Timer::Boom), &g.state.tmrBoom);
    for (TargetKind kind : kTargetKinds)
        EXPECT_EQ(&GameTimers::stateOf(g.state, GameTimers::timerOf(kind)), &g.state.timer(kind));

    GameTimers::tick(g.state, Timer::Time);
    EXPECT_EQ(g.state.timeLeft, kGameTicks - 1);
    g.state.target(TargetKind::Blue).visible = false;
    GameTimers::tick(g.state, GameTimers::timerOf(TargetKind::Blue));
    EXPECT_TRUE(g.state.target(TargetKind::Blue).visible);
    g.state.targetClicked(TargetKind::Blue);
    ASSERT_TRUE(g.state.tmrBoom.enabled);
    GameTimers::tick(g.state, Timer::Boom);
    EXPECT_FALSE(g.state.tmrBoom.enabled);
}

TEST(GameTimers, TheTimersAreNamedAsOnTheGameWindow)
{
    std::vector<std::string> names;
    for (Timer t : GameTimers::kTimers) names.emplace_back(GameTimers::nameOf(t));
    EXPECT_EQ(names, (std::vector<std::string>{"tmrTime", "tmrRed", "tmrBlue", "tmrGreen", "tmrOrange", "tmrYellow",
                                               "tmrBoom"}));
}
