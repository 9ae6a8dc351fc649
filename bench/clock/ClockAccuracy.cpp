// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game clock against the wall clock: one game under the real event loop, with the
// program's own timers and windows (offscreen unless a display is given), played with
// no shot so that it runs its 500 ticks. Every tick of the clock and of the red target
// is timed as it arrives, before the game handles it, and set against the schedule
// its intervals promise.
//
//   clock_accuracy [--difficulty easy|medium|hard] [--ticks N]
//
// --ticks shortens the game for a quick look (the rules' 500 is what counts).

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CountingDesktop.h"
#include "Program.h"
#include "StartUp.h"

namespace {

/// Writes down when each tick of one timer arrives, before the game handles it.
class TickTimes : public QObject {
public:
    explicit TickTimes(const QElapsedTimer& clock) : clock_(clock) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) times.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        return false;
    }

    std::vector<double> times;  // ms since the game's start

private:
    const QElapsedTimer& clock_;
};

int redInterval(Difficulty difficulty)
{
    const TargetSpec& spec = targetSpec(TargetKind::Red);
    switch (difficulty) {
    case Difficulty::Easy: return spec.easyInterval;
    case Difficulty::Medium: return spec.mediumInterval;
    case Difficulty::Hard: return spec.hardInterval;
    }
    return spec.easyInterval;
}

const char* verdict(double percent)
{
    return std::fabs(percent) <= 0.1 ? "met" : "missed";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);

    Difficulty difficulty = Difficulty::Easy;
    const char* difficultyName = "Easy";
    int ticks = kGameTicks;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--difficulty" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "medium") {
                difficulty = Difficulty::Medium;
                difficultyName = "Medium";
            } else if (name == "hard") {
                difficulty = Difficulty::Hard;
                difficultyName = "Hard";
            }
        } else if (arg == "--ticks" && i + 1 < argc) {
            ticks = std::clamp(std::atoi(argv[++i]), 2, kGameTicks);
        } else {
            std::fprintf(stderr, "usage: %s [--difficulty easy|medium|hard] [--ticks N]\n", argv[0]);
            return 2;
        }
    }

    QApplication application(argc, argv);
    prepareApplication();
    CountingDesktop desktop;
    Program program(desktop);
    program.start();
    Session& session = program.session();
    session.handle(&GameState::beginClicked);
    session.handle(&GameState::difficultyChosen, difficulty);
    session.handle(&GameState::beginClicked);

    QElapsedTimer clock;
    TickTimes clockTicks(clock), redTicks(clock);
    session.timers().timer(GameTimers::Timer::Time).installEventFilter(&clockTicks);
    session.timers().timer(GameTimers::Timer::Red).installEventFilter(&redTicks);
    QObject::connect(&session, &Session::handled, &application, [&session] {
        if (session.state().resultsShown) QCoreApplication::quit();
    });

    // The red target's first jump comes after the interval it was made with; each tick
    // then sets the difficulty's, which times the next.
    const double firstInterval = session.state().tmrRed.interval;
    const double interval = redInterval(difficulty);
    std::printf("The game clock: one game of %d ticks on %s, no shot, under the real event loop (%s)\n", ticks,
                difficultyName, qPrintable(QGuiApplication::platformName()));
    std::printf("red target: first interval %.0f ms, then %.0f ms\n", firstInterval, interval);
    std::fflush(stdout);

    // The first windows settle before the game starts, as they would under a player's hand.
    QTimer::singleShot(500, &application, [&] {
        clock.start();
        session.handle(&GameState::startClicked);
        program.state().timeLeft = ticks;
    });
    QApplication::exec();

    const std::vector<double>& time = clockTicks.times;
    if (static_cast<int>(time.size()) != ticks) {
        std::fprintf(stderr, "the clock ticked %zu times, not %d\n", time.size(), ticks);
        return 1;
    }
    const double expectedMs = ticks * 100.0;
    const double lengthMs = time.back();
    const double lengthPercent = 100.0 * (lengthMs - expectedMs) / expectedMs;
    double clockLateSum = 0, clockLateMax = 0;
    for (std::size_t k = 0; k < time.size(); ++k) {
        const double late = time[k] - 100.0 * static_cast<double>(k + 1);
        clockLateSum += late;
        clockLateMax = std::max(clockLateMax, std::fabs(late));
    }
    std::printf("game length            %10.3f ms against %.0f ms: %+.4f %%   goal 0.1 %%  %s\n", lengthMs, expectedMs,
                lengthPercent, verdict(lengthPercent));
    std::printf("clock ticks off their place, 100 ms apart: mean %+.3f ms, largest %.3f ms\n",
                clockLateSum / static_cast<double>(time.size()), clockLateMax);

    const std::vector<double>& red = redTicks.times;
    if (red.size() < 2) {
        std::fprintf(stderr, "the red target ticked %zu times\n", red.size());
        return 1;
    }
    double intervalErrorMax = 0, intervalErrorSum = 0;
    for (std::size_t k = 0; k < red.size(); ++k) {
        const double since = k == 0 ? red[0] : red[k] - red[k - 1];
        const double error = since - (k == 0 ? firstInterval : interval);
        intervalErrorSum += error;
        intervalErrorMax = std::max(intervalErrorMax, std::fabs(error));
    }
    const double scheduled = firstInterval + interval * static_cast<double>(red.size() - 1);
    const double drift = red.back() - scheduled;
    const double driftPercent = 100.0 * drift / scheduled;
    std::printf("red target: %zu ticks; each interval off by mean %+.3f ms, largest %.3f ms (%.3f %% of %.0f ms)\n",
                red.size(), intervalErrorSum / static_cast<double>(red.size()), intervalErrorMax,
                100.0 * intervalErrorMax / interval, interval);
    std::printf("red target's drift     %+10.3f ms at its last tick, %.0f ms in: %+.4f %%   goal 0.1 %%  %s\n", drift,
                scheduled, driftPercent, verdict(driftPercent));
    return 0;
}
