// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the least Qt Widgets program that shows a window with words, an empty window and
// the game in turn, many times, and sets them side by side: the median time from the start
// of the process to its first window drawn and to its end, the processor time it used (which
// a busy machine disturbs less than the wall clock) and the peak resident memory, with the
// game's ratios to the other two.
//
// The programs take turns, each round in another order, so that a busy moment of the
// machine falls on all alike; one start of each warms the disk cache first and is not
// counted. All run on the display this program is given (QT_QPA_PLATFORM or DISPLAY).
//
//   startup_comparison [--starts N] [--minimal PROGRAM] [--empty PROGRAM] [--game PROGRAM]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

/// How close the game comes to "Hello, world!", in time to its first window and in memory.
constexpr double kGoal = 1.05;

/// One start of a program: how long it took, the processor time it used and how much
/// memory it held at most.
struct Sample {
    double toWindowMs = 0;
    double toEndMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/// Runs the program once; its standard output says when its first window was drawn.
/// Returns false, having said why, when the program fails or never shows a window.
bool runOnce(const std::string& program, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        return false;
    }
    const long long started = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Qt's notes on the environment would only clutter the table.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execv(program.c_str(), argv);
        _exit(127);
    }
    close(out[1]);
    // A program that never shows a window would hang the comparison; half a minute is
    // a hundred times what a start takes.
    const long long deadline = started + 30'000'000'000LL;
    std::string said;
    char buffer[256];
    for (;;) {
        pollfd ready{out[0], POLLIN, 0};
        const long long left = deadline - monotonicNs();
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left / 1000000) + 1) == 0) {
            kill(child, SIGKILL);
            break;
        }
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got > 0) {
            said.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long ended = monotonicNs();

    long long exposed = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(said.c_str(), "exposed %lld", &exposed) != 1) {
        std::fprintf(stderr, "%s did not show a window and end cleanly (status %d); run it by hand to see why\n",
                     program.c_str(), status);
        return false;
    }
    sample.toWindowMs = static_cast<double>(exposed - started) / 1e6;
    sample.toEndMs = static_cast<double>(ended - started) / 1e6;
    sample.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string besideMe(const char* name)
{
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0) return name;
    self.resize(static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + name;
}

/// The starts of one program, as they were measured.
struct Runs {
    std::string program;
    std::vector<double> toWindow, toEnd, cpu, peak;
};

void row(const char* what, const char* unit, const std::vector<double> Runs::*measure, const Runs& empty,
         const Runs& minimal, const Runs& game, double goal)
{
    const double e = median(empty.*measure), m = median(minimal.*measure), g = median(game.*measure);
    std::printf("%-28s %8.1f %-2s %8.1f %-2s %8.1f %-2s %8.3f", what, e, unit, m, unit, g, unit, g / m);
    if (goal > 0) {
        std::printf(" %6.2f %-6s", goal, g / m <= goal ? "met" : "missed");
    } else {
        std::printf(" %13s", "");
    }
    std::printf(" %8.2f\n", g / e);
}

}  // namespace

int main(int argc, char* argv[])
{
    int starts = 30;
    Runs empty{besideMe("empty_window"), {}, {}, {}, {}};
    Runs minimal{besideMe("minimal_window"), {}, {}, {}, {}};
    Runs game{besideMe("game_startup"), {}, {}, {}, {}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--starts" && i + 1 < argc) {
            starts = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--minimal" && i + 1 < argc) {
            minimal.program = argv[++i];
        } else if (arg == "--empty" && i + 1 < argc) {
            empty.program = argv[++i];
        } else if (arg == "--game" && i + 1 < argc) {
            game.program = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--starts N] [--minimal PROGRAM] [--empty PROGRAM] [--game PROGRAM]\n",
                         argv[0]);
            return 2;
        }
    }

    Runs* const all[] = {&empty, &minimal, &game};
    Sample sample;
    for (Runs* runs : all)
        if (!runOnce(runs->program, sample)) return 1;
    for (int round = 0; round < starts; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            Runs& runs = *all[(round + turn) % 3];
            if (!runOnce(runs.program, sample)) return 1;
            runs.toWindow.push_back(sample.toWindowMs);
            runs.toEnd.push_back(sample.toEndMs);
            runs.cpu.push_back(sample.cpuMs);
            runs.peak.push_back(sample.peakMb);
        }
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const bool offscreen = platform != nullptr && *platform != '\0';
    std::printf("Start-up, medians of %d starts each, in turn, on %s%s\n", starts,
                offscreen ? "QT_QPA_PLATFORM=" : "DISPLAY=", offscreen ? platform : (display != nullptr ? display : ""));
    std::printf("%-28s %11s %11s %11s %8s %13s %8s\n", "", "empty", "hello", "the game", "game /", "goal",
                "game /");
    std::printf("%-28s %11s %11s %11s %8s %13s %8s\n", "", "window", "world", "", "hello", "", "empty");
    row("start to first window drawn", "ms", &Runs::toWindow, empty, minimal, game, kGoal);
    row("start to end of process", "ms", &Runs::toEnd, empty, minimal, game, 0);
    row("CPU time, the whole process", "ms", &Runs::cpu, empty, minimal, game, 0);
    row("peak resident memory", "MB", &Runs::peak, empty, minimal, game, kGoal);
    return 0;
}
