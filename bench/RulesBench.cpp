// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the rules cost: each operation on the screen where it does its work, and whole
// games played in virtual time.
//
// Each operation is timed on a fresh game brought to its screen by the operations a
// player's events call, never by writing the state by hand: a batch of such games is
// made with the clock paused, then the operation runs once on each of them. So every
// timed call does the work its name says, from the state the rules themselves leave.
//
// The time column is read from the steady clock around each batch (manual time):
// Google Benchmark's pause and resume read the process's CPU clock, a system call that
// costs more than most operations, and part of it would be counted in every batch. The
// CPU column keeps that share, about 40 ns an operation, and is not the figure to read.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "CountingDesktop.h"
#include "FixedSeedRandomSource.h"
#include "GameState.h"
#include "VirtualTime.h"

namespace {

// The screens an operation is timed on, each reached from the one before it by the
// events a player would cause.

void fresh(GameState&) {}

void started(GameState& s)
{
    s.startProgram();
}

void settings(GameState& s)
{
    started(s);
    s.beginClicked();
}

void ready(GameState& s)
{
    settings(s);
    s.beginClicked();
}

void playing(GameState& s)
{
    ready(s);
    s.startClicked();
}

// The generator has made its first draws, which refill its whole state once in 624.
void jumping(GameState& s)
{
    playing(s);
    s.targetTick(TargetKind::Red);
}

void flashing(GameState& s)
{
    playing(s);
    s.targetClicked(TargetKind::Red);
}

// One round left: the next shot ends the game.
void lastRound(GameState& s)
{
    playing(s);
    while (s.ammo > 1) s.backgroundClicked();
}

// One tick of the clock left: the next ends the game.
void lastTick(GameState& s)
{
    playing(s);
    while (s.timeLeft > 1) s.clockTick();
}

void revealed(GameState& s)
{
    started(s);
    s.revealClicked();
}

void colourWindow(GameState& s)
{
    revealed(s);
    s.alterColorClicked();
}

// The results window before "Click for Results": Medium, 60 rounds, 45 hits on red,
// which comes back with its timer's tick after each hit.
void over(GameState& s)
{
    settings(s);
    s.difficultyChosen(Difficulty::Medium);
    s.ammoLevelChosen(AmmoLevel::Rounds60);
    s.beginClicked();
    s.startClicked();
    for (int shot = 0; shot < 60; ++shot) {
        if (shot % 4 == 0) {
            s.backgroundClicked();
        } else {
            s.targetTick(TargetKind::Red);
            s.targetClicked(TargetKind::Red);
        }
    }
}

void evaluated(GameState& s)
{
    over(s);
    s.resultsClicked();
}

void confirming(GameState& s)
{
    evaluated(s);
    s.quitClicked();
}

/// One operation of the rules, and the screen it is timed on.
struct OperationCase {
    const char* name;
    void (*screen)(GameState&);
    void (*operation)(GameState&);
};

constexpr OperationCase kOperations[] = {
    // Game state and life cycle
    {"StartProgram", fresh, [](GameState& s) { s.startProgram(); }},
    {"BeginClicked/TitleToSettings", started, [](GameState& s) { s.beginClicked(); }},
    {"BeginClicked/SettingsToReady", settings, [](GameState& s) { s.beginClicked(); }},
    {"StartClicked", ready, [](GameState& s) { s.startClicked(); }},
    {"ClockTick/InPlay", playing, [](GameState& s) { s.clockTick(); }},
    {"ClockTick/TheLastEndsTheGame", lastTick, [](GameState& s) { s.clockTick(); }},
    {"DifficultyChosen", settings, [](GameState& s) { s.difficultyChosen(Difficulty::Hard); }},
    {"AmmoLevelChosen", settings, [](GameState& s) { s.ammoLevelChosen(AmmoLevel::Rounds60); }},
    {"ColorChosen", colourWindow, [](GameState& s) { s.colorChosen(9); }},
    {"OkClicked", colourWindow, [](GameState& s) { s.okClicked(); }},
    {"RevealClicked", started, [](GameState& s) { s.revealClicked(); }},
    {"AlterColorClicked", revealed, [](GameState& s) { s.alterColorClicked(); }},
    // Targets and their movement: one jump, with its two or three random draws.
    {"TargetTick/Red", jumping, [](GameState& s) { s.targetTick(TargetKind::Red); }},
    {"TargetTick/Yellow", jumping, [](GameState& s) { s.targetTick(TargetKind::Yellow); }},
    // The program's first jump also seeds the generator's whole state.
    {"TargetTick/TheFirstOfTheProgram", playing, [](GameState& s) { s.targetTick(TargetKind::Red); }},
    // Shots and the hit flash
    {"BackgroundClicked/InPlay", playing, [](GameState& s) { s.backgroundClicked(); }},
    {"BackgroundClicked/TheLastRoundEndsTheGame", lastRound, [](GameState& s) { s.backgroundClicked(); }},
    {"TargetClicked/Red", playing, [](GameState& s) { s.targetClicked(TargetKind::Red); }},
    {"TargetClicked/OrangeDecoy", playing, [](GameState& s) { s.targetClicked(TargetKind::Orange); }},
    {"FlashTick", flashing, [](GameState& s) { s.flashTick(); }},
    // Results evaluation and the results flow
    {"ResultsClicked", over, [](GameState& s) { s.resultsClicked(); }},
    {"PrintClicked", evaluated, [](GameState& s) { s.printClicked(); }},
    {"QuitClicked", evaluated, [](GameState& s) { s.quitClicked(); }},
    {"NoClicked", confirming, [](GameState& s) { s.noClicked(); }},
    {"YesClicked", confirming, [](GameState& s) { s.yesClicked(); }},
    {"RetryClicked", evaluated, [](GameState& s) { s.retryClicked(); }},
    {"CloseBoxClicked", started, [](GameState& s) { s.closeBoxClicked(); }},
    // What a turned-away event costs: a click on a hidden target, a tick of a stopped timer.
    {"Ignored/ClickOnAHiddenTarget", started, [](GameState& s) { s.targetClicked(TargetKind::Red); }},
    {"Ignored/TickOfAStoppedTimer", started, [](GameState& s) { s.flashTick(); }},
};

// Games made per pause of the clock: enough that pausing and resuming it costs well under
// a nanosecond per operation, few enough that they all stay in the processor's caches.
constexpr int kBatch = 32;
// Operations timed per case. The games are made untimed, and some take a few
// microseconds (a game shot out), so the count is fixed rather than grown until the
// timed part fills half a second.
constexpr int kBatchesPerCase = 4096;

/// A fresh program's game, with a generator of its own.
struct Game {
    explicit Game(Desktop& desktop) : state(desktop, random) {}
    FixedSeedRandomSource random;
    GameState state;
};

void timeOperation(benchmark::State& bench, const OperationCase& operation)
{
    CountingDesktop desktop;
    std::array<std::optional<Game>, kBatch> games;
    while (bench.KeepRunningBatch(kBatch)) {
        bench.PauseTiming();
        for (std::optional<Game>& game : games) {
            game.emplace(desktop);
            operation.screen(game->state);
        }
        bench.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (std::optional<Game>& game : games) operation.operation(game->state);
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    benchmark::DoNotOptimize(games[0]->state.hits);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const OperationCase& operation : kOperations) {
        benchmark::RegisterBenchmark(operation.name, [&operation](benchmark::State& bench) {
            timeOperation(bench, operation);
        })->Iterations(std::int64_t{kBatch} * kBatchesPerCase)->UseManualTime();
    }
    return true;
}();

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
