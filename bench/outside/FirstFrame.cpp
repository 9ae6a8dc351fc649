// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program's start seen from outside, as a player sees it: starts the program, finds its
// first window among those the window manager manages (_NET_CLIENT_LIST, by _NET_WM_PID),
// and reads the window back from the X server until it shows more than one colour (drawn),
// then until it has not changed for a while (settled). It knows nothing of the program, so
// the game, a Qt "Hello, world!" and other desktops' games are timed alike.
//
//   first_frame [--starts N] [--settle MS] [--as NAME] -- PROGRAM [ARGS...]
//
// Each start is ended with SIGTERM once settled; the line gives the medians over the starts,
// with their range, and how many starts showed no window within 10 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runs.h"
#include "WindowProperty.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The program's first managed, viewable window, or none.
Window windowOf(Display* display, pid_t pid)
{
    const Window root = DefaultRootWindow(display);
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    for (const unsigned long window : cardinals(display, root, clients)) {
        const auto owner = cardinals(display, window, wmPid);
        if (owner.empty() || static_cast<pid_t>(owner.front()) != pid) continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return window;
    }
    return 0;
}

/// The window's pixels as the server has them now; empty when it cannot be read.
std::vector<char> pixels(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr) return {};
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

bool oneColour(const std::vector<char>& bytes)
{
    if (bytes.size() < 4) return true;
    for (std::size_t i = 4; i + 3 < bytes.size(); i += 4)
        if (std::memcmp(&bytes[i], &bytes[0], 3) != 0) return false;
    return true;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Start {
    bool shown = false;
    bool settled = false;  // false for a window that still changed when the 10 s were up
    double drawnMs = 0;
    double settledMs = 0;
};

Start startOnce(Display* display, char* const* command, int settleMs)
{
    Start result;
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(command[0], command);
        _exit(127);
    }
    if (child < 0) return result;
    xFailed = false;
    Window window = 0;
    std::vector<char> last;
    double changedMs = 0;
    while (msSince(started) < 10000) {
        if (window == 0) window = windowOf(display, child);
        if (window != 0) {
            std::vector<char> now = pixels(display, window);
            if (xFailed) break;
            if (!result.shown && !now.empty() && !oneColour(now)) {
                result.shown = true;
                result.drawnMs = msSince(started);
                changedMs = result.drawnMs;
            } else if (result.shown && now != last) {
                changedMs = msSince(started);
            }
            last = std::move(now);
            if (result.shown && msSince(started) - changedMs >= settleMs) {
                result.settled = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    result.settledMs = changedMs;
    endRun(child);
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    int starts = 10, settleMs = 1000;
    std::string as;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; at += 2) {
        if (at + 1 >= argc) break;
        if (std::strcmp(argv[at], "--starts") == 0) starts = std::atoi(argv[at + 1]);
        else if (std::strcmp(argv[at], "--settle") == 0) settleMs = std::atoi(argv[at + 1]);
        else if (std::strcmp(argv[at], "--as") == 0) as = argv[at + 1];
        else break;
    }
    if (at >= argc - 1 || std::strcmp(argv[at], "--") != 0 || starts < 1) {
        std::fprintf(stderr, "usage: %s [--starts N] [--settle MS] [--as NAME] -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    char* const* command = argv + at + 1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(noteXError);

    // One start first, not counted, so that every counted one finds its files in the cache.
    startOnce(display, command, settleMs);
    std::vector<double> drawn, settled;
    int missing = 0, unsettled = 0;
    for (int i = 0; i < starts; ++i) {
        const Start start = startOnce(display, command, settleMs);
        if (!start.shown) {
            ++missing;
            continue;
        }
        drawn.push_back(start.drawnMs);
        if (start.settled) {
            settled.push_back(start.settledMs);
        } else {
            ++unsettled;
        }
    }
    if (drawn.empty()) {
        std::fprintf(stderr, "%s: %s showed no window\n", argv[0], command[0]);
        return 1;
    }
    std::printf("%-16s first drawn %7.1f ms (%.1f to %.1f)", (as.empty() ? command[0] : as.c_str()), median(drawn),
                *std::min_element(drawn.begin(), drawn.end()), *std::max_element(drawn.begin(), drawn.end()));
    if (!settled.empty())
        std::printf(", settled %7.1f ms (%.1f to %.1f)", median(settled),
                    *std::min_element(settled.begin(), settled.end()), *std::max_element(settled.begin(), settled.end()));
    std::printf(", %zu starts, %d without a window, %d still changing after 10 s\n", drawn.size(), missing, unsettled);
    return 0;
}
