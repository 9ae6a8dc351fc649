// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the rules cost: each operation on the screen where it does its work, and whole
// games played in virtual time.
//
// An operation that moves the game on to another screen is timed together with the
// few field writes that bring it back, so that every iteration does the same work;
// each such write costs about one store.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CountingDesktop.h"
#include "FixedSeedRandomSource.h"
#include "GameState.h"
#include "VirtualTime.h"

namespace {

/// The game brought to one screen by the events a player would cause.
struct Screen {
    CountingDesktop desktop;
    FixedSeedRandomSource random;
    GameState state{desktop, random};

    Screen() { state.startProgram(); }

    Screen& settings()
    {
        state.beginClicked();
        return *this;
    }
    Screen& ready(Difficulty difficulty = Difficulty::Easy, AmmoLevel ammo = AmmoLevel::Rounds100)
    {
        settings();
        state.difficultyChosen(difficulty);
        state.ammoLevelChosen(ammo);
        state.beginClicked();
        return *this;
    }
    Screen& playing()
    {
        ready();
        state.startClicked();
        return *this;
    }
    /// The results window before "Click for Results": 60 rounds, 45 hits on red.
    Screen& over()
    {
        ready(Difficulty::Medium, AmmoLevel::Rounds60);
        state.startClicked();
        for (int shot = 0; shot < 60; ++shot) {
            state.picRed.visible = true;
            if (shot % 4 == 0) {
                state.backgroundClicked();
            } else {
                state.targetClicked(TargetKind::Red);
            }
        }
        return *this;
    }
    Screen& evaluated()
    {
        over();
        state.resultsClicked();
        return *this;
    }
    Screen& confirming()
    {
        evaluated();
        state.quitClicked();
        return *this;
    }
    Screen& colourWindow()
    {
        state.revealClicked();
        state.alterColorClicked();
        return *this;
    }
};

// Game state and life cycle

void StartProgram(benchmark::State& bench)
{
    Screen screen;
    for (auto _ : bench) screen.state.startProgram();
}
BENCHMARK(StartProgram);

void BeginClickedShowsTheSettings(benchmark::State& bench)
{
    Screen screen;
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.beginClicks = 0;
        s.beginClicked();
    }
}
BENCHMARK(BeginClickedShowsTheSettings);

void BeginClickedSetsUpTheGame(benchmark::State& bench)
{
    Screen screen;
    screen.settings();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.beginClicked();
        s.startShown = true;
        s.gameShown = false;
        s.beginClicks = 1;
    }
}
BENCHMARK(BeginClickedSetsUpTheGame);

void StartClicked(benchmark::State& bench)
{
    Screen screen;
    screen.ready();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.startClicked();
        s.startButtonShown = s.startButtonEnabled = true;
    }
}
BENCHMARK(StartClicked);

void ClockTick(benchmark::State& bench)
{
    Screen screen;
    screen.playing();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.timeLeft = 400;
        s.clockTick();
    }
}
BENCHMARK(ClockTick);

void DifficultyChosen(benchmark::State& bench)
{
    Screen screen;
    screen.settings();
    for (auto _ : bench) screen.state.difficultyChosen(Difficulty::Hard);
}
BENCHMARK(DifficultyChosen);

void AmmoLevelChosen(benchmark::State& bench)
{
    Screen screen;
    screen.settings();
    for (auto _ : bench) screen.state.ammoLevelChosen(AmmoLevel::Rounds60);
}
BENCHMARK(AmmoLevelChosen);

void ColorChosen(benchmark::State& bench)
{
    Screen screen;
    screen.colourWindow();
    PaletteIndex index = 0;
    for (auto _ : bench) {
        screen.state.colorChosen(index);
        index = (index + 1) % kPaletteSize;
    }
}
BENCHMARK(ColorChosen);

void OkClicked(benchmark::State& bench)
{
    Screen screen;
    screen.colourWindow();
    for (auto _ : bench) {
        screen.state.okClicked();
        screen.state.colorShown = true;
    }
}
BENCHMARK(OkClicked);

void RevealClicked(benchmark::State& bench)
{
    Screen screen;
    for (auto _ : bench) screen.state.revealClicked();
}
BENCHMARK(RevealClicked);

void AlterColorClicked(benchmark::State& bench)
{
    Screen screen;
    screen.state.revealClicked();
    for (auto _ : bench) screen.state.alterColorClicked();
}
BENCHMARK(AlterColorClicked);

// Targets and their movement: one jump, with its two or three random draws.

void TargetTick(benchmark::State& bench, TargetKind kind)
{
    Screen screen;
    screen.playing();
    for (auto _ : bench) screen.state.targetTick(kind);
}
BENCHMARK_CAPTURE(TargetTick, Red, TargetKind::Red);
BENCHMARK_CAPTURE(TargetTick, Yellow, TargetKind::Yellow);

// Shots and the hit flash

void BackgroundClicked(benchmark::State& bench)
{
    Screen screen;
    screen.playing();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.ammo = 50;
        s.shots = 10;
        s.backgroundClicked();
    }
}
BENCHMARK(BackgroundClicked);

void TargetClicked(benchmark::State& bench, TargetKind kind)
{
    Screen screen;
    screen.playing();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.target(kind).visible = true;
        s.ammo = 50;
        s.shots = 10;
        s.hits = 5;
        s.targetClicked(kind);
    }
}
BENCHMARK_CAPTURE(TargetClicked, Red, TargetKind::Red);
BENCHMARK_CAPTURE(TargetClicked, OrangeDecoy, TargetKind::Orange);

void FlashTick(benchmark::State& bench)
{
    Screen screen;
    screen.playing();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.tmrBoom.enabled = true;
        s.picBoom.visible = true;
        s.flashTick();
    }
}
BENCHMARK(FlashTick);

// Results evaluation and the results flow

void ResultsClicked(benchmark::State& bench)
{
    Screen screen;
    screen.over();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.resultsClicked();
        s.resultsButtonShown = true;
    }
}
BENCHMARK(ResultsClicked);

void PrintClicked(benchmark::State& bench)
{
    Screen screen;
    screen.evaluated();
    for (auto _ : bench) screen.state.printClicked();
}
BENCHMARK(PrintClicked);

void QuitClicked(benchmark::State& bench)
{
    Screen screen;
    screen.evaluated();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.quitClicked();
        s.quitShown = true;
    }
}
BENCHMARK(QuitClicked);

void NoClicked(benchmark::State& bench)
{
    Screen screen;
    screen.confirming();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.noClicked();
        s.noShown = true;
    }
}
BENCHMARK(NoClicked);

void YesClicked(benchmark::State& bench)
{
    Screen screen;
    screen.confirming();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.yesClicked();
        s.programEnded = false;
        s.resultsShown = true;
    }
}
BENCHMARK(YesClicked);

// The six result texts are refilled each time, as a real evaluation would have left them.
// GCC 12 at -O3 warns falsely that std::string copies its text onto itself here (GCC bug
// 105329); the warning is silenced for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void RetryClicked(benchmark::State& bench)
{
    Screen screen;
    screen.evaluated();
    GameState& s = screen.state;
    for (auto _ : bench) {
        s.retryClicked();
        s.resultsShown = true;
        s.startShown = false;
        s.resultsButtonShown = false;
        s.printEnabled = s.retryEnabled = s.quitEnabled = true;
        s.hitsResult = "45";
        s.missesResult = "15";
        s.percentResult = "75";
        s.rankResult = "A";
        s.codeResult = "KEEN 45KEEN";
        s.tagResult = "MD";
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
BENCHMARK(RetryClicked);

void CloseBoxClicked(benchmark::State& bench)
{
    Screen screen;
    for (auto _ : bench) {
        screen.state.closeBoxClicked();
        screen.state.programEnded = false;
        screen.state.startShown = true;
    }
}
BENCHMARK(CloseBoxClicked);

// What a turned-away event costs: a click on a hidden target, a tick of a stopped timer.
void IgnoredClick(benchmark::State& bench)
{
    Screen screen;
    for (auto _ : bench) screen.state.targetClicked(TargetKind::Red);
}
BENCHMARK(IgnoredClick);

void IgnoredTick(benchmark::State& bench)
{
    Screen screen;
    for (auto _ : bench) screen.state.flashTick();
}
BENCHMARK(IgnoredTick);

// Whole games, from a fresh program to the evaluated results and "Retry", with the
// timers run by VirtualTime as the toolkit would run them. Each reports the events the
// rules handled (clicks and ticks) as items, so items per second is events per second.

int eventsOf(const VirtualTime& time, int clicks)
{
    int events = clicks;
    for (GameTimers::Timer t : GameTimers::kTimers) events += time.ticks(t);
    return events;
}

// No shot: 500 clock ticks and the targets' jumps over 50 seconds.
void GameToTheClock(benchmark::State& bench)
{
    std::int64_t events = 0;
    for (auto _ : bench) {
        CountingDesktop desktop;
        FixedSeedRandomSource random;
        GameState state(desktop, random);
        VirtualTime time(state);
        time.run(&GameState::startProgram);
        time.run(&GameState::beginClicked);
        time.run(&GameState::beginClicked);
        time.run(&GameState::startClicked);
        time.advance(std::int64_t{kGameTicks} * 100);
        time.run(&GameState::resultsClicked);
        time.run(&GameState::retryClicked);
        events += eventsOf(time, 7);
        benchmark::DoNotOptimize(state.percentResult.data());
    }
    bench.SetItemsProcessed(events);
}
BENCHMARK(GameToTheClock)->Unit(benchmark::kMicrosecond);

// Hard, 60 rounds, a shot every 300 ms at the first target showing (the background if
// none shows) until the ammunition runs out.
void GameShotOut(benchmark::State& bench)
{
    std::int64_t events = 0;
    for (auto _ : bench) {
        CountingDesktop desktop;
        FixedSeedRandomSource random;
        GameState state(desktop, random);
        VirtualTime time(state);
        int clicks = 0;
        auto click = [&](auto operation) {
            time.run(operation);
            ++clicks;
        };
        click(&GameState::startProgram);
        click(&GameState::beginClicked);
        click([](GameState& s) { s.difficultyChosen(Difficulty::Hard); });
        click([](GameState& s) { s.ammoLevelChosen(AmmoLevel::Rounds60); });
        click(&GameState::beginClicked);
        click(&GameState::startClicked);
        while (state.gameShown) {
            time.advance(300);
            TargetKind aim = TargetKind::Red;
            bool showing = false;
            for (TargetKind kind : kTargetKinds) {
                if (state.target(kind).visible) {
                    aim = kind;
                    showing = true;
                    break;
                }
            }
            if (showing) {
                click([aim](GameState& s) { s.targetClicked(aim); });
            } else {
                click(&GameState::backgroundClicked);
            }
        }
        click(&GameState::resultsClicked);
        click(&GameState::retryClicked);
        events += eventsOf(time, clicks);
        benchmark::DoNotOptimize(state.percentResult.data());
    }
    bench.SetItemsProcessed(events);
}
BENCHMARK(GameShotOut)->Unit(benchmark::kMicrosecond);

// The same game as GameToTheClock without VirtualTime: the ticks it delivered, in
// their order, replayed straight into the rules, so that the clock's bookkeeping is
// left out and only the rules' share remains.
std::vector<GameTimers::Timer> ticksOfAGameToTheClock()
{
    CountingDesktop desktop;
    FixedSeedRandomSource random;
    GameState state(desktop, random);
    VirtualTime time(state);
    time.run(&GameState::startProgram);
    time.run(&GameState::beginClicked);
    time.run(&GameState::beginClicked);
    time.run(&GameState::startClicked);
    std::vector<GameTimers::Timer> ticks;
    std::array<int, GameTimers::kTimerCount> seen{};
    while (state.gameShown) {
        time.advance(1);
        for (GameTimers::Timer timer : GameTimers::kTimers) {
            int& seenOfTimer = seen[GameTimers::indexOf(timer)];
            for (; seenOfTimer < time.ticks(timer); ++seenOfTimer) ticks.push_back(timer);
        }
    }
    return ticks;
}

void GameToTheClockRulesOnly(benchmark::State& bench)
{
    const std::vector<GameTimers::Timer> ticks = ticksOfAGameToTheClock();
    for (auto _ : bench) {
        CountingDesktop desktop;
        FixedSeedRandomSource random;
        GameState state(desktop, random);
        state.startProgram();
        state.beginClicked();
        state.beginClicked();
        state.startClicked();
        for (GameTimers::Timer t : ticks) GameTimers::tick(state, t);
        state.resultsClicked();
        state.retryClicked();
        benchmark::DoNotOptimize(state.percentResult.data());
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(ticks.size() + 6));
}
BENCHMARK(GameToTheClockRulesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
