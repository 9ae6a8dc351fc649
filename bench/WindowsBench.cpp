// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one event costs through the real windows, drawn offscreen: the operation, the
// render of every window and the timers brought in line, as Session::handle() does it
// for every click and tick. The Painted variants also run the event loop once after it,
// which draws what changed (and a window just shown): the rest of the frame the event
// costs. The game's own timers are held still whenever the event loop runs, so that no
// tick of theirs comes between two timed events.
//
// A second run with --frame_share prints each event as a share of one 16.7 ms frame of
// a 60 Hz screen instead of the usual table.
//
// An event that moves the game on (a target hidden by its hit, the title turned into
// the settings) is followed, with the clock paused, by whatever brings the windows
// back, so that every timed event does the same work.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CountingDesktop.h"
#include "Program.h"
#include "StartUp.h"
#include "frmGame.h"

namespace {


/// The program on the screen a player's events would have brought it to.
struct OnScreen {
    CountingDesktop desktop;
    Program program{desktop};
    QPoint background;  // of the game window, once it shows

    OnScreen()
    {
        program.start();
        settle();
    }
    Session& session() { return program.session(); }
    GameState& state() { return program.state(); }

    /// The real timers stop; the next event's timer sync starts them again, and none
    /// comes due before the next hold.
    void holdTimers()
    {
        for (GameTimers::Timer t : GameTimers::kTimers) session().timers().timer(t).stop();
    }
    /// Lets shown windows be exposed, laid out and drawn before anything is timed.
    void settle()
    {
        holdTimers();
        QCoreApplication::processEvents();
    }
    OnScreen& settings()
    {
        session().handle(&GameState::beginClicked);
        settle();
        return *this;
    }
    OnScreen& ready()
    {
        settings();
        session().handle(&GameState::beginClicked);
        settle();
        return *this;
    }
    /// A game in play that never runs out of rounds or time while it is measured.
    OnScreen& playing()
    {
        ready();
        session().handle(&GameState::startClicked);
        state().ammo = 1 << 30;
        settle();
        return *this;
    }
};

/// One event of the table: the screen it happens on, the event, and what brings the
/// windows back afterwards (untimed), if anything must.
struct EventCase {
    const char* name;
    std::function<void(OnScreen&)> prepare;
    std::function<void(OnScreen&)> event;
    std::function<void(OnScreen&)> restore;
    bool runsTheEventLoop = false;  // Qt Test's clicks run it once after their events
};

// A point of the game window where no target, bar or button is: the background.
QPoint backgroundPoint(frmGame& window)
{
    for (int y = window.height() - 2; y > window.height() / 2; y -= 7)
        for (int x = 2; x < window.width(); x += 11)
            if (window.childAt(x, y) == nullptr) return {x, y};
    return {window.width() - 1, window.height() - 1};
}

std::vector<EventCase> eventCases()
{
    return {
        {"BeginClicked/TitleToSettings", [](OnScreen&) {},
         [](OnScreen& s) { s.session().handle(&GameState::beginClicked); },
         [](OnScreen& s) {
             s.state().beginClicks = 0;
             s.state().settingsShown = false;
             s.state().titleText = "ZAPZORRO!";
             s.session().refresh();
             s.settle();
         }},
        {"BeginClicked/SettingsToReady", [](OnScreen& s) { s.settings(); },
         [](OnScreen& s) { s.session().handle(&GameState::beginClicked); },
         [](OnScreen& s) {
             s.state().startShown = true;
             s.state().gameShown = false;
             s.state().beginClicks = 1;
             s.state().settingsShown = true;
             s.state().titleText = "Choose Settings!";
             s.session().refresh();
             s.settle();
         }},
        {"BackgroundClicked/InPlay", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.session().handle(&GameState::backgroundClicked); }, nullptr},
        // The same shot as the player fires it: a press and a release on the game window,
        // found by Qt under the pointer and turned into the click.
        {"BackgroundClicked/FromTheMouse",
         [](OnScreen& s) {
             s.playing();
             s.background = backgroundPoint(*s.program.gameWindow());
         },
         [](OnScreen& s) {
             QTest::mouseClick(s.program.gameWindow()->windowHandle(), Qt::LeftButton, Qt::NoModifier, s.background);
         },
         nullptr, true},
        {"TargetClicked/Red", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.session().handle(&GameState::targetClicked, TargetKind::Red); },
         [](OnScreen& s) {
             s.session().handle(&GameState::flashTick);
             s.session().handle(&GameState::targetTick, TargetKind::Red);
             s.settle();
         }},
        {"ClockTick/InPlay", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) {
             if (s.state().timeLeft < 2) s.state().timeLeft = kGameTicks;
             s.session().handle(&GameState::clockTick);
         },
         nullptr},
        {"TargetTick/Red", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.session().handle(&GameState::targetTick, TargetKind::Red); }, nullptr},
    };
}

void runEvent(benchmark::State& bench, const EventCase& event, bool painted)
{
    OnScreen screen;
    event.prepare(screen);
    for (auto _ : bench) {
        event.event(screen);
        if (painted) {
            bench.PauseTiming();
            screen.holdTimers();
            bench.ResumeTiming();
            QCoreApplication::processEvents();
        }
        if (event.restore || event.runsTheEventLoop) {
            bench.PauseTiming();
            if (event.restore) event.restore(screen);
            screen.holdTimers();
            bench.ResumeTiming();
        }
    }
}

/// Prints each event's time as a share of one frame at 60 Hz.
class FrameShareReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override
    {
        std::printf("%-48s %12s %18s\n", "One event through the windows", "time", "share of 16.7 ms");
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        constexpr double kFrameSeconds = 1.0 / 60.0;
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.benchmark_name();
            name = name.substr(0, name.rfind("/real_time"));
            std::printf("%-48s %9.1f us %16.2f %%\n", name.c_str(), seconds * 1e6, 100.0 * seconds / kFrameSeconds);
        }
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);

    bool frameShare = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame_share") == 0) {
            frameShare = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    QApplication application(count, args.data());
    prepareApplication();

    // The cases outlive the benchmarks that refer to them.
    static const std::vector<EventCase> cases = eventCases();
    for (const EventCase& event : cases) {
        for (bool painted : {false, true}) {
            const std::string name = std::string(painted ? "EventPainted/" : "Event/") + event.name;
            benchmark::RegisterBenchmark(name.c_str(), [&event, painted](benchmark::State& bench) {
                runEvent(bench, event, painted);
            })->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
    }

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (frameShare) {
        FrameShareReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
