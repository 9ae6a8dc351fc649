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
// --ticks times only the first N ticks of the game, for a quick look (the rules' 500 is
// what counts). A whole game also reports its length up to the results window being
// drawn and the program's peak memory over it; with --reference PROGRAM it runs PROGRAM
// --maximized (a maximized "Hello, world!", bench/startup/MinimalWindow.cpp) on the same
// screen and sets its peak memory beside the game's.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CountingDesktop.h"
#include "OffscreenScreen.h"
#include "Program.h"
#include "StartUp.h"
#include "frmResult.h"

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

/// Notes when the results window is first drawn: its first expose is handled, and the
/// moment is taken from the event loop right after it.
class ResultsDrawn : public QObject {
public:
    ResultsDrawn(const Program& program, const QElapsedTimer& clock) : program_(program), clock_(clock) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (drawnMs >= 0 || event->type() != QEvent::Expose || program_.resultWindow() == nullptr) return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || window != program_.resultWindow()->windowHandle() || !window->isExposed()) return false;
        QTimer::singleShot(0, this, [this] {
            drawnMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            QCoreApplication::quit();
        });
        drawnMs = 0;  // seen; the moment follows
        return false;
    }

    double drawnMs = -1;

private:
    const Program& program_;
    const QElapsedTimer& clock_;
};

double peakMbOf(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

/// Runs the reference program to its end and returns its peak memory, or -1.
double referencePeakMb(const char* program)
{
    const pid_t child = fork();
    if (child == 0) {
        char* const argv[] = {const_cast<char*>(program), const_cast<char*>("--maximized"), nullptr};
        execv(program, argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return peakMbOf(usage);
}

const char* verdict(double percent)
{
    return std::fabs(percent) <= 0.1 ? "met" : "missed";
}

}  // namespace

int main(int argc, char* argv[])
{
    // The screen the game and the reference fill, when no display is given.
    const OffscreenScreen screenOf1920x1080;

    Difficulty difficulty = Difficulty::Easy;
    int ticks = kGameTicks;
    const char* reference = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--difficulty" && i + 1 < argc) {
            // Named as the option, in small letters: "easy", "medium", "hard".
            const std::string name = argv[++i];
            for (Difficulty each : kDifficulties) {
                std::string option = difficultySpec(each).name;
                std::ranges::transform(option, option.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (name == option) difficulty = each;
            }
        } else if (arg == "--ticks" && i + 1 < argc) {
            ticks = std::clamp(std::atoi(argv[++i]), 2, kGameTicks);
        } else if (arg == "--reference" && i + 1 < argc) {
            reference = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--difficulty easy|medium|hard] [--ticks N] [--reference PROGRAM]\n",
                         argv[0]);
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
    // A whole game ends when the results window is drawn; a shortened look once its ticks
    // are in.
    ResultsDrawn resultsDrawn(program, clock);
    application.installEventFilter(&resultsDrawn);
    double resultsShownMs = -1;
    QObject::connect(&session, &Session::handled, &application, [&] {
        if (session.state().resultsShown && resultsShownMs < 0)
            resultsShownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (ticks < kGameTicks && static_cast<int>(clockTicks.times.size()) >= ticks) QCoreApplication::quit();
    });

    // The red target's first jump comes after the interval it was made with; each tick
    // then sets the difficulty's, which times the next.
    const double firstInterval = session.state().timer(TargetKind::Red).interval;
    const double interval = targetSpec(TargetKind::Red).intervalOn(difficulty);
    std::printf("The game clock: one game of %d ticks on %s, no shot, under the real event loop (%s)\n", ticks,
                difficultySpec(difficulty).name, qPrintable(QGuiApplication::platformName()));
    std::printf("red target: first interval %.0f ms, then %.0f ms\n", firstInterval, interval);
    std::fflush(stdout);

    // The first windows settle before the game starts, as they would under a player's hand.
    QTimer::singleShot(500, &application, [&] {
        clock.start();
        session.handle(&GameState::startClicked);
    });
    QApplication::exec();

    std::vector<double> time = clockTicks.times;
    if (static_cast<int>(time.size()) > ticks) time.resize(static_cast<std::size_t>(ticks));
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
    if (ticks == kGameTicks) {
        const double toResultsPercent = 100.0 * (resultsDrawn.drawnMs - expectedMs) / expectedMs;
        std::printf("game length to the results window drawn %10.3f ms: %+.4f %%   goal 0.1 %%  %s"
                    " (the rules showed it at %.3f ms)\n",
                    resultsDrawn.drawnMs, toResultsPercent, verdict(toResultsPercent), resultsShownMs);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double gamePeak = peakMbOf(usage);
        std::printf("peak memory over the whole game %.1f MB", gamePeak);
        const double referencePeak = reference != nullptr ? referencePeakMb(reference) : -1;
        if (referencePeak > 0) {
            std::printf(", a maximized \"Hello, world!\" %.1f MB: %.2f times", referencePeak, gamePeak / referencePeak);
        } else if (reference != nullptr) {
            std::printf(" (%s --maximized did not run)", reference);
        }
        std::printf("\n");
    }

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
