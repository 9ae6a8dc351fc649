// What one event costs through the real windows, drawn offscreen: the operation, the
// render of every window and the timers brought in line, as Session::handle() does it
// for every click and tick. The Painted variants also deliver what the event left
// queued (the repaint of what changed), which is the rest of the frame the event costs.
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

#include "Program.h"
#include "StartUp.h"
#include "frmGame.h"

namespace {

/// A desktop that does nothing: none of the events timed here beeps, prints or quits.
class QuietDesktop : public Desktop {
public:
    void beep() override {}
    void printResults() override {}
    void quit() override {}
};

/// Delivers what an event left queued, the repaints among it; timers do not fire here,
/// so no tick of the game's own timers comes between two timed events.
void deliverQueued()
{
    QCoreApplication::sendPostedEvents();
}

/// The program on the screen a player's events would have brought it to.
struct OnScreen {
    QuietDesktop desktop;
    Program program{desktop};
    QPoint background;  // of the game window, once it shows

    OnScreen()
    {
        program.start();
        settle();
    }
    Session& session() { return program.session(); }
    GameState& state() { return program.state(); }

    /// Lets shown windows be exposed and laid out before anything is timed.
    void settle()
    {
        deliverQueued();
        QCoreApplication::processEvents();
        deliverQueued();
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
             deliverQueued();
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
         nullptr},
        {"TargetClicked/Red", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.session().handle(&GameState::targetClicked, TargetKind::Red); },
         [](OnScreen& s) {
             s.session().handle(&GameState::flashTick);
             s.session().handle(&GameState::targetTick, TargetKind::Red);
             deliverQueued();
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
        if (painted) deliverQueued();
        if (event.restore) {
            bench.PauseTiming();
            event.restore(screen);
            bench.ResumeTiming();
        }
    }
}

/// Prints each event's time as a share of one frame at 60 Hz.
class FrameShareReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override
    {
        std::printf("%-44s %12s %16s\n", "One event through the windows", "time", "share of 16.7 ms");
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        constexpr double kFrameSeconds = 1.0 / 60.0;
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("%-44s %9.1f us %15.2f %%\n", run.benchmark_name().c_str(), seconds * 1e6,
                        100.0 * seconds / kFrameSeconds);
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
