// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory over many games with hits: the program's resident memory after the first games
// and after many more, through the real windows, every event handled, drawn and taken by
// the display server as in play (offscreen on a 1920x1080 screen unless a display is
// given). A game that holds nothing of the last one ends where it started: the memory
// after 80 games should be that after 5, give or take what the allocator keeps.
//
// One game: "&Begin" twice, "Click to Begin", a number of hits on the red target (each
// with its flash and the flash's end, and red's jump back), misses to the last round,
// "Click for Results" and "Retry". The game's own timers are held still; the events are
// the player's and the timers', through the one event path.
//
//   games_memory [--games N] [--hits H] [--every K]

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "CountingDesktop.h"
#include "OffscreenScreen.h"
#include "Program.h"
#include "StartUp.h"

namespace {

/// What the program's own allocations hold now, beside what the allocator keeps: a
/// growing heap is memory held, a resident size that grows alone is the allocator's.
double heapMegabytes()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Player {
public:
    explicit Player(int hits) : hits_(hits) { program_.start(); settle(); }

    void playOneGame()
    {
        handle(&GameState::beginClicked);
        handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds60);
        handle(&GameState::beginClicked);
        settle();
        handle(&GameState::startClicked);
        for (int hit = 0; hit < hits_ && program_.state().gameShown; ++hit) {
            handle(&GameState::targetTick, TargetKind::Red);  // back from the last hit
            handle(&GameState::targetClicked, TargetKind::Red);
            handle(&GameState::flashTick);
        }
        while (program_.state().gameShown) handle(&GameState::backgroundClicked);
        settle();
        handle(&GameState::resultsClicked);
        handle(&GameState::retryClicked);
        settle();
    }

private:
    template <class... Params, class... Args>
    void handle(void (GameState::*operation)(Params...), Args&&... args)
    {
        program_.session().handle(operation, std::forward<Args>(args)...);
        drawAndFlush();
    }

    // Every change drawn and taken by the display server before the next event, with the
    // game's timers held so that none of their ticks comes between.
    void drawAndFlush()
    {
        for (GameTimers::Timer timer : GameTimers::kTimers) program_.session().timers().timer(timer).stop();
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        QCoreApplication::processEvents();
    }

    // A window shown is mapped, framed and exposed in steps on an X server.
    void settle()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !QTest::qWaitForWindowExposed(window, 5000)) {
                std::fprintf(stderr, "games_memory: the window \"%s\" was not exposed within 5 s\n",
                             window->windowTitle().toLocal8Bit().constData());
                std::exit(1);
            }
        drawAndFlush();
    }

    CountingDesktop desktop_;
    Program program_{desktop_};
    int hits_;
};

int argument(int argc, char* argv[], const char* name, int otherwise)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return otherwise;
}

}  // namespace

int main(int argc, char* argv[])
{
    const OffscreenScreen screenOf1920x1080;
    const int games = argument(argc, argv, "--games", 80);
    const int hits = argument(argc, argv, "--hits", 20);
    const int every = argument(argc, argv, "--every", 5);
    QApplication application(argc, argv);
    prepareApplication();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("Resident memory over %d games of 60 rounds with %d hits each, screen %dx%d on %s\n", games, hits,
                screen.width(), screen.height(), QGuiApplication::platformName().toLocal8Bit().constData());
    std::printf("%6s %10s %14s\n", "games", "RSS", "heap in use");
    std::fflush(stdout);

    Player player(hits);
    double atFive = 0, heapAtFive = 0;
    for (int game = 1; game <= games; ++game) {
        player.playOneGame();
        const double now = residentMegabytes();
        const double heap = heapMegabytes();
        if (game == 5) {
            atFive = now;
            heapAtFive = heap;
        }
        if (game % every == 0 || game == games) {
            std::printf("%6d %7.2f MB %11.2f MB\n", game, now, heap);
            std::fflush(stdout);
        }
        if (game == games && games > 5)
            std::printf("RSS after %d games %.2f MB, after 5 %.2f MB: %+.0f KB, %+.1f KB a game; heap in use %+.0f KB\n",
                        games, now, atFive, (now - atFive) * 1024.0, (now - atFive) * 1024.0 / (games - 5),
                        (heap - heapAtFive) * 1024.0);
    }
    return 0;
}
