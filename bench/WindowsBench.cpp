// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one event costs through the real windows: the operation, the render of every
// window and the timers brought in line, as Session::handle() does it for every click and
// tick. The Painted variants also run the event loop once after it, which draws what
// changed (and a window just shown), and then wait until the display server has taken
// every request (QGuiApplication::sync()): the whole frame the event costs, up to its
// pixels on the server. The game's own timers are held still whenever the event loop
// runs, so that no tick of theirs comes between two timed events.
//
// Beside the game, reference widgets of the game window's size do the least Qt Widgets
// can do for the same change on the same screen: one fills itself white on a click (the
// hit's flash), one sets a new number in a label (a shot or a tick of the clock). The run
// ends with a table of each event beside its reference.
//
// Without a display asked for, it draws on an offscreen screen of 1920x1080, the size of
// a common desktop; scripts/bench --xvfb runs it on an X server of that size with a
// window manager. A second run with --frame_share prints each event as a share of one
// 16.7 ms frame of a 60 Hz screen instead of the usual table.
//
// Every event is timed from a state that the events of a player reach: an event that
// moves the game on (a hit, the title turned into the settings, the last round) is
// followed, with the clock paused, by the events that bring the game back to where it
// was, through the rules, never by writing the state.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CountingDesktop.h"
#include "OffscreenScreen.h"
#include "PlayField.h"
#include "Program.h"
#include "StartUp.h"
#include "frmGame.h"
#include "frmResult.h"

namespace {

/// Whether a run stopped short of its figures. Google Benchmark 1.8 (Debian 13) replaced the
/// flag `error_occurred` of 1.7 (Debian 12) with `skipped`, which also says why.
template <typename Run>
bool withoutFigures(const Run& run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<bool>(run.skipped);
    else
        return run.error_occurred;
}

/// Lets the shown windows be mapped, exposed, laid out and drawn, and the display server
/// take it all.
void drawAndFlush()
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

/// Waits until the window is on the screen; a window that never comes ends the run, as no
/// figure taken without it would mean anything.
void waitUntilExposed(QWidget* window)
{
    if (QTest::qWaitForWindowExposed(window, 5000)) return;
    std::fprintf(stderr, "the window \"%s\" was not exposed within 5 s\n", window->windowTitle().toLocal8Bit().constData());
    std::exit(1);
}

/// The program on the screen a player's events would have brought it to.
struct OnScreen {
    CountingDesktop desktop;
    Program program{desktop};
    QPoint background;  // of the game window, once it shows

    OnScreen()
    {
        program.start();
        settleNewWindows();
    }
    Session& session() { return program.session(); }
    const GameState& state() const { return program.state(); }
    template <class... Params, class... Args>
    void handle(void (GameState::*operation)(Params...), Args&&... args)
    {
        session().handle(operation, std::forward<Args>(args)...);
    }

    /// The real timers stop; the next event's timer sync starts them again, and none
    /// comes due before the next hold.
    void holdTimers()
    {
        for (GameTimers::Timer t : GameTimers::kTimers) session().timers().timer(t).stop();
    }
    /// Lets what changed be drawn before anything is timed.
    void settle()
    {
        holdTimers();
        drawAndFlush();
    }
    /// After a window has been shown: on an X server it is mapped, maximized by the
    /// window manager and exposed in steps, each an answer to a request of the last.
    void settleNewWindows()
    {
        holdTimers();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) waitUntilExposed(window);
        drawAndFlush();
        drawAndFlush();
    }

    OnScreen& settings()
    {
        handle(&GameState::beginClicked);
        settle();
        return *this;
    }
    OnScreen& ready()
    {
        settings();
        handle(&GameState::beginClicked);
        settleNewWindows();
        return *this;
    }
    OnScreen& playing()
    {
        ready();
        handle(&GameState::startClicked);
        settle();
        background = backgroundPoint();
        return *this;
    }

    /// The game in play shot out at the background, the results shown and "Retry": the
    /// title again, with the settings kept. Each change of window is let settle before the
    /// next event, as a player's clicks would: on an X server a window shown again before
    /// the window manager has taken its hiding is never mapped.
    void playOutToTheTitle()
    {
        while (state().gameShown) handle(&GameState::backgroundClicked);
        settleNewWindows();
        handle(&GameState::resultsClicked);
        handle(&GameState::retryClicked);
        settleNewWindows();
    }
    /// A new game in play, the last one played out.
    void nextGame()
    {
        playOutToTheTitle();
        handle(&GameState::beginClicked);
        handle(&GameState::beginClicked);
        settleNewWindows();
        handle(&GameState::startClicked);
        settle();
        background = backgroundPoint();
    }
    /// A new game when the one in play could end with the next event.
    void keepPlaying()
    {
        if (state().ammo <= 1 || state().timeLeft <= 1) nextGame();
    }

    // A point of the game window where no target, bar or button is: the background.
    QPoint backgroundPoint()
    {
        frmGame& window = *program.gameWindow();
        const PlayField& field = window.playField();
        for (int y = window.height() - 2; y > window.height() / 2; y -= 7)
            for (int x = 2; x < window.width(); x += 11)
                if (window.childAt(x, y) == &field && field.pictureAt(field.mapFrom(&window, QPoint(x, y))) == nullptr)
                    return {x, y};
        return {window.width() - 1, window.height() - 1};
    }
};

/// A reference: a window of the game window's size that does one plain thing on a
/// click, the least that Qt Widgets does to show the same change.
class ReferenceWindow : public QWidget {
public:
    enum class Change { FillWhite, LabelNumber };

    explicit ReferenceWindow(Change change) : change_(change)
    {
        setWindowTitle(QStringLiteral("Reference"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (change_ == Change::LabelNumber) {
            label_ = new QLabel(QStringLiteral("0"), this);
            label_->setGeometry(8, 32, 185, 33);
            label_->setAutoFillBackground(true);
        }
        showMaximized();
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        ++clicks_;
        if (change_ == Change::FillWhite) {
            update();
        } else {
            label_->setText(QString::number(clicks_));
        }
    }
    // White and black in turn, so that every click fills the whole window anew.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), (change_ == Change::FillWhite && clicks_ % 2 == 1) ? Qt::white : Qt::black);
    }

private:
    Change change_;
    QLabel* label_ = nullptr;
    int clicks_ = 0;
};

/// One event of the table: the screen it happens on, the event, and the events that
/// bring the game back afterwards (untimed), if any must.
struct EventCase {
    const char* name;
    const char* reference;  // the reference case it is set beside, or none
    std::function<void(OnScreen&)> prepare;
    std::function<void(OnScreen&)> event;
    std::function<void(OnScreen&)> restore;
};

std::vector<EventCase> eventCases()
{
    return {
        // From the title after a game and "Retry", with 60 rounds chosen, so that each
        // way back is short.
        {"BeginClicked/TitleToSettings", nullptr,
         [](OnScreen& s) {
             s.settings();
             s.handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds60);
             s.handle(&GameState::beginClicked);
             s.settleNewWindows();
             s.handle(&GameState::startClicked);
             s.playOutToTheTitle();
         },
         [](OnScreen& s) { s.handle(&GameState::beginClicked); },
         [](OnScreen& s) {
             s.handle(&GameState::beginClicked);
             s.settleNewWindows();
             s.handle(&GameState::startClicked);
             s.playOutToTheTitle();
         }},
        {"BeginClicked/SettingsToReady", nullptr,
         [](OnScreen& s) {
             s.settings();
             s.handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds60);
             s.settle();
         },
         [](OnScreen& s) { s.handle(&GameState::beginClicked); },
         [](OnScreen& s) {
             s.handle(&GameState::startClicked);
             s.playOutToTheTitle();
             s.handle(&GameState::beginClicked);
             s.settle();
         }},
        {"BackgroundClicked/InPlay", "LabelNumber", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.handle(&GameState::backgroundClicked); }, [](OnScreen& s) { s.keepPlaying(); }},
        // The same shot as the player fires it: a press and a release on the game window,
        // found by Qt under the pointer and turned into the click.
        {"BackgroundClicked/FromTheMouse", "LabelNumber", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) {
             QTest::mouseClick(s.program.gameWindow()->windowHandle(), Qt::LeftButton, Qt::NoModifier, s.background);
         },
         [](OnScreen& s) { s.keepPlaying(); }},
        // The red target hit, its burst shown and the field flashed; then the flash ends
        // and red jumps back, as their timers would have it.
        {"TargetClicked/Red", "FillWhite", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.handle(&GameState::targetClicked, TargetKind::Red); },
         [](OnScreen& s) {
             s.handle(&GameState::flashTick);
             s.handle(&GameState::targetTick, TargetKind::Red);
             s.keepPlaying();
             s.settle();
         }},
        {"ClockTick/InPlay", "LabelNumber", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.handle(&GameState::clockTick); }, [](OnScreen& s) { s.keepPlaying(); }},
        {"TargetTick/Red", "LabelNumber", [](OnScreen& s) { s.playing(); },
         [](OnScreen& s) { s.handle(&GameState::targetTick, TargetKind::Red); }, nullptr},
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
            drawAndFlush();
        }
        bench.PauseTiming();
        if (event.restore) event.restore(screen);
        screen.holdTimers();
        if (!painted) drawAndFlush();
        bench.ResumeTiming();
    }
}

/// A click on a reference window, through Qt as the mouse gives it; painted, its frame
/// is drawn and flushed to the display server too.
void runReference(benchmark::State& bench, ReferenceWindow::Change change, bool painted)
{
    ReferenceWindow window(change);
    waitUntilExposed(&window);
    drawAndFlush();
    drawAndFlush();
    const QPoint middle = window.rect().center();
    for (auto _ : bench) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        if (painted) drawAndFlush();
        if (!painted) {
            bench.PauseTiming();
            drawAndFlush();
            bench.ResumeTiming();
        }
    }
}

// A quarter of a second of timed events each: the untimed ways back after a change of
// screen take longer than the events themselves.
constexpr double kMinSeconds = 0.25;

std::string withoutSuffix(std::string name)
{
    for (const char* suffix : {"/min_time:0.250", "/real_time"})
        if (const auto at = name.rfind(suffix); at != std::string::npos) name.erase(at);
    return name;
}

/// Keeps every run's wall and CPU time for the closing table of events beside their
/// references.
class Figures {
public:
    struct Figure {
        double wallUs = 0, cpuUs = 0;
    };
    void add(const benchmark::BenchmarkReporter::Run& run)
    {
        if (withoutFigures(run) || run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration) return;
        const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
        figures_[withoutSuffix(run.benchmark_name())] = {run.GetAdjustedRealTime() / multiplier * 1e6,
                                                         run.GetAdjustedCPUTime() / multiplier * 1e6};
    }
    void printBeside(const std::vector<EventCase>& cases) const
    {
        std::printf("\nEach event handled and drawn beside the least Qt does for the same change, same screen\n");
        std::printf("%-36s %10s %10s   %-26s %10s %10s %7s\n", "event", "wall", "CPU", "reference", "wall", "CPU",
                    "ratio");
        for (const EventCase& event : cases) {
            const auto game = figures_.find(std::string("EventPainted/") + event.name);
            if (game == figures_.end()) continue;
            std::printf("%-36s %7.0f us %7.0f us", event.name, game->second.wallUs, game->second.cpuUs);
            const auto reference = event.reference != nullptr
                                       ? figures_.find(std::string("ReferencePainted/") + event.reference)
                                       : figures_.end();
            if (reference == figures_.end()) {
                std::printf("\n");
                continue;
            }
            std::printf("   %-26s %7.0f us %7.0f us %7.2f\n", event.reference, reference->second.wallUs,
                        reference->second.cpuUs, game->second.wallUs / reference->second.wallUs);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, Figure> figures_;
};

/// The usual table, and every figure kept for the closing one.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal, as Google Benchmark's own table is.
    explicit KeepingReporter(Figures& figures)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), figures_(figures)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) figures_.add(run);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Figures& figures_;
};

/// Prints each event's time as a share of one frame at 60 Hz.
class FrameShareReporter : public benchmark::BenchmarkReporter {
public:
    explicit FrameShareReporter(Figures& figures) : figures_(figures) {}
    bool ReportContext(const Context&) override
    {
        std::printf("%-48s %12s %18s\n", "One event through the windows", "time", "share of 16.7 ms");
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        constexpr double kFrameSeconds = 1.0 / 60.0;
        for (const Run& run : runs) {
            if (withoutFigures(run)) continue;
            figures_.add(run);
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("%-48s %9.1f us %16.2f %%\n", withoutSuffix(run.benchmark_name()).c_str(), seconds * 1e6,
                        100.0 * seconds / kFrameSeconds);
        }
        std::fflush(stdout);
    }

private:
    Figures& figures_;
};

}  // namespace

int main(int argc, char* argv[])
{
    const OffscreenScreen screenOf1920x1080;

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
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("Screen %dx%d on %s\n", screen.width(), screen.height(),
                QGuiApplication::platformName().toLocal8Bit().constData());

    // The cases outlive the benchmarks that refer to them.
    static const std::vector<EventCase> cases = eventCases();
    for (const EventCase& event : cases) {
        for (bool painted : {false, true}) {
            const std::string name = std::string(painted ? "EventPainted/" : "Event/") + event.name;
            benchmark::RegisterBenchmark(name.c_str(), [&event, painted](benchmark::State& bench) {
                runEvent(bench, event, painted);
            })->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kMinSeconds);
        }
    }
    using Change = ReferenceWindow::Change;
    for (const auto& [name, change] : {std::pair{"FillWhite", Change::FillWhite}, std::pair{"LabelNumber", Change::LabelNumber}}) {
        for (bool painted : {false, true}) {
            const std::string full = std::string(painted ? "ReferencePainted/" : "Reference/") + name;
            const Change chosen = change;
            benchmark::RegisterBenchmark(full.c_str(), [chosen, painted](benchmark::State& bench) {
                runReference(bench, chosen, painted);
            })->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kMinSeconds);
        }
    }

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Figures figures;
    if (frameShare) {
        FrameShareReporter reporter(figures);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        KeepingReporter reporter(figures);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    figures.printBeside(cases);
    benchmark::Shutdown();
    return 0;
}
